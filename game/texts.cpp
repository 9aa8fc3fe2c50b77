#include "game/texts.h"

#include <stdexcept>
#include <string_view>

#include "platform/cp866.h"
#include "platform/numbers.h"

namespace karven {
namespace {

std::string cp866(std::string_view utf8) {
    std::string error;
    std::string text = cp866_from_utf8(utf8, &error);
    if (!error.empty()) throw std::logic_error("game text: " + error);
    return text;
}

// The doubled blanks are part of the layout: the help is set flush to the panel's width.
constexpr std::array<std::string_view, 31> kHelpLines = {
    "Эта программа реализует простейшую  версию",
    "известной  игры  `охота  на  лис`.  У  Вас",
    "имеется  приемник  направленного  действия",
    "(по вертикали, горизонтали и  двум  диаго-",
    "налям),  а на поле  ──  излучающие  сигнал",
    "объекты. Требуется обнаружить все объекты,",
    "набрав минимальное количество очков. Всего",
    "пять объектов, после обнаружения они  про-",
    "должают посылать сигнал.",
    "Перемещение приемника осуществляется  либо",
    "явным набором  координат;  либо  клавишами",
    "управления курсором (направление перемеще-",
    "ния соответствует расположению клавиш  до-",
    "полнительной клавиатуры); либо  с  помощью",
    "мыши.",
    "Фиксация хода  ──  нажатие клавиши <Enter>",
    "или левой кнопки мыши.  При этом в клетке,",
    "где находится приемник, либо  записывается",
    "число запеленгованных этим ходом объектов,",
    "а пунктирными линиями отмечаются направле-",
    "ния пеленга; либо, если объект  обнаружен,",
    "т.е. объект и приемник находятся  в  одной",
    "клетке, рисуется его изображение.",
    "Игра заканчивается, когда на поле появятся",
    "пять изображений объектов. Количество наб-",
    "ранных очков будет выведено в первой стро-",
    "ке экрана.",
    "Результат до 10  очков ── великолепно;",
    "    от 10 до 30  очков ── отлично;",
    "    от 30 до 100 очков ── хорошо;",
    "       более 100 очков ── плохо.",
};

constexpr std::array<std::string_view, 3> kExitHint = {
    " Для выхода в систему нажмите  <Esc> ",
    " или правую кнопку, а затем `не <N>` ",
    " или левую кнопку (иначе ── отмена). ",
};

// A "K" of double lines, its stem and arms ending in single-line junctions.
constexpr std::array<std::string_view, 9> kMonogram = {
    " ╥   ╔══╕",
    " ║  ╔╝   ",
    " ║ ╔╝    ",
    " ║╔╝     ",
    " ╠╣      ",
    " ║╚╗     ",
    " ║ ╚╗    ",
    " ║  ╚╗   ",
    " ╨   ╚══╛",
};

}  // namespace

GameTexts make_game_texts() {
    GameTexts t;
    for (size_t k = 0; k < kHelpLines.size(); ++k) t.help_lines[k] = cp866(kHelpLines[k]);
    for (size_t k = 0; k < kExitHint.size(); ++k) t.exit_hint[k] = cp866(kExitHint[k]);
    t.legend = cp866("-приемник              -объект");
    t.reprimand = cp866("Надо думать, а не тыкать наугад...");
    t.result_start = cp866("Вы набрали");
    t.result_noun = cp866(" очк");
    t.ending_many = cp866("ов");
    t.ending_few = cp866("а");
    t.ending_one = cp866("о");
    t.exit_question = cp866("выйти из игры(Y/n)?");
    t.title = cp866("ПРОГРАММА 'KARVEN'.");
    t.credit = cp866("АВТОРЫ: ПРОЕКТ KARVEN.");
    t.place_and_year = cp866("В СЕТИ, 2026");
    for (size_t k = 0; k < kMonogram.size(); ++k) t.monogram[k] = cp866(kMonogram[k]);
    return t;
}

// The ending follows the last two characters of the score's text: 1, 21, 101 take one ending,
// 2-4, 22-24 another, 0, 5-20 and 111-114 the third.
std::string result_line(const GameTexts& texts, long score) {
    const std::string text = decimal_text(score);
    const char tens = text[text.size() - 2];  // the blank of a one-digit score
    const char units = text.back();
    const std::string* ending = &texts.ending_many;
    if ((units == '2' || units == '3' || units == '4') && tens != '1') ending = &texts.ending_few;
    if (units == '1' && tens != '1') ending = &texts.ending_one;
    return texts.result_start + text + texts.result_noun + *ending;
}

}  // namespace karven
