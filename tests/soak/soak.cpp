#include "tests/soak/soak.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/state.h"
#include "platform/headless/headless_host.h"
#include "platform/platform.h"
#include "tests/soak/allocations.h"
#include "tests/support/script_events.h"

namespace karven::soak {
namespace {

constexpr uint64_t kRunLimitMs = 50'000'000;  // far beyond any run; a run still going has hung
constexpr int kRunStopped = 99;               // the exit status of a run the player stopped

constexpr int kMarkColour = 5;
constexpr int kBackground = 0;

// splitmix64: the same numbers with every standard library.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

private:
    uint64_t state_;
};

// What the last check saw of the game.
struct Seen {
    bool valid = false;
    Cell receiver;
    Cell picture_cell;
    std::array<Cell, kTransmitterCount> transmitters{};
    std::array<float, kTransmitterCount> found_marks{};
    float fix_cost = 1;
    float score = 0;
    int16_t digit_count = 0;
    uint64_t screen_version = 0;
    int found() const {
        int n = 0;
        for (const float mark : found_marks) n += mark == 1;
        return n;
    }
};

bool whole_in_field(float v) { return v >= 1 && v <= 9 && v == std::floor(v); }
bool same_cell(Cell a, Cell b) { return a.column == b.column && a.row == b.row; }
std::string cell_text(Cell c) {
    return "(" + std::to_string(static_cast<int>(c.column)) + "," + std::to_string(static_cast<int>(c.row)) + ")";
}

// The player and the checker of one run: the headless host calls it at every device read, and it
// answers what it sees with events for the host to apply.
class Player {
public:
    Player(uint64_t seed, SoakReport& report) : rng_(seed), report_(report) {
        start_ms_ = static_cast<uint32_t>(rng_.below(static_cast<int>(kHundredthsPerDay))) * 10;
        // Per thousand moves, how many go straight to a Transmitter: none for a player who only
        // guesses (such runs end at the 1000-point limit), many for one who plays to win.
        static constexpr int kGuided[] = {0, 0, 40, 300};
        guided_per_mille_ = kGuided[rng_.below(4)];
    }

    // The run's script: its clock, and no end before the player's own limit.
    Script script(bool mouse_installed) const {
        Script script = test::script_at(start_ms_, mouse_installed);
        script.end_ms = kRunLimitMs;
        return script;
    }
    void watch(const Game& game, HeadlessHost& host) {
        game_ = &game;
        host_ = &host;
    }
    const std::string& failure() const { return failure_; }
    bool reached_limit() const { return seen_.score >= 1000; }

    // At every device read, once the events due have been applied.
    void look(const Platform& platform) {
        now_ms_ = host_->elapsed_ms();
        if (now_ms_ > kRunLimitMs) stop("the run has not ended after " + std::to_string(kRunLimitMs) + " ms");
        check(platform);
        if (host_->events_waiting() == 0 && platform.keyboard.empty() && now_ms_ >= quiet_until_ms_) plan(platform);
    }

private:
    [[noreturn]] void stop(const std::string& why) {
        failure_ = "at " + std::to_string(now_ms_) + " ms: " + why;
        throw HostStop{kRunStopped};
    }

    // Actions follow one another a few to a few hundred ms apart.
    uint64_t later() { return next_ms_ = std::max(next_ms_, now_ms_) + 1 + static_cast<uint64_t>(rng_.below(250)); }
    void key(std::string k) {
        host_->add(test::key_at(later(), std::move(k)));
        ++report_.inputs;
    }
    void click(int button, int x, int y) {
        const uint64_t down_ms = later();
        host_->add(test::move_at(down_ms, x, y));
        host_->add(test::down_at(down_ms, button));
        host_->add(test::up_at(later(), button));
        ++report_.inputs;
    }
    void idle() { quiet_until_ms_ = later(); }
    std::string letter() {
        const char base = rng_.below(2) ? 'a' : 'A';
        return std::string(1, static_cast<char>(base + rng_.below(26)));
    }

