#include "platform/services/MP3Probe.h"

#include "platform/foundation/DataFile.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

struct FrameHeader {
    int length = 0; // bytes, header included
    int samples = 0;
    int sampleRate = 0;
};

// Layer III bit rates in kbit/s by index, for MPEG-1 and for MPEG-2 and 2.5.
constexpr int mpeg1Rates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int mpeg2Rates[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr int sampleRates[3] = {44100, 48000, 32000};

std::optional<FrameHeader> frameAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    if (at + 4 > bytes.size())
        return std::nullopt;
    const std::uint8_t* h = bytes.data() + at;
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return std::nullopt;
    int version = (h[1] >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
    int layer = (h[1] >> 1) & 3;   // 1: layer III
    int rateIndex = h[2] >> 4;
    int sampleIndex = (h[2] >> 2) & 3;
    int padding = (h[2] >> 1) & 1;
    if (version == 1 || layer != 1 || rateIndex == 0 || rateIndex == 15 || sampleIndex == 3)
        return std::nullopt;
    bool mpeg1 = version == 3;
    int rate = (mpeg1 ? mpeg1Rates : mpeg2Rates)[rateIndex] * 1000;
    int sampleRate = sampleRates[sampleIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    FrameHeader f;
    f.samples = mpeg1 ? 1152 : 576;
    f.length = (f.samples / 8) * rate / sampleRate + padding;
    f.sampleRate = sampleRate;
    return f;
}

NSError problem(const std::string& name, const std::string& what) {
    return NSError{"Cannot play \xE2\x80\x9C" + name + "\xE2\x80\x9D: " + what};
}

} // namespace

Result<MP3Info> probeMP3(const std::filesystem::path& file) {
    auto contents = platform::dataWithContentsOfFile(file);
    if (!contents)
        return problem(file.filename().string(),
                       "the file cannot be read (" + contents.error().localizedDescription + ").");
    return probeMP3(contents.value(), file.filename().string());
}

Result<MP3Info> probeMP3(const Data& bytes, const std::string& name) {
    std::size_t at = 0;
    if (bytes.size() >= 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') {
        std::size_t size =
            (bytes[6] & 0x7F) << 21 | (bytes[7] & 0x7F) << 14 | (bytes[8] & 0x7F) << 7 | (bytes[9] & 0x7F);
        at = 10 + size + ((bytes[5] & 0x10) ? 10 : 0);
    }
    // The first header must be followed by another where its length says (or by the end), so
    // that a stray pair of bytes in other data does not pass for audio.
    MP3Info info;
    double seconds = 0;
    while (auto frame = frameAt(bytes, at)) {
        // A frame must be whole: a header near the end of other data is no audio.
        if (frame->length < 4 || at + static_cast<std::size_t>(frame->length) > bytes.size())
            break;
        if (info.frames == 0)
            info.sampleRate = frame->sampleRate;
        ++info.frames;
        seconds += static_cast<double>(frame->samples) / frame->sampleRate;
        at += static_cast<std::size_t>(frame->length);
    }
    if (info.frames == 0 || (info.frames == 1 && at < bytes.size()))
        return problem(name, "the file holds no MP3 audio.");
    info.duration = seconds;
    return info;
}
