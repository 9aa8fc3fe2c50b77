// An animated GIF read back with giflib: each frame as the whole picture a viewer shows while it
// stands (every frame drawn over the ones before), with its delay and the rectangle it codes.
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace karven::testing {

struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;  // the rectangle the frame codes
    int delay = 0;                                 // hundredths
    std::vector<uint8_t> rgb;                      // the whole picture shown, 3 bytes a pixel
};

struct GifMovie {
    int width = 0;
    int height = 0;
    bool loops = false;  // it has a NETSCAPE2.0 application extension
    std::vector<GifFrame> frames;
    std::string error;  // why it could not be read; empty when it was

    int total_delay() const {
        int sum = 0;
        for (const GifFrame& f : frames) sum += f.delay;
        return sum;
    }
    // The frame shown `hundredths` after the movie's start: the last one that began by then.
    const GifFrame* at(int hundredths) const {
        int start = 0;
        const GifFrame* shown = nullptr;
        for (const GifFrame& f : frames) {
            if (start > hundredths) break;
            shown = &f;
            start += f.delay;
        }
        return shown;
    }
};

inline GifMovie read_gif(const std::vector<uint8_t>& bytes) {
    struct Reader {
        const std::vector<uint8_t>* bytes;
        size_t at;
    } reader{&bytes, 0};
    const InputFunc read = [](GifFileType* gif, GifByteType* out, int n) {
        auto* r = static_cast<Reader*>(gif->UserData);
        const size_t count = std::min(static_cast<size_t>(n), r->bytes->size() - r->at);
        std::memcpy(out, r->bytes->data() + r->at, count);
        r->at += count;
        return static_cast<int>(count);
    };
    GifMovie movie;
    int code = 0;
    GifFileType* gif = DGifOpen(&reader, read, &code);
    if (gif == nullptr) {
        movie.error = GifErrorString(code);
        return movie;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        movie.error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &code);
        return movie;
    }
    movie.width = gif->SWidth;
    movie.height = gif->SHeight;
    std::vector<uint8_t> canvas(static_cast<size_t>(movie.width) * static_cast<size_t>(movie.height) * 3, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount >= 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
                movie.loops = true;
        }
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        const GifImageDesc& d = image.ImageDesc;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                const int cx = d.Left + x;
                const int cy = d.Top + y;
                if (cx >= movie.width || cy >= movie.height || map == nullptr) continue;
                const GifByteType index = image.RasterBits[static_cast<size_t>(y) * static_cast<size_t>(d.Width) + x];
                if (index >= map->ColorCount) continue;
                uint8_t* p = &canvas[(static_cast<size_t>(cy) * static_cast<size_t>(movie.width) + cx) * 3];
                p[0] = map->Colors[index].Red;
                p[1] = map->Colors[index].Green;
                p[2] = map->Colors[index].Blue;
            }
        }
        movie.frames.push_back({d.Left, d.Top, d.Width, d.Height, control.DelayTime, canvas});
    }
    DGifCloseFile(gif, &code);
    return movie;
}

}  // namespace karven::testing
