/*
 * Looks up variables and the home folder in the system, and picks a language through whatever
 * lookup the caller passes in.
 */
#include "platform/kit/environment.h"

#include <cstdlib>
#include <string_view>

#if __has_include(<pwd.h>)
#include <pwd.h>
#include <unistd.h>
#endif

namespace karven {

std::string system_environment(const char* name) {
    const char* value = std::getenv(name);
    // A std::string cannot be built from null, so unset and empty variables look alike.
    return value ? value : "";
}

std::string system_home_folder() {
#if __has_include(<pwd.h>)
    const passwd* entry = ::getpwuid(::getuid());
    if (entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
#endif
    return "";
}

std::string language_of_locale(const Environment& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = environment(name);
        if (locale.empty()) continue;
        // language[_territory][.codeset][@modifier]
        const std::string_view language = std::string_view(locale).substr(0, locale.find_first_of("_.@"));
        if (language == "C" || language == "POSIX" || language == "ru" || language == "russian") return "ru";
        // The first non-empty variable decides: LC_ALL=de_DE.UTF-8 is cut to "de" and gives "en",
        // even with LANG=ru_RU.
        return "en";
    }
    return "ru";
}

}  // namespace karven
