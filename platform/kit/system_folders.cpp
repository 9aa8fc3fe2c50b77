/*
 * Finds the player's folders by passing system_environment to the XDG lookup, and joins paths with
 * "/".
 */
#include "platform/kit/environment.h"
#include "platform/kit/user_folders.h"

namespace karven {

UserFolders user_folders() { return xdg_user_folders(system_environment); }

std::string path_in(const std::string& folder, const std::string& rest) {
    return folder.empty() ? rest : folder + "/" + rest;
}

}  // namespace karven
