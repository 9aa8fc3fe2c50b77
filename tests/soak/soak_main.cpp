// karven-soak GAMES [SEED]: plays GAMES games as the soak test does and prints games per second,
// the peak resident memory of the process and the heap the runs held at their peak.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/soak/soak.h"

namespace {

long peak_resident_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in KiB. It is a high mark and never falls when memory is freed.
    return usage.ru_maxrss;
}

// Accepts decimal digits alone. The first-character test turns away the empty string and the
// spaces or sign that strtoull would skip, so "-1" fails instead of wrapping; the end test turns
// away "12x".
bool whole_number(const char* text, unsigned long long& value) {
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    return *text >= '0' && *text <= '9' && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long games = 100000;
    unsigned long long seed = 1;
    // The argc tests come first, so an absent argument is not read and its default stays.
    if (argc > 3 || (argc > 1 && !whole_number(argv[1], games)) || (argc > 2 && !whole_number(argv[2], seed))) {
        std::fputs("usage: karven-soak [GAMES [SEED]]\n", stderr);
        return 2;
    }
    long resident_after_tenth = 0;
    const auto start = std::chrono::steady_clock::now();
    const karven::soak::SoakReport report = karven::soak::soak(seed, games, [&](const karven::soak::SoakReport& r) {
        // Zero means not yet taken, so the reading is made once, after the first run that brings
        // the count to a tenth: 10000 games of the default 100000. Below 10 games the tenth is 0
        // and the first run sets it. It stays 0 if a failure ends the soak sooner, as progress is
        // not called for a failed run.
        if (resident_after_tenth == 0 && r.games >= games / 10) resident_after_tenth = peak_resident_kib();
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%llu games in %llu runs (%llu won, %llu ended at the limit), %llu fixes, %llu finds, %llu inputs\n",
                static_cast<unsigned long long>(report.games), static_cast<unsigned long long>(report.runs),
                static_cast<unsigned long long>(report.wins), static_cast<unsigned long long>(report.limits),
                static_cast<unsigned long long>(report.fixes), static_cast<unsigned long long>(report.finds),
                static_cast<unsigned long long>(report.inputs));
    std::printf("%.1f s, %.0f games per second, %llu screens checked\n", seconds,
                static_cast<double>(report.games) / seconds, static_cast<unsigned long long>(report.checks));
    std::printf("peak resident memory %ld KiB (%ld KiB after the first tenth of the games)\n", peak_resident_kib(),
                resident_after_tenth);
    std::printf("heap held at a run's peak: %zu bytes in the first run, %zu at most\n", report.first_run_peak_bytes,
                report.largest_run_peak_bytes);
    // The figures above are printed for a failed soak too. Status 1 means a broken invariant, 2 a
    // bad command line.
    if (!report.failure.empty()) {
        std::fprintf(stderr, "karven-soak: %s\n", report.failure.c_str());
        return 1;
    }
    return 0;
}
