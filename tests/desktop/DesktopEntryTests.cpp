/*
 * Checks the desktop entry through which quick actions appear in a Linux desktop's menu. Tests
 * first look at the generated text, including how awkward input is escaped or refused, then at
 * writing the file into a data folder, and last at the publisher that ties both to the user's
 * environment. Where the desktop's own validator is installed, it judges the result too. Tests
 * that touch the disk work in temporary folders, and environment changes last only as long as
 * their scoped objects.
 */
#include "platform/desktop/DesktopEntry.h"
#include "platform/desktop/DesktopShortcutPublisher.h"
#include "platform/uikit/UIApplicationShortcutItem.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

using platform::desktop::DesktopAction;
using platform::desktop::DesktopEntry;

TEST(DesktopEntry, OneActionPerQuickActionWithTitleAndSubtitle) {
    const DesktopEntry entry("/opt/zorbello/bin/zorbello", "/opt/zorbello/share/icon.png");
    const std::string text =
        entry.text({{"delete_app", "DELETING APP?", "Please read before deleting the app...."}});
    EXPECT_NE(text.find("[Desktop Entry]\nType=Application\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nExec=\"/opt/zorbello/bin/zorbello\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=/opt/zorbello/share/icon.png\n"), std::string::npos) << text;
    // The underscore becomes a hyphen because action identifiers allow only letters, digits and
    // hyphens. The --shortcut argument below keeps the original delete_app, so the application
    // receives the type it knows.
    EXPECT_NE(text.find("\nActions=delete-app;\n"), std::string::npos) << text;
    // The subtitle has no key of its own in an action group, so it is written as a comment line
    // above the name.
    EXPECT_NE(text.find("\n[Desktop Action delete-app]\n# Please read before deleting the app....\n"
                        "Name=DELETING APP?\n"
                        "Exec=\"/opt/zorbello/bin/zorbello\" --shortcut delete_app\n"),
              std::string::npos)
        << text;
}

TEST(DesktopEntry, NothingFromOutsideCanAddKeysOrChangeTheCommand) {
    testsupport::ConsoleCapture console;
    // The path holds a space, quotes, a dollar sign, a backquote and a percent sign, so each
    // escape is exercised at once. In the file a quote appears as two backslashes and the quote:
    // one backslash for the quoted argument, doubled because the value itself is escaped again.
    const DesktopEntry entry("/home/a \"b\"/$x`y`/50%/zorbello", "icon");
    const std::string text = entry.text({{"ok", "Title\nExec=rm -rf ~", "line\nTerminal=true"},
                                         {"bad type; rm", "Bad", std::nullopt},
                                         {"", "Empty", std::nullopt}});
    // Escaped per the desktop-entry rules: quotes, dollar, backquote, a doubled percent.
    EXPECT_NE(text.find("Exec=\"/home/a \\\\\"b\\\\\"/\\\\$x\\\\`y\\\\`/50%%/zorbello\""), std::string::npos)
        << text;
    // The line break in the title becomes a backslash and an n, so "Exec=rm -rf ~" stays part of
    // the name and does not start a key of its own.
    EXPECT_NE(text.find("Name=Title\\nExec=rm -rf ~\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# line\\nTerminal=true\n"), std::string::npos) << text;
    // The search text starts with a real line break, so it would match only if the subtitle had
    // broken out of its comment line.
    EXPECT_EQ(text.find("\nTerminal=true"), std::string::npos) << text;
    EXPECT_EQ(text.find("bad type"), std::string::npos);
    EXPECT_NE(text.find("Actions=ok;\n"), std::string::npos);
    // The type with spaces and a semicolon and the empty type are both left out, which accounts
    // for the two lines.
    EXPECT_EQ(console.lines.size(), 2u);
}

