// What a fuzz target does when an answer breaks the contract it checks: say which, then stop the
// run as a crash would, so that libFuzzer keeps the input and a replay test fails on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The checks of whole framebuffers would otherwise cost more coverage tracing than the code under
// test; their branches tell the fuzzer nothing.
#if defined(__clang__)
#define KARVEN_FUZZ_NO_COVERAGE __attribute__((no_sanitize("coverage"), noinline))
#else
#define KARVEN_FUZZ_NO_COVERAGE
#endif

namespace karven::fuzz {

[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void require(bool holds, const char* what) {
    if (!holds) broken(what);
}

// A fill may cost a whole screen of work, and a few hundred of them in one input measure only
// the speed of the fill (the benchmarks do that) while libFuzzer takes them for a hang. Targets
// pass over inputs with more fills than this.
inline constexpr int kMaxFills = 64;

KARVEN_FUZZ_NO_COVERAGE inline int count_fill_letters(const uint8_t* data, size_t size) {
    int n = 0;
    for (size_t i = 0; i < size; ++i) n += data[i] == 'P' || data[i] == 'p';
    return n;
}

struct PixelScan {
    bool blank = true;    // every pixel 0
    uint8_t highest = 0;  // the highest attribute
};

KARVEN_FUZZ_NO_COVERAGE inline PixelScan scan(const std::vector<uint8_t>& pixels) {
    PixelScan out;
    for (const uint8_t p : pixels) out.highest = p > out.highest ? p : out.highest;
    out.blank = out.highest == 0;
    return out;
}

}  // namespace karven::fuzz
