/*
 * Checks that the crash reporter writes a report for each fatal signal and still lets the signal
 * end the process. The crashes happen in forked children of death tests, which leave their report
 * in a folder the parent then reads. reportsIn() finds the reports, and expectReport() checks the
 * single one and deletes it, so the next crash starts from an empty folder. Later calls of start()
 * in the parent show how a report left behind is announced.
 */
#include "platform/services/CrashReporter.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <sys/mman.h>

namespace {

using testsupport::TemporaryFolder;

// A folder that does not exist gives an empty list, because the error code keeps the iterator from
// throwing. Other files in the folder are skipped by their prefix, and the order of the result is
// not defined.
std::vector<std::filesystem::path> reportsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename().string().rfind("crash-", 0) == 0)
            files.push_back(entry.path());
    return files;
}

// Insists on exactly one report, so leftovers of an earlier crash fail here instead of being
// mistaken for the new one.
void expectReport(const std::filesystem::path& folder, int sig, const std::string& name) {
    auto files = reportsIn(folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(std::regex_match(files[0].filename().string(), std::regex(R"(crash-\d+-\d+\.txt)")));
    std::string report = TemporaryFolder::read(files[0]);
    EXPECT_NE(report.find("signal: " + std::to_string(sig) + " (" + name + ")\n"), std::string::npos)
        << report;
    EXPECT_TRUE(std::regex_search(report, std::regex(R"(\ntime: \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ\n)")))
        << report;
    // The heading is 11 characters long, so a size above trace + 12 means at least two more
    // characters follow it: one of a frame and its line end.
    auto trace = report.find("backtrace:\n");
    ASSERT_NE(trace, std::string::npos);
    // At least one frame, each on a line of its own.
    EXPECT_GT(report.size(), trace + 12) << report;
    // Clears the way for the next signal when the caller loops over several.
    std::filesystem::remove(files[0]);
}

class CrashReporterDeathTest : public ::testing::Test {
protected:
    // The children share this folder with the parent, so the process must fork rather than re-run.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
    TemporaryFolder folder;
};

} // namespace

TEST_F(CrashReporterDeathTest, EachFatalSignalLeavesAReportAndStillKillsTheProcess) {
    auto crashes = folder / "crashes";
    const std::pair<int, const char*> signals[] = {{SIGSEGV, "SIGSEGV"},
                                                   {SIGABRT, "SIGABRT"},
                                                   {SIGBUS, "SIGBUS"},
                                                   {SIGFPE, "SIGFPE"},
                                                   {SIGILL, "SIGILL"}};
    for (auto [sig, name] : signals) {
        SCOPED_TRACE(name);
        // The block runs in the child, so the parent's own handlers stay as they are.
        // KilledBySignal fails if the reporter exits normally after writing, and the empty pattern
        // accepts whatever the child prints.
        EXPECT_EXIT(
            {
                CrashReporter::start(crashes);
                std::raise(sig);
            },
            ::testing::KilledBySignal(sig), "");
        expectReport(crashes, sig, name);
    }
}

TEST_F(CrashReporterDeathTest, AWriteToAnUnmappedPageIsReported) {
    auto crashes = folder / "crashes";
    // A PROT_NONE page can be neither read nor written, so the store faults for real, unlike a
    // raised signal. The volatile keeps the compiler from dropping it.
    EXPECT_EXIT(
        {
            CrashReporter::start(crashes);
            void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            *static_cast<volatile int*>(page) = 1;
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    expectReport(crashes, SIGSEGV, "SIGSEGV");
}

TEST_F(CrashReporterDeathTest, AStackOverflowIsReported) {
    auto crashes = folder / "crashes";
    // The handler cannot run on the stack that has just been used up, so a report here shows that
    // it has a stack of its own.
    EXPECT_EXIT(
        {
            CrashReporter::start(crashes);
            struct Recurse {
                // Each call takes at least 4096 bytes. Reading the volatile frame after the inner
                // call returns keeps the recursion from being turned into a loop that would not
                // use up the stack.
                static int down(volatile int depth) {
                    volatile char frame[4096];
                    frame[0] = static_cast<char>(depth);
                    return down(depth + 1) + frame[0];
                }
            };
            Recurse::down(0);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    expectReport(crashes, SIGSEGV, "SIGSEGV");
}

TEST_F(CrashReporterDeathTest, TheTestCrashGoesThroughTheReporterAndTheNextStartNamesItsReportOnce) {
    auto crashes = folder / "crashes";
    {
        testsupport::ConsoleCapture console;
        ASSERT_TRUE(CrashReporter::start(crashes));
        EXPECT_TRUE(console.lines.empty()) << "nothing crashed yet";
    }
    EXPECT_EXIT(
        {
            CrashReporter::start(crashes);
            CrashReporter::crash();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    auto reports = reportsIn(crashes);
    ASSERT_EQ(reports.size(), 1u);
    {
        // The first start after the crash prints one line with the report's path; the next one
        // below prints none.
        testsupport::ConsoleCapture console;
        ASSERT_TRUE(CrashReporter::start(crashes));
        ASSERT_EQ(console.lines.size(), 1u);
        EXPECT_NE(console.lines[0].find(reports[0].string()), std::string::npos) << console.lines[0];
    }
    testsupport::ConsoleCapture again;
    ASSERT_TRUE(CrashReporter::start(crashes));
    EXPECT_TRUE(again.lines.empty());
    // Being named does not remove the report: it is still in the folder after both starts.
    expectReport(crashes, SIGABRT, "SIGABRT");
}

TEST(CrashReporter, AFolderThatCannotBeMadeIsRefusedWithOneLine) {
    TemporaryFolder folder;
    // A regular file stands where the parent folder would have to be, so creating the folder below
    // it must fail.
    auto file = folder.write("occupied", "a file, not a folder");
    testsupport::ConsoleCapture console;
    EXPECT_FALSE(CrashReporter::start(file / "crashes"));
    EXPECT_EQ(console.lines.size(), 1u);
}
