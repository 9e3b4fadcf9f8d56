#pragma once

#include "platform/uikit/UIFont.h"

#include <filesystem>
#include <string>

namespace platform::render {

// Registers every font file of the folder with fontconfig (so that text falls back to the
// symbol font for its private-use code points) and fills the application's font-name
// registry. Must run before the first text is laid out; repeated calls add nothing twice.
// Returns how many faces were registered.
int registerFonts(const std::filesystem::path& folder);

// The fontconfig family that draws a font: its registered face's family, or for the system
// font and for names nothing registered Inter (fontconfig falls back to DejaVu Sans).
std::string fontconfigFamily(const UIFont& font);

} // namespace platform::render
