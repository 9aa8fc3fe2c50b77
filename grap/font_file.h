// Font files: a 516-byte header (the cell size word and 257 record offsets, 16-bit little-endian
// words) followed by glyph records of 16-bit words, three five-bit stroke codes each.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace karven {

// An open font file for the length of one draw_text call; the file closes with the object.
class FontFile {
public:
    // Looks the name up and opens it as given. 0 when the file is open with a valid header;
    // else 1 (no such entry), 2 (look-up failed, a directory or not a plain file, or it cannot be
    // opened), 3 (shorter than 517 bytes) or 4 (cell size or first offset invalid).
    int16_t open(const std::string& name);

    int cell_width() const { return cell_width_; }
    int cell_height() const { return cell_height_; }

    // The glyph string of a code into strokes (empty for a record of length 0). False when the
    // record is invalid: negative or odd length, outside the file, unreadable, or holding a
    // stroke code without a symbol.
    bool read_glyph(uint8_t code, std::string& strokes);

private:
    std::ifstream file_;
    int64_t size_ = 0;
    int16_t offsets_[257] = {};
    int cell_width_ = 0;
    int cell_height_ = 0;
};

// The symbol of a file stroke code 0-31, or 0 for the invalid codes 0 and 26-30.
char file_stroke_symbol(int code);

}  // namespace karven
