/*
 * Works out the player's folders from environment variables and the text of user-dirs.dirs, then
 * derives KARVEN's own places from them. xdg_user_folders settles home first, since the other
 * fallbacks build on it, and config before pictures, since the pictures setting is read from a
 * file there. An empty string stands for a folder that could not be found, and the path helpers
 * pass it on instead of building a path from it.
 */
#include "platform/kit/user_folders.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace karven {
namespace {

bool absolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// The variable when it names an absolute path, else home/fallback; "" without either.
std::string base_folder(const Environment& environment, const char* name, const std::string& home,
                        const char* fallback) {
    const std::string value = environment(name);
    if (absolute(value)) return value;
    return home.empty() ? "" : home + "/" + fallback;
}

std::string under(const std::string& folder, const char* rest) { return folder.empty() ? "" : path_in(folder, rest); }

}  // namespace

std::string pictures_of_user_dirs(const std::string& text, const std::string& home) {
    std::string found;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        line.remove_prefix(first);
        constexpr std::string_view kName = "XDG_PICTURES_DIR=\"";
        if (!line.starts_with(kName)) continue;
        line.remove_prefix(kName.size());
        std::string value;
        bool closed = false;
        for (size_t i = 0; i < line.size() && !closed; ++i) {
            if (line[i] == '"') {
                closed = true;
            } else if (line[i] == '\\' && i + 1 < line.size()) {
                // A backslash takes the next character as it is, so \" does not close the value; a
                // backslash at the very end of the line is kept as text and the value stays
                // unclosed.
                value += line[++i];
            } else {
                value += line[i];
            }
        }
        if (!closed) continue;
        constexpr std::string_view kHome = "$HOME";
        // Only a whole first component counts: with home /home/player, $HOME/Pics becomes
        // /home/player/Pics, while $HOMES/Pics stays as written and then fails the absolute test.
        if (std::string_view(value).starts_with(kHome) &&
            (value.size() == kHome.size() || value[kHome.size()] == '/')) {
            if (home.empty()) continue;
            value = home + value.substr(kHome.size());
        }
        // The later line wins, as when the shell reads the file.
        if (absolute(value)) found = value;
    }
    return found;
}

UserFolders xdg_user_folders(const Environment& environment) {
    std::string home = environment("HOME");
    if (!absolute(home)) home = system_home_folder();
    // Cleared so that the later steps need only test for an empty home, not for a relative one.
    if (!absolute(home)) home.clear();
    UserFolders folders;
    folders.home = home;
    folders.config = base_folder(environment, "XDG_CONFIG_HOME", home, ".config");
    folders.data = base_folder(environment, "XDG_DATA_HOME", home, ".local/share");
    if (!folders.config.empty()) {
        // A file that cannot be opened reads as empty text, which leaves pictures to the fallback
        // below.
        std::ifstream in(folders.config + "/user-dirs.dirs", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        folders.pictures = pictures_of_user_dirs(text, home);
    }
    if (folders.pictures.empty()) folders.pictures = base_folder(environment, "XDG_PICTURES_DIR", home, "Pictures");
    return folders;
}

std::string settings_path(const UserFolders& folders) { return under(folders.config, "karven/karven.conf"); }

std::string default_capture_folder(const UserFolders& folders) { return under(folders.pictures, "KARVEN"); }

std::string games_folder(const UserFolders& folders) { return under(folders.data, "karven/games"); }

std::string capture_folder(const std::string& capture_dir, const UserFolders& folders) {
    if (capture_dir.empty()) return default_capture_folder(folders);
    // With home /home/player, ~/shots gives /home/player/shots; a form such as ~other/shots is not
    // expanded and is returned as written.
    if (capture_dir == "~" || capture_dir.starts_with("~/")) {
        if (folders.home.empty()) return "";
        return capture_dir == "~" ? folders.home : path_in(folders.home, capture_dir.substr(2));
    }
    return capture_dir;
}

bool make_folders(const std::string& path, std::string& reason) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        reason = error.message();
        return false;
    }
    // The lack of an error is not taken as proof: the path is looked at again, and only a
    // directory, or a link to one, passes.
    if (!std::filesystem::is_directory(path, error)) {
        reason = "it is not a folder";
        return false;
    }
    return true;
}

}  // namespace karven
