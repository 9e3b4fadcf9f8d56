/*
 * Turns the application's shortcut items into desktop actions and has DesktopEntry write them,
 * with the running program and its icon, into the user's data folder. Null items are skipped and
 * the order is kept.
 */
#include "platform/desktop/DesktopShortcutPublisher.h"

#include "platform/desktop/DesktopEntry.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/uikit/UIApplicationShortcutItem.h"

#include <filesystem>

namespace platform::desktop {

void DesktopShortcutPublisher::publish(const std::vector<std::shared_ptr<UIApplicationShortcutItem>>& items) {
    const auto folder = DesktopEntry::userDataFolder();
    if (folder.empty()) {
        platform::consoleLine(
            "Desktop entry: neither XDG_DATA_HOME nor HOME is set; the launcher is left alone");
        return;
    }
    std::vector<DesktopAction> actions;
    for (const auto& item : items)
        if (item)
            actions.push_back({item->type(), item->localizedTitle(), item->localizedSubtitle()});
    std::error_code ec;
    // The link names the binary of this very process, so the launcher entry does not depend on the
    // working directory or on how the game was started.
    const std::string executable = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    const std::string icon =
        (std::filesystem::path(Bundle::main().resourcePath()) / "images" / "AppIcon.png").string();
    // A failed write shows only as the console line that write() prints; the caller learns nothing
    // of it.
    DesktopEntry(executable, icon).write(folder, actions);
}

} // namespace platform::desktop
