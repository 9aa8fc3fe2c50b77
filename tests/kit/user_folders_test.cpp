/*
 * Checks how the user's language and folders are worked out from environment variables, and how
 * folders are made. The lookups take an Environment function instead of reading the process's own
 * variables, so each case supplies a map through environment_of. xdg_user_folders also reads
 * user-dirs.dirs from the configuration folder, which is why its test writes one in a scratch
 * home. The UserFolders it gives are the kind of value capture_folder and settings_path build on.
 */
#include "platform/kit/user_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/scratch_folder.h"

namespace karven {
namespace {

Environment environment_of(const std::map<std::string, std::string>& variables) {
    // Captures a copy of the map, so the function stays valid after the case's map is gone. An
    // unset variable reads as an empty string, the same as one set to nothing.
    return [variables](const char* name) {
        const auto found = variables.find(name);
        return found == variables.end() ? std::string() : found->second;
    };
}

TEST(LanguageOfLocale, RussianForARussianLocaleOrNoneEnglishForAnyOther) {
    struct Case {
        std::map<std::string, std::string> variables;
        const char* language;
    };
    // The first non-empty one of LC_ALL, LC_MESSAGES and LANG decides: LC_ALL=fr_FR gives English
    // although LC_MESSAGES is Russian, and an empty LC_ALL is passed over. The whole language part
    // must be "ru", so rw_RW doesn't match. C and POSIX name no language and count as no locale,
    // which gives Russian.
    for (const Case& c : {
             Case{{}, "ru"},
             Case{{{"LANG", "ru_RU.UTF-8"}}, "ru"},
             Case{{{"LANG", "ru"}}, "ru"},
             Case{{{"LANG", "ru_UA@euro"}}, "ru"},
             Case{{{"LANG", "en_US.UTF-8"}}, "en"},
             Case{{{"LANG", "de_DE.UTF-8"}}, "en"},
             Case{{{"LANG", "rw_RW"}}, "en"},
             Case{{{"LANG", "C"}}, "ru"},
             Case{{{"LANG", "C.UTF-8"}}, "ru"},
             Case{{{"LANG", "POSIX"}}, "ru"},
             Case{{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, "en"},
             Case{{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}, {"LC_ALL", "fr_FR"}}, "en"},
             Case{{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "ru_RU.KOI8-R"}}, "ru"},
             Case{{{"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}}, "en"},
         }) {
        std::string shown;
        for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
        EXPECT_EQ(language_of_locale(environment_of(c.variables)), c.language) << shown;
    }
}

TEST(PicturesOfUserDirs, TakesTheLastLineThatSetsIt) {
    struct Case {
        const char* text;
        const char* folder;
    };
    // An empty result means no usable line. The value must be a closed quoted string that is
    // absolute or starts with $HOME as a whole name, so "$HOMEWORK/x" and "Pictures" are refused.
    // Escaped quotes lose their backslash.
    for (const Case& c : {
             Case{"", ""},
             Case{"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/p/Pictures"},
             Case{"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                  "XDG_PICTURES_DIR=\"$HOME/Изображения\"\n",
                  "/home/p/Изображения"},
             Case{"XDG_PICTURES_DIR=\"/srv/pictures\"", "/srv/pictures"},
             Case{"XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\"\"", "/home/p/My \"Shots\""},
             Case{"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"", "/home/p/b"},
             Case{"  XDG_PICTURES_DIR=\"$HOME\"", "/home/p"},
             Case{"XDG_PICTURES_DIR=\"Pictures\"", ""},
             Case{"XDG_PICTURES_DIR=\"$HOMEWORK/x\"", ""},
             Case{"XDG_PICTURES_DIR=\"$HOME/unclosed", ""},
             Case{"#XDG_PICTURES_DIR=\"/commented\"", ""},
         }) {
        EXPECT_EQ(pictures_of_user_dirs(c.text, "/home/p"), c.folder) << c.text;
    }
}

TEST(XdgUserFolders, FollowTheVariablesWhereTheyNameAbsoluteFolders) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows gives its known folders (user_folders_windows_test.cpp)";
#endif
    testing::ScratchFolder scratch("folders");
    const std::string home = scratch.path().string();
    std::filesystem::create_directories(scratch.path() / ".config");
    std::ofstream(scratch.path() / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    struct Case {
        std::map<std::string, std::string> variables;
        std::string config, data, pictures;
    };
    // Moving XDG_CONFIG_HOME also moves where user-dirs.dirs is looked for, so the second case
    // misses the file written above and falls back to Pictures under home. Relative or empty
    // variables are ignored, as in the third case. XDG_PICTURES_DIR set in the environment needs
    // no file at all.
    for (const Case& c : {
             Case{{{"HOME", home}}, home + "/.config", home + "/.local/share", home + "/Bilder"},
             Case{{{"HOME", home}, {"XDG_CONFIG_HOME", "/etc/x"}, {"XDG_DATA_HOME", "/var/d"}},
                  "/etc/x",
                  "/var/d",
                  home + "/Pictures"},
             Case{{{"HOME", home}, {"XDG_CONFIG_HOME", "relative"}, {"XDG_DATA_HOME", ""}},
                  home + "/.config",
                  home + "/.local/share",
                  home + "/Bilder"},
             Case{{{"HOME", home}, {"XDG_CONFIG_HOME", "/nowhere"}, {"XDG_PICTURES_DIR", "/p"}},
                  "/nowhere",
                  home + "/.local/share",
                  "/p"},
         }) {
        const UserFolders folders = xdg_user_folders(environment_of(c.variables));
        EXPECT_EQ(folders.home, home);
        EXPECT_EQ(folders.config, c.config);
        EXPECT_EQ(folders.data, c.data);
        EXPECT_EQ(folders.pictures, c.pictures);
    }
}

TEST(CaptureFolder, IsTheSettingUnderHomeOrThePicturesFoldersKarven) {
    UserFolders folders;
    folders.home = "/home/p";
    folders.pictures = "/home/p/Bilder";
    struct Case {
        const char* capture_dir;
        std::string folder;
    };
    // path_in joins with the system's separator: "/" here, "\\" on Windows.
    for (const Case& c : {
             // An empty setting means a KARVEN folder in the pictures folder. A leading "~" is
             // replaced by the home folder, and an absolute path is used as it stands.
             Case{"", path_in("/home/p/Bilder", "KARVEN")},
             Case{"/srv/shots", "/srv/shots"},
             Case{"~", "/home/p"},
             Case{"~/shots", path_in("/home/p", "shots")},
             Case{"~/a/b", path_in("/home/p", "a/b")},
         }) {
        EXPECT_EQ(capture_folder(c.capture_dir, folders), c.folder) << c.capture_dir;
    }
    // With no home the answer is empty, not a relative path such as "shots" that would depend on
    // the working folder.
    EXPECT_EQ(capture_folder("~/shots", UserFolders{}), "") << "no home";
    EXPECT_EQ(settings_path(UserFolders{}), "") << "no home";
}

TEST(MakeFolders, MakesEveryMissingFolderOrSaysWhy) {
    testing::ScratchFolder scratch("folders");
    std::string reason;
    EXPECT_TRUE(make_folders((scratch.path() / "a" / "b").string(), reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_directory(scratch.path() / "a" / "b"));
    // A folder that already exists counts as success, so callers may ask each time before writing.
    EXPECT_TRUE(make_folders((scratch.path() / "a" / "b").string(), reason)) << "already there";
    std::ofstream(scratch.path() / "file") << "x";
    // A plain file blocks the way twice: first as the folder asked for, then as the parent of one.
    EXPECT_FALSE(make_folders((scratch.path() / "file").string(), reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(make_folders((scratch.path() / "file" / "c").string(), reason));
    EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace karven
