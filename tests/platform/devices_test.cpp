/*
 * Checks a seeded random number generator, a conversion from hundredths of a second to seconds,
 * and a bounded queue of keys, each in tests that build their own objects and compare exact
 * values.
 */
#include "platform/devices.h"

#include <gtest/gtest.h>

#include <string>

namespace karven {
namespace {

TEST(Random, StartsFromItsFixedStateAndRepeatsAfterTheSameSeed) {
    Random fresh;
    // The state is a whole number below 16777216 (2 to the 24th) and the result is the state
    // divided by that, which a float holds exactly, so exact comparison works.
    EXPECT_EQ(fresh.next(), 11837123.0f / 16777216.0f);
    EXPECT_EQ(fresh.state(), 11837123u);

    Random a;
    Random b;
    a.seed(43200.37f);
    b.seed(43200.37f);
    for (int i = 0; i < 100; ++i) {
        const float r = a.next();
        ASSERT_EQ(r, b.next()) << i;
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST(Random, SeedingReplacesBits8To23AndKeepsTheLowByte) {
    struct Case {
        double seed;
        uint32_t middle;  // the XOR of the two top 16-bit words of the double
    };
    // 1.0 is 0x3FF0'0000'0000'0000; -2.5 is 0xC004'0000'0000'0000; 43200.37 starts 0x40E5'180B.
    for (const Case& c : {Case{1.0, 0x3FF0}, Case{-2.5, 0xC004}, Case{0.0, 0}, Case{43200.37, 0x40E5 ^ 0x180B}}) {
        Random random;
        random.next();  // a low byte that is not 0: 11837123 = 0xB49EC3
        random.seed(c.seed);
        // For 1.0 the state becomes 0x3FF0C3; for 43200.37, 0x40E5 ^ 0x180B is 0x58EE, giving
        // 0x58EEC3.
        EXPECT_EQ(random.state(), (c.middle << 8) | 0xC3u) << c.seed;
    }
}

TEST(Clock, HundredthsBecomeTheNearestSingle) {
    EXPECT_EQ(clock_seconds(0), 0.0f);
    EXPECT_EQ(clock_seconds(4320037), 43200.37f);
    EXPECT_EQ(clock_seconds(8639999), 86399.99f);
    EXPECT_EQ(clock_seconds(1), 0.01f);
}

TEST(KeyboardBuffer, TwoByteKeysComeOutWholeOrByteByByte) {
    KeyboardBuffer keys;
    EXPECT_EQ(keys.pop(), "");
    // Empty is -1 because 0 is a real byte, the first of a two-byte key.
    EXPECT_EQ(keys.pop_byte(), -1);

    ASSERT_TRUE(keys.push(std::string("\0H", 2)));  // cursor up
    ASSERT_TRUE(keys.push("a"));
    ASSERT_TRUE(keys.push(std::string("\0;", 2)));  // F1
    EXPECT_EQ(keys.pop(), std::string("\0H", 2));
    EXPECT_EQ(keys.pop_byte(), 'a');
    EXPECT_EQ(keys.pop_byte(), 0);
    EXPECT_FALSE(keys.empty()) << "the scan code still waits";
    EXPECT_EQ(keys.pop_byte(), 59);
    EXPECT_TRUE(keys.empty());

    ASSERT_TRUE(keys.push("\xE9"));
    EXPECT_EQ(keys.pop_byte(), 0xE9) << "bytes above 127 are not negative";

    // A key has one or two bytes; other lengths are refused.
    EXPECT_FALSE(keys.push(""));
    EXPECT_FALSE(keys.push("abc"));
    for (size_t i = 0; i < KeyboardBuffer::kCapacity; ++i) ASSERT_TRUE(keys.push("x"));
    EXPECT_FALSE(keys.push("y")) << "a full buffer drops the key";
    // The capacity counts keys, and the refused "y" has displaced none of them.
    for (size_t i = 0; i < KeyboardBuffer::kCapacity; ++i) ASSERT_EQ(keys.pop(), "x") << i;
    EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace karven
