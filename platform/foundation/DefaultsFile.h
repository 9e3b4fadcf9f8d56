#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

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
};
