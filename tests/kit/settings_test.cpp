/*
 * Checks the settings file's whole path: text to Settings, Settings to text, and both through a
 * file on disk. Parsing starts from the defaults and changes what the text names, and a fault is
 * reported with its line number. Loading turns such a fault into the defaults plus one warning,
 * while saving reports its reason to the caller. Most tests compare Settings through one string
 * made by shown().
 */
#include "platform/kit/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch_folder.h"

namespace karven {
namespace {

using testing::file_bytes;
using testing::ScratchFolder;

// Puts the fields into one line so that a single comparison covers them and a failure prints them
// together. Booleans come out as 0 or 1. A new field has to be added here and to kDefaults, or
// these tests will not notice its value.
std::string shown(const Settings& s) {
    return "lang=" + s.lang + " fullscreen=" + std::to_string(s.fullscreen) + " scale=" + std::to_string(s.scale) +
           " integer_scaling=" + std::to_string(s.integer_scaling) + " capture_dir=" + s.capture_dir +
           " keep_games=" + std::to_string(s.keep_games);
}

const std::string kDefaults = "lang= fullscreen=0 scale=0 integer_scaling=0 capture_dir= keep_games=1";

TEST(ParseSettings, ReadsEachKeyOnTopOfTheDefaults) {
    struct Case {
        const char* text;
        std::string settings;
    };
    // A line is split at its first '=', and blanks around key and value, a carriage return
    // included, are dropped. Later '=' and '#' belong to the value, as in "~/My Shots = 2 # not a
    // comment"; '#' opens a comment at the start of a line. An empty value leaves the default, and
    // of two lines for one key the later wins, so scale 2 then 5 gives 5.
    for (const Case& c : {
             Case{"", kDefaults},
             Case{"# a comment\n\n   \n", kDefaults},
             Case{"lang = en\nfullscreen = true\nscale = 3\ninteger_scaling = true\ncapture_dir = /tmp/shots\n",
                  "lang=en fullscreen=1 scale=3 integer_scaling=1 capture_dir=/tmp/shots keep_games=1"},
             Case{"  scale=16  \r\nlang\t=\tru",
                  "lang=ru fullscreen=0 scale=16 integer_scaling=0 capture_dir= keep_games=1"},
             Case{"scale = 0\nfullscreen = false", kDefaults},
             Case{"lang =\ncapture_dir =\nscale =", kDefaults},
             Case{"capture_dir = ~/My Shots = 2 # not a comment",
                  "lang= fullscreen=0 scale=0 integer_scaling=0 "
                  "capture_dir=~/My Shots = 2 # not a comment keep_games=1"},
             Case{"scale = 2\nscale = 5", "lang= fullscreen=0 scale=5 integer_scaling=0 capture_dir= keep_games=1"},
             Case{"keep_games = false", "lang= fullscreen=0 scale=0 integer_scaling=0 capture_dir= keep_games=0"},
         }) {
        Settings settings;
        std::string error;
        EXPECT_TRUE(parse_settings(c.text, settings, error)) << c.text << ": " << error;
        EXPECT_EQ(shown(settings), c.settings) << c.text;
    }
}

TEST(ParseSettings, NamesTheLineAndWhatIsWrongWithIt) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {
             Case{"scale = 2\nfullscreen", "line 2: not a setting (key = value): 'fullscreen'"},
             Case{"\nvolume = 3", "line 2: no setting is called 'volume'"},
             Case{"= 3", "line 1: no setting is called ''"},
             Case{"lang = de", "line 1: lang takes ru or en, not 'de'"},
             Case{"fullscreen = yes", "line 1: fullscreen takes true or false, not 'yes'"},
             Case{"integer_scaling = 1", "line 1: integer_scaling takes true or false, not '1'"},
             Case{"keep_games = no", "line 1: keep_games takes true or false, not 'no'"},
             Case{"scale = 17", "line 1: scale takes a whole number from 0 to 16, not '17'"},
             Case{"scale = -1", "line 1: scale takes a whole number from 0 to 16, not '-1'"},
             Case{"scale = 2x", "line 1: scale takes a whole number from 0 to 16, not '2x'"},
             Case{"capture_dir = shots", "line 1: capture_dir takes an absolute folder or one under ~/, not 'shots'"},
         }) {
        Settings settings;
        std::string error;
        EXPECT_FALSE(parse_settings(c.text, settings, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(SettingsText, ReadsBackToTheSameSettings) {
    Settings changed;
    changed.lang = "en";
    changed.fullscreen = true;
    changed.scale = 2;
    changed.integer_scaling = true;
    changed.capture_dir = "~/Shots";
    // The defaults are written as well, because an empty language or folder must also survive
    // being written and read.
    for (const Settings& written : {Settings{}, changed}) {
        Settings read;
        std::string error;
        ASSERT_TRUE(parse_settings(settings_text(written), read, error)) << error;
        EXPECT_EQ(shown(read), shown(written));
    }
}

TEST(LoadSettings, GivesTheDefaultsWithOneLineWhenTheFileIsNoSettingsFile) {
    ScratchFolder folder("settings");
    const std::string path = (folder.path() / "karven.conf").string();
    struct Case {
        const char* what;
        std::string contents;  // none: no file at all
        bool folder;
        std::string warning;
    };
    // A missing file is normal and gives no warning. A damaged one is dropped as a whole: the good
    // "scale = 3" before the bad line does not survive.
    for (const Case& c : {
             Case{"no file", "", false, ""},
             Case{"a damaged file", "scale = 3\nscale 4\n", false,
                  path + ": line 2: not a setting (key = value): 'scale 4'; the settings are the defaults"},
             Case{"a file far too long", std::string(70000, '#'), false,
                  path + ": longer than a settings file can be; the settings are the defaults"},
             Case{"a folder in its place", "", true, path + ": Is a directory; the settings are the defaults"},
         }) {
        // The cases share one path, so the file or folder of the case before has to go first.
        // Removing a path that isn't there is no error.
        std::filesystem::remove_all(path);
        if (c.folder) std::filesystem::create_directory(path);
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before load_settings opens it. Empty contents create no file.
        if (!c.contents.empty()) std::ofstream(path, std::ios::binary) << c.contents;
        std::string warning;
        EXPECT_EQ(shown(load_settings(path, warning)), kDefaults) << c.what;
        EXPECT_EQ(warning, c.warning) << c.what;
    }
}

TEST(SaveSettings, MakesTheFolderAndIsReadBack) {
    ScratchFolder folder("settings");
    // Neither "config" nor "karven" exists yet, so saving has to make two levels of folders.
    const std::string path = (folder.path() / "config" / "karven" / "karven.conf").string();
    Settings settings;
    settings.fullscreen = true;
    settings.lang = "en";
    std::string reason;
    ASSERT_TRUE(save_settings(path, settings, reason)) << reason;
    std::string warning;
    EXPECT_EQ(shown(load_settings(path, warning)), shown(settings));
    EXPECT_EQ(warning, "");
    // Counts the folder's entries: one means the settings file alone, so a helper file used while
    // saving must be gone by now.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() / "config" / "karven"),
                            std::filesystem::directory_iterator{}),
              1)
        << "nothing is left beside the file";
}

TEST(SaveSettings, SaysWhyItCannot) {
    ScratchFolder folder("settings");
    // A plain file stands where the folder would have to be, so saving cannot succeed, and the
    // file must come through unchanged.
    std::ofstream(folder.path() / "a file") << "x";
    std::string reason;
    EXPECT_FALSE(save_settings((folder.path() / "a file" / "karven.conf").string(), Settings{}, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(file_bytes(folder.path() / "a file"), "x");
}

}  // namespace
}  // namespace karven