    void plan(const Platform& platform) {
        const Screen& screen = platform.screen;
        const bool playing = game_screen(screen);
        if (!playing) {  // the closing screen: a key, or let its four seconds run out
            if (rng_.below(2)) key(letter());
            idle();
            return;
        }
        if (screen.palette()[15] == 8) {  // the exit question
            const int r = rng_.below(100);
            if (r < 88) {
                key(rng_.below(2) ? "n" : "N");
            } else if (r < 94) {
                click(2, rng_.below(640), rng_.below(350));
            } else if (r < 96) {
                click(1, rng_.below(640), rng_.below(350));
            } else if (r < 98) {
                key(std::string(1, '\0') + static_cast<char>(72));  // an arrow is no answer
            } else {
                key(rng_.below(2) ? "\r" : letter());
            }
            return;
        }
        static constexpr char kScanCodes[] = {71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 59, 68};
        const int r = rng_.below(1000);
        if (r < guided_per_mille_) {
            go_to_a_transmitter();
            return;
        }
        if (r < 300) {
            key(std::string(1, static_cast<char>('0' + rng_.below(10))));
        } else if (r < 500) {
            key(std::string(1, '\0') + kScanCodes[rng_.below(r < 480 ? 8 : 12)]);
        } else if (r < 720) {
            key("\r");
        } else if (r < 770) {
            key(letter());
        } else if (r < 980) {
            click(1, rng_.below(640), rng_.below(350));
        } else if (r < 988) {
            click(2, rng_.below(640), rng_.below(350));
        } else if (r < 996) {
            key("\x1b");
        } else {
            host_->add(test::scroll_lock_at(later(), !platform.scroll_lock));
        }
    }

    // Straight to a Transmitter not yet found, by its code or with the mouse, and fix.
    void go_to_a_transmitter() {
        const GameState& s = game_->state();
        int target = rng_.below(kTransmitterCount);
        for (int i = 0; i < kTransmitterCount && s.found_marks[target] == 1; ++i)
            target = (target + 1) % kTransmitterCount;
        const int column = static_cast<int>(s.transmitters[target].column);
        const int row = static_cast<int>(s.transmitters[target].row);
        if (rng_.below(2)) {
            key(std::string(1, static_cast<char>('0' + row)));
            key(std::string(1, static_cast<char>('0' + column)));
            key("\r");
        } else {
            click(1, 32 * column + 9, 28 * row + 22);
        }
    }

    // The play screen: the game's palette is in force (the closing screen restores the default).
    static bool game_screen(const Screen& screen) {
        return screen.mode() == VideoMode::Graphics640x350 && screen.palette()[0] == 3;
    }

    void check(const Platform& platform) {
        const Screen& screen = platform.screen;
        if (game_ == nullptr || !game_screen(screen)) return;
        const GameState& s = game_->state();
        if (s.receiver_picture.width != 31) return;  // start-up has not captured the pictures yet
        if (!seen_.valid) check_pictures(s);

        if (seen_.valid && s.found_marks == seen_.found_marks && s.score == seen_.score &&
            s.fix_cost == seen_.fix_cost && same_cell(s.receiver, seen_.receiver) &&
            same_cell(s.picture_cell, seen_.picture_cell) && s.digit_count == seen_.digit_count &&
            screen.version() == seen_.screen_version) {
            return;
        }
        check_state(s);
        check_step(s);
        if (!seen_.valid || screen.version() != seen_.screen_version) check_screen(s, screen);

        seen_.valid = true;
        seen_.receiver = s.receiver;
        seen_.picture_cell = s.picture_cell;
        seen_.transmitters = s.transmitters;
        seen_.found_marks = s.found_marks;
        seen_.fix_cost = s.fix_cost;
        seen_.score = s.score;
        seen_.digit_count = s.digit_count;
        seen_.screen_version = screen.version();
    }

    void check_pictures(const GameState& s) {
        const auto only = [](const Block& b, int a, int c) {
            if (b.width != 31 || b.height != 27 || b.pixels.size() != 31u * 27u) return false;
            for (const uint8_t p : b.pixels) {
                if (p != a && p != c) return false;
            }
            return true;
        };
        if (!only(s.receiver_picture, 10, 5)) stop("the Receiver picture is not 31 x 27 in colours 10 and 5");
        if (!only(s.transmitter_picture, 12, 14)) stop("the Transmitter picture is not 31 x 27 in colours 12 and 14");
    }

