// Whatever a sysfs attribute holds, reading it as a number or as a mount matrix gives finite
// numbers or nothing, so a garbled attribute never turns into a reading of NaN or infinity.
#include "platform/services/IIOAccelerometer.h"

#include <cmath>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto number = IIOAccelerometer::parseNumber(text); number && !std::isfinite(*number))
        __builtin_trap();
    if (auto matrix = IIOAccelerometer::parseMountMatrix(text))
        for (const auto& row : *matrix)
            for (double v : row)
                if (!std::isfinite(v))
                    __builtin_trap();
    return 0;
}
