/*
 * Converts whole texts between UTF-8 and code page 866, character by character. On the way in,
 * each UTF-8 sequence is decoded and checked, then looked up as a code; on the way out, each byte
 * becomes a character that is written as UTF-8. Both directions read the same tables, but the
 * ranges of ASCII and Cyrillic letters are written out in unicode_of and in code_of, so a change
 * to one needs the same change in the other. Nothing is kept between calls.
 */
#include "platform/cp866.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace karven {
namespace {

// The Unicode character of every code. Codes 32-126 are ASCII and codes 128-175 and 224-239 the
// Cyrillic letters, so only the rest needs a table.
constexpr std::array<char16_t, 32> kPictures = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0-7
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8-15
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16-23
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24-31
};
constexpr char16_t kHouse = 0x2302;  // code 127

// The index is the code less 176: 0x2588, the full block, stands at index 43 and so is code 219.
constexpr std::array<char16_t, 48> kBoxDrawing = {
    // codes 176-223
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
};

constexpr std::array<char16_t, 16> kUpperSigns = {
    // codes 240-255
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

char32_t unicode_of(uint8_t code) {
    if (code < 32) return kPictures[code];
    if (code < 127) return code;
    if (code == 127) return kHouse;
    // The letters lie in two runs because the box drawing codes sit between them: code 175 gives
    // 0x0410 + 47 = 0x043F, and 0x0440 follows only at code 224.
    if (code < 176) return 0x0410 + (code - 128);
    if (code < 224) return kBoxDrawing[code - 176];
    if (code < 240) return 0x0440 + (code - 224);
    return kUpperSigns[code - 240];
}

// The code of a Unicode character, or -1 when the code page lacks it.
int code_of(char32_t u) {
    // Two characters can share a code: U+0001 and U+263A both give 1. A control character
    // therefore comes back from utf8_from_cp866 as its picture, not as itself.
    if (u <= 127) return static_cast<int>(u);
    if (u >= 0x0410 && u <= 0x043F) return static_cast<int>(128 + (u - 0x0410));
    if (u >= 0x0440 && u <= 0x044F) return static_cast<int>(224 + (u - 0x0440));
    if (u == kHouse) return 127;
    // Entry 0 is U+0000, which the first test has already answered.
    for (int c = 1; c < 32; ++c)
        if (kPictures[c] == u) return c;
    for (int c = 0; c < 48; ++c)
        if (kBoxDrawing[c] == u) return 176 + c;
    for (int c = 0; c < 16; ++c)
        if (kUpperSigns[c] == u) return 240 + c;
    return -1;
}

void append_utf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        // U+0416 has 0x10 above its low six bits and 0x16 in them, which gives the bytes 0xD0
        // 0x96.
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

std::string describe(char32_t u) {
    char buf[16];
    // At most eight hex digits after "U+" and the closing zero take 11 bytes, so the buffer holds
    // any value.
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(u));
    std::string text = buf;
    if (u >= 0x20 && u != 0x7F) {
        text += " '";
        append_utf8(text, u);
        text += "'";
    }
    return text;
}

// Decodes one UTF-8 character at i, advancing i; returns false for a malformed sequence.
bool decode(std::string_view s, size_t& i, char32_t& u) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    // The caller must make sure that i is below s.size(). On failure i stays where it was, while u
    // may hold a partial value.
    const uint8_t lead = byte(i);
    int extra = 0;
    // The smallest value that needs this many bytes. It refuses overlong forms: 0xC0 0x80 would
    // decode to 0, which is below 0x80.
    char32_t min = 0;
    if (lead < 0x80) {
        u = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        u = lead & 0x1F, extra = 1, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        u = lead & 0x0F, extra = 2, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        u = lead & 0x07, extra = 3, min = 0x10000;
    } else {
        return false;
    }
    if (s.size() - i - 1 < static_cast<size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
        const uint8_t b = byte(i + k);
        if ((b & 0xC0) != 0x80) return false;
        u = (u << 6) | (b & 0x3F);
    }
    if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return false;
    i += 1 + extra;
    return true;
}

}  // namespace

std::string cp866_from_utf8(std::string_view utf8, std::string* error) {
    std::string out;
    // Each character takes at least one byte of UTF-8 and gives exactly one here, so this is
    // always enough.
    out.reserve(utf8.size());
    size_t i = 0;
    for (size_t position = 1; i < utf8.size(); ++position) {
        char32_t u = 0;
        if (!decode(utf8, i, u)) {
            if (error) *error = "malformed UTF-8 at character " + std::to_string(position);
            return "";
        }
        const int code = code_of(u);
        if (code < 0) {
            if (error)
                *error = "character " + describe(u) + " at position " + std::to_string(position) +
                         " is not in code page 866";
            return "";
        }
        out += static_cast<char>(code);
    }
    if (error) error->clear();
    return out;
}

std::string utf8_from_cp866(std::string_view cp866) {
    std::string out;
    // Cyrillic letters take two bytes; box drawing takes three, so the string may still grow.
    out.reserve(cp866.size() * 2);
    for (char ch : cp866) append_utf8(out, unicode_of(static_cast<uint8_t>(ch)));
    return out;
}

}  // namespace karven
