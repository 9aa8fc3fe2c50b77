// Every text the game shows, in code page 866, the program's single-byte encoding.
#pragma once

#include <array>
#include <string>

namespace karven {

struct GameTexts {
    std::array<std::string, 31> help_lines;
    std::array<std::string, 3> exit_hint;
    std::string legend;
    std::string reprimand;
    std::string result_start;  // the result line is result_start + score + result_noun + ending
    std::string result_noun;
    std::string ending_many;   // 0, 5-20, 25-30, ... points
    std::string ending_few;    // 2-4, 22-24, ... points
    std::string ending_one;    // 1, 21, 101, ... points
    std::string exit_question;
    std::string title;
    std::string credit;
    std::string place_and_year;
    std::array<std::string, 9> monogram;
};

// The texts, converted from their UTF-8 spelling in the source.
GameTexts make_game_texts();

// "Вы набрали" + the score with its leading blank + " очк" + the noun's ending for that number.
std::string result_line(const GameTexts& texts, long score);

}  // namespace karven
