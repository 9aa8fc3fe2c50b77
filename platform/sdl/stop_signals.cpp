#include "platform/sdl/stop_signals.h"

#include <csignal>

namespace karven::sdl {
namespace {

volatile std::sig_atomic_t g_signal_received = 0;

extern "C" void on_stop_signal(int) { g_signal_received = 1; }

void (*g_old_int)(int) = SIG_DFL;
void (*g_old_term)(int) = SIG_DFL;
void (*g_old_hup)(int) = SIG_DFL;

}  // namespace

StopSignals::StopSignals() {
    g_signal_received = 0;
    g_old_int = std::signal(SIGINT, on_stop_signal);
    g_old_term = std::signal(SIGTERM, on_stop_signal);
    g_old_hup = std::signal(SIGHUP, on_stop_signal);
}

StopSignals::~StopSignals() {
    std::signal(SIGINT, g_old_int);
    std::signal(SIGTERM, g_old_term);
    std::signal(SIGHUP, g_old_hup);
}

bool stop_requested() { return g_signal_received != 0; }

}  // namespace karven::sdl
