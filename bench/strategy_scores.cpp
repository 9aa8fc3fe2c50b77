// The analyst, the obvious strategy (the cell most likely to hold a Transmitter) and random
// fixes, each playing the fields of 10,000 start times spread over the day: the mean, median,
// 90th percentile and worst Score of each, as a Markdown table on standard output, and the
// Scores' histogram as an SVG picture.
//
//   strategy_scores [--games N] [--svg FILE]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analyst/counting.h"
#include "analyst/play.h"
#include "analyst/strategy.h"
#include "tests/support/dealt_field.h"

namespace {

using namespace karven::analyst;

constexpr uint32_t kHundredthsPerDay = 8'640'000;
constexpr int kLastBin = 60;  // the histogram's last column holds every Score from here up

struct Strategy {
    const char* name;
    const char* colour;
    // The Score of the game on the field of the start time.
    std::function<int(const Field&, uint32_t)> score;
};

// Plays one game with uniformly drawn open cells. The generator lives outside the callback and is
// captured by reference, so each fix takes the next number of the sequence instead of starting it
// again.
int random_game(const Field& field, uint32_t start) {
    std::minstd_rand numbers(start + 1);  // the same sequence on every machine
    return play(field,
                [&](const Position& p) {
                    const CellSet open = open_cells(p);
                    // The position must have an open cell, since the draw is taken modulo their
                    // number.
                    int pick = static_cast<int>(numbers() % static_cast<uint32_t>(open.size()));
                    for (int cell = 0; cell < kCells; ++cell) {
                        // The pick counts down on open cells only, because && skips the decrement
                        // for the others. With cells 3, 5 and 8 open and a pick of 1, cell 3
                        // lowers it to 0 and cell 5 is returned.
                        if (open.has(cell) && pick-- == 0) return cell;
                    }
                    return 0;
                })
        .score;
}

// The order matters: main compares the first two entries by index, and histogram_svg takes names
// and colours from here by the same index as the scores.
const std::vector<Strategy> kStrategies = {
    {"analyst", "#1b6ac9",
     [](const Field& f, uint32_t) { return play(f, [](const Position& p) { return analyst_choice(p); }).score; }},
    {"obvious", "#d9730d",
     [](const Field& f, uint32_t) {
         return play(f, [](const Position& p) { return obvious_choice(p, analyse(p)); }).score;
     }},
    {"random", "#888888", random_game},
};

// Plays the games on all hardware threads and returns the Scores in ascending order, which main
// needs to read the percentiles by index. The score function is called from several threads at
// once, so it must not change shared state.
std::vector<int> scores_of(const Strategy& strategy, uint32_t games) {
    std::vector<int> scores(games);
    // hardware_concurrency may return 0 when the number is unknown; one worker then plays
    // everything.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Worker t takes games t, t + threads, t + 2 * threads and so on. No two workers write
            // the same element and the vector keeps its size, so no lock is needed.
            for (uint32_t i = t; i < games; i += threads) {
                // The product needs 64 bits: with 10,000 games it passes the 32-bit range from i =
                // 498 on. Game 9,999 starts at 8,639,136, still within the day.
                const uint32_t start = static_cast<uint32_t>(uint64_t{i} * kHundredthsPerDay / games);
                scores[i] = strategy.score(dealt_field(start), start);
            }
        });
    }
    for (std::thread& w : workers) w.join();
    std::sort(scores.begin(), scores.end());
    return scores;
}

double mean_of(const std::vector<int>& scores) {
    double sum = 0;
    for (int s : scores) sum += s;
    return sum / static_cast<double>(scores.size());
}

