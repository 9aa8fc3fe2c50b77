// Screen files: FILE.pgm holds the attributes exactly, with the palette in its comment line;
// FILE.png holds what a person sees, through the palette and with the mouse pointer.
#pragma once

#include <string>
#include <string_view>

namespace karven {

class Screen;
class MouseDriver;

enum class ScreenFileKind { None, Pgm, Png };

// The kind of screen file a path names by its ending: a name before ".pgm" or ".png".
ScreenFileKind screen_file_kind(std::string_view path);

// Writes the screen to path, the format chosen by its ending (.pgm or .png). Returns false with a
// message in error when the ending is neither or the file cannot be written.
bool write_screen_file(const std::string& path, const Screen& screen, const MouseDriver& mouse, std::string& error);

}  // namespace karven
