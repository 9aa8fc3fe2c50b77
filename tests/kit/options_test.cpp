/*
 * Runs parse_options over a small table of three options and checks both the message it gives and
 * what the options wrote. Each table entry has a function that stores its values in a Taken, and
 * the parser picks the entry by the argument's whole name. A fresh Taken and error string serve
 * each command line.
 */
#include "platform/kit/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace karven {
namespace {

struct Taken {
    bool flag = false;
    std::string one;
    std::string pair;
};

const std::vector<Option<Taken>> kTable = {
    {"--flag", nullptr, nullptr, [](Taken& t, const char* const*, std::string&) { return t.flag = true; }},
    {"--one", "N", nullptr,
     [](Taken& t, const char* const* v, std::string& e) {
         // The refusal is the message itself: success is reported as an empty error, so the error
         // must be empty when this runs.
         t.one = v[0];
         if (t.one == "bad") e = "--one refuses bad";
         return e.empty();
     }},
    {"--pair", "X Y", nullptr,
     [](Taken& t, const char* const* v, std::string&) {
         t.pair = std::string(v[0]) + "," + v[1];
         return true;
     }},
};

TEST(ParseOptions, TakesEachOptionOnceWithItsValues) {
    const struct {
        // Words after an option are its values even if they look like options: "--pair --flag 2"
        // stores "--flag,2" and leaves flag false.
        std::vector<const char*> words;  // after the program's name
        const char* error;               // "" when they are taken
        const char* taken;               // flag, one and pair after reading them
    } cases[] = {
        {{}, "", "0||"},
        {{"--pair", "--flag", "2", "--one", "--pair"}, "", "0|--pair|--flag,2"},
        {{"--flag", "--one", "1", "--pair", "3", "4"}, "", "1|1|3,4"},
        {{"--one", "1", "--one", "2"}, "--one given twice", ""},
        {{"--flag", "--flag"}, "--flag given twice", ""},
        {{"--pair", "1"}, "--pair needs X Y", ""},
        {{"--one"}, "--one needs N", ""},
        {{"--one", "bad", "--nothing"}, "--one refuses bad", ""},
        {{"--flag", "-f"}, "unknown argument '-f'", ""},
        {{"--fl"}, "unknown argument '--fl'", ""},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"program"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        Taken taken;
        std::string error;
        const bool ok = parse_options(static_cast<int>(argv.size()), argv.data(), kTable, taken, error);
        const std::string shown = c.words.empty() ? "(none)" : c.words[0];
        EXPECT_EQ(error, c.error) << shown;
        EXPECT_EQ(ok, error.empty()) << shown;
        // The fields are compared after success alone, so the last column means nothing in the
        // rows that expect an error.
        if (ok) {
            EXPECT_EQ(std::string(taken.flag ? "1" : "0") + "|" + taken.one + "|" + taken.pair, c.taken) << shown;
        }
    }
}

}  // namespace
}  // namespace karven
