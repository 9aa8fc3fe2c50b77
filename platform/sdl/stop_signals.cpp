/*
 * Turns three stop signals into one flag that the run polls, and puts the earlier handlers back
 * afterwards.
 */
#include "platform/sdl/stop_signals.h"

#include <array>
#include <csignal>

namespace karven::sdl {
namespace {

volatile std::sig_atomic_t g_signal_received = 0;

extern "C" void on_stop_signal(int) { g_signal_received = 1; }

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal arriving during the loop is kept.
    g_signal_received = 0;
    for (size_t i = 0; i < kStopSignals.size(); ++i) previous_[i] = std::signal(kStopSignals[i], on_stop_signal);
}

StopSignals::~StopSignals() {
    for (size_t i = 0; i < kStopSignals.size(); ++i) std::signal(kStopSignals[i], previous_[i]);
}

bool stop_requested() { return g_signal_received != 0; }

}  // namespace karven::sdl
