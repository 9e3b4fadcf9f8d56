#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"

#include <filesystem>

// Whole files as data, with a readable error instead of an exception.
namespace platform {

// Reads a regular file whole; files larger than `limit` bytes are an error.
Result<Data> dataWithContentsOfFile(const std::filesystem::path& path, std::size_t limit = 256u << 20);
// Reads a file URL's file whole; other schemes are an error.
Result<Data> dataWithContentsOfURL(const URL& url);

// Replaces the file with the data so that a reader, or a crash at any moment, sees either
// the old file or the new one whole: a temporary file in the same folder, flushed to disk,
// renamed over the old one, then the folder flushed. Creates missing folders.
std::optional<NSError> writeDataAtomically(const std::filesystem::path& path, const Data& data);
// The start of the names of the temporary files that writeDataAtomically makes for `path`
// in its folder.
std::string temporaryPrefix(const std::filesystem::path& path);

} // namespace platform
