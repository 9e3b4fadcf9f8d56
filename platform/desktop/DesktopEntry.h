#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::desktop {

// The launcher entry of the game (freedesktop.org desktop entry), with one desktop action per
// quick action; choosing one runs the game with "--shortcut TYPE".
struct DesktopAction {
    std::string type; // letters, digits, '_', '-' and '.' only
    std::string title;
    std::optional<std::string> subtitle;
};

class DesktopEntry {
public:
    static constexpr const char* fileName = "org.zorbello.game.desktop";

    DesktopEntry(std::string executable, std::string icon)
        : executable_(std::move(executable))
        , icon_(std::move(icon)) {}

    // The entry's text; actions whose type is not a plain word are left out with a console line.
    std::string text(const std::vector<DesktopAction>& actions) const;
    // Replaces <dataFolder>/applications/<fileName> atomically (a temporary file renamed over
    // it); false with a console line when it cannot be written.
    bool write(const std::filesystem::path& dataFolder, const std::vector<DesktopAction>& actions) const;

    // The user's data folder for launcher entries: $XDG_DATA_HOME, else ~/.local/share.
    static std::filesystem::path userDataFolder();
    static bool isPlainType(const std::string& type);

private:
    std::string executable_;
    std::string icon_;
};

} // namespace platform::desktop
