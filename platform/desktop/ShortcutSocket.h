#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace platform::desktop {

// Hands a quick action chosen in the launcher to the game that already runs: the running game
// listens on a Unix socket in $XDG_RUNTIME_DIR (mode 0600, peers of the same user only), a new
// start with "--shortcut TYPE" sends "TYPE\n" to it and quits. Anything else that arrives is
// ignored with one console line.
class ShortcutSocket {
public:
    using Receiver = std::function<void(const std::string& type)>;

    // $XDG_RUNTIME_DIR/org.zorbello.game.shortcut when that folder is absolute, the user's own
    // and closed to others; empty (with a console line) otherwise.
    static std::filesystem::path defaultPath();
    // The type a message names: one plain word, optionally ended by a line break; nothing for
    // a message longer than a peer may send.
    static std::optional<std::string> parseMessage(const std::string& bytes);
    // True when a game listening at `path` took the type.
    static bool send(const std::filesystem::path& path, const std::string& type);

    // `receiver` runs on the main queue, once per well-formed message.
    ShortcutSocket(std::filesystem::path path, Receiver receiver);
    ~ShortcutSocket();
    ShortcutSocket(const ShortcutSocket&) = delete;
    ShortcutSocket& operator=(const ShortcutSocket&) = delete;

    // Starts listening; false (with a console line) when the socket cannot be made or another
    // game already listens there.
    bool listen();

private:
    void serve();
    void handle(int connection);

    std::filesystem::path path_;
    Receiver receiver_;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::thread thread_;
};

// For the program's entry: with "--shortcut TYPE" (or "--shortcut=TYPE") among the arguments and a
// running game that takes it, true (the new start should end here).
bool handOffShortcutToRunningGame(int argc, char** argv);

} // namespace platform::desktop
