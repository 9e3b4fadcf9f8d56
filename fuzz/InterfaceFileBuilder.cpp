// Whatever the bytes, an interface file builds its objects for a screen or fails with one console
// line of its own, and a failed file connects nothing to the screen.
#include "platform/foundation/Console.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/nib/UINib.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int lines = 0;
    static const bool counting = [] {
        platform::setConsoleSink([](std::string_view line) {
            if (line.starts_with("Interface file Fuzz.json"))
                ++lines;
        });
        return true;
    }();
    (void)counting;
    lines = 0;
    auto owner = std::make_shared<UIViewController>();
    auto objects = UINib::fromText(std::string(data, data + size), "Fuzz.json")->instantiate(owner);
    if (!objects && (lines != 1 || owner->isViewLoaded()))
        __builtin_trap();
    return 0;
}
