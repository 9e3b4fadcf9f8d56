// Whatever the bytes of a defaults file, reading gives values or an error; values read are
// written and read again unchanged.
#include "platform/foundation/DefaultsFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto decoded = DefaultsFile::decode(Data(data, data + size));
    if (!decoded)
        return 0;
    // Compared as encoded bytes, since a stored NaN never equals itself.
    auto encoded = DefaultsFile::encode(decoded.value());
    if (!encoded)
        __builtin_trap();
    auto again = DefaultsFile::decode(encoded.value());
    if (!again)
        __builtin_trap();
    auto reencoded = DefaultsFile::encode(again.value());
    if (!reencoded || reencoded.value() != encoded.value())
        __builtin_trap();
    return 0;
}
