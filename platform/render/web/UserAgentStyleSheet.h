#pragma once

namespace platform::render {

// The defaults every page starts from before its own styles: block and inline elements,
// headings, lists, tables, links and the hidden elements.
extern const char* const userAgentStyleSheet;

} // namespace platform::render
