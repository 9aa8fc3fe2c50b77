/*
 * Holds the queue of waiting key strings, steps a 24-bit pseudo-random sequence and turns clock
 * readings into seconds.
 */
#include "platform/devices.h"

#include <cstring>

namespace karven {

bool KeyboardBuffer::push(std::string key) {
    if (key.empty() || key.size() > 2 || keys_.size() >= kCapacity) return false;
    keys_.push_back(std::move(key));
    return true;
}

std::string KeyboardBuffer::pop() {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

int KeyboardBuffer::pop_byte() {
    if (keys_.empty()) return -1;
    // A reference, so the erase shortens the queued string itself. Removing it once empty keeps
    // front() valid on the next call.
    std::string& key = keys_.front();
    const int byte = static_cast<unsigned char>(key.front());
    key.erase(0, 1);
    if (key.empty()) keys_.pop_front();
    return byte;
}

void Random::seed(double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    // For 1.0, whose pattern is 0x3FF0000000000000, this is 0x3FF0 ^ 0 = 0x3FF0.
    const uint32_t mixed = static_cast<uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF);
    state_ = (state_ & 0xFF) | (mixed << 8);
}

float Random::next() {
    state_ = static_cast<uint32_t>((static_cast<uint64_t>(state_) * 16598013u + 12820163u) & 0xFFFFFF);
    // A state below 2^24 is exact in a float, so the result never rounds up to 1.
    return static_cast<float>(state_) / 16777216.0f;
}

float clock_seconds(uint32_t hundredths) {
    // Both operands are exact in single precision; the division rounds once.
    return static_cast<float>(hundredths) / 100.0f;
}

}  // namespace karven
