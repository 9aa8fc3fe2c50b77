// How every host ends a run: the program's own exit status when it returns, the host's when
// the host stops it (HostStop), and kExitProgrammingError with a message when an error escapes.
// A template, not a std::function: on the page the program yields to the browser from inside,
// and only frames of our own code may stand between the page and the program then.
#pragma once

#include <exception>
#include <new>
#include <string>

#include "platform/errors.h"
#include "platform/host.h"
#include "platform/kit/exit_status.h"

namespace karven {

struct RunEnd {
    int exit_status = 0;
    bool host_stopped = false;  // a HostStop ended it
    std::string error;          // "programming error: WHAT", "internal error: WHAT" or "out of memory"; empty otherwise
    std::string what;           // the escaped error's own text
};

template <class Program>
RunEnd run_caught(Program&& program) {
    try {
        return {program(), false, {}, {}};
    } catch (const HostStop& stop) {
        return {stop.exit_status, true, {}, {}};
    } catch (const std::bad_alloc&) {
        return {kExitProgrammingError, false, "out of memory", "out of memory"};
    } catch (const ProgrammingError& e) {
        return {kExitProgrammingError, false, std::string("programming error: ") + e.what(), e.what()};
    } catch (const std::exception& e) {
        return {kExitProgrammingError, false, std::string("internal error: ") + e.what(), e.what()};
    }
}

// Says on standard error what escaped, when an error ended the run ("karven: programming
// error: ..."), and gives the run's exit status.
int report_end(const RunEnd& end);

}  // namespace karven
