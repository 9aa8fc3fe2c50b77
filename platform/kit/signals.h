// What signals do to the desktop programs: a closed pipe fails a write instead of killing the
// program, and a stop signal (Ctrl+C, SIGTERM, the terminal closing) ends a run at once without
// leaving a half-written temporary file behind.
#pragma once

#include <string>

namespace karven {

// A write to a pipe or socket that nobody reads any more fails (EPIPE) and is reported as any
// failed write, where by default the program would die of SIGPIPE in silence. Call it first
// thing in main.
void ignore_broken_pipes();

// From now on SIGINT, SIGTERM and SIGHUP end the program as they do by default (the caller sees
// the signal, a shell the status 128 + its number), after removing every file that a
// RemovedOnStop names at that moment. One that the program was started with ignored (nohup)
// stays ignored.
void end_on_stop_signals();

// While it lives, the file it names is removed when a stop signal ends the program. The name is
// read by the signal handler as it stands, so it may be changed in place, as mkstemp fills in
// a template, through chars().
class RemovedOnStop {
public:
    explicit RemovedOnStop(std::string name);
    ~RemovedOnStop();
    RemovedOnStop(const RemovedOnStop&) = delete;
    RemovedOnStop& operator=(const RemovedOnStop&) = delete;

    const std::string& name() const { return name_; }
    char* chars() { return name_.data(); }

private:
    std::string name_;
    int slot_ = -1;  // -1 when every slot was taken: the file is then left as before
};

}  // namespace karven
