#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

#include <filesystem>
#include <string>

// What an MP3 file holds, read from its frame headers (no decoding).
struct MP3Info {
    int sampleRate = 0;
    int frames = 0;
    double duration = 0; // seconds
};

// The file's MPEG layer III frames, after an optional ID3v2 tag; an error that names the file
// and says what is wrong when it cannot be read or holds no such audio.
Result<MP3Info> probeMP3(const std::filesystem::path& file);
// The same for bytes already read; `name` is the file's name, for the error.
Result<MP3Info> probeMP3(const Data& bytes, const std::string& name);
