/*
 * Installs handlers for fatal signals that write a report file and then let the signal's default
 * action end the process. Starting first stores the folder in a static buffer, names earlier
 * reports on the console, and sets up the alternate stack, so the handler finds its data ready. At
 * a crash, the handler formats text into fixed buffers on its stack and writes it straight to a
 * file descriptor. A marker file's modification time carries over from run to run which reports
 * have been announced.
 */
#include "platform/services/CrashReporter.h"

#include "platform/foundation/Console.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// NOTE: everything the handler touches is prepared before a crash can happen: the handler may only
// use async-signal-safe calls (open, write, close, clock_gettime, sigaction, raise) and no heap.
constexpr int fatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
char reportFolder[4096];
// Lets one report be written per process: a different fatal signal raised while the report is
// being written enters the handler again and goes straight to the default action.
volatile sig_atomic_t crashing = 0;
// Has to hold the two Line buffers of writeReport, over 8 KB together, its 128 frame pointers and
// whatever the unwinder needs.
alignas(16) char alternateStack[64 * 1024];

// A fixed buffer with appenders that never allocate.
struct Line {
    // The folder takes at most 4095 characters, and the file name adds at most 52 even with two
    // 20-character numbers, so a report's path is not cut short.
    char text[4096 + 128];
    size_t length = 0;

    void add(const char* s) {
        // Text that does not fit is dropped, and one byte stays free for the terminator that
        // writeReport adds to the path.
        while (*s && length < sizeof text - 1)
            text[length++] = *s++;
    }
    void add(long long n, int width = 1) {
        char digits[24];
        int count = 0;
        bool negative = n < 0;
        // Negating in unsigned arithmetic also works for the smallest long long, whose positive
        // counterpart does not fit the signed type.
        unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(n) : n;
        do {
            digits[count++] = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u);
        // Digits are gathered lowest first and written out backwards, so padding added here ends
        // up in front: 7 with width 2 is stored as "7", "0" and comes out as "07".
        while (count < width)
            digits[count++] = '0';
        if (negative)
            add("-");
        while (count && length < sizeof text - 1)
            text[length++] = digits[--count];
    }
    void writeTo(int fd) const {
        size_t done = 0;
        // write may accept only part of the text, so the loop continues from where it stopped; an
        // error gives up on the rest.
        while (done < length) {
            ssize_t n = ::write(fd, text + done, length - done);
            if (n <= 0)
                return;
            done += static_cast<size_t>(n);
        }
    }
};

const char* signalName(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    default:
        return "signal";
    }
}

// Days since 1970-01-01 to a civil date (Howard Hinnant's algorithm): plain arithmetic, so
// usable in the handler where gmtime is not.
void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    // Shifts the count to start at 1 March of year 0, which puts the leap day at the end of a
    // year. For day 0, era is 4, doe 135080, yoe 369 and doy 306; that gives month 1, day 1, and
    // the year 1969 is raised to 1970 because January belongs to the previous March-based year.
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = static_cast<unsigned>(z - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

void addTime(Line& line, long long seconds) {
    // Rounds down for times before 1970 too, so rest stays within 0 to 86399: -1 gives day -1 and
    // 23:59:59, while 90061 gives day 1 and 01:01:01.
    long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    long long rest = seconds - days * 86400;
    long long y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    line.add(y, 4);
    line.add("-");
    line.add(m, 2);
    line.add("-");
    line.add(d, 2);
    line.add("T");
    line.add(rest / 3600, 2);
    line.add(":");
    line.add(rest / 60 % 60, 2);
    line.add(":");
    line.add(rest % 60, 2);
    line.add("Z");
}

void writeReport(int sig) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    pid_t pid = getpid();

    Line path;
    path.add(reportFolder);
    path.add("/crash-");
    path.add(static_cast<long long>(now.tv_sec));
    path.add("-");
    path.add(static_cast<long long>(pid));
    path.add(".txt");
    path.text[path.length] = '\0';
    int fd = ::open(path.text, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;

    Line head;
    head.add("Crash report\nsignal: ");
    head.add(sig);
    head.add(" (");
    head.add(signalName(sig));
    head.add(")\ntime: ");
    addTime(head, now.tv_sec);
    head.add("\npid: ");
    head.add(static_cast<long long>(pid));
    head.add("\nbacktrace:\n");
    // Written before the backtrace is taken, so the signal and time are already in the file should
    // unwinding itself fault.
    head.writeTo(fd);

    void* frames[128];
    int count = backtrace(frames, 128);
    backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

void onFatalSignal(int sig) {
    if (!crashing) {
        crashing = 1;
        writeReport(sig);
    }
    // Restoring the default action is what ends the process; with this handler still installed,
    // the raised signal would only enter it again.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(sig, &fallback, nullptr);
    // Still blocked while the handler runs: delivered, with the default action, when it returns.
    raise(sig);
}

// Names each report newer than the last announcement, then marks them announced.
void announceEarlierReports(const std::filesystem::path& folder) {
    const auto marker = folder / ".announced";
    std::error_code ec;
    const auto since = std::filesystem::last_write_time(marker, ec);
    // Kept now because the directory walk below reuses ec. Without a marker, each report found
    // counts as new.
    const bool first = static_cast<bool>(ec);
    std::vector<std::filesystem::path> fresh;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto name = entry.path().filename().string();
        if (name.rfind("crash-", 0) != 0 || entry.path().extension() != ".txt")
            continue;
        std::error_code timeError;
        const auto written = std::filesystem::last_write_time(entry.path(), timeError);
        if (!timeError && (first || written > since))
            fresh.push_back(entry.path());
    }
    // Names start with the crash time in seconds, so sorting by path lists the reports oldest
    // first as long as those numbers have equally many digits.
    std::sort(fresh.begin(), fresh.end());
    for (const auto& report : fresh)
        platform::consoleLine("Crash reporter: an earlier run crashed; its report is " + report.string());
    // Rewriting the marker moves its modification time forward, which is what the next start
    // compares against. With nothing new, an existing marker is left alone.
    if (!fresh.empty() || first) {
        std::ofstream touch(marker, std::ios::trunc);
        touch << "reports up to this file's time have been named on the console\n";
    }
}

} // namespace

void CrashReporter::crash() {
    std::abort();
}

bool CrashReporter::start(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string text = folder.string();
    // The size must stay below the buffer's, since the copy below includes the terminating zero.
    if (ec || text.empty() || text.size() >= sizeof reportFolder) {
        platform::consoleLine("Crash reporter: cannot use the folder \"" + text + "\"" +
                              (ec ? ": " + ec.message() : std::string()));
        return false;
    }
    std::memcpy(reportFolder, text.c_str(), text.size() + 1);
    announceEarlierReports(folder);

    // The first backtrace() loads the unwinder, which allocates; do it now rather than in the handler.
    void* warmUp[4];
    backtrace(warmUp, 4);

    // A stack overflow leaves no stack to run the handler on.
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    // No other signal is blocked during the handler; the one being handled is blocked by default,
    // which the closing raise depends on.
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    for (int sig : fatalSignals)
        sigaction(sig, &action, nullptr);
    return true;
}
