/*
 * Writes the screen to a file in the format its name asks for. The PGM way copies the attributes
 * as they are, while the PNG way first composes the colours and the pointer and then encodes them.
 * Either way the bytes are complete in memory before the file is touched, so a failed encoding
 * writes nothing.
 */
#include "platform/headless/screen_files.h"

#include <vector>

#include "platform/kit/files.h"
#include "platform/kit/picture.h"
#include "platform/kit/png.h"
#include "platform/kit/quoting.h"
#include "platform/mouse_driver.h"
#include "platform/screen.h"

namespace karven {
namespace {

std::vector<uint8_t> pgm_bytes(const Screen& screen) {
    std::string header = "P5\n# palette";
    for (uint8_t value : screen.palette()) header += " " + std::to_string(value);
    // The maximum of 15 is below 256, so PGM takes one byte a pixel and the attributes need no
    // scaling.
    header += "\n" + std::to_string(screen.width()) + " " + std::to_string(screen.height()) + "\n15\n";
    std::vector<uint8_t> bytes(header.begin(), header.end());
    const size_t count = static_cast<size_t>(screen.width()) * static_cast<size_t>(screen.height());
    bytes.insert(bytes.end(), screen.pixels().begin(), screen.pixels().end());
    // The pixel data must be exactly width x height bytes: a longer buffer is cut here and a
    // shorter one filled with zeros.
    bytes.resize(header.size() + count);
    return bytes;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::string reason;
    if (write_whole_file(path, bytes, reason)) return true;
    error = "cannot write the screen file " + quoted_path(path) + ": " + reason;
    return false;
}

}  // namespace

ScreenFileKind screen_file_kind(std::string_view path) {
    // The path must be longer than the ending, so ".png" alone has no kind. Case counts too:
    // "A.PNG" has none.
    const auto named = [&](std::string_view end) { return path.size() > end.size() && path.ends_with(end); };
    if (named(".pgm")) return ScreenFileKind::Pgm;
    if (named(".png")) return ScreenFileKind::Png;
    return ScreenFileKind::None;
}

bool write_screen_file(const std::string& path, const Screen& screen, const MouseDriver& mouse, std::string& error) {
    switch (screen_file_kind(path)) {
        case ScreenFileKind::Pgm: return write_file(path, pgm_bytes(screen), error);
        case ScreenFileKind::Png: {
            std::vector<uint8_t> bytes;
            std::string why;
            if (!encode_png(compose_rgb(screen, mouse), screen.width(), screen.height(), bytes, why)) {
                error = "cannot encode the screen file " + quoted_path(path) + ": " + why;
                return false;
            }
            return write_file(path, bytes, error);
        }
        case ScreenFileKind::None: break;
    }
    error = "the screen file " + quoted_path(path) + " must end in .pgm or .png";
    return false;
}

}  // namespace karven
