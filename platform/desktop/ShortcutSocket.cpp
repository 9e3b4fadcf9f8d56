/*
 * Passes one short word between two processes over a Unix stream socket. The sending side
 * connects, writes the word with a line break and closes. The listening side runs serve() on its
 * own thread, which polls the listener and a stop pipe, handles one connection at a time and
 * queues the receiver on the main queue. The destructor ends that thread through the pipe before
 * it closes the descriptors the thread polls.
 */
#include "platform/desktop/ShortcutSocket.h"

#include "platform/desktop/DesktopEntry.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DispatchQueue.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform::desktop {

namespace {

constexpr std::size_t maxMessageBytes = 128;

// Fails for an empty path and for one that does not fit sun_path together with its terminating
// zero, hence >= in the check and size() + 1 in the copy.
bool fillAddress(const fs::path& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.empty() || text.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

int connectTo(const fs::path& path) {
    sockaddr_un address;
    if (!fillAddress(path, address))
        return -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // close() may change errno, so the reason connect() failed is kept across it.
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

} // namespace

fs::path ShortcutSocket::defaultPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime || !fs::path(runtime).is_absolute()) {
        platform::consoleLine(
            "Quick actions: XDG_RUNTIME_DIR is not set, so a running game cannot be reached");
        return {};
    }
    struct stat info;
    // 077 masks the permission bits of group and others: mode 0700 passes, while 0750 leaves 050
    // and is refused.
    if (stat(runtime, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & 077) != 0) {
        platform::consoleLine(std::string("Quick actions: ") + runtime +
                              " is not a folder of this user closed to others; no socket is made there");
        return {};
    }
    return fs::path(runtime) / "org.zorbello.game.shortcut";
}

std::optional<std::string> ShortcutSocket::parseMessage(const std::string& bytes) {
    // The limit counts the line break too, so a word sent with one may have 127 characters.
    if (bytes.size() > maxMessageBytes)
        return std::nullopt;
    std::string type = bytes;
    if (!type.empty() && type.back() == '\n')
        type.pop_back();
    if (!DesktopEntry::isPlainType(type))
        return std::nullopt;
    return type;
}

bool ShortcutSocket::send(const fs::path& path, const std::string& type) {
    if (path.empty() || !DesktopEntry::isPlainType(type))
        return false;
    int fd = connectTo(path);
    if (fd < 0)
        return false;
    const std::string message = type + "\n";
    // MSG_NOSIGNAL turns a peer that has gone away into an error return instead of a SIGPIPE,
    // which would end the process. A partly written message counts as not sent.
    const bool sent =
        ::send(fd, message.data(), message.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(message.size());
    close(fd);
    return sent;
}

ShortcutSocket::ShortcutSocket(fs::path path, Receiver receiver)
    : path_(std::move(path))
    , receiver_(std::move(receiver)) {}

ShortcutSocket::~ShortcutSocket() {
    // One byte makes the stop pipe readable and so wakes poll() in serve(). The join must come
    // before the descriptors are closed, since the thread still uses them until then.
    if (thread_.joinable()) {
        char stop = 1;
        [[maybe_unused]] auto written = write(stopPipe_[1], &stop, 1);
        thread_.join();
    }
    for (int fd : {stopPipe_[0], stopPipe_[1]})
        if (fd >= 0)
            close(fd);
    // listener_ stays -1 when listen() failed or was not called, so whatever lies at the path is
    // then left in place.
    if (listener_ >= 0) {
        close(listener_);
        std::error_code ec;
        fs::remove(path_, ec);
    }
}

bool ShortcutSocket::listen() {
    sockaddr_un address;
    if (!fillAddress(path_, address)) {
        platform::consoleLine("Quick actions: no usable socket path, so the launcher cannot reach this game");
        return false;
    }
    struct stat existing;
    // lstat looks at the entry itself, so a symbolic link fails the S_ISSOCK test below and is not
    // removed. A connection that succeeds shows that somebody listens there; it is closed without
    // sending anything.
    if (lstat(path_.c_str(), &existing) == 0) {
        int other = connectTo(path_);
        if (other >= 0) {
            close(other);
            platform::consoleLine("Quick actions: another game already listens at " + path_.string());
            return false;
        }
        // A socket left by a game that ended without cleaning up; anything else is not ours to remove.
        if (!S_ISSOCK(existing.st_mode) || existing.st_uid != geteuid()) {
            platform::consoleLine("Quick actions: " + path_.string() + " is in the way and is left alone");
            return false;
        }
        // bind() fails while an entry exists at the path, so the old socket has to go first.
        unlink(path_.c_str());
    }
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The steps run left to right and stop at the first failure. The mode is narrowed before
    // ::listen(), so nobody can connect while the file still has its default permissions.
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        chmod(path_.c_str(), 0600) != 0 || ::listen(listener_, 4) != 0 || pipe2(stopPipe_, O_CLOEXEC) != 0) {
        platform::consoleLine("Quick actions: cannot listen at " + path_.string() + ": " +
                              std::strerror(errno));
        if (listener_ >= 0) {
            close(listener_);
            listener_ = -1;
        }
        return false;
    }
    // The thread starts last because serve() reads listener_ and stopPipe_ without a lock.
    thread_ = std::thread([this] { serve(); });
    return true;
}

void ShortcutSocket::serve() {
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // The stop pipe is looked at before the listener, so a waiting connection does not delay
        // the shutdown.
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        handle(connection);
        close(connection);
    }
}

void ShortcutSocket::handle(int connection) {
    ucred peer{};
    socklen_t length = sizeof peer;
    // The kernel supplies the peer's user, so this check needs nothing from the message and comes
    // before any byte is read.
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != geteuid()) {
        platform::consoleLine("Quick actions: a request from another user is ignored");
        return;
    }
    // A slow or silent peer cannot hold the listener for long.
    timeval limit{1, 0};
    // After a second without data recv() fails, and the loop below ends with what has arrived.
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::string bytes;
    char buffer[64];
    // Stream data may come in pieces, so reading goes on until a line break, the peer's close or
    // an overlong message. With <= an overlong message grows past 128 bytes, up to 128 + 64 = 192,
    // and parseMessage can refuse it.
    while (bytes.size() <= maxMessageBytes && bytes.find('\n') == std::string::npos) {
        ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    auto type = parseMessage(bytes);
    if (!type) {
        platform::consoleLine("Quick actions: a malformed request is ignored");
        return;
    }
    // The block holds its own copies of the receiver and the type, so it needs nothing from this
    // object when it runs later.
    DispatchQueue::main().async([receiver = receiver_, type = *type] { receiver(type); });
}

bool handOffShortcutToRunningGame(int argc, char** argv) {
    // The last option given wins, and a "--shortcut" with nothing after it is passed over. 11 is
    // the length of "--shortcut=", so "--shortcut=play" gives "play".
    std::optional<std::string> type;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--shortcut" && i + 1 < argc)
            type = argv[i + 1];
        else if (argument.rfind("--shortcut=", 0) == 0)
            type = argument.substr(11);
    }
    if (!type)
        return false;
    const fs::path path = ShortcutSocket::defaultPath();
    return !path.empty() && ShortcutSocket::send(path, *type);
}

} // namespace platform::desktop
