// Programming errors: a call outside the documented range of a screen, turtle or device
// operation. The program itself never makes one; when it happens the run stops with the
// message, which names the operation and the offending value.
#pragma once

#include <stdexcept>
#include <string>

namespace karven {

class ProgrammingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A screen operation called with an argument outside its range.
class ScreenError : public ProgrammingError {
public:
    using ProgrammingError::ProgrammingError;
};

}  // namespace karven
