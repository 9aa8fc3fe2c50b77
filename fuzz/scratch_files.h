// Where the fuzz targets that write screen files write them: a scratch folder of the process.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/headless/screen_files.h"

namespace karven::fuzz {

// A folder of this process for the files a target writes, removed when the process ends.
inline const std::string& scratch_folder(const char* tag) {
    static const std::string folder = [tag] {
        const std::string f = (std::filesystem::temp_directory_path() /
                               ("karven-fuzz-" + std::string(tag) + "-" + std::to_string(getpid())))
                                  .string();
        std::filesystem::create_directories(f);
        return f;
    }();
    static const struct Remover {
        ~Remover() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } remover;
    return folder;
}

// A name that could name a screen file names one in the scratch folder instead, of the same
// kind; one with a folder in it names a folder that does not exist, so that failing writes are
// tried too. Other names stay as they are.
inline std::string tamed_screen_file(const std::string& name, const char* tag) {
    const ScreenFileKind kind = screen_file_kind(name);
    if (kind == ScreenFileKind::None) return name;
    const std::string ending = kind == ScreenFileKind::Pgm ? ".pgm" : ".png";
    const bool folder = name.find('/') != std::string::npos;
    return folder ? "/nonexistent-karven-folder/out" + ending : scratch_folder(tag) + "/out" + ending;
}

}  // namespace karven::fuzz
