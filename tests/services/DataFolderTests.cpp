/*
 * Checks where DataFolder puts the application's data: the order in which the explicit setting and
 * the environment variables are consulted, and the folder named for the bundle below it. The data
 * home is shared by the process, so both tests clear it when they end.
 */
#include "platform/foundation/Bundle.h"
#include "platform/services/DataFolder.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using testsupport::ScopedEnvironment;

TEST(DataFolder, TheDataHomeFollowsTheSettingThenTheEnvironment) {
    struct Case {
        const char* setting;
        const char* zbDataHome;
        const char* xdgDataHome;
        const char* home;
        std::string expected;
    };
    // Each row takes away one more source. A null pointer leaves the variable unset and "" sets it
    // to nothing; both are passed over, so the fourth and fifth rows end at the same path.
    const Case cases[] = {
        {"/set", "/zb", "/xdg", "/home/kid", "/set"},
        {"", "/zb", "/xdg", "/home/kid", "/zb"},
        {"", nullptr, "/xdg", "/home/kid", "/xdg"},
        {"", "", "", "/home/kid", "/home/kid/.local/share"},
        {"", nullptr, nullptr, "/home/kid", "/home/kid/.local/share"},
        // Without HOME, the account's own home from the password database.
        {"", nullptr, nullptr, nullptr, std::string(getpwuid(getuid())->pw_dir) + "/.local/share"},
    };
    for (const auto& c : cases) {
        // The three variables are replaced for one round only.
        ScopedEnvironment zb("ZB_DATA_HOME", c.zbDataHome);
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnvironment home("HOME", c.home);
        DataFolder::setDataHome(c.setting);
        EXPECT_EQ(DataFolder::dataHome(), std::filesystem::path(c.expected)) << c.expected;
    }
    DataFolder::setDataHome({});
}

TEST(DataFolder, TheApplicationFolderIsNamedForTheBundle) {
    DataFolder::setDataHome("/data");
    EXPECT_EQ(DataFolder::applicationFolder(),
              std::filesystem::path("/data") / Bundle::main().bundleIdentifier().value());
    DataFolder::setDataHome({});
}
