// What the desktop says about its player: the environment's variables, the home folder, the
// language of the locale. Each lookup of the system is one small function here, so that another
// system replaces only these.
#pragma once

#include <functional>
#include <string>

namespace karven {

// A variable's value, "" when it is not set; a test passes its own.
using Environment = std::function<std::string(const char* name)>;

// The process's own environment.
std::string system_environment(const char* name);

// The player's home folder when the environment does not name one (the system's account
// entry); "" when there is none.
std::string system_home_folder();

// "ru" or "en" as the locale of messages says: LC_ALL, else LC_MESSAGES, else LANG, the first
// that is set. A Russian locale (ru, ru_RU.UTF-8, ...) gives "ru", any other language "en"; C
// (C.UTF-8 too), POSIX or none at all "ru", the game's own language.
std::string language_of_locale(const Environment& environment);

}  // namespace karven
