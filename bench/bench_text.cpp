// draw_text with the built-in font: a line of the help panel, a large boxed line, and the whole
// help panel (31 lines of 42 characters), which should take well under a millisecond.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "grap/grap.h"
#include "platform/cp866.h"
#include "platform/screen.h"

namespace {

karven::Screen graphics_screen() {
    karven::Screen screen;
    screen.set_mode(karven::VideoMode::Graphics640x350);
    return screen;
}

// The pattern is turned into CP866 before it is cut, one byte to a character, so length counts
// characters and the cut cannot split one. A length of 0 gives an empty line.
std::string line_of(size_t length) {
    const std::string pattern = karven::cp866_from_utf8("Передатчик найден: 7 очков. ПЕЛЕНГ 1-9, Enter. ");
    std::string line;
    while (line.size() < length) line += pattern;
    return line.substr(0, length);
}

void draw(karven::Screen& screen, const std::string& text, float x, float y, int16_t background, float scale) {
    const int16_t colour = 15;
    const float angle = 0;
    int16_t status = 0;
    karven::draw_text(screen, "", text, x, y, colour, background, scale, angle, status);
    benchmark::DoNotOptimize(status);
}

void BM_Line42Scale1(benchmark::State& state) {
    karven::Screen screen = graphics_screen();
    const std::string text = line_of(42);
    for (auto _ : state) draw(screen, text, 380, 100, -1, 1);
    // Items are characters, so the rate can be set beside those of the other two benchmarks in
    // spite of their different text lengths.
    state.SetItemsProcessed(state.iterations() * 42);
}
BENCHMARK(BM_Line42Scale1);

void BM_Line19Scale4Boxed(benchmark::State& state) {
    karven::Screen screen = graphics_screen();
    const std::string text = line_of(19);
    for (auto _ : state) draw(screen, text, 100, 200, 1, 4);
    state.SetItemsProcessed(state.iterations() * 19);
}
BENCHMARK(BM_Line19Scale4Boxed);

void BM_HelpPanel31Lines(benchmark::State& state) {
    karven::Screen screen = graphics_screen();
    std::vector<std::string> lines;
    // Line i starts i characters further into the repeated pattern, so neighbouring lines differ
    // while each keeps 42 characters: for i = 3, 45 are built and the first 3 dropped. They are
    // built ahead of the loop to keep that work out of the measured time.
    for (size_t i = 0; i < 31; ++i) lines.push_back(line_of(42 + i).substr(i));
    for (auto _ : state)
        for (size_t i = 0; i < lines.size(); ++i) draw(screen, lines[i], 380, 20 + 10.0f * i, -1, 1);
    state.SetItemsProcessed(state.iterations() * 31 * 42);
}
BENCHMARK(BM_HelpPanel31Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
