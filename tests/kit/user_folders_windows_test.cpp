#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/kit/user_folders.h"

namespace karven {
namespace {

namespace fs = std::filesystem;

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool under(const std::string& path, const std::string& folder) {
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0;
}

// Settings go where Windows' programs keep theirs (AppData\Roaming), screenshots and movies into
// the Pictures folder; none of the XDG folders, and nothing under a Unix path.
TEST(UserFoldersOnWindows, AreTheAccountsKnownFolders) {
    const UserFolders folders = user_folders();
    for (const std::string& folder : {folders.home, folders.config, folders.data, folders.pictures}) {
        EXPECT_TRUE(fs::path(folder).is_absolute() && fs::is_directory(folder)) << folder;
        EXPECT_TRUE(under(folder, variable("USERPROFILE"))) << folder;
    }
    EXPECT_EQ(folders.home, variable("USERPROFILE"));
    EXPECT_EQ(folders.config, variable("APPDATA"));
    EXPECT_EQ(folders.data, variable("LOCALAPPDATA"));
    EXPECT_TRUE(under(settings_path(folders), variable("APPDATA"))) << settings_path(folders);
    EXPECT_EQ(fs::path(default_capture_folder(folders)), fs::path(folders.pictures) / "KARVEN");
}

// A name printed reads as Windows writes it, with no "/" amid the "\\".
TEST(UserFoldersOnWindows, PathsJoinWithBackslashes) {
    EXPECT_EQ(path_in("C:\\Users\\p\\Pictures", "KARVEN/karven-1.png"), "C:\\Users\\p\\Pictures\\KARVEN\\karven-1.png");
    EXPECT_EQ(path_in("", "karven-1.png"), "karven-1.png");
    EXPECT_EQ(settings_path(UserFolders{"C:\\u", "C:\\u\\AppData\\Roaming", "", ""}),
              "C:\\u\\AppData\\Roaming\\karven\\karven.conf");
}

}  // namespace
}  // namespace karven
