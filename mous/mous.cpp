/*
 * Turns an operation word and five packed settings into calls on the mouse driver. Word 0 resets
 * the driver and hands its answer back in status; for other words the settings go out in a fixed
 * order: ratio, x range, y range, position, then the pointer's look. Each setting is checked just
 * before it is sent, so a refusal returns its code at once and leaves the earlier settings in
 * force. A pattern pointer is first drawn into the caller's shape array, then sent the same way as
 * a ready-made shape.
 */
#include "mous/mous.h"

#include "platform/platform.h"

namespace karven {
namespace {

// The answers of a call: done, or which of its words was refused.
constexpr int16_t kDone = -1;
constexpr int16_t kBadCount = 1;
constexpr int16_t kBadLastIndex = 2;
constexpr int16_t kBadRatio = 3;
constexpr int16_t kBadXRange = 4;
constexpr int16_t kBadYRange = 5;
constexpr int16_t kBadPosition = 6;
constexpr int16_t kBadHotSpot = 7;
constexpr int16_t kBadPointerChar = 8;
constexpr int16_t kBadStyle = 9;
constexpr int16_t kBadPatternTable = 10;

struct Pair {
    int a;
    int b;  // 0 to kSettingBase - 1
};

// An entry packs a * kSettingBase + b; a rounds down, so b never goes negative.
Pair unpack(int32_t v) {
    long long a = v / kSettingBase;
    // Division truncates toward zero, so a negative remainder means one step down: v = -1 gives a
    // = 0 and remainder -1, then a = -1 and b = 1999.
    if (v % kSettingBase < 0) --a;
    // The product needs 64 bits: for v = -2147483648, a is -1073742 and a * 2000 is -2147484000,
    // below the 32-bit range.
    return {static_cast<int>(a), static_cast<int>(static_cast<long long>(v) - kSettingBase * a)};
}

bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The text pointer masks of styles 1 to 6 for character c: (screen mask, pointer mask).
bool text_masks(int style, int c, uint16_t& screen_mask, uint16_t& pointer_mask) {
    // The caller has limited c to 0..255, so adding it fills the low byte and never carries into
    // the attribute byte: style 4 with c = 65 gives 0x0F41.
    const auto ch = static_cast<uint16_t>(c);
    // clang-format off
    switch (style) {
        case 1: screen_mask = 0xFFFF; pointer_mask = 0xFF00; return true;
        case 2: screen_mask = 0xFF00; pointer_mask = static_cast<uint16_t>(0xFF00 + ch); return true;
        case 3: screen_mask = 0xFF00; pointer_mask = static_cast<uint16_t>(0xF000 + ch); return true;
        case 4: screen_mask = 0xFF00; pointer_mask = static_cast<uint16_t>(0x0F00 + ch); return true;
        case 5: screen_mask = 0x0000; pointer_mask = static_cast<uint16_t>(0xF000 + ch); return true;
        case 6: screen_mask = 0x0000; pointer_mask = static_cast<uint16_t>(0x0F00 + ch); return true;
        default: return false;
    }
    // clang-format on
}

// Rows 1 to 14 of a pattern pointer for character c; false for a style outside 1..6. The
// character's 8 x 14 pattern lands in pixel columns 4 to 11.
bool build_pattern_pointer(const MouseShared& shared, int style, int c, PointerShape& shape) {
    if (style < 1 || style > 6) return false;
    if (style == 1 || style == 2) {
        const uint16_t screen_word = style == 1 ? 0xFFFF : 0xF00F;
        const uint16_t pointer_word = style == 1 ? 0x0FF0 : 0xF00F;
        for (int row = 1; row <= 14; ++row) {
            shape[static_cast<size_t>(row)] = screen_word;
            shape[static_cast<size_t>(16 + row)] = pointer_word;
        }
    } else {
        const uint16_t screen_word = style <= 4 ? 0xFFFF : 0xF00F;
        // Styles 3 and 5 invert the pattern, and the mask drops the ones that ~ sets outside
        // columns 4 to 11: byte 0x18 gives 0x0E70 here, 0x0180 in styles 4 and 6.
        const bool zero_bits_show = style == 3 || style == 5;
        const auto row_word = [zero_bits_show](unsigned byte) {
            return static_cast<uint16_t>(zero_bits_show ? ~(byte << 4) & 0x0FF0 : byte << 4);
        };
        // Seven words are read from here, two rows in each; with 7 words per character, c = 65
        // uses words 455 to 461.
        const long long first = static_cast<long long>(c) * shared.pattern_words_per_char;
        for (int t = 1; t <= 7; ++t) {
            // Words past the table's end read as blank pattern rows rather than as stray memory.
            const long long index = first + t - 1;
            const uint16_t p = index >= 0 && index < static_cast<long long>(shared.char_pattern_table.size())
                                   ? shared.char_pattern_table[static_cast<size_t>(index)]
                                   : 0;
            shape[static_cast<size_t>(t)] = screen_word;
            shape[static_cast<size_t>(t + 7)] = screen_word;
            // The low byte is the upper row of the two: t = 1 fills elements 17 and 18 (rows 1 and
            // 2), t = 7 fills 29 and 30 (rows 13 and 14).
            shape[static_cast<size_t>(15 + 2 * t)] = row_word(p & 0xFFu);
            shape[static_cast<size_t>(16 + 2 * t)] = row_word(p >> 8);
        }
    }
    // Elements 0 to 15 are the screen mask and 16 to 31 the pointer mask; the top and bottom rows
    // lie outside the 14-row pattern and get fixed words.
    shape[0] = 0xFFFF;
    shape[15] = 0xFFFF;
    shape[16] = 0;
    shape[31] = 0;
    return true;
}

}  // namespace

void mouse_control(Platform& platform, const MouseShared& shared, const MouseSettings& settings, const int16_t& count,
                   PointerShape& shape, const int16_t& last_index, const int16_t& operation,
                   const int16_t& pointer_char, int16_t& status) {
    // The reset call passes the shared mouse_present as status: it is written before anything is read.
    status = 0;
    // Memory here cannot run short the way the stack and the text storage of a DOS program can,
    // so the memory guard never stops a call.
    if (count != static_cast<int>(settings.size())) {
        status = kBadCount;
        return;
    }
    if (last_index != static_cast<int>(shape.size()) - 1) {
        status = kBadLastIndex;
        return;
    }
    // Reset comes before the mouse_present test, since that word is still 0 until a reset has been
    // answered.
    if (operation == kResetDriver) {
        status = platform.mouse.reset();
        return;
    }
    // Status stays 0 here, distinct from kDone and from the refusal codes.
    if (shared.mouse_present == 0) return;
    if (shared.char_pattern_table.size() != kCharPatternWords) {
        status = kBadPatternTable;
        return;
    }

    MouseDriver& mouse = platform.mouse;
    const int op = operation;
    const int kind = op & kPointerKindMask;
    const int style = (op & kPointerStyleMask) >> kPointerStyleShift;
    // Cell size depends on the pointer's kind, so without a kind CellUnits is ignored, and ranges
    // and position go to the driver unscaled and unchecked.
    const bool cells = (op & CellUnits) != 0 && kind != NoShape;
    const bool text = kind == TextPointer;

    if ((op & ApplyRatio) != 0) {
        const Pair r = unpack(settings[0]);
        if (!within(r.a, 1, 128) || !within(r.b, 1, 128)) {
            status = kBadRatio;
            return;
        }
        mouse.set_ratio(r.a, r.b);
    }
    if ((op & ApplyXRange) != 0) {
        Pair r = unpack(settings[2]);
        if (kind != NoShape) {
            // A text range ends at the start of its last cell, a graphics range at that cell's
            // last pixel: columns 1 to 80 give 0..632 or 0..639.
            if (cells) r = {8 * r.a - 8, text ? 8 * r.b - 8 : 8 * r.b - 1};
            const int hi = text ? 632 : 640;
            if (!within(r.a, 0, hi) || !within(r.b, 0, hi)) {
                status = kBadXRange;
                return;
            }
        }
        mouse.set_x_range(r.a, r.b);
    }
    if ((op & ApplyYRange) != 0) {
        Pair r = unpack(settings[3]);
        if (kind != NoShape) {
            // Graphics rows are 14 pixels high, text rows 8: rows 1 to 25 give 0..349 or 0..192.
            if (cells) r = text ? Pair{8 * r.a - 8, 8 * r.b - 8} : Pair{14 * r.a - 14, 14 * r.b - 1};
            const int hi = text ? 192 : 480;
            if (!within(r.a, 0, hi) || !within(r.b, 0, hi)) {
                status = kBadYRange;
                return;
            }
        }
        mouse.set_y_range(r.a, r.b);
    }
    if ((op & ApplyPosition) != 0) {
        Pair p = unpack(settings[1]);
        if (kind != NoShape) {
            // A position is the cell's top left corner: column 10, row 5 on a graphics screen
            // gives (72, 56).
            if (cells) p = {8 * p.a - 8, text ? 8 * p.b - 8 : 14 * p.b - 14};
            if (!within(p.a, 0, text ? 632 : 640) || !within(p.b, 0, text ? 192 : 480)) {
                status = kBadPosition;
                return;
            }
        }
        mouse.set_position(p.a, p.b);
    }

    int hot_x = 0, hot_y = 0;
    if (kind == PatternPointer || kind == ShapePointer) {
        const Pair h = unpack(settings[4]);
        if (!within(h.a, 0, 32) || !within(h.b, 0, 32)) {
            status = kBadHotSpot;
            return;
        }
        // The hot spot is packed with 16 added to each part, which keeps offsets of -16..16
        // non-negative: 32016 unpacks to (16, 16), the offset (0, 0).
        hot_x = h.a - 16;
        hot_y = h.b - 16;
    }
    if ((kind == TextPointer || kind == PatternPointer) && !within(pointer_char, 0, 255)) {
        status = kBadPointerChar;
        return;
    }
    if (kind == TextPointer) {
        uint16_t screen_mask = 0, pointer_mask = 0;
        if (!text_masks(style, pointer_char, screen_mask, pointer_mask)) {
            status = kBadStyle;
            return;
        }
        mouse.set_text_pointer(screen_mask, pointer_mask);
    }
    // The three style bits can hold 0 to 7, so 0 and 7 are refused, before shape is touched.
    if (kind == PatternPointer && !build_pattern_pointer(shared, style, pointer_char, shape)) {
        status = kBadStyle;
        return;
    }
    if (kind == PatternPointer || kind == ShapePointer) mouse.set_graphics_pointer(hot_x, hot_y, shape);
    status = kDone;
}

}  // namespace karven
