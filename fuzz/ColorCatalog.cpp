// Whatever the colour catalogue holds, reading it gives colours or a reason, never both; every
// colour read has components within 0...1 and is written back as the same hex text.
#include "platform/uikit/UIColorCatalog.h"

#include <cstdint>
#include <string>

namespace {

bool sound(const CGColor& c) {
    for (CGFloat v : {c.red, c.green, c.blue, c.alpha})
        if (!(v >= 0 && v <= 1))
            return false;
    auto again = UIColor::fromHex(UIColor(c).hexString());
    return again && again->hexString() == UIColor(c).hexString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto entries = UIColorCatalog::read(Data(data, data + size), error);
    if (entries.has_value() == !error.empty())
        __builtin_trap();
    if (entries)
        for (const auto& [name, entry] : *entries)
            if (!sound(entry.any) || (entry.dark && !sound(*entry.dark)))
                __builtin_trap();
    return 0;
}
