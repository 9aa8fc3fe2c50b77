// The exit question, the closing screen and a game without a mouse driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/game/game_run.h"

namespace karven::test {
namespace {

// A bearing on (5, 5) at 0.3 s writes the top line, Esc at 0.6 s asks, the answer comes at 1.1 s.
const std::string kAsked = "clock 43200\n" + keys({"Enter", "Esc"}) + "wait 0.5\n";

struct AnswerCase {
    const char* answer;
    bool leaves;
    friend std::ostream& operator<<(std::ostream& os, const AnswerCase& c) {
        std::string lines = c.answer;
        for (char& ch : lines) ch = ch == '\n' ? ';' : ch;
        return os << lines;
    }
};

class Answer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Answer, OnlyNOrTheRightButtonStays) {
    const AnswerCase& c = GetParam();
    GameRun run(kAsked + c.answer + "\n");
    run.snapshot_at(500);
    const int status = run.run();
    if (c.leaves) {
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(run.screen().is_text_mode());
        return;
    }
    EXPECT_EQ(status, kExitTimeLimit);
    EXPECT_EQ(run.screen().palette()[15], 12);
    const Snapshot& before = run.snapshots().at(0);
    for (int y = 0; y <= 15; ++y) {
        for (int x = 0; x <= 330; ++x) {
            const int expected = x < 180 ? before.pixel(x, y) : 0;  // the last fix stays, the question goes
            ASSERT_EQ(run.pixel(x, y), expected) << x << "," << y;
        }
    }
    const MouseDriver& mouse = run.platform().mouse;
    EXPECT_EQ(mouse.shape(), run.state().game_pointer);
    EXPECT_EQ(mouse.min_y(), 38);
    EXPECT_EQ(mouse.max_y(), 284);
    EXPECT_EQ(mouse.ratio_x(), 8);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfAnswer, Answer,
                         ::testing::Values(AnswerCase{"key n", false}, AnswerCase{"key N", false},
                                           AnswerCase{"key Esc", true}, AnswerCase{"key Enter", true},
                                           AnswerCase{"key y", true}, AnswerCase{"click right", false},
                                           AnswerCase{"click left", true},
                                           AnswerCase{"key Up\nwait 0.3\nkey n", false},  // arrows are no answer
                                           AnswerCase{"scrolllock on\nkey n", true}));    // n is a Cyrillic letter then

TEST(Question, StandsInTheTopLineWithTheDialogPointerAndABlinkingCursor) {
    GameRun run(kAsked);
    run.snapshot_at(1000);
    bool cursor_seen = false;
    run.watch = [&](GameRun& r, uint64_t) {
        cursor_seen = cursor_seen || (r.pixel(296, 12) == 4 && r.pixel(303, 13) == 4);
    };
    run.run();
    const Snapshot& asking = run.snapshots().at(0);
    EXPECT_TRUE(cursor_seen);
    int question_pixels = 0;
    for (int x = 180; x <= 330; ++x) question_pixels += asking.pixel(x, 7) == 4 ? 1 : 0;
    EXPECT_GT(question_pixels, 0);
    // Still asking at the end of the run: the pointer is held on the top line.
    const MouseDriver& mouse = run.platform().mouse;
    EXPECT_EQ(run.screen().palette()[15], 8);
    EXPECT_EQ(mouse.shape(), run.state().dialog_pointer);
    EXPECT_EQ(mouse.min_x(), 16);
    EXPECT_EQ(mouse.max_x(), 330);
    EXPECT_EQ(mouse.min_y(), 8);
    EXPECT_EQ(mouse.max_y(), 8);
    EXPECT_EQ(mouse.ratio_x(), 16);
    EXPECT_EQ(mouse.ratio_y(), 32);
}

// Watches for the closing screen: the only graphics screen with the default palette.
struct ClosingWatch {
    uint64_t start_ms = 0;
    std::vector<uint8_t> pixels;
    void operator()(GameRun& r, uint64_t elapsed_ms) {
        const Screen& screen = r.screen();
        if (screen.is_text_mode() || screen.palette() != kDefaultPalette) return;
        if (start_ms == 0) start_ms = elapsed_ms;
        pixels = screen.pixels();
    }
    int pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * 640 + x]; }
};

