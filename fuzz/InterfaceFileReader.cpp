// Whatever the bytes, an interface file parses to a document or to an error that names a place;
// a document converts to values.
#include "platform/uikit/nib/NibDocument.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = platform::nib::parseInterfaceText(std::string(data, data + size));
    if (!parsed.json) {
        if (parsed.error.find(" at line ") == std::string::npos)
            __builtin_trap();
        return 0;
    }
    if (!parsed.error.empty())
        __builtin_trap();
    platform::nib::toValue(*parsed.json);
    return 0;
}
