#pragma once

namespace testsupport {

// Libraries below us keep process-wide caches they never free (fontconfig's configuration,
// Pango's font maps, the D-Bus and X client libraries that SDL loads); the sanitizer build's
// leak checker is told to leave those alone, so that it reports only our own leaks.
inline constexpr const char* leakSuppressionList = "leak:libfontconfig.so\n"
                                                   "leak:libpango\n"
                                                   "leak:libharfbuzz.so\n"
                                                   "leak:libdbus-1.so\n"
                                                   "leak:libX11.so\n"
                                                   "leak:libSDL2\n";

} // namespace testsupport
