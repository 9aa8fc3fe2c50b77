// Every text the game shows, in code page 866, the program's single-byte encoding, in the
// language chosen at start.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace karven {

// The languages of the texts; Russian is the game's own.
enum class Language { Russian, English };

// The form a noun takes after a number, as a language tells them apart.
enum class Plural { One, Few, Many };
// Picks the form for a number from its decimal text (leading blank included).
using PluralRule = Plural (*)(std::string_view number_text);

struct GameTexts {
    std::array<std::string, 31> help_lines;
    std::array<std::string, 3> exit_hint;
    std::string legend;
    std::string reprimand;
    std::string result_start;  // the result line is result_start + score + result_noun + ending
    std::string result_noun;
    std::array<std::string, 3> endings;  // by Plural
    PluralRule plural = nullptr;
    std::string exit_question;
    std::string title;
    std::string credit;
    std::string place_and_year;
    std::array<std::string, 9> monogram;
};

// The texts of one language, converted from their UTF-8 spelling in the source.
GameTexts make_game_texts(Language language = Language::Russian);

// The language of a code as the command line and the page take it ("ru", "en"); false for any
// other code.
bool language_from_code(std::string_view code, Language& language);
// The code of a language, as --lang takes it.
std::string language_code(Language language);
// The codes, comma-separated, for messages and help: "ru, en".
std::string language_codes();

// The result line of a won game: the score with its leading blank, its noun in the form that
// the language's rule gives for that number.
std::string result_line(const GameTexts& texts, long score);

}  // namespace karven
