// The player's settings, kept between starts in a small text file of "key = value" lines: one
// setting a line, "#" begins a comment line, blanks around the key and the value do not count.
// The window reads them at start and writes them when the player changes one there; its options
// win over them. Headless runs never read them, so a replay gives the same screens everywhere.
#pragma once

#include <string>

namespace karven {

struct Settings {
    std::string lang;              // "ru" or "en"; "" = as the locale says
    bool fullscreen = false;       // start in full screen
    int scale = 0;                 // the window as a multiple of 640 x 480, 1 to 16; 0 = as large as fits
    bool integer_scaling = false;  // the picture only at whole multiples of its size
    std::string capture_dir;       // where screenshots and movies go; "" = the pictures folder's KARVEN
    bool keep_games = true;        // each finished game's recording kept in the games folder
};

// The settings of text, on top of the defaults; false with the line and what is wrong with it
// when a line is not a setting.
bool parse_settings(const std::string& text, Settings& settings, std::string& error);

// The text that parse_settings reads back to the same settings: every setting, those left at
// their default too, so the player sees what can be set.
std::string settings_text(const Settings& settings);

// The settings in the file at path: the defaults when it does not exist, and when it cannot be
// read or holds something that is not a setting, with one line in warning saying why.
Settings load_settings(const std::string& path, std::string& warning);

// Writes the file at path whole or not at all, making its folder where missing; false with the
// reason when it cannot.
bool save_settings(const std::string& path, const Settings& settings, std::string& reason);

}  // namespace karven
