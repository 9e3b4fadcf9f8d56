#pragma once

#include <cstddef>

// A range of UTF-16 code units, as text fields and attributed strings report them.
struct NSRange {
    std::size_t location = 0;
    std::size_t length = 0;
    std::size_t end() const { return location + length; }
    bool operator==(const NSRange&) const = default;
};
