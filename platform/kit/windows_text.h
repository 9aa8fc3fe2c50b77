// Text between the program, which speaks UTF-8, and Windows' own functions, which take UTF-16.
#pragma once

#include <string>

namespace karven {

// The UTF-16 form of UTF-8 text, for Windows' wide functions.
std::wstring wide_text(const std::string& utf8);

// The UTF-8 form of UTF-16 text from Windows.
std::string utf8_text(const std::wstring& wide);

// What Windows says of one of its error codes (GetLastError), in one line without a full stop.
std::string system_message(unsigned long error);

}  // namespace karven
