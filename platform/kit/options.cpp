/*
 * Counts a string's blank-separated words in one pass.
 */
#include "platform/kit/options.h"

namespace karven {

int option_value_count(const char* values) {
    if (values == nullptr) return 0;
    int count = 0;
    bool in_word = false;
    for (const char* c = values; *c != '\0'; ++c) {
        // Counts at a word's first character, so "X  Y" gives 2 despite the double blank.
        if (*c != ' ' && !in_word) ++count;
        in_word = *c != ' ';
    }
    return count;
}

}  // namespace karven
