// Command-line options read by one table: each option is known by its whole name, is followed
// by the values its row names, and may be given once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/quoting.h"

namespace karven {

template <class Settings>
struct Option {
    const char* name;    // "--movie"
    const char* values;  // the names of its values, blank-separated ("X Y"); nullptr for none
    const char* help;    // for a generated usage; nullptr where the program writes its own
    // Takes the option's values (as many as `values` names); false with a message when one is bad.
    bool (*take)(Settings& settings, const char* const* values, std::string& error);
};

// How many values an option with these value names takes: one for each blank-separated word.
int option_value_count(const char* values);

// Reads the words argv[1] to argv[argc - 1] by the table, in order, into settings; false with a
// message at the first word that names no option, an option whose values are missing or that was
// given before, or a value that its option refuses.
template <class Settings>
bool parse_options(int argc, const char* const* argv, const std::vector<Option<Settings>>& table, Settings& settings,
                   std::string& error) {
    std::vector<bool> given(table.size(), false);
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        size_t found = 0;
        while (found < table.size() && word != table[found].name) ++found;
        if (found == table.size()) {
            error = "unknown argument " + quoted(word);
            return false;
        }
        const Option<Settings>& option = table[found];
        if (given[found]) {
            error = std::string(option.name) + " given twice";
            return false;
        }
        given[found] = true;
        const int count = option_value_count(option.values);
        if (count > argc - 1 - i) {
            error = std::string(option.name) + " needs " + option.values;
            return false;
        }
        if (!option.take(settings, argv + i + 1, error)) return false;
        i += count;
    }
    return true;
}

}  // namespace karven