TEST(DesktopEntry, WritesTheUsersEntryWholeAndReplacesIt) {
    testsupport::TemporaryFolder data;
    const DesktopEntry entry("/usr/bin/zorbello", "zorbello");
    ASSERT_TRUE(entry.write(data.path(), {{"a", "A", std::nullopt}}));
    // The second write must replace the first completely: action b is there and a is gone, not
    // added to.
    ASSERT_TRUE(entry.write(data.path(), {{"b", "B", std::nullopt}}));
    const auto file = data / "applications" / DesktopEntry::fileName;
    const std::string text = testsupport::TemporaryFolder::read(file);
    EXPECT_NE(text.find("Actions=b;"), std::string::npos);
    EXPECT_EQ(text.find("Actions=a;"), std::string::npos);
    // Only the entry is left: the temporary file was renamed over it.
    int files = 0;
    for (const auto& f : std::filesystem::directory_iterator(data / "applications"))
        files += f.is_regular_file();
    EXPECT_EQ(files, 1);

    // An unwritable place fails with one line and leaves the old entry alone.
    testsupport::ConsoleCapture console;
    testsupport::TemporaryFolder blocked;
    // A plain file with the folder's name keeps the "applications" folder from being created,
    // which fails whatever rights the user has.
    blocked.write("applications", "a file where the folder should be");
    EXPECT_FALSE(entry.write(blocked.path(), {{"a", "A", std::nullopt}}));
    EXPECT_EQ(console.lines.size(), 1u);
}

TEST(DesktopEntry, TheDesktopsOwnCheckerAcceptsTheEntry) {
    // The validator is an optional tool, so its absence skips the test instead of failing it.
    if (std::system("command -v desktop-file-validate > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
    testsupport::TemporaryFolder data;
    const DesktopEntry entry("/usr/bin/zorbello", "/usr/share/zorbello/resources/images/AppIcon.png");
    // Both types turn into the identifier delete-app. The second gets the suffix -2, since
    // identifiers must differ within one entry.
    ASSERT_TRUE(
        entry.write(data.path(), {{"delete_app", "DELETING APP?", "Please read before deleting the app...."},
                                  {"delete-app", "Another", std::nullopt}}));
    const auto file = data / "applications" / DesktopEntry::fileName;
    const std::string text = testsupport::TemporaryFolder::read(file);
    EXPECT_NE(text.find("Actions=delete-app;delete-app-2;\n"), std::string::npos) << text;
    // The validator's output goes to a log so that a failure can show what it objected to.
    const std::string command =
        "desktop-file-validate '" + file.string() + "' > '" + (data / "log").string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << testsupport::TemporaryFolder::read(data / "log");
}

TEST(DesktopEntry, SettingTheQuickActionsWritesThemIntoTheXDGDataFolder) {
    testsupport::TemporaryFolder data;
    // Set before publishing, so the entry lands in the temporary folder and not in the real user's
    // data.
    testsupport::ScopedEnvironment xdg("XDG_DATA_HOME", data.path().c_str());
    EXPECT_EQ(DesktopEntry::userDataFolder(), data.path());
    platform::desktop::DesktopShortcutPublisher publisher;
    publisher.publish({std::make_shared<UIApplicationShortcutItem>(
        "delete_app", "DELETING APP?", "Please read before deleting the app....")});
    const std::string text =
        testsupport::TemporaryFolder::read(data / "applications" / DesktopEntry::fileName);
    EXPECT_NE(
        text.find(
            "[Desktop Action delete-app]\n# Please read before deleting the app....\nName=DELETING APP?\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("AppIcon.png"), std::string::npos) << text;

    // A relative XDG_DATA_HOME is ignored, and the folder falls back to .local/share under HOME.
    // The scoped values are undone in reverse order, so the outer XDG_DATA_HOME comes back before
    // its own original.
    testsupport::ScopedEnvironment relative("XDG_DATA_HOME", "relative/path");
    testsupport::ScopedEnvironment home("HOME", "/home/someone");
    EXPECT_EQ(DesktopEntry::userDataFolder(), std::filesystem::path("/home/someone/.local/share"));
}

} // namespace
