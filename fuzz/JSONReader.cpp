// Whatever the bytes, reading JSON returns a value or an error; a value read back from the
// JSON it writes is the same value.
#include "platform/foundation/JSONSerialization.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Data input(data, data + size);
    JSONSerialization::jsonObject(input);
    auto parsed = JSONSerialization::jsonObject(input, JSONSerialization::fragmentsAllowed);
    if (!parsed)
        return 0;
    auto written = JSONSerialization::data(parsed.value());
    if (!written)
        __builtin_trap();
    auto reread = JSONSerialization::jsonObject(written.value(), JSONSerialization::fragmentsAllowed);
    if (!reread || reread.value() != parsed.value())
        __builtin_trap();
    return 0;
}
