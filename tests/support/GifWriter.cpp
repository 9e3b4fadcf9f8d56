/*
 * Encodes single-color frames into a GIF held in memory. giflib hands its output to a callback
 * that appends to the result, and the calls follow the order of the format: version, screen, then
 * for each frame its control block, descriptor and rows.
 */
#include "tests/support/GifWriter.h"

#include <gif_lib.h>

#include <stdexcept>

namespace testsupport {

namespace {
int writeToData(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<Data*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    // Returning the full length tells giflib that the write succeeded.
    return length;
}
} // namespace

Data makeGif(int width, int height, const std::vector<GifFrameToWrite>& frames) {
    Data out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeToData, &error);
    if (!gif)
        throw std::runtime_error("EGifOpen failed");
    GifColorType colors[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* palette = GifMakeMapObject(4, colors);
    // Graphics control extensions need GIF89a, and the version goes out with the screen
    // descriptor, so it is set first.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 2, 0, palette);
    for (const auto& frame : frames) {
        if (frame.delayCentiseconds) {
            GraphicsControlBlock control{};
            control.DisposalMode = frame.disposal;
            control.DelayTime = *frame.delayCentiseconds;
            control.TransparentColor = frame.transparentIndex;
            GifByteType block[4];
            EGifGCBToExtension(&control, block);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
        }
        int w = frame.width ? frame.width : width, h = frame.height ? frame.height : height;
        EGifPutImageDesc(gif, frame.left, frame.top, w, h, false, nullptr);
        // One row serves the whole frame, since its pixels are all alike.
        std::vector<GifPixelType> row(static_cast<std::size_t>(w), frame.colorIndex);
        for (int y = 0; y < h; ++y)
            EGifPutLine(gif, row.data(), w);
    }
    // Closing writes the trailer, so the data is complete only after this. giflib made its own
    // copy of the palette, so ours is freed separately.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(palette);
    return out;
}

} // namespace testsupport
