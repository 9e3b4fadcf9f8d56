#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

#include <optional>
#include <string>

// The user-defaults file: JSON in which every value carries its type, so that a Boolean,
// an integer and a real, or a text and data, never turn into one another across a restart.
//
//   {"format":"zorbello-defaults","version":1,"values":{"isSoundEnable":{"bool":true},
//    "RateCountGameOver":{"integer":3},"userSavedWords":{"data":"W10="}}}
//
// Tags: "null", "bool", "integer", "real" (a number, or "nan", "inf", "-inf"), "string",
// "data" (base64), "array" (of tagged values), "dictionary" (of tagged values).
class DefaultsFile {
public:
    static Result<Data> encode(const Dictionary& values);
    // Fails on anything that is not a well-formed file of this format.
    static Result<Dictionary> decode(const Data& file);
    // Why the value cannot be kept under the key in a file (a text or key that is not UTF-8,
    // containers nested too deep); nothing when it can. Cheaper than encoding it.
    static std::optional<NSError> checkStorable(const std::string& key, const Value& value);
};
