#pragma once

#include "platform/foundation/Value.h"
#include "platform/uikit/imageio/CGImage.h"

namespace platform::desktop {

// PNG and JPEG through SDL2_image, GIF (its first frame) through the image source. Needs no
// window, so headless runs and tests decode the same way. Any thread.
CGImageRef decodeImage(const Data& data);

// Installs decodeImage as the image decoder of UIImage.
void installImageDecoder();

} // namespace platform::desktop