    void check_state(const GameState& s) {
        if (!whole_in_field(s.receiver.column) || !whole_in_field(s.receiver.row)) {
            stop("the Receiver is off the Field at " + cell_text(s.receiver));
        }
        if (!whole_in_field(s.picture_cell.column) || !whole_in_field(s.picture_cell.row)) {
            stop("PictureCell is off the Field at " + cell_text(s.picture_cell));
        }
        if (s.digit_count != 0 && s.digit_count != 1) stop("DigitCount is " + std::to_string(s.digit_count));
        // Only a typed row digit (pending, or cancelled by a key that is no digit) keeps the
        // Receiver apart from its picture, and only in its row.
        if (s.receiver.column != s.picture_cell.column) {
            stop("the Receiver " + cell_text(s.receiver) + " and PictureCell " + cell_text(s.picture_cell) +
                 " differ with DigitCount " + std::to_string(s.digit_count));
        }
        for (int i = 0; i < kTransmitterCount; ++i) {
            if (!whole_in_field(s.transmitters[i].column) || !whole_in_field(s.transmitters[i].row)) {
                stop("Transmitter " + std::to_string(i + 1) + " is off the Field");
            }
            for (int j = 0; j < i; ++j) {
                if (same_cell(s.transmitters[i], s.transmitters[j])) stop("two Transmitters share a cell");
            }
            if (s.found_marks[i] != 0 && s.found_marks[i] != 1) stop("a FoundMark is neither 0 nor 1");
        }
        const float cost = s.fix_cost;
        int exponent = 0;
        if (!(cost >= 1) || std::frexp(cost, &exponent) != 0.5f)
            stop("FixCost " + std::to_string(cost) + " is not a power of two");
        if (s.score < 0 || s.score != std::floor(s.score))
            stop("the Score " + std::to_string(s.score) + " is not a whole number");
    }

    // What may change from one check to the next: one find, or one charge of the current cost.
    void check_step(const GameState& s) {
        if (!seen_.valid) {
            ++report_.games;
            return;
        }
        const Seen& was = seen_;
        const int found = [&] {
            int n = 0;
            for (const float mark : s.found_marks) n += mark == 1;
            return n;
        }();
        if (s.transmitters != was.transmitters || found < was.found()) {
            if (was.found() != kTransmitterCount) stop("a new game began before the last one was won");
            if (found != 0 || s.fix_cost != 1) stop("a new game does not start with FixCost 1 and nothing found");
            ++report_.games;
            return;
        }
        for (int i = 0; i < kTransmitterCount; ++i) {
            if (s.found_marks[i] == was.found_marks[i]) continue;
            if (!same_cell(s.transmitters[i], s.receiver)) stop("a Transmitter was found away from the Receiver");
            if (s.score != was.score || s.fix_cost != was.fix_cost) stop("a find was charged");
            ++report_.finds;
            if (found == kTransmitterCount) ++report_.wins;
        }
        if (s.score == was.score) {
            if (s.fix_cost != was.fix_cost) stop("FixCost changed without a charge");
            return;
        }
        ++report_.fixes;
        int expected = 0;
        for (const Cell t : s.transmitters) {
            const float dx = std::fabs(t.column - s.receiver.column);
            const float dy = std::fabs(t.row - s.receiver.row);
            if (dx == 0 && dy == 0) stop("a bearing was taken on a Transmitter's cell " + cell_text(t));
            expected += dx == 0 || dy == 0 || dx == dy;
        }
        if (s.bearing_count != expected) {
            stop("the bearing at " + cell_text(s.receiver) + " counts " + std::to_string(s.bearing_count) +
                 ", the Transmitters in line are " + std::to_string(expected));
        }
        const float cost = expected == 0 ? was.fix_cost * 2 : was.fix_cost;
        if (s.fix_cost != cost)
            stop("FixCost " + std::to_string(s.fix_cost) + " after a bearing of " + std::to_string(expected));
        if (s.score != was.score + cost) {
            stop("the Score went from " + std::to_string(was.score) + " to " + std::to_string(s.score) +
                 " with a charge of " + std::to_string(cost));
        }
    }

