// The texts of each language: where every English line stands, the result line, and the
// language codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/texts.h"
#include "platform/cp866.h"

namespace karven {
namespace {

struct Box {
    int left, top, right, bottom;
};

// What a line may cover: the HelpPanel's inner box, the top line, the part of it that the exit
// question clears, the legend's strip below the Field on each side of the Transmitter picture,
// the screen.
constexpr Box kPanel{350, 3, 615, 347};
constexpr Box kTopLine{0, 0, 330, 15};
constexpr Box kQuestion{180, 0, 330, 15};
constexpr Box kReceiverName{59, 301, 163, 349};
constexpr Box kTransmitterName{195, 301, 339, 349};
constexpr Box kScreen{0, 0, 639, 349};

// A text as the game draws it, at angle 0 with the built-in font.
struct Placed {
    std::string what;
    std::string text;  // code page 866
    int x, y, scale;
    bool boxed;  // on a background box
    Box bound;
};

// The cells of the characters (6 x 8 units from 2 left and 3 above each pen point, or the
// background box half a cell around them), as far as they lie on the screen.
Box drawn_extent(const Placed& p) {
    const int n = static_cast<int>(p.text.size());
    const int s = p.scale;
    Box e = p.boxed ? Box{p.x - 3 * s, p.y - 4 * s, p.x + 6 * s * n, p.y + 4 * s}
                    : Box{p.x - 2 * s, p.y - 3 * s, p.x + 6 * s * (n - 1) + 3 * s, p.y + 4 * s};
    return {std::max(e.left, 0), std::max(e.top, 0), std::min(e.right, 639), std::min(e.bottom, 349)};
}

std::vector<Placed> english_places() {
    const GameTexts t = make_game_texts(Language::English);
    std::vector<Placed> places;
    for (size_t k = 0; k < t.help_lines.size(); ++k) {
        places.push_back({"help line " + std::to_string(k + 1), t.help_lines[k], 360, 11 + 10 * static_cast<int>(k), 1,
                          false, kPanel});
    }
    for (size_t k = 0; k < t.exit_hint.size(); ++k) {
        places.push_back({"exit hint " + std::to_string(k + 1), t.exit_hint[k], 380, 321 + 9 * static_cast<int>(k), 1,
                          false, kPanel});
    }
    // The legend is one text; its two names are checked apart, each beside its picture.
    const size_t gap = t.legend.find("  ");
    const size_t second = t.legend.find_first_not_of(' ', gap);
    places.push_back({"legend, first name", t.legend.substr(0, gap), 67, 325, 1, false, kReceiverName});
    places.push_back({"legend, second name", t.legend.substr(second), 67 + 6 * static_cast<int>(second), 325, 1, false,
                      kTransmitterName});
    places.push_back({"reprimand", t.reprimand, 9, 7, 2, true, kTopLine});
    for (const long score : {1L, 2L, 999L}) {
        places.push_back({"result line " + std::to_string(score), result_line(t, score), 13, 7, 1, false, kTopLine});
    }
    places.push_back({"exit question", t.exit_question, 185, 7, 1, false, kQuestion});
    places.push_back({"title", t.title, 93, 53, 4, true, kScreen});
    places.push_back({"credit", t.credit, 53, 123, 4, true, kScreen});
    places.push_back({"place and year", t.place_and_year, 179, 193, 4, true, kScreen});
    return places;
}

TEST(EnglishTexts, EveryLineStaysWithinItsPanelOrBox) {
    for (const Placed& p : english_places()) {
        const Box e = drawn_extent(p);
        EXPECT_TRUE(e.left >= p.bound.left && e.top >= p.bound.top && e.right <= p.bound.right &&
                    e.bottom <= p.bound.bottom)
            << p.what << " '" << utf8_from_cp866(p.text) << "' covers x " << e.left << "-" << e.right << ", y " << e.top
            << "-" << e.bottom;
    }
}

// Every character is a plain one of the font, or the box-drawing dash the help's rules use;
// control codes would draw pictures.
TEST(EnglishTexts, UseOnlyPrintableCharactersAndTheDash) {
    for (const Placed& p : english_places()) {
        for (const char ch : p.text) {
            const int code = static_cast<unsigned char>(ch);
            EXPECT_TRUE((code >= 32 && code <= 126) || code == 196) << p.what << ": code " << code;
        }
    }
}

TEST(EnglishTexts, TheClosingLinesAreAsLongAsTheRussianSoTheyStandCentred) {
    const GameTexts en = make_game_texts(Language::English);
    const GameTexts ru = make_game_texts(Language::Russian);
    EXPECT_EQ(en.title.size(), ru.title.size());
    EXPECT_EQ(en.credit.size(), ru.credit.size());
    EXPECT_EQ(en.place_and_year.size(), ru.place_and_year.size());
    EXPECT_EQ(en.exit_question.size(), ru.exit_question.size());  // the cursor blinks after it
}

// The noun of the result line follows the score: in Russian by its last one or two digits, in
// English "point" only for 1.
TEST(ResultLine, TheNounFollowsTheScoreInEachLanguage) {
    struct Case {
        Language language;
        long score;
        const char* line;
    };
    const Case cases[] = {
        {Language::Russian, 0, "Вы набрали 0 очков"},    {Language::Russian, 1, "Вы набрали 1 очко"},
        {Language::Russian, 2, "Вы набрали 2 очка"},     {Language::Russian, 4, "Вы набрали 4 очка"},
        {Language::Russian, 5, "Вы набрали 5 очков"},    {Language::Russian, 11, "Вы набрали 11 очков"},
        {Language::Russian, 12, "Вы набрали 12 очков"},  {Language::Russian, 21, "Вы набрали 21 очко"},
        {Language::Russian, 25, "Вы набрали 25 очков"},  {Language::Russian, 111, "Вы набрали 111 очков"},
        {Language::Russian, 122, "Вы набрали 122 очка"}, {Language::Russian, 999, "Вы набрали 999 очков"},
        {Language::English, 0, "You scored 0 points"},   {Language::English, 1, "You scored 1 point"},
        {Language::English, 2, "You scored 2 points"},   {Language::English, 11, "You scored 11 points"},
        {Language::English, 21, "You scored 21 points"}, {Language::English, 101, "You scored 101 points"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(result_line(make_game_texts(c.language), c.score), cp866_from_utf8(c.line)) << c.line;
    }
}

TEST(LanguageCodes, NameTheLanguagesExactly) {
    const std::pair<const char*, bool> cases[] = {
        {"ru", true}, {"en", true}, {"", false}, {"EN", false}, {"en ", false}, {"eng", false}, {"de", false},
    };
    for (const auto& [code, known] : cases) {
        Language language = Language::Russian;
        EXPECT_EQ(language_from_code(code, language), known) << code;
    }
    Language language = Language::Russian;
    ASSERT_TRUE(language_from_code("en", language));
    EXPECT_EQ(language, Language::English);
    ASSERT_TRUE(language_from_code("ru", language));
    EXPECT_EQ(language, Language::Russian);
    EXPECT_EQ(language_code(Language::English), "en");
    EXPECT_EQ(language_codes(), "ru, en");
}

}  // namespace
}  // namespace karven
