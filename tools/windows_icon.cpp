/*
 * Builds an icon file in memory: a six-byte header, one 16-byte entry per image, then the PNG
 * bytes, with numbers written low byte first.
 */
#include "tools/windows_icon.h"

namespace karven {
namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> windows_icon_file(const std::vector<IconImage>& images) {
    // The count has to fit the header's 16-bit field.
    if (images.empty() || images.size() > 0xFFFF) return {};
    for (const IconImage& image : images)
        if (image.size < 1 || image.size > 256) return {};
    constexpr uint32_t kHeader = 6;
    constexpr uint32_t kEntry = 16;
    std::vector<uint8_t> out;
    put16(out, 0);  // reserved
    put16(out, 1);  // an icon, not a cursor
    put16(out, static_cast<uint32_t>(images.size()));
    // Picture data starts after the whole directory: for two images, 6 + 16 * 2 = 38.
    uint32_t offset = kHeader + kEntry * static_cast<uint32_t>(images.size());
    for (const IconImage& image : images) {
        const uint8_t side = static_cast<uint8_t>(image.size == 256 ? 0 : image.size);  // 0 stands for 256
        out.push_back(side);
        out.push_back(side);
        out.push_back(0);  // no palette
        out.push_back(0);
        put16(out, 1);   // colour planes
        put16(out, 32);  // bits a pixel
        put32(out, static_cast<uint32_t>(image.png.size()));
        put32(out, offset);
        // With a first PNG of 100 bytes, the second entry gets 138.
        offset += static_cast<uint32_t>(image.png.size());
    }
    // Must keep the order of the entries, or their offsets would point at the wrong pictures.
    for (const IconImage& image : images) out.insert(out.end(), image.png.begin(), image.png.end());
    return out;
}

}  // namespace karven