// Each strategy as a line over the Scores: the share of its games with each Score.
std::string histogram_svg(const std::vector<std::vector<int>>& all, uint32_t games) {
    const int width = 760, height = 360, left = 60, right = 20, top = 40, bottom = 50;
    const double column = static_cast<double>(width - left - right) / (kLastBin + 1);
    std::vector<std::vector<double>> shares;
    double highest = 0;
    for (const std::vector<int>& scores : all) {
        std::vector<double> share(kLastBin + 1, 0);
        // Scores beyond the last bin are counted in it, so a Score of 75 adds to bin 60 and the
        // shares still sum to 1.
        for (int s : scores) share[std::min(s, kLastBin)] += 1.0 / games;
        // The last bin is left out of the scale, since its gathered tail could flatten the rest of
        // the curves.
        highest = std::max(highest, *std::max_element(share.begin(), share.end() - 1));
        shares.push_back(share);
    }
    // Goes up to the next even percentage strictly above the highest share: 0.073 gives 7 / 2 + 1
    // = 4 steps, or 0.08. It is at least 0.02, so y_at never divides by zero.
    const double top_share = (static_cast<int>(highest * 100) / 2 + 1) * 0.02;
    const auto x_at = [&](double bin) { return left + (bin + 0.5) * column; };
    // A share above the top (random fixes mostly reach the limit) stands at the top, its value beside it.
    const auto y_at = [&](double share) {
        return top + (height - top - bottom) * (1 - std::min(share, top_share) / top_share);
    };
    // Each piece is formatted here and appended at once. snprintf cuts off what does not fit, so a
    // longer piece needs a larger buffer.
    char line[256];
    std::string svg;
    std::snprintf(
        line, sizeof line,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
        "font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n",
        width, height, width, height);
    svg += line;
    std::snprintf(line, sizeof line,
                  "<text x=\"%d\" y=\"22\" font-size=\"14\">Scores of %u games, by strategy</text>\n", left, games);
    svg += line;
    // The small allowance keeps the topmost grid line when rounding puts its tick just above
    // top_share.
    for (int tick = 0; tick * 0.02 <= top_share + 1e-9; ++tick) {
        const double y = y_at(tick * 0.02);
        std::snprintf(line, sizeof line,
                      "<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" stroke=\"#dddddd\"/>"
                      "<text x=\"%d\" y=\"%.1f\" text-anchor=\"end\">%d%%</text>\n",
                      left, y, width - right, y, left - 6, y + 4, tick * 2);
        svg += line;
    }
    for (int bin = 0; bin <= kLastBin; bin += 10) {
        std::snprintf(line, sizeof line, "<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\">%d%s</text>\n", x_at(bin),
                      height - bottom + 18, bin, bin == kLastBin ? "+" : "");
        svg += line;
    }
    std::snprintf(line, sizeof line, "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">Score</text>\n",
                  (left + width - right) / 2, height - 12);
    svg += line;
    for (size_t s = 0; s < shares.size(); ++s) {
        svg += std::string("<polyline fill=\"none\" stroke-width=\"2\" stroke=\"") + kStrategies[s].colour +
               "\" points=\"";
        for (int bin = 0; bin <= kLastBin; ++bin) {
            std::snprintf(line, sizeof line, "%.1f,%.1f ", x_at(bin), y_at(shares[s][bin]));
            svg += line;
        }
        svg += "\"/>\n";
        // Only the last bin can exceed the top, as the scale was chosen from the others. The
        // labels move down 14 pixels per strategy so that they do not overlap.
        if (shares[s][kLastBin] > top_share) {
            std::snprintf(
                line, sizeof line, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\" fill=\"%s\">%.0f%%</text>\n",
                x_at(kLastBin) - 4, y_at(top_share) + 12 + 14 * s, kStrategies[s].colour, 100 * shares[s][kLastBin]);
            svg += line;
        }
        std::snprintf(line, sizeof line,
                      "<rect x=\"%d\" y=\"%zu\" width=\"14\" height=\"3\" fill=\"%s\"/>"
                      "<text x=\"%d\" y=\"%zu\">%s, mean %.2f</text>\n",
                      width - right - 330, top + 8 + 18 * s, kStrategies[s].colour, width - right - 310,
                      top + 12 + 18 * s, kStrategies[s].name, mean_of(all[s]));
        svg += line;
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace

int main(int argc, char** argv) {
    uint32_t games = 10'000;
    const char* svg_path = nullptr;
    // Options are read in pairs; an unknown pair is skipped and a last argument without a value is
    // ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--games") == 0) {
            // Text that is not a number becomes 0 and is raised to 1, so the means and percentiles
            // have at least one Score.
            games = static_cast<uint32_t>(std::max(1, std::atoi(argv[i + 1])));
        } else if (std::strcmp(argv[i], "--svg") == 0) {
            svg_path = argv[i + 1];
        }
    }
    std::vector<std::vector<int>> all;
    std::printf("| strategy | mean | median | 90th percentile | worst |\n|---|---|---|---|---|\n");
    for (const Strategy& strategy : kStrategies) {
        all.push_back(scores_of(strategy, games));
        const std::vector<int>& s = all.back();
        // For 10,000 games these are elements 5,000 and 9,000 of the sorted Scores; for a single
        // game every column shows the same one.
        std::printf("| %s | %.2f | %d | %d | %d |\n", strategy.name, mean_of(s), s[s.size() / 2], s[s.size() * 9 / 10],
                    s.back());
        std::fflush(stdout);
    }
    // Means of 12 and 15 would print 20.0%; a negative figure means the analyst scored higher.
    std::printf("\nThe analyst's mean is %.1f%% below the obvious strategy's.\n",
                100.0 * (1 - mean_of(all[0]) / mean_of(all[1])));
    if (svg_path != nullptr) {
        FILE* file = std::fopen(svg_path, "wb");
        const std::string svg = histogram_svg(all, games);
        // The null test comes first so that fwrite is not reached without a file. fclose is
        // checked too, because buffered bytes may fail to be written only then.
        if (file == nullptr || std::fwrite(svg.data(), 1, svg.size(), file) != svg.size() || std::fclose(file) != 0) {
            std::fprintf(stderr, "strategy_scores: cannot write %s\n", svg_path);
            return 1;
        }
    }
    return 0;
}
