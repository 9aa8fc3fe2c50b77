// The folders that belong to the player: where settings are kept, where the game's data goes, where
// pictures are saved.
#pragma once

#include <string>

#include "platform/kit/environment.h"

namespace karven {

struct UserFolders {
    std::string home;      // $HOME, else the system's account entry
    std::string config;    // settings: $XDG_CONFIG_HOME, else ~/.config
    std::string data;      // what the game keeps: $XDG_DATA_HOME, else ~/.local/share
    std::string pictures;  // XDG_PICTURES_DIR of user-dirs.dirs, else $XDG_PICTURES_DIR, else ~/Pictures
};

// The folders as the XDG base directory rules give them: a variable that is unset, empty or not an
// absolute path is not used; home is $HOME, else system_home_folder(). The pictures folder reads
// user-dirs.dirs in the config folder (a file that is missing says nothing).
UserFolders xdg_user_folders(const Environment& environment);

// The pictures folder as user-dirs.dirs sets it (lines XDG_PICTURES_DIR="$HOME/Pictures" or
// "/absolute"); "" when the text does not set it.
std::string pictures_of_user_dirs(const std::string& text, const std::string& home);

// The folders of this system's player: the XDG ones (system_folders.cpp), or on Windows the
// known folders, the profile, AppData\Roaming, AppData\Local and Pictures
// (system_folders_windows.cpp).
UserFolders user_folders();

// rest in folder, joined by the system's separator ("\\" on Windows, where the "/" of rest become
// "\\" too, so that a name printed reads as Windows writes it); rest alone when folder is "".
std::string path_in(const std::string& folder, const std::string& rest);

// KARVEN's own places among them.
std::string settings_path(const UserFolders& folders);           // config/karven/karven.conf
std::string default_capture_folder(const UserFolders& folders);  // pictures/KARVEN
std::string games_folder(const UserFolders& folders);            // data/karven/games

// The folder that a capture_dir setting names ("~" and "~/..." under home); the pictures
// folder's KARVEN when it is empty; "" when there is no home to put either under.
std::string capture_folder(const std::string& capture_dir, const UserFolders& folders);

// Makes path and the folders above it where missing; false with the reason when it cannot.
bool make_folders(const std::string& path, std::string& reason);

}  // namespace karven
