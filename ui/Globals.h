#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>

class Bundle;
class DispatchQueue;
class UserDefaults;

// Shared values of the whole program, each computed on its first use and then kept for the
// run (a function-local static, so simultaneous first uses still compute it once).
UserDefaults& userDefaults();
DispatchQueue& mainQueue();
Bundle& mainBundle();
// The main bundle's information dictionary; absent when the bundle has none.
const std::optional<Dictionary>& infoDictionary();
// "CFBundleShortVersionString" of the information dictionary ("" when the key is missing);
// absent when there is no information dictionary.
const std::optional<std::string>& appVersion();

// The value under `key` as text: a text as it is, any other value its default description,
// "" when the key is absent.
std::string stringValue(const std::string& key, const Dictionary& dictionary);
