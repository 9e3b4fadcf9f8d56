/*
 * One mutex guards the installed sink and the output itself, so lines from several threads come
 * out whole. It stays locked while a sink runs, so a sink must not call either function.
 */
#include "platform/foundation/Console.h"

#include <cstdio>
#include <mutex>

namespace platform {

namespace {
std::mutex& consoleMutex() {
    static std::mutex m;
    return m;
}
ConsoleSink& sink() {
    static ConsoleSink s;
    return s;
}
} // namespace

void consoleLine(std::string_view line) {
    std::lock_guard lock(consoleMutex());
    if (sink()) {
        sink()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

ConsoleSink setConsoleSink(ConsoleSink s) {
    std::lock_guard lock(consoleMutex());
    auto previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

} // namespace platform
