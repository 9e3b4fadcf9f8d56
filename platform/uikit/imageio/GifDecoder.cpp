/*
 * Decodes GIF bytes held in memory into frames of palette indices, with giflib doing the parsing.
 * decodeGif opens the data through a read callback, checks the canvas, then walks the records in
 * file order. A graphics control block is held until the next image record and used up by it.
 * Frames are neither composed nor coloured here. Once the canvas is accepted, damaged data ends
 * the walk but keeps the frames read before it, while passing the decode limit discards them all.
 */
#include "platform/uikit/imageio/GifDecoder.h"

#include <gif_lib.h>

#include <cstring>
#include <memory>

namespace platform::imageio {

namespace {

// Bounds that keep a hostile file from asking for gigabytes: a canvas of 4096 x 4096 pixels,
// and at most 32 Mi pixels decoded in all, counting each frame's own record and its picture
// composed on the canvas (128 MB as RGBA). The game's animations need a few million at most.
constexpr std::int64_t maxCanvasPixels = 4096ll * 4096ll;
// With a 1000 x 1000 canvas and full-size frames, each frame costs 2,000,000, so 16 frames pass
// (32,000,000) and the 17th goes over 33,554,432.
constexpr std::int64_t maxDecodedPixels = 32ll << 20;

// Borrows the data, and giflib holds a pointer to this object, so both must outlive the open
// GifFileType.
struct Reader {
    const Data* data;
    std::size_t offset = 0;
};

// Returns fewer bytes than asked for at the end of the data, which giflib takes as a read error.
// The offset never passes the size, so the subtraction cannot wrap.
int readFromData(GifFileType* gif, GifByteType* buffer, int length) {
    auto* reader = static_cast<Reader*>(gif->UserData);
    std::size_t left = reader->data->size() - reader->offset;
    std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(std::max(length, 0)));
    std::memcpy(buffer, reader->data->data() + reader->offset, n);
    reader->offset += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Packs each entry as opaque 0xAARRGGBB: red 0x12, green 0x34, blue 0x56 gives 0xFF123456. A
// missing map gives an empty palette.
std::vector<std::uint32_t> paletteOf(const ColorMapObject* map) {
    std::vector<std::uint32_t> palette;
    if (!map || !map->Colors)
        return palette;
    palette.reserve(map->ColorCount);
    for (int i = 0; i < map->ColorCount; ++i) {
        const GifColorType& c = map->Colors[i];
        palette.push_back(0xFF000000u | (std::uint32_t(c.Red) << 16) | (std::uint32_t(c.Green) << 8) |
                          c.Blue);
    }
    return palette;
}

// Reads the rows of the current image record, undoing the four-pass interlace.
bool readRows(GifFileType* gif, GifFrame& frame, bool interlaced) {
    auto row = [&](int y) { return frame.indices.data() + static_cast<std::size_t>(y) * frame.width; };
    if (!interlaced) {
        for (int y = 0; y < frame.height; ++y)
            if (DGifGetLine(gif, row(y), frame.width) != GIF_OK)
                return false;
        return true;
    }
    // For 10 rows the passes fill 0 and 8, then 4, then 2 and 6, then the odd rows. A pass that
    // starts below the last row reads nothing.
    static constexpr int start[] = {0, 4, 2, 1};
    static constexpr int step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < frame.height; y += step[pass])
            if (DGifGetLine(gif, row(y), frame.width) != GIF_OK)
                return false;
    return true;
}

} // namespace

std::optional<GifFile> decodeGif(const Data& data, std::string& error) {
    if (data.size() < 6 || std::memcmp(data.data(), "GIF", 3) != 0) {
        error = "not GIF data";
        return std::nullopt;
    }
    // Declared before the GIF handle, so it is destroyed after the handle has closed.
    Reader reader{&data};
    int openError = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readFromData, &openError));
    if (!gif) {
        error = std::string("unreadable GIF header: ") + GifErrorString(openError);
        return std::nullopt;
    }
    GifFile file;
    file.width = gif->SWidth;
    file.height = gif->SHeight;
    // The product is taken in 64 bits because 65535 x 65535 does not fit in a 32-bit int.
    if (file.width <= 0 || file.height <= 0 || std::int64_t(file.width) * file.height > maxCanvasPixels) {
        error = "GIF canvas of " + std::to_string(file.width) + " x " + std::to_string(file.height) +
                " pixels is empty or too large";
        return std::nullopt;
    }
    std::vector<std::uint32_t> globalPalette = paletteOf(gif->SColorMap);

    GraphicsControlBlock control{};
    bool haveControl = false;
    const std::int64_t canvasPixels = std::int64_t(file.width) * file.height;
    std::int64_t decodedPixels = 0;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    while (DGifGetRecordType(gif.get(), &type) == GIF_OK && type != TERMINATE_RECORD_TYPE) {
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK)
                break;
            // The first byte of a block is its length, and the control fields fill the four bytes
            // after it.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                haveControl = DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK;
            }
            // The remaining sub-blocks must be read up to the terminator, where giflib sets the
            // block to null. Otherwise the next record would be looked for in the middle of this
            // one.
            bool readAll = true;
            while (block && readAll)
                readAll = DGifGetExtensionNext(gif.get(), &block) == GIF_OK;
            if (!readAll)
                break;
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif.get()) != GIF_OK)
            break;
        const GifImageDesc& desc = gif->Image;
        std::int64_t size = std::int64_t(desc.Width) * desc.Height;
        if (desc.Width <= 0 || desc.Height <= 0 || size > maxCanvasPixels) {
            error = "GIF frame of " + std::to_string(desc.Width) + " x " + std::to_string(desc.Height) +
                    " pixels is empty or too large";
            break;
        }
        // Counted before the indices are allocated, so a frame that goes over the limit costs no
        // memory.
        decodedPixels += size + canvasPixels;
        if (decodedPixels > maxDecodedPixels) {
            error = "GIF of " + std::to_string(file.frames.size() + 1) + " or more frames of " +
                    std::to_string(file.width) + " x " + std::to_string(file.height) +
                    " pixels is larger in all than " + std::to_string(maxDecodedPixels) + " decoded pixels";
            return std::nullopt;
        }
        GifFrame frame;
        frame.left = desc.Left;
        frame.top = desc.Top;
        frame.width = desc.Width;
        frame.height = desc.Height;
        frame.palette = desc.ColorMap ? paletteOf(desc.ColorMap) : globalPalette;
        if (haveControl) {
            frame.transparentIndex = control.TransparentColor;
            frame.disposal = control.DisposalMode;
            frame.delay = control.DelayTime / 100.0;
        }
        // A control block applies to one image only. Without this, a later frame with no block of
        // its own would inherit this one's delay and transparency.
        haveControl = false;
        // Rows that a cut-off record never reaches stay at index 0.
        frame.indices.assign(static_cast<std::size_t>(size), 0);
        frame.complete = readRows(gif.get(), frame, desc.Interlace);
        file.frames.push_back(std::move(frame));
        if (!file.frames.back().complete) {
            error = "GIF data ends inside frame " + std::to_string(file.frames.size() - 1);
            break;
        }
    }
    return file;
}

} // namespace platform::imageio
