/*
 * Checks which addresses the application hands to the desktop and in what form. The fixture puts a
 * script on PATH that records its arguments, and the opener under test is told to run it by name.
 * canOpen is judged directly; after open, the tests wait for the record, because the script runs
 * in a process of its own. The application's settings address takes a separate route, through a
 * settings program and only under GNOME.
 */
#include "platform/desktop/DesktopURLOpener.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A stand-in opener on PATH that writes each argument it gets on a line of its own.
class DesktopURLOpenerTests : public ::testing::Test {
protected:
    void SetUp() override {
        record = folder / "arguments.txt";
        std::ofstream script(folder / "fake-opener");
        // The script writes to a second name and then renames it. The record therefore appears
        // complete, and a reader that waits for the file to exist does not catch half of it.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << record.string()
               << ".tmp\"\n"
               << "mv \"" << record.string() << ".tmp\" \"" << record.string() << "\"\n";
        // Closed before use, so that the text is on disk and the system does not refuse to run a
        // file still open for writing.
        script.close();
        fs::permissions(folder / "fake-opener", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        // The folder goes in front so the script is found, and the old PATH stays behind it
        // because the script itself needs mv.
        onPath.emplace("PATH", (folder.path().string() + ":" + (path ? path : "")).c_str());
    }
    // The opener runs on its own; this waits (at most a few seconds, for a failing run) for its record.
    std::string recorded() {
        // At most 500 waits of 10 ms, about five seconds. If the record never appears, the result
        // is an empty string and the comparison in the test fails.
        for (int i = 0; i < 500 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testsupport::TemporaryFolder folder;
    fs::path record;
    // Optional because its value is known only in SetUp. Declared after the folder, it is
    // destroyed first, so PATH is restored before the folder is removed.
    std::optional<testsupport::ScopedEnvironment> onPath;
    testsupport::ConsoleCapture console;
};

TEST_F(DesktopURLOpenerTests, OnlyWebLinksAndMailLeaveTheApplication) {
    DesktopURLOpener opener("fake-opener");
    struct Case {
        const char* url;
        bool opens;
    };
    // The last case has a web scheme but no host, so the scheme alone is not enough.
    const Case cases[] = {
        {"https://example.com/app", true},
        {"http://example.com", true},
        {"mailto:help@example.com?subject=Hi", true},
        {"file:///etc/passwd", false},
        {"app-settings:", false},
        {"javascript:alert(1)", false},
        {"https:relative", false},
    };
    for (const auto& c : cases) {
        auto url = URL::string(c.url);
        // Each address has to parse, so that a refusal below comes from the opener and not from a
        // failed URL.
        ASSERT_TRUE(url) << c.url;
        EXPECT_EQ(opener.canOpen(*url), c.opens) << c.url;
    }
    EXPECT_FALSE(opener.open(*URL::string("file:///etc/passwd")));
    EXPECT_FALSE(fs::exists(record));
    EXPECT_FALSE(console.lines.empty());
}

TEST_F(DesktopURLOpenerTests, TheLinkIsOneArgumentThatNoShellReads) {
    DesktopURLOpener opener("fake-opener");
    // Holds characters a shell would act on, such as &, ; and $( ). The script puts each argument
    // on its own line, so one unchanged line shows that the link arrived whole.
    const std::string link = "https://example.com/a?b=1&c=$(touch%20pwned);x=%60id%60";
    ASSERT_TRUE(URL::string(link));
    ASSERT_TRUE(opener.open(*URL::string(link)));
    EXPECT_EQ(recorded(), link + "\n");
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(DesktopURLOpenerTests, TheSettingsAddressOpensTheApplicationsPanelOnGNOMEOnly) {
    DesktopURLOpener opener("fake-opener", "fake-opener");
    const auto settings = *URL::string("app-settings:org.zorbello.game");
    {
        // Scoped to its own block, so the KDE value is gone before the GNOME one is set.
        testsupport::ScopedEnvironment kde("XDG_CURRENT_DESKTOP", "KDE");
        EXPECT_FALSE(opener.canOpen(settings));
    }
    // The variable is a colon-separated list, and GNOME has to be found as one of its entries.
    testsupport::ScopedEnvironment gnome("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    EXPECT_TRUE(opener.canOpen(settings));
    // The part after the colon must be a plausible application identifier. Empty, starting with a
    // dash, which a program would take for an option, containing a slash, or starting with a dot
    // are all refused.
    for (const char* refused :
         {"app-settings:", "app-settings:--help", "app-settings:a/b", "app-settings:.x"})
        EXPECT_FALSE(opener.canOpen(*URL::string(refused))) << refused;
    // Even under GNOME the address counts as openable only if the settings program can be found.
    DesktopURLOpener missing("fake-opener", "no-such-settings-program");
    EXPECT_FALSE(missing.canOpen(settings));

    ASSERT_TRUE(opener.open(settings));
    // The settings program gets two arguments: the panel's name and the identifier without its
    // scheme.
    EXPECT_EQ(recorded(), "applications\norg.zorbello.game\n");
}

TEST_F(DesktopURLOpenerTests, AMissingOpenerIsReportedNotCrashed) {
    DesktopURLOpener opener("no-such-opener-here");
    EXPECT_FALSE(opener.open(*URL::string("https://example.com")));
    ASSERT_FALSE(console.lines.empty());
    // The last line has to name the program that could not be started.
    EXPECT_NE(console.lines.back().find("no-such-opener-here"), std::string::npos);
}

} // namespace
