#include "platform/kit/signals.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <utility>

namespace karven {
namespace {

// The names the handler removes: a screen file and a movie at most are written at once.
std::array<std::atomic<const char*>, 4> g_removed{};

#ifdef SIGHUP
constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};
#elif defined(SIGBREAK)
// Windows has no terminal to hang up; its console's Ctrl+Break comes as SIGBREAK.
constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGBREAK};
#else
constexpr std::array<int, 2> kStopSignals = {SIGINT, SIGTERM};
#endif

extern "C" void remove_temporaries_and_stop(int number) {
    for (auto& slot : g_removed) {
        if (const char* name = slot.load(); name != nullptr) ::unlink(name);
    }
    std::signal(number, SIG_DFL);
    std::raise(number);
}

}  // namespace

void ignore_broken_pipes() {
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

void end_on_stop_signals() {
    // A signal ignored from the start stays ignored: nohup's SIGHUP, a background job's SIGINT.
    for (const int number : kStopSignals) {
        if (std::signal(number, remove_temporaries_and_stop) == SIG_IGN) std::signal(number, SIG_IGN);
    }
}

RemovedOnStop::RemovedOnStop(std::string name) : name_(std::move(name)) {
    for (size_t i = 0; i < g_removed.size(); ++i) {
        const char* expected = nullptr;
        if (g_removed[i].compare_exchange_strong(expected, name_.c_str())) {
            slot_ = static_cast<int>(i);
            return;
        }
    }
}

RemovedOnStop::~RemovedOnStop() {
    if (slot_ >= 0) g_removed[static_cast<size_t>(slot_)].store(nullptr);
}

}  // namespace karven