    // Every cell holds only what the game draws there: with the Receiver picture taken off
    // PictureCell, the background and the marks, plus a found Transmitter's picture in its cell.
    void check_screen(const GameState& s, const Screen& screen) {
        ++report_.checks;
        const std::vector<uint8_t>& pixels = screen.pixels();
        const std::vector<uint8_t>& receiver = s.receiver_picture.pixels;
        const std::vector<uint8_t>& transmitter = s.transmitter_picture.pixels;
        const bool first = checked_pixels_.size() != pixels.size();
        for (int row = 1; row <= 9; ++row) {
            for (int column = 1; column <= 9; ++column) {
                const Cell cell{static_cast<float>(column), static_cast<float>(row)};
                const bool has_receiver = same_cell(cell, s.picture_cell);
                bool has_found = false;
                for (int i = 0; i < kTransmitterCount; ++i)
                    has_found |= s.found_marks[i] == 1 && same_cell(s.transmitters[i], cell);
                const int left = 32 * column - 6;
                const int top = 28 * row + 9;
                // A cell whose pixels and whose Receiver and find are as at the last check holds.
                const size_t k = static_cast<size_t>((row - 1) * 9 + column - 1);
                const uint8_t status = static_cast<uint8_t>(has_receiver | (has_found << 1));
                bool same = !first && cell_status_[k] == status;
                for (int y = 0; y < 27 && same; ++y) {
                    const size_t at = static_cast<size_t>(top + y) * 640 + static_cast<size_t>(left);
                    same = std::equal(&pixels[at], &pixels[at] + 31, &checked_pixels_[at]);
                }
                cell_status_[k] = status;
                if (same) continue;
                // The background and the marks anywhere, with the Receiver picture taken off
                // PictureCell; in a found Transmitter's cell its picture, the marks, and the
                // picture put by exclusive-or over marks made before the find.
                for (int y = 0; y < 27; ++y) {
                    const uint8_t* line = &pixels[static_cast<size_t>(top + y) * 640 + static_cast<size_t>(left)];
                    for (int x = 0; x < 31; ++x) {
                        const size_t i = static_cast<size_t>(y) * 31 + static_cast<size_t>(x);
                        const int under = has_receiver ? line[x] ^ receiver[i] : line[x];
                        const bool ok = has_found ? (under == transmitter[i] || under == kMarkColour ||
                                                     under == (transmitter[i] ^ kMarkColour))
                                                  : (under == kBackground || under == kMarkColour);
                        if (!ok) {
                            stop("cell " + cell_text(cell) + " pixel (" + std::to_string(x) + "," + std::to_string(y) +
                                 ") is " + std::to_string(line[x]) + " with PictureCell " + cell_text(s.picture_cell) +
                                 (has_found ? ", a found Transmitter's cell" : ""));
                        }
                    }
                }
            }
        }
        checked_pixels_ = pixels;
        // The legend pictures below the Field are copies.
        for (const auto& [left, picture] :
             {std::pair<int, const Block*>{28, &s.receiver_picture}, {164, &s.transmitter_picture}}) {
            for (int y = 0; y < 27; ++y) {
                for (int x = 0; x < 31; ++x) {
                    if (pixels[static_cast<size_t>(312 + y) * 640 + static_cast<size_t>(left + x)] !=
                        picture->pixels[static_cast<size_t>(y) * 31 + static_cast<size_t>(x)]) {
                        stop("the legend picture at x " + std::to_string(left) + " is not a copy");
                    }
                }
            }
        }
    }

    Rng rng_;
    SoakReport& report_;
    const Game* game_ = nullptr;
    HeadlessHost* host_ = nullptr;
    uint32_t start_ms_ = 0;        // the time of day at the start
    uint64_t now_ms_ = 0;          // the time of this read since the start
    uint64_t next_ms_ = 0;         // the time of the last action planned
    uint64_t quiet_until_ms_ = 0;  // a pause the player takes
    int guided_per_mille_ = 0;
    Seen seen_;
    std::vector<uint8_t> checked_pixels_;    // the screen at the last check
    std::array<uint8_t, 81> cell_status_{};  // per cell: bit 0 the Receiver picture, bit 1 a find
    std::string failure_;
};

}  // namespace

SoakReport soak(uint64_t seed, uint64_t games, const std::function<void(const SoakReport&)>& progress) {
    SoakReport report;
    Rng seeds(seed);
    while (report.games < games) {
        const uint64_t run_seed = seeds.next();
        const size_t live_before = live_bytes();
        reset_peak_live_bytes();
        std::string failure;
        bool limit = false;
        {
            Player player(run_seed, report);
            // One run in ten without a mouse driver: the game is then played with the keyboard alone.
            const bool mouse_installed = run_seed % 10 != 0;
            HeadlessHost host(player.script(mouse_installed));
            Platform platform(host, mouse_installed);
            Game game(platform);
            player.watch(game, host);
            host.on_read([&](DeviceRead, const HostView&) { player.look(platform); });
            int status = 0;
            try {
                status = game.run();
            } catch (const HostStop& stop) {
                status = stop.exit_status;
            }
            failure = player.failure();
            if (failure.empty() && status != 0) failure = "the run ended with status " + std::to_string(status);
            limit = player.reached_limit();
        }
        ++report.runs;
        report.limits += limit;
        const size_t peak = peak_live_bytes() - live_before;
        if (report.runs == 1) report.first_run_peak_bytes = peak;
        report.largest_run_peak_bytes = std::max(report.largest_run_peak_bytes, peak);
        if (failure.empty() && live_bytes() != live_before) {
            failure = "the run left " + std::to_string(static_cast<long long>(live_bytes() - live_before)) +
                      " bytes on the heap";
        }
        if (!failure.empty()) {
            report.failure =
                "run " + std::to_string(report.runs) + " (run seed " + std::to_string(run_seed) + "): " + failure;
            return report;
        }
        if (progress) progress(report);
    }
    return report;
}

}  // namespace karven::soak
