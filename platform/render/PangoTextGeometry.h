#pragma once

#include "platform/render/TextLayout.h"

namespace platform::render {

// The layout that text editing measures and that the text field and text view painters draw:
// one unclipped line when `maxWidth` is 0, else lines wrapped at words.
TextLayout::Options editingLayoutOptions(CGFloat maxWidth);

// Backs TextGeometry (caret places and hit-testing for text editing) with Pango.
void installTextGeometry();

} // namespace platform::render
