// The small device services besides the screen: the keyboard buffer, the time of day and the
// pseudo-random numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace karven {

// Key strings waiting to be read: one byte (a code page 866 character) or two (0 and the scan
// code of a key without a character). The host puts keys in; the program takes them out.
class KeyboardBuffer {
public:
    static constexpr size_t kCapacity = 256;  // further keys are dropped, as a full BIOS buffer does

    // Adds one key string of one or two bytes; returns false when the buffer is full.
    bool push(std::string key);
    // Removes and returns the oldest key string, or "" when none waits.
    std::string pop();
    // Direct console input: the next byte, or -1 when no key waits. A two-byte key gives 0 on one
    // call and its scan code on the next.
    int pop_byte();
    bool empty() const { return keys_.empty(); }

private:
    std::deque<std::string> keys_;
};

// The program's generator: s := (s * 16598013 + 12820163) mod 2^24, result s / 2^24.
class Random {
public:
    // Takes the 64-bit pattern of v, XORs its two most significant 16-bit words and stores the
    // result in bits 8-23 of the state; bits 0-7 keep their value.
    void seed(double v);
    // The next number r of the sequence, 0 <= r < 1.
    float next();
    uint32_t state() const { return state_; }

private:
    uint32_t state_ = 327680;
};

// The clock value of a reading in hundredths: seconds since midnight, single precision.
float clock_seconds(uint32_t hundredths);

}  // namespace karven
