/*
 * Reads image dimensions straight from PNG, GIF and JPEG headers, and passes full decoding to a
 * function installed at run time. The installed function is shared state guarded by one mutex,
 * while the header parsing works on the bytes alone and needs no decoder.
 */
#include "platform/uikit/ImageDecoder.h"

#include <mutex>

namespace {

std::mutex decoderMutex;
// Callers hold decoderMutex while they use the returned reference.
ImageDecoder::Function& decoder() {
    static ImageDecoder::Function function;
    return function;
}

// The byte readers do no bounds check; the caller makes sure the bytes exist.
unsigned be16(const Data& d, std::size_t i) {
    return (d[i] << 8) | d[i + 1];
}
unsigned le16(const Data& d, std::size_t i) {
    return d[i] | (d[i + 1] << 8);
}
unsigned be32(const Data& d, std::size_t i) {
    return (be16(d, i) << 16) | be16(d, i + 2);
}

// Walks the segments from just after the two-byte start marker until a frame header turns up. The
// loop condition covers the furthest read, the width's second byte at i + 8.
std::optional<CGSize> jpegSize(const Data& d) {
    std::size_t i = 2;
    while (i + 9 < d.size()) {
        if (d[i] != 0xFF)
            return std::nullopt;
        unsigned marker = d[i + 1];
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        // These markers stand alone with no length field, so reading one would misplace the next
        // step.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        unsigned length = be16(d, i + 2);
        // Start-of-frame markers, except the ones that are not frames (DHT, JPG, DAC).
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // A frame header stores the height before the width.
        if (frame)
            return CGSize{static_cast<CGFloat>(be16(d, i + 7)), static_cast<CGFloat>(be16(d, i + 5))};
        if (length < 2)
            return std::nullopt;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // leads to 20.
        i += 2 + length;
    }
    return std::nullopt;
}

} // namespace

void ImageDecoder::install(Function function) {
    std::lock_guard lock(decoderMutex);
    decoder() = std::move(function);
}

bool ImageDecoder::isInstalled() {
    std::lock_guard lock(decoderMutex);
    return static_cast<bool>(decoder());
}

CGImageRef ImageDecoder::decode(const Data& data) {
    Function function;
    {
        std::lock_guard lock(decoderMutex);
        // The function is copied out so that a slow decode does not hold the lock.
        function = decoder();
    }
    return function ? function(data) : nullptr;
}

std::optional<CGSize> ImageDecoder::pixelSize(const Data& d) {
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (d.size() >= 24 && std::equal(png, png + 8, d.begin()) && d[12] == 'I' && d[13] == 'H' &&
        d[14] == 'D' && d[15] == 'R')
        return CGSize{static_cast<CGFloat>(be32(d, 16)), static_cast<CGFloat>(be32(d, 20))};
    if (d.size() >= 10 && d[0] == 'G' && d[1] == 'I' && d[2] == 'F' && d[3] == '8')
        return CGSize{static_cast<CGFloat>(le16(d, 6)), static_cast<CGFloat>(le16(d, 8))};
    if (d.size() >= 4 && d[0] == 0xFF && d[1] == 0xD8)
        return jpegSize(d);
    return std::nullopt;
}
