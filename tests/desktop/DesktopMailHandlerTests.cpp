/*
 * Checks how the application learns whether the desktop has a mail program. A small shell script
 * takes the place of the query tool, so a test can choose both the answer and the exit status and
 * then read back the arguments it was given.
 */
#include "platform/desktop/DesktopMailHandler.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A stand-in for xdg-mime that answers what it is told and records its arguments.
fs::path fakeQuery(const testsupport::TemporaryFolder& folder, const std::string& answer, int status) {
    // The answer is used as printf's format, so a backslash and n passed in come out as a line
    // break.
    const auto script = folder.write(
        "fake-xdg-mime", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + (folder / "arguments").string() +
                             "\"\nprintf '" + answer + "'\nexit " + std::to_string(status) + "\n");
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

TEST(DesktopMailHandler, AsksTheDesktopForAMailtoHandler) {
    testsupport::TemporaryFolder folder;
    const auto withHandler = fakeQuery(folder, "thunderbird.desktop\\n", 0);
    EXPECT_TRUE(platform::desktop::DesktopMailHandler(withHandler.string()).hasMailHandler());
    // Read before the later queries, because each run of the script overwrites the record.
    EXPECT_EQ(testsupport::TemporaryFolder::read(folder / "arguments"),
              "query\ndefault\nx-scheme-handler/mailto\n");

    // A handler counts only when the tool names one and also succeeds. An empty line, a name with
    // exit status 1 and a program that does not exist all mean no.
    EXPECT_FALSE(
        platform::desktop::DesktopMailHandler(fakeQuery(folder, "\\n", 0).string()).hasMailHandler());
    EXPECT_FALSE(
        platform::desktop::DesktopMailHandler(fakeQuery(folder, "x.desktop", 1).string()).hasMailHandler());
    EXPECT_FALSE(platform::desktop::DesktopMailHandler((folder / "missing").string()).hasMailHandler());
}

} // namespace
