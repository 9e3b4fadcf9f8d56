/*
 * Builds the text of a launcher entry and installs it in the user's data folder. text() filters
 * the actions, derives a unique group identifier for each one it keeps, then prints the main group
 * followed by one group per action. write() puts that text into a temporary file and renames it
 * over the target. Two layers of escaping shape the values: one keeps a value on a single line,
 * the other quotes an Exec argument and then goes through the first.
 */
#include "platform/desktop/DesktopEntry.h"

#include "platform/foundation/Console.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform::desktop {

namespace {

// A value of a string key: line breaks and backslashes escaped, so one key stays one line.
std::string escapedValue(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// One argument of an Exec key: quoted, with the characters the Desktop Entry format reserves escaped,
// and '%' doubled so that no field code is expanded from it.
std::string execArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // The line-level escaping comes second because a reader of the file undoes it first: /opt/a$b
    // is "/opt/a\$b" after the loop and "/opt/a\\$b" in the file.
    return escapedValue(quoted);
}

} // namespace

// Accepts 1 to 64 ASCII letters, digits and the three marks, compared as ranges so that the locale
// has no say. text() appends an accepted type to the Exec line without quotes, so letting a space
// or a quote through here would split or change the command.
bool DesktopEntry::isPlainType(const std::string& type) {
    if (type.empty() || type.size() > 64)
        return false;
    for (char c : type)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.'))
            return false;
    return true;
}

std::string DesktopEntry::text(const std::vector<DesktopAction>& actions) const {
    // These point into the caller's vector, which stays unchanged for the whole call; identifiers
    // below runs parallel to this list, index for index.
    std::vector<const DesktopAction*> kept;
    for (const auto& action : actions) {
        if (isPlainType(action.type))
            kept.push_back(&action);
        else
            platform::consoleLine("Desktop entry: the quick action \"" + escapedValue(action.type) +
                                  "\" is left out (its type is not a plain word)");
    }
    std::string out = "[Desktop Entry]\n"
                      "Type=Application\n"
                      "Version=1.4\n"
                      "Name=Zorbello\n"
                      "Comment=The party word-guessing game for children\n"
                      "Categories=Game;KidsGame;\n"
                      "Exec=" +
                      execArgument(executable_) + "\n" + "Icon=" + escapedValue(icon_) + "\n" +
                      "Terminal=false\n";
    // Action identifiers may hold only letters, digits and '-'; the type itself travels in Exec.
    std::vector<std::string> identifiers;
    for (const auto* action : kept) {
        std::string identifier;
        for (char c : action->type)
            identifier += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
        const std::string base = identifier;
        // Different types can collapse to one identifier: "open_a" and "open.a" both give
        // "open-a", so the second becomes "open-a-2". The suffix is added to the base each time,
        // so a third one is "open-a-3" and not "open-a-2-3".
        for (int n = 2; std::find(identifiers.begin(), identifiers.end(), identifier) != identifiers.end();
             ++n)
            identifier = base + "-" + std::to_string(n);
        identifiers.push_back(identifier);
    }
    // This key belongs to the main group, so it has to be printed before the first action group
    // starts; without actions it is left out.
    if (!kept.empty()) {
        out += "Actions=";
        for (const auto& identifier : identifiers)
            out += identifier + ";";
        out += "\n";
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const auto& action = *kept[i];
        out += "\n[Desktop Action " + identifiers[i] + "]\n";
        // The format has no subtitle for an action; it stands as the group's comment line.
        if (action.subtitle)
            out += "# " + escapedValue(*action.subtitle) + "\n";
        out += "Name=" + escapedValue(action.title) + "\n";
        out += "Exec=" + execArgument(executable_) + " --shortcut " + action.type + "\n";
    }
    return out;
}

bool DesktopEntry::write(const fs::path& dataFolder, const std::vector<DesktopAction>& actions) const {
    const fs::path folder = dataFolder / "applications";
    const fs::path target = folder / fileName;
    // The temporary file sits in the target's own folder because a rename replaces a file in one
    // step only within one file system. The process id keeps two running copies of the game from
    // writing to the same temporary file.
    const fs::path temporary =
        folder / (std::string(".") + fileName + "." + std::to_string(getpid()) + ".tmp");
    std::error_code ec;
    // A failure here is not tested, as it shows up below when the stream cannot be opened.
    fs::create_directories(folder, ec);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text(actions);
        // Flushing before the test brings out errors that would otherwise wait in the buffer until
        // the stream closes, after the check.
        out.flush();
        if (!out) {
            platform::consoleLine("Desktop entry: cannot write " + temporary.string());
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        platform::consoleLine("Desktop entry: cannot replace " + target.string() + ": " + ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

fs::path DesktopEntry::userDataFolder() {
    // An unset, empty or relative value falls through to the home folder.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data && fs::path(data).is_absolute())
        return data;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share";
    // An empty path means that there is no data folder; publish() tests for it before writing.
    return {};
}

} // namespace platform::desktop
