/*
 * Builds font files word by word, draws text with them through TextCall, and checks the pixels or
 * the status that comes back. FontBytes lays out a well-formed file, set_word spoils single words
 * of it, and the fixture writes the result into a scratch folder that is the current one during
 * each test. Expected pictures come from glyph_at, which runs the same strokes as a command
 * string. The cases cover the header, the records of single characters and the search for the
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "grap/font_file.h"
#include "platform/turtle.h"
#include "tests/grap/text_call.h"
#include "tests/support/scratch_folder.h"

namespace karven {
namespace {

namespace fs = std::filesystem;

// A word packs three stroke codes of 5 bits, the first in the lowest bits: 14 + 16 * 32 + 3 * 1024
// = 0x0E0E.
constexpr uint16_t kUR2 = 0x0E0E;  // U, R, 2

// The bytes of a font file: the header, then the records of the codes given, in code order.
struct FontBytes {
    // Two six-bit fields, each one less than a cell's size: 327 = 5 * 64 + 7 makes characters
    // stand 6 apart, and 4095 = 63 * 64 + 63 gives 64 by 64.
    int16_t cell_word = 327;
    // A code with no entry gets a record of length zero.
    std::map<int, std::vector<uint16_t>> records;

    std::vector<uint8_t> bytes() const {
        std::vector<int16_t> header(258);
        std::vector<uint16_t> body;
        header[0] = cell_word;
        for (int code = 0; code < 256; ++code) {
            // Offsets count bytes from the start of the file, and the header's 258 words take the
            // first 516. The offset is taken before the record is appended, so it marks the
            // record's start.
            header[code + 1] = static_cast<int16_t>(516 + 2 * body.size());
            if (auto r = records.find(code); r != records.end())
                body.insert(body.end(), r->second.begin(), r->second.end());
        }
        // One word past the last code, so that a record's length is always the next word less its
        // own, for code 255 too.
        header[257] = static_cast<int16_t>(516 + 2 * body.size());
        std::vector<uint8_t> out;
        for (int16_t w : header)
            out.push_back(static_cast<uint8_t>(w & 0xFF)), out.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
        for (uint16_t w : body)
            out.push_back(static_cast<uint8_t>(w & 0xFF)), out.push_back(static_cast<uint8_t>(w >> 8));
        return out;
    }
};

// The index counts words, not bytes, and the low byte comes first. The word must already lie
// inside the vector, which does not grow.
void set_word(std::vector<uint8_t>& bytes, size_t index, int value) {
    bytes[2 * index] = static_cast<uint8_t>(value & 0xFF);
    bytes[2 * index + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// The files the process holds open, as Linux lists them; 0 elsewhere (under wine the list is
// wine's own, which changes as it likes).
int open_descriptors() {
    int n = 0;
#ifdef __linux__
    // The count includes the descriptor that the listing itself opens, so only the difference
    // between two calls means anything.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
#endif
    return n;
}

class FontFileTest : public ::testing::Test {
protected:
    // The font's name as the call gives it: relative to the scratch folder, the current one while
    // the test runs, since a name holds 79 characters at most and the temporary folder's path
    // may be long (Windows').
    std::string write(const std::vector<uint8_t>& bytes, const std::string& name = "font.fnt") {
        // The stream is a temporary: it is closed at the end of the statement, before any draw
        // opens the file. Binary mode keeps Windows from widening bytes of value 10.
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return name;
    }

    void SetUp() override { fs::current_path(dir); }
    // Leaves the scratch folder before the members, and with them the folder's object, are
    // destroyed.
    void TearDown() override { fs::current_path(started_in); }

    TextCall call_with(const std::string& font, const std::string& text) {
        TextCall call;
        call.font = font;
        call.text = text;
        return call;
    }

    // Members are set up in this order: the starting folder is noted before SetUp changes it, and
    // dir needs scratch to exist.
    const fs::path started_in = fs::current_path();
    testing::ScratchFolder scratch{"font"};
    const fs::path dir = scratch.path();
};

// The glyph run from each pen point, as a font file with it draws.
Screen glyph_at(std::string glyph, std::initializer_list<Point> points) {
    Screen screen = graphics_screen();
    CommandStrings strings;
    // The glyph comes by value, which gives add a string of its own to point to while the loop
    // runs.
    const std::string commands = "C 15S 4TA 0X" + string_reference(strings.add(&glyph));
    for (Point p : points) {
        screen.take_point(p);
        draw_commands(screen, commands, &strings);
    }
    return screen;
}

TEST_F(FontFileTest, GlyphsComeFromTheRecordsAndCellsFromTheHeader) {
    const std::string font = write(FontBytes{327, {{'A', {kUR2}}}}.bytes());
    Screen screen = graphics_screen();
    EXPECT_EQ(call_with(font, "AA").draw(screen), -1);
    EXPECT_EQ(screen.pixels(), glyph_at("UR2", {{100, 50}, {106, 50}}).pixels());

    // 4095: cells of 64 by 64; the box reaches half a cell around the pen point.
    const std::string big = write(FontBytes{4095, {{'A', {kUR2}}}}.bytes(), "big.fnt");
    Screen wide = graphics_screen();
    TextCall boxed = call_with(big, "A");
    boxed.background = 1;
    // The box runs from 100 - 32 = 68 to 100 + 64 = 164 across, and from 50 - 32 = 18 to 50 + 32 =
    // 82 down.
    EXPECT_EQ(boxed.draw(wide), -1);
    EXPECT_EQ(wide.get_pixel({68, 18}), 1);
    EXPECT_EQ(wide.get_pixel({67, 50}), 0);
    EXPECT_EQ(wide.get_pixel({100, 17}), 0);
    EXPECT_EQ(wide.get_pixel({164, 82}), 1);
    EXPECT_EQ(wide.get_pixel({165, 50}), 0);
}

TEST_F(FontFileTest, ABlankInsideANumberIsSkipped) {
    // U, 1, blank, then 2 and two blanks that fill the word: the move U12.
    const std::vector<uint16_t> u1_2 = {14 | 2 << 5 | 31 << 10, 3 | 31 << 5 | 31 << 10};
    const std::string font = write(FontBytes{327, {{'A', u1_2}}}.bytes());
    Screen screen = graphics_screen();
    EXPECT_EQ(call_with(font, "A").draw(screen), -1);
    // The number also goes on across the border between two words; read word by word it would be
    // U1 and a stray 2.
    EXPECT_EQ(screen.pixels(), glyph_at("U12", {{100, 50}}).pixels());
}

TEST_F(FontFileTest, AnEmptyRecordDrawsNothingButAdvances) {
    const std::string font = write(FontBytes{327, {{'B', {kUR2}}}}.bytes());
    Screen screen = graphics_screen();
    // A has no entry, so its start and end offsets are equal; B still stands one cell on, at x
    // 106.
    EXPECT_EQ(call_with(font, "AB").draw(screen), -1);
    EXPECT_EQ(screen.pixels(), glyph_at("UR2", {{106, 50}}).pixels());
}

TEST_F(FontFileTest, TheSmallestFileHasOnlyEmptyRecords) {
    // One byte more than the header. The records all end at 516, yet a file of exactly 516 bytes
    // is refused with status 3, as the end of the test shows.
    std::vector<uint8_t> bytes(517, 0);
    set_word(bytes, 0, 327);
    for (size_t i = 1; i <= 257; ++i) set_word(bytes, i, 516);
    Screen screen = graphics_screen();
    TextCall call = call_with(write(bytes), "AB");
    call.background = 1;
    EXPECT_EQ(call.draw(screen), -1);
    EXPECT_EQ(screen.get_pixel({112, 50}), 1);  // two cells of 6
    EXPECT_EQ(screen.get_pixel({113, 50}), 0);

    bytes.pop_back();
    EXPECT_EQ(call_with(write(bytes), "AB").draw(screen), 3);
}

struct HeaderCase {
    size_t word;
    int value;
    int16_t status;
    friend std::ostream& operator<<(std::ostream& os, const HeaderCase& c) {
        return os << "word " << c.word << " = " << c.value;
    }
};

class FontHeaderTest : public FontFileTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(FontHeaderTest, Status) {
    std::vector<uint8_t> bytes = FontBytes{327, {{'A', {kUR2}}}}.bytes();
    set_word(bytes, GetParam().word, GetParam().value);
    Screen screen = graphics_screen();
    EXPECT_EQ(call_with(write(bytes), "A").draw(screen), GetParam().status);
}

// The cell word may be 0 to 4095. Word 1, the start of code 0's record, must be 516 exactly, even
// though the text uses only A.
INSTANTIATE_TEST_SUITE_P(Words, FontHeaderTest,
                         ::testing::Values(HeaderCase{0, 327, -1}, HeaderCase{0, 0, -1}, HeaderCase{0, 4095, -1},
                                           HeaderCase{0, 4096, 4}, HeaderCase{0, -1, 4}, HeaderCase{0, -64, 4},
                                           HeaderCase{1, 518, 4}, HeaderCase{1, 514, 4}));

// A bad record of 'A', met after a good '0'.
struct RecordCase {
    const char* what;
    void (*spoil)(std::vector<uint8_t>&);
    friend std::ostream& operator<<(std::ostream& os, const RecordCase& c) { return os << c.what; }
};

class FontRecordTest : public FontFileTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(FontRecordTest, StopsAtTheCharacterAndClosesTheFile) {
    // '0' has one word at byte 516, 'A' two at 518; header word c + 1 starts the record of c.
    std::vector<uint8_t> bytes = FontBytes{327, {{'0', {kUR2}}, {'A', {kUR2, kUR2}}}}.bytes();
    GetParam().spoil(bytes);
    const std::string font = write(bytes);
    // Counted before the draw and again after it, so a file left open on the failing path shows.
    const int descriptors = open_descriptors();

    Screen screen = graphics_screen();
    TextCall call = call_with(font, "0A");
    call.background = 1;
    // The records are checked as each character's turn comes, so what was drawn before the bad one
    // is not taken back.
    EXPECT_EQ(call.draw(screen), 4);
    EXPECT_EQ(screen.get_pixel({97, 50}), 1);    // the box stays
    EXPECT_EQ(screen.get_pixel({102, 49}), 15);  // and so does the 0
    // From (100, 50), U goes to y 49 and R2 to x 102, where the 0 leaves the pen.
    EXPECT_EQ(screen.pen().x, 102);              // the pen never reached the A
    EXPECT_EQ(screen.pen().y, 49);
    EXPECT_EQ(open_descriptors(), descriptors);

    // The spoiled record does no harm to a text that does not use it.
    EXPECT_EQ(call_with(font, "0").draw(screen), -1);
}

// Word 'A' + 2 is where A's record ends, and it starts at byte 518: 516 makes the length -2, 521
// makes it 3, and 2000 lies beyond the file's 522 bytes. Word 260 is A's second word, and 0x7C1F
// unpacks to 31, 0, 31. In the last case the codes are valid but the M has no coordinates; that
// too comes back as status 4, not as an exception.
INSTANTIATE_TEST_SUITE_P(
    Spoiled, FontRecordTest,
    ::testing::Values(RecordCase{"stroke code 0 (word 7C1F)",
                                 [](std::vector<uint8_t>& b) { set_word(b, 260, 0x7C1F); }},
                      RecordCase{"stroke code 26", [](std::vector<uint8_t>& b) { set_word(b, 260, 26); }},
                      RecordCase{"negative length", [](std::vector<uint8_t>& b) { set_word(b, 'A' + 2, 516); }},
                      RecordCase{"odd length", [](std::vector<uint8_t>& b) { set_word(b, 'A' + 2, 521); }},
                      RecordCase{"past the end", [](std::vector<uint8_t>& b) { set_word(b, 'A' + 2, 2000); }},
                      RecordCase{"before the file", [](std::vector<uint8_t>& b) { set_word(b, 'A' + 1, -4); }},
                      RecordCase{"refused by the turtle (M  UR2)",
                                 [](std::vector<uint8_t>& b) { set_word(b, 259, 22 | 31 << 5 | 31 << 10); }}));

TEST_F(FontFileTest, LookUpStatuses) {
    Screen screen = graphics_screen();
    // Status 1 means that the folder exists but the file does not. Status 2 covers a missing
    // folder, a folder given as the font, and a file used as a folder.
    EXPECT_EQ(call_with("missing.fnt", "A").draw(screen), 1);
    EXPECT_EQ(call_with((fs::path("no_such_dir") / "missing.fnt").string(), "A").draw(screen), 2);
    EXPECT_EQ(call_with(".", "A").draw(screen), 2);
    const std::string file = write(FontBytes{}.bytes());
    EXPECT_EQ(call_with(file + "/inside.fnt", "A").draw(screen), 2);
    EXPECT_EQ(screen.pixels(), graphics_screen().pixels());
}

TEST(FontStrokeCodesTest, Symbols) {
    // A question mark stands for a code without a symbol, for which the function returns 0: code 0
    // and codes 26 to 30. Code 31 is the blank that fills up words.
    const std::string expected = "?0123456789+,-UDRLFEGHMBNP?????\x20";
    for (int code = 0; code < 32; ++code) {
        const char symbol = file_stroke_symbol(code);
        EXPECT_EQ(symbol == 0 ? '?' : symbol, expected[static_cast<size_t>(code)]) << code;
    }
}

}  // namespace
}  // namespace karven
