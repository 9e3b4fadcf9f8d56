#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"

#include <filesystem>

// Whole files as data, with a readable error instead of an exception.
namespace platform {

// Far above any resource or settings file of the game: a larger file is refused rather than
// read into memory.
inline constexpr std::size_t fileSizeLimit = 16u << 20;

// Why a file could not be read: it could not be opened or read, or is no regular file; or it is
// larger than the limit.
enum class ReadFault { unreadable, tooLarge };

// Reads a regular file whole; files larger than `limit` bytes are an error. A FIFO or a device
// is refused without waiting on it. `fault`, when given, receives the kind of a failure.
Result<Data> dataWithContentsOfFile(const std::filesystem::path& path, std::size_t limit = fileSizeLimit,
                                    ReadFault* fault = nullptr);
// Reads a file URL's file whole; other schemes are an error.
Result<Data> dataWithContentsOfURL(const URL& url);

// Replaces the file with the data so that a reader, or a crash at any moment, sees either
// the old file or the new one whole: a temporary file in the same folder, flushed to disk,
// renamed over the old one, then the folder flushed. Creates missing folders.
std::optional<NSError> writeDataAtomically(const std::filesystem::path& path, const Data& data);
// The start of the names of the temporary files that writeDataAtomically makes for `path`
// in its folder; the writer's process id follows it: "<prefix><pid>-<random>".
std::string temporaryPrefix(const std::filesystem::path& path);
// Removes the temporary files of `path` whose writing process is no longer running (killed
// while it saved); those of running writers stay.
void removeAbandonedTemporaries(const std::filesystem::path& path);

} // namespace platform
