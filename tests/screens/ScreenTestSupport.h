#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace screentests {

// A copy of the real bundle in a temporary folder, made the main bundle while it lives, so that a
// test can damage or change one file.
class BundleCopy {
public:
    BundleCopy();
    ~BundleCopy();
    BundleCopy(const BundleCopy&) = delete;
    BundleCopy& operator=(const BundleCopy&) = delete;

    void write(const std::string& relativePath, const std::string& contents) const;
    void remove(const std::string& relativePath) const;
    // Settings.json with the backend addresses given.
    void setBackend(const std::string& remoteConfigURL, const std::string& documentsURL) const;

private:
    std::filesystem::path folder_;
};

// The analytics event names logged so far in the harness's data folder, in order.
std::vector<std::string> loggedEvents(const std::filesystem::path& defaultsFolder);

// Ends a child process of RUN_IN_FRESH_PROCESS: its failures on stderr, where the parent shows
// them, and the exit status that says whether there were any.
[[noreturn]] void exitWithFailuresOnStderr();

} // namespace screentests

// The device flags are computed once per process, so a test of another device profile runs its
// body in a process of its own (re-executed, so nothing computed here carries over).
#define RUN_IN_FRESH_PROCESS(body)                                                                           \
    do {                                                                                                     \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                                      \
        EXPECT_EXIT(                                                                                         \
            {                                                                                                \
                body;                                                                                        \
                screentests::exitWithFailuresOnStderr();                                                     \
            },                                                                                               \
            ::testing::ExitedWithCode(0), "");                                                               \
    } while (false)
