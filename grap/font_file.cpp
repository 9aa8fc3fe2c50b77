#include "grap/font_file.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace karven {
namespace {

constexpr int64_t kHeaderBytes = 516;
constexpr int64_t kMinimumFileBytes = 517;
// A cell is 1 to kCellSideBase pixels each way.
constexpr int kCellSideBase = 64;
// A glyph word packs three stroke codes of five bits, the first in the lowest bits.
constexpr int kStrokeCodeBits = 5;
constexpr int kStrokeCodesPerWord = 3;
constexpr int kStrokeCodeMask = (1 << kStrokeCodeBits) - 1;

int16_t word_at(const unsigned char* bytes) {
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

// 1 when nothing of that name exists in a directory that does; 2 when the look-up itself fails
// (a directory of the path missing, no permission) or the entry cannot be read as a file.
int16_t look_up(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(name, error);
    if (status.type() == fs::file_type::not_found) {
        fs::path parent = fs::path(name).parent_path();
        if (parent.empty()) parent = ".";
        std::error_code parent_error;
        return fs::is_directory(parent, parent_error) ? 1 : 2;
    }
    if (error || status.type() != fs::file_type::regular) return 2;
    return 0;
}

}  // namespace

char file_stroke_symbol(int code) {
    static constexpr std::array<char, 32> kSymbols = {
        0,   '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '+', ',', '-', 'U', 'D',
        'R', 'L', 'F', 'E', 'G', 'H', 'M', 'B', 'N', 'P', 0,   0,   0,   0,   0,   ' ',
    };
    return (code >= 0 && code < 32) ? kSymbols[static_cast<size_t>(code)] : 0;
}

int16_t FontFile::open(const std::string& name) {
    if (const int16_t status = look_up(name)) return status;
    file_.open(name, std::ios::binary);
    if (!file_) return 2;
    file_.seekg(0, std::ios::end);
    const std::streamoff end = file_.tellg();
    if (end < 0) return 2;
    size_ = end;
    if (size_ < kMinimumFileBytes) return 3;
    unsigned char header[kHeaderBytes];
    file_.seekg(0);
    file_.read(reinterpret_cast<char*>(header), kHeaderBytes);
    if (file_.gcount() != kHeaderBytes) return 3;
    const int word0 = word_at(header);
    // Bits 0-5 hold the height less one, bits 6-11 the width less one; floor division keeps a
    // negative word out of range.
    cell_height_ = word0 % kCellSideBase + 1;
    cell_width_ = (word0 >= 0 ? word0 / kCellSideBase : -((-word0 + kCellSideBase - 1) / kCellSideBase)) + 1;
    for (int i = 0; i < 257; ++i) offsets_[i] = word_at(header + 2 * (i + 1));
    if (cell_width_ < 1 || cell_width_ > kCellSideBase || cell_height_ < 1 || cell_height_ > kCellSideBase ||
        offsets_[0] != kHeaderBytes)
        return 4;
    return 0;
}

bool FontFile::read_glyph(uint8_t code, std::string& strokes) {
    strokes.clear();
    const int64_t start = offsets_[code];
    const int64_t end = offsets_[code + 1];
    const int64_t length = end - start;
    if (length < 0 || length % 2 != 0 || start < 0 || end > size_) return false;
    if (length == 0) return true;
    unsigned char record[32768];
    file_.clear();
    file_.seekg(start);
    file_.read(reinterpret_cast<char*>(record), length);
    if (file_.gcount() != length) return false;
    strokes.reserve(static_cast<size_t>(length / 2 * kStrokeCodesPerWord));
    for (int64_t i = 0; i < length; i += 2) {
        const int word = record[i] | (record[i + 1] << 8);
        for (int k = 0; k < kStrokeCodesPerWord; ++k) {
            const char symbol = file_stroke_symbol((word >> (k * kStrokeCodeBits)) & kStrokeCodeMask);
            if (!symbol) return false;
            strokes += symbol;
        }
    }
    return true;
}

}  // namespace karven
