// Code page 866, the program's single-byte text encoding, and its conversion to and from UTF-8.
// Codes 1-31 and 127 stand for the pictures a PC shows for them (smiling faces, card suits,
// arrows, the house); 0 is U+0000 and 255 the no-break space U+00A0, as the code page defines.
#pragma once

#include <string>
#include <string_view>

namespace karven {

// The code page 866 bytes of a UTF-8 text. A character the code page lacks, or bytes that are
// not UTF-8, set error (naming the character and its 1-based position) and give "". The control
// characters U+0000-U+001F and U+007F are taken as their own codes, so they too give the
// pictures.
std::string cp866_from_utf8(std::string_view utf8, std::string* error = nullptr);

// The UTF-8 text of code page 866 bytes; codes 1-31 and 127 give their pictures.
std::string utf8_from_cp866(std::string_view cp866);

}  // namespace karven
