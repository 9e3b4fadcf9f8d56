#pragma once

namespace platform::render {

// Prepares drawing for the process: registers the bundle's fonts (resources/fonts) with
// fontconfig and the font-name registry, and backs text measuring with Pango. Main thread,
// before the first view is laid out; later calls do nothing.
void setUp();

} // namespace platform::render