// How long the closing screen stands: 400 hundredths of the clock, at noon or across midnight,
// unless a key ends it.
TEST(ClosingScreen, StandsFourSecondsOrUntilAKey) {
    struct Case {
        const char* what;
        std::string script;
        uint64_t at_least_ms, below_ms;  // from the closing screen to the end
        uint64_t ended_by_ms;            // the whole run
    };
    const Case cases[] = {
        {"noon", "clock 43200\n" + keys({"Esc", "y"}), 3990, 4020, UINT64_MAX},
        {"across midnight", "clock 86398.5\n" + keys({"Esc", "y"}), 3990, 4020, UINT64_MAX},
        {"a key", "clock 43200\n" + keys({"Esc", "y"}) + "wait 1\nkey Space\n", 0, 2000, 1600 + 5},  // at 1.6 s
    };
    for (const Case& c : cases) {
        GameRun run(c.script);
        ClosingWatch closing;
        run.watch = std::ref(closing);
        EXPECT_EQ(run.run(), 0) << c.what;
        EXPECT_TRUE(run.screen().is_text_mode()) << c.what;
        ASSERT_GT(closing.start_ms, 0U) << c.what;
        EXPECT_GE(run.elapsed_ms() - closing.start_ms, c.at_least_ms) << c.what;
        EXPECT_LT(run.elapsed_ms() - closing.start_ms, c.below_ms) << c.what;
        EXPECT_LE(run.elapsed_ms(), c.ended_by_ms) << c.what;
    }
}

TEST(ClosingScreen, ShowsTheTitleCreditPlaceAndMonogram) {
    GameRun run("clock 43200\n" + keys({"Esc", "y"}));
    ClosingWatch closing;
    run.watch = std::ref(closing);
    EXPECT_EQ(run.run(), 0);

    // The boxes of the three lines at scale 4: from 12 pixels left of the first point to 24 per
    // character beyond it, 16 pixels above and below.
    EXPECT_EQ(closing.pixel(93 - 12, 53 - 16), 9);
    EXPECT_EQ(closing.pixel(93 + 24 * 19, 53 + 16), 9);
    EXPECT_EQ(closing.pixel(93 - 13, 53), 0);
    EXPECT_EQ(closing.pixel(53 - 12, 123 - 16), 9);
    EXPECT_EQ(closing.pixel(53 + 24 * 22, 123 + 16), 9);
    EXPECT_EQ(closing.pixel(179 - 12, 193 - 16), 9);
    EXPECT_EQ(closing.pixel(179 + 24 * 12, 193 + 16), 9);
    EXPECT_EQ(closing.pixel(179 + 24 * 12 + 1, 193), 0);
    EXPECT_EQ(closing.pixel(281, 223), 1);
    EXPECT_EQ(closing.pixel(338, 295), 1);
    int monogram_pixels = 0;
    for (int y = 223; y <= 295; ++y) {
        for (int x = 281; x <= 338; ++x) monogram_pixels += closing.pixel(x, y) == 14 ? 1 : 0;
    }
    EXPECT_GT(monogram_pixels, 100);
}

TEST(ClosingScreen, TextsKeepTheirLengthsAndTheMonogramIsBoxDrawing) {
    const GameTexts texts = make_game_texts();
    EXPECT_EQ(texts.title.size(), 19U);
    EXPECT_EQ(texts.credit.size(), 22U);
    EXPECT_EQ(texts.place_and_year.size(), 12U);
    for (const std::string& line : texts.monogram) {
        EXPECT_EQ(line.size(), 9U);
        for (const char ch : line) {
            const int code = static_cast<unsigned char>(ch);
            EXPECT_TRUE(code == ' ' || (code >= 179 && code <= 218)) << code;
        }
    }
}

TEST(NoMouse, IsPlayedWithTheKeyboardAlone) {
    GameRun run("clock 43200\nnomouse\n" + type_cell(5, 4) + keys({"Enter"}) + "wait 0.3\nclick left 100 100\n" +
                keys({"Esc", "n", "Esc", "y"}));
    run.snapshot_at(1600);
    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(run.state().mouse.mouse_present, 0);
    const Snapshot& after_click = run.snapshots().at(0);
    EXPECT_EQ(after_click.state.receiver, (Cell{5, 4}));
    EXPECT_EQ(after_click.state.score, 1);
    EXPECT_EQ(after_click.state.text_line, "(45) - 1    ");
}

}  // namespace
}  // namespace karven::test
