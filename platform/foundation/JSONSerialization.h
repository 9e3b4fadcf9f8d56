#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

// Reading and writing JSON as property-list values. Integers stay integers, other numbers
// are reals, Booleans are not numbers, null is Null. Input is UTF-8 only.
class JSONSerialization {
public:
    enum ReadingOptions : unsigned {
        none = 0,
        mutableLeaves = 1 << 1,    // values are always mutable copies here; accepted for fidelity
        fragmentsAllowed = 1 << 2, // a top-level value other than an object or an array
    };

    // Containers nest at most this deep; deeper input is an error rather than a stack overflow.
    static constexpr int maximumDepth = 512;

    static Result<Value> jsonObject(const Data& with, unsigned options = none);
    static Result<Value> jsonObject(std::string_view with, unsigned options = none);

    // Compact UTF-8 JSON with no added white space, dictionary keys in sorted order. Fails
    // for values JSON cannot hold (data, a real that is not finite, text that is not UTF-8).
    static Result<Data> data(const Value& withJSONObject);

    // Whether the text is well-formed UTF-8, the only text JSON is written in.
    static bool isValidUTF8(std::string_view text);
};
