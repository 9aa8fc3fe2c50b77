/*
 * Checks the packed stroke font over all 256 character codes. The glyph helper unpacks what
 * select_glyph finds into a string of pen moves, which the tests compare with known strings or
 * hand to walk. That function replays the moves from the origin and reports how far the drawn
 * strokes reach, so the last test can hold them to columns -2 to 3 and rows -3 to 4.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "grap/grap.h"

namespace karven {
namespace {

std::string glyph(int code) { return unpack_glyph(select_glyph(static_cast<uint8_t>(code))); }

TEST(StrokeFontTest, PackedFormFacts) {
    std::set<const uint8_t*> distinct;
    size_t bytes = 0, shortest = 99, longest = 0;
    for (int code = 0; code < 256; ++code) {
        const auto packed = select_glyph(static_cast<uint8_t>(code));
        // Codes that share a glyph share its storage, so the data pointer tells glyphs apart and
        // shared bytes are counted once.
        if (distinct.insert(packed.data()).second) bytes += packed.size();
        shortest = std::min(shortest, packed.size());
        longest = std::max(longest, packed.size());
    }
    // The 19 pairs in the next test each save one glyph: 256 - 19 = 237.
    EXPECT_EQ(distinct.size(), 237u);
    EXPECT_EQ(bytes, 2016u);
    EXPECT_EQ(shortest, 1u);
    EXPECT_EQ(longest, 38u);

    const auto zero = select_glyph(48);
    EXPECT_EQ(std::vector<uint8_t>(zero.begin(), zero.end()),
              (std::vector<uint8_t>{0x1C, 0x2E, 0x8C, 0x84, 0x8E, 0x66, 0xF3, 0x8C, 0x55, 0x0B}));
    EXPECT_EQ(glyph(48), "BE2G4E4D4GLLHU4ERRNF");
    // Each packed byte gives two characters here, so 76 is the longest form of 38 bytes.
    EXPECT_EQ(glyph(177).size(), 76u);
    EXPECT_EQ(glyph(128), "BL2ND3R4L4U2ERRFD2D3");
    EXPECT_EQ(glyph(201), "D4U5ND5R3L3BF2RLD3U3");
}

TEST(StrokeFontTest, SharedCodesHaveTheSameString) {
    const std::vector<std::pair<int, int>> shared = {
        {0, 32},    {0, 255},   {130, 66}, {133, 69},  {135, 51},  {138, 75}, {140, 77},
        {141, 72},  {142, 79},  {144, 80}, {145, 67},  {149, 88},  {160, 97}, {170, 107},
        {174, 111}, {224, 112}, {225, 99}, {227, 121}, {229, 120},
    };
    for (const auto& [a, b] : shared) EXPECT_EQ(glyph(a), glyph(b)) << a << " and " << b;
    EXPECT_EQ(glyph(0), "BR");
    EXPECT_NE(glyph(128), glyph(65));  // its own string for the same shape
}

// Walks a glyph string in glyph units: every point it reaches, and whether the move to it drew.
struct Walk {
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0;  // of the drawn strokes
    bool moved_outside = false;                      // a move without drawing left the cell
    std::string grammar_fault;
};

Walk walk(const std::string& s) {
    Walk w;
    int x = 0, y = 0;
    for (size_t i = 0; i < s.size();) {
        bool blind = false, back = false;
        // B moves without drawing; N draws and then returns to where the stroke began.
        if (s[i] == 'B' || s[i] == 'N') {
            blind = s[i] == 'B';
            back = s[i] == 'N';
            ++i;
        }
        const std::string directions = "UDLREFGH";
        // Only a direction may stand here, so "BN", a trailing B or a count such as the last 2 of
        // "U22" ends the walk with a fault.
        if (i >= s.size() || directions.find(s[i]) == std::string::npos) {
            w.grammar_fault = "a prefix or count not after a move at " + std::to_string(i);
            return w;
        }
        const char d = s[i++];
        int n = 1;
        // A move without a count is one unit long; a written 1 is not taken here and faults on the
        // next pass.
        if (i < s.size() && s[i] >= '2' && s[i] <= '7') n = s[i++] - '0';
        const int dx = (d == 'R' || d == 'E' || d == 'F') ? 1 : (d == 'L' || d == 'G' || d == 'H') ? -1 : 0;
        // Rows grow downward, so F2 from (0, 0) ends at (2, 2).
        const int dy = (d == 'D' || d == 'F' || d == 'G') ? 1 : (d == 'U' || d == 'E' || d == 'H') ? -1 : 0;
        const int tx = x + dx * n, ty = y + dy * n;
        if (!blind) {
            // Both ends count, because a stroke may start where a blind move left the pen.
            w.min_x = std::min({w.min_x, x, tx});
            w.max_x = std::max({w.max_x, x, tx});
            w.min_y = std::min({w.min_y, y, ty});
            w.max_y = std::max({w.max_y, y, ty});
        } else if (tx < -2 || tx > 3 || ty < -3 || ty > 4) {
            w.moved_outside = true;
        }
        if (!back) x = tx, y = ty;
    }
    return w;
}

TEST(StrokeFontTest, EveryGlyphStaysInsideItsCell) {
    for (int code = 0; code < 256; ++code) {
        const std::string s = glyph(code);
        const Walk w = walk(s);
        SCOPED_TRACE("code " + std::to_string(code) + " " + s);
        EXPECT_EQ(w.grammar_fault, "");
        EXPECT_FALSE(w.moved_outside);
        EXPECT_GE(w.min_x, -2);
        EXPECT_LE(w.max_x, 3);
        EXPECT_GE(w.min_y, -3);
        EXPECT_LE(w.max_y, 4);
        // Column +3 and row +4 are the gap between characters and lines, but for a few signs.
        const bool fills_cell = code >= 176 && code <= 223;
        if (!fills_cell) {
            const bool tail = code == 44 || code == 59 || code == 95 || code == 244 || code == 245;
            // Equality tests both directions: the listed codes must reach row 4, and other codes
            // outside 176 to 223 must not.
            EXPECT_EQ(w.max_y == 4, tail);
            EXPECT_EQ(w.max_x == 3, code == 81 || code == 95);
        }
    }
}

}  // namespace
}  // namespace karven
