// The desktop window host on SDL2: the picture in a resizable window at 4:3, keys by physical
// position, the driver's pointer drawn over the picture, the bell, screenshots and recording.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace karven {

struct Platform;
struct Hints;

struct WindowOptions {
    int scale = 0;  // window size as a multiple of 640 x 480; 0 = the largest that fits
    bool fullscreen = false;
    bool integer_scaling = false;  // the picture only at whole multiples of 640 x 480
    std::string record_path;       // when not empty, the session's input is written there as a script
    // The game's language when it is not the default ("en"): the recording names it, so that
    // its replay is in it too.
    std::string script_language;
    bool verbose = false;  // one line on standard error when there is no sound
    // A cell of the game's field in driver pixels: the desktop's arrow shows where the hand is
    // further than that from the game's pointer (none when 0).
    int cell_width = 0;
    int cell_height = 0;
    // Where F12 and Shift+F12 save ("" for the current folder); made when first needed.
    std::string capture_folder;
    // Called when the player switches full screen on (true) or off in the window, to keep it.
    std::function<void(bool fullscreen)> fullscreen_changed;
    // When given, F2 shows these hints over the picture and hides them again; they change as the
    // caller wants, between two device reads. The program never sees F2.
    const Hints* hints = nullptr;
    // The window's icon: icon_width * icon_height * 3 bytes, row by row from the top, red, green,
    // blue; none when empty.
    std::vector<uint8_t> icon_rgb;
    int icon_width = 0;
    int icon_height = 0;
};

// Opens the window, runs program on a Platform whose host it is, and returns the exit status:
// the program's own, or 0 when the window was closed or a signal ended the run; kExitOutputFailed
// in their place when the recording or standard output could not be written, kExitNoWindow when
// no window opens.
int run_in_window(const WindowOptions& options, const std::function<int(Platform&)>& program);

}  // namespace karven
