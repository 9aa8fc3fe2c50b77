// The player's folders on Windows: the known folders of the account, where Windows' own programs
// keep settings and pictures.
#include <windows.h>
// After windows.h, which it needs.
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "platform/kit/user_folders.h"
#include "platform/kit/windows_text.h"

namespace karven {
namespace {

// The folder's path in UTF-8; "" when the account has none.
std::string known_folder(REFKNOWNFOLDERID id) {
    wchar_t* path = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) folder = utf8_text(path);
    CoTaskMemFree(path);
    return folder;
}

}  // namespace

std::string path_in(const std::string& folder, const std::string& rest) {
    std::string path = folder.empty() ? rest : folder + "\\" + rest;
    for (size_t i = folder.size(); i < path.size(); ++i)
        if (path[i] == '/') path[i] = '\\';
    return path;
}

UserFolders user_folders() {
    UserFolders folders;
    folders.home = known_folder(FOLDERID_Profile);
    folders.config = known_folder(FOLDERID_RoamingAppData);
    folders.data = known_folder(FOLDERID_LocalAppData);
    folders.pictures = known_folder(FOLDERID_Pictures);
    return folders;
}

}  // namespace karven
