#include "game/texts.h"

#include <stdexcept>

#include "platform/cp866.h"
#include "platform/numbers.h"

namespace karven {
namespace {

// One language's texts as written, in UTF-8. A further language is one more table like these,
// with its plural rule, listed in kLanguages in the order of Language.
struct LanguageTable {
    std::string_view code;
    std::array<std::string_view, 31> help_lines;  // at x 360, 10 pixels apart, 42 characters at most
    std::array<std::string_view, 3> exit_hint;    // below them, from x 380
    std::string_view legend;                      // each name begins beside its picture
    std::string_view reprimand;                   // within the top line, at twice the size
    std::string_view result_start;
    std::string_view result_noun;
    std::array<std::string_view, 3> endings;  // by Plural
    PluralRule plural;
    std::string_view exit_question;  // 19 characters: the answer's cursor blinks after the last
    std::string_view title;          // the closing screen's three lines, centred on the screen
    std::string_view credit;         // at 19, 22 and 12 characters
    std::string_view place_and_year;
};

// The ending follows the last two characters of the number's text: 1, 21, 101 take one ending,
// 2-4, 22-24 another, 0, 5-20 and 111-114 the third.
Plural russian_plural(std::string_view text) {
    const char tens = text.size() >= 2 ? text[text.size() - 2] : ' ';  // the blank of a one-digit number
    const char units = text.empty() ? ' ' : text.back();
    if (units == '1' && tens != '1') return Plural::One;
    if ((units == '2' || units == '3' || units == '4') && tens != '1') return Plural::Few;
    return Plural::Many;
}

Plural english_plural(std::string_view text) { return text == " 1" ? Plural::One : Plural::Many; }

// The doubled blanks are part of the layout: the help is set flush to the panel's width.
// clang-format off
constexpr LanguageTable kRussian = {
    .code = "ru",
    .help_lines = {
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
    },
    .exit_hint = {
        " Для выхода в систему нажмите  <Esc> ",
        " или правую кнопку, а затем `не <N>` ",
        " или левую кнопку (иначе ── отмена). ",
    },
    .legend = "-приемник              -объект",
    .reprimand = "Надо думать, а не тыкать наугад...",
    .result_start = "Вы набрали",
    .result_noun = " очк",
    .endings = {"о", "а", "ов"},
    .plural = russian_plural,
    .exit_question = "выйти из игры(Y/n)?",
    .title = "ПРОГРАММА 'KARVEN'.",
    .credit = "АВТОРЫ: ПРОЕКТ KARVEN.",
    .place_and_year = "В СЕТИ, 2026",
};
// clang-format on

// Set like the Russian: the same 31 lines, flush to the panel with doubled blanks, the same
// paragraphs. The title has a blank at each end so that it stands centred where the Russian does.
// clang-format off
constexpr LanguageTable kEnglish = {
    .code = "en",
    .help_lines = {
        "This program implements the simplest  ver-",
        "sion of the well-known game `fox hunting`.",
        "You have a directional receiver (along the",
        "vertical,  the horizontal and both  diago-",
        "nals),  and on the field  ──  transmitters",
        "sending  out  a  signal. You must find all",
        "the  transmitters,  scoring  as few points",
        "as you can. There are five transmitters in",
        "all;  once found, they go on sending their",
        "signal.",
        "The receiver is moved either by typing its",
        "coordinates;  or with the cursor keys (the",
        "direction  of  a  move matches  the  key's",
        "place on the numeric keypad); or with  the",
        "mouse.",
        "A move is fixed by pressing <Enter> or the",
        "left mouse button.  Then in the cell where",
        "the receiver stands,  either the number of",
        "transmitters this move picks up is written",
        "and dotted lines mark the bearing's direc-",
        "tions; or, if a transmitter is found, i.e.",
        "it and the receiver are  in one cell,  its",
        "picture is drawn.",
        "The game ends when five  transmitter  pic-",
        "tures appear on the field.  The number  of",
        "points  scored will  be shown in the first",
        "line of the screen.",
        "Result up to 10  points ── superb;",
        "  from 10 to 30  points ── excellent;",
        "  from 30 to 100 points ── good;",
        "        over 100 points ── poor.",
    },
    .exit_hint = {
        " To exit to the system,  press  <Esc> ",
        " or the right button,  then `not <N>` ",
        " or the left button (else ── cancel). ",
    },
    .legend = "-receiver              -transmitter",
    .reprimand = "Think, don't just guess...",
    .result_start = "You scored",
    .result_noun = " point",
    .endings = {"", "s", "s"},
    .plural = english_plural,
    .exit_question = "Exit the game(Y/n)?",
    .title = " PROGRAM 'KARVEN'. ",
    .credit = "BY THE KARVEN PROJECT.",
    .place_and_year = "ONLINE, 2026",
};
// clang-format on

constexpr std::array<const LanguageTable*, 2> kLanguages = {&kRussian, &kEnglish};

// A "K" of double lines, its stem and arms ending in single-line junctions; the same in every
// language.
// clang-format off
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
// clang-format on

std::string cp866(std::string_view utf8) {
    std::string error;
    std::string text = cp866_from_utf8(utf8, &error);
    if (!error.empty()) throw std::logic_error("game text: " + error);
    return text;
}

template <size_t N>
std::array<std::string, N> cp866(const std::array<std::string_view, N>& utf8) {
    std::array<std::string, N> texts;
    for (size_t k = 0; k < N; ++k) texts[k] = cp866(utf8[k]);
    return texts;
}

const LanguageTable& table(Language language) { return *kLanguages.at(static_cast<size_t>(language)); }

}  // namespace

GameTexts make_game_texts(Language language) {
    const LanguageTable& l = table(language);
    GameTexts t;
    t.help_lines = cp866(l.help_lines);
    t.exit_hint = cp866(l.exit_hint);
    t.legend = cp866(l.legend);
    t.reprimand = cp866(l.reprimand);
    t.result_start = cp866(l.result_start);
    t.result_noun = cp866(l.result_noun);
    t.endings = cp866(l.endings);
    t.plural = l.plural;
    t.exit_question = cp866(l.exit_question);
    t.title = cp866(l.title);
    t.credit = cp866(l.credit);
    t.place_and_year = cp866(l.place_and_year);
    t.monogram = cp866(kMonogram);
    return t;
}

bool language_from_code(std::string_view code, Language& language) {
    for (size_t k = 0; k < kLanguages.size(); ++k) {
        if (kLanguages[k]->code != code) continue;
        language = static_cast<Language>(k);
        return true;
    }
    return false;
}

std::string language_code(Language language) { return std::string(table(language).code); }

std::string language_codes() {
    std::string codes;
    for (const LanguageTable* l : kLanguages) codes += (codes.empty() ? "" : ", ") + std::string(l->code);
    return codes;
}

std::string result_line(const GameTexts& texts, long score) {
    const std::string number = decimal_text(score);
    const auto form = static_cast<size_t>(texts.plural(number));
    return texts.result_start + number + texts.result_noun + texts.endings[form];
}

}  // namespace karven
