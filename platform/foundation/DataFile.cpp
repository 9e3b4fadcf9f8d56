/*
 * Reads whole files under a size limit and replaces files through a temporary that is renamed into
 * place. Both directions work on raw descriptors that close themselves, and report failures as an
 * NSError, with the system's message where a system call failed. The writer puts its process id
 * into the temporary's name and the cleanup reads it back from there to tell leftovers from saves
 * still in progress, so the two must keep agreeing on that name.
 */
#include "platform/foundation/DataFile.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
NSError systemError(const std::string& what, const std::filesystem::path& path, int error) {
    return NSError{what + " " + path.string() + ": " + std::strerror(error)};
}

struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// The system may take fewer bytes than asked, or be interrupted by a signal, so the loop advances
// by what was taken and retries on EINTR. After false, errno still holds the cause for the caller.
// Empty data makes no call and succeeds.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

std::string temporaryPrefix(const std::filesystem::path& path) {
    return "." + path.filename().string() + ".tmp-";
}

Result<Data> dataWithContentsOfFile(const std::filesystem::path& path, std::size_t limit, ReadFault* fault) {
    auto fail = [fault](ReadFault kind, NSError error) {
        if (fault)
            *fault = kind;
        return error;
    };
    auto tooLarge = [&] {
        return fail(ReadFault::tooLarge,
                    NSError{"file larger than " + std::to_string(limit) + " bytes: " + path.string()});
    };
    // Without O_NONBLOCK, opening a FIFO would wait for a writer; a regular file reads the same either way.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (file.fd < 0)
        return fail(ReadFault::unreadable, systemError("cannot open", path, errno));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return fail(ReadFault::unreadable, systemError("cannot read", path, errno));
    if (!S_ISREG(info.st_mode))
        return fail(ReadFault::unreadable, NSError{"not a regular file: " + path.string()});
    // This size serves only for an early refusal and for the reserve. The file may grow while it
    // is read, so the loop tests the limit again before it appends each block.
    if (static_cast<std::uint64_t>(info.st_size) > limit)
        return tooLarge();
    Data data;
    data.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(ReadFault::unreadable, systemError("cannot read", path, errno));
        }
        if (n == 0)
            break;
        if (data.size() + static_cast<std::size_t>(n) > limit)
            return tooLarge();
        data.insert(data.end(), buffer, buffer + n);
    }
    return data;
}

void removeAbandonedTemporaries(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    auto folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    auto prefix = temporaryPrefix(path);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        auto name = it->path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        // A name without a process id is no temporary of a writer that may still run.
        char* rest = nullptr;
        long pid = std::strtol(name.c_str() + prefix.size(), &rest, 10);
        // Signal 0 delivers nothing and only tests whether the process exists. An error other than
        // ESRCH, such as EPERM for another user's process, counts as running, so that file stays.
        // With "12-99" after the prefix, strtol gives 12 and leaves rest at the dash.
        bool running = pid > 0 && *rest == '-' && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
        if (!running) {
            std::error_code removeError;
            fs::remove(it->path(), removeError);
        }
    }
}

Result<Data> dataWithContentsOfURL(const URL& url) {
    if (!url.isFileURL())
        return NSError{"not a file URL: " + url.absoluteString()};
    return dataWithContentsOfFile(url.decodedPath());
}

std::optional<NSError> writeDataAtomically(const std::filesystem::path& path, const Data& data) {
    auto folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return NSError{"cannot create folder " + folder.string() + ": " + ec.message()};

    static thread_local std::mt19937_64 random{std::random_device{}()};
    auto temporary =
        folder / (temporaryPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(random()));
    {
        // O_EXCL turns a name that is already taken into an error instead of writing into someone
        // else's file. The enclosing block closes the descriptor before the rename.
        FileDescriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)};
        if (file.fd < 0)
            return systemError("cannot create", temporary, errno);
        if (!writeAll(file.fd, data.data(), data.size()) || ::fsync(file.fd) != 0) {
            // Saved first, because unlink may overwrite errno.
            int error = errno;
            ::unlink(temporary.c_str());
            return systemError("cannot write", temporary, error);
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return systemError("cannot replace", path, error);
    }
    // The rename itself is durable only once the folder's entry is on disk.
    FileDescriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0)
        ::fsync(dir.fd);
    return std::nullopt;
}

} // namespace platform
