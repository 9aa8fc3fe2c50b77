/*
 * Builds small icon files in memory with windows_icon_file and reads the bytes back at fixed
 * positions; a list it refuses must come back as an empty file.
 */
#include "tools/windows_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace karven {
namespace {

uint32_t at16(const std::vector<uint8_t>& b, size_t i) { return b[i] | (b[i + 1] << 8); }
uint32_t at32(const std::vector<uint8_t>& b, size_t i) { return at16(b, i) | (at16(b, i + 2) << 16); }

// Windows finds each picture by its entry in the directory: its side (256 written as 0), its
// length and where it starts.
TEST(WindowsIcon, TheDirectoryNamesEachImageWhereItLies) {
    const std::vector<IconImage> images = {{16, {1, 2, 3}}, {256, {4, 5}}};
    const std::vector<uint8_t> file = windows_icon_file(images);
    // The size is asserted, not just expected, because the reads below index the bytes without a
    // bounds check.
    ASSERT_EQ(file.size(), 6u + 2 * 16 + 5);
    EXPECT_EQ(at16(file, 0), 0u);
    EXPECT_EQ(at16(file, 2), 1u);
    EXPECT_EQ(at16(file, 4), 2u);
    const uint8_t sides[] = {16, 0};
    // The pictures follow the 6-byte header and two 16-byte entries, so the first starts at 6 + 32
    // = 38 and the second, 3 bytes on, at 41.
    const uint32_t offsets[] = {38, 41};
    for (size_t i = 0; i < 2; ++i) {
        const size_t entry = 6 + 16 * i;
        EXPECT_EQ(file[entry], sides[i]);
        EXPECT_EQ(file[entry + 1], sides[i]);
        EXPECT_EQ(at16(file, entry + 6), 32u) << "bits a pixel";
        EXPECT_EQ(at32(file, entry + 8), images[i].png.size());
        EXPECT_EQ(at32(file, entry + 12), offsets[i]);
        EXPECT_EQ(std::vector<uint8_t>(file.begin() + offsets[i], file.begin() + offsets[i] + images[i].png.size()),
                  images[i].png);
    }
}

TEST(WindowsIcon, SizesWindowsCannotHoldGiveNoFile) {
    // One bad side refuses the whole list: a good 16 beside a -1 still gives nothing.
    for (const std::vector<IconImage>& images :
         {std::vector<IconImage>{}, {{0, {1}}}, {{257, {1}}}, {{16, {1}}, {-1, {1}}}})
        EXPECT_TRUE(windows_icon_file(images).empty()) << images.size() << " images";
}

}  // namespace
}  // namespace karven
