#pragma once

#include <filesystem>

// Writes a report file (signal, time, backtrace) into a folder when the process dies on a fatal
// signal, then lets the process die of that signal as it would have.
class CrashReporter {
public:
    // Creates the folder and installs the handlers (again, should something have replaced them); a
    // later call sends the reports to its folder instead.
    // Returns false (with one console line) when the folder cannot be used.
    // Reports written since the last start are named on the console, one line each.
    static bool start(const std::filesystem::path& folder);
    // Dies on SIGABRT through the installed handler, for trying the reporter out.
    [[noreturn]] static void crash();
};
