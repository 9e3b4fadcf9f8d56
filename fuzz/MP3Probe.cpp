// Whatever the bytes, probing a sound gives its frames or an error that names the file; frames
// found have a sample rate MPEG audio has and a duration that the frames' count explains.
#include "platform/services/MP3Probe.h"

#include <cmath>
#include <cstdint>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::set<int> rates = {44100, 48000, 32000, 22050, 24000, 16000, 11025, 12000, 8000};
    auto info = probeMP3(Data(data, data + size), "fuzz.mp3");
    if (!info) {
        if (info.error().localizedDescription.rfind("Cannot play \xE2\x80\x9C"
                                                    "fuzz.mp3\xE2\x80\x9D: ",
                                                    0) != 0)
            __builtin_trap();
        return 0;
    }
    // A frame is at least 24 bytes and lasts at most 1152 samples.
    if (info->frames < 1 || static_cast<std::size_t>(info->frames) > size / 24 ||
        !rates.count(info->sampleRate))
        __builtin_trap();
    if (!std::isfinite(info->duration) || info->duration <= 0 ||
        info->duration > info->frames * 1152.0 / 8000)
        __builtin_trap();
    return 0;
}
