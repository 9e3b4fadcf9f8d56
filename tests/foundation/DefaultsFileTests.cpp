/*
 * Checks the JSON format in which settings are stored, where each value is wrapped in an object
 * whose single key names its type. Those tags keep apart values that plain JSON would blur, such
 * as data and text. Encoding and decoding must round-trip, decoding must refuse any departure from
 * the format, and checkStorable must agree with what encode accepts.
 */
#include "platform/foundation/DefaultsFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
Data bytes(std::string_view s) {
    return Data(s.begin(), s.end());
}
} // namespace

TEST(DefaultsFile, EveryTypeComesBackAsItWent) {
    // Lookalikes sit side by side on purpose: the integer 2 and the real 2.0, the text "true" and
    // a boolean, empty data and an empty array.
    Dictionary values{
        {"bool", true},
        {"int", std::int64_t{2}},
        {"real", 2.0},
        {"min", std::numeric_limits<std::int64_t>::min()},
        {"tiny", 5e-324},
        {"inf", -std::numeric_limits<double>::infinity()},
        {"text", "true"},
        {"data", Data{0, 255, 'x'}},
        {"emptyData", Data{}},
        {"list", Array{1, 1.5, "1", false, Data{1}, Array{}, Dictionary{}, nullptr}},
        {"dict", Dictionary{{"inner", Dictionary{{"k", "v"}}}}},
        {"", "an empty key"},
    };
    auto encoded = DefaultsFile::encode(values);
    ASSERT_TRUE(encoded.ok());
    auto decoded = DefaultsFile::decode(encoded.value());
    ASSERT_TRUE(decoded.ok()) << decoded.error().localizedDescription;
    EXPECT_EQ(decoded.value(), values);

    // NaN is not equal to itself, so it would fail the comparison above and is checked on its own.
    auto nan = DefaultsFile::decode(DefaultsFile::encode({{"nan", std::nan("")}}).value());
    ASSERT_TRUE(nan.ok());
    EXPECT_TRUE(std::isnan(*nan->at("nan").asReal()));
}

TEST(DefaultsFile, TheFileIsReadableJSONWithItsTypeTags) {
    auto encoded = DefaultsFile::encode({{"isSoundEnable", true}, {"userSavedWords", bytes("[]")}});
    ASSERT_TRUE(encoded.ok());
    // The keys come out sorted, not in the order format, version, values. The two bytes of "[]"
    // (0x5B 0x5D) encode to "W10=".
    EXPECT_EQ(std::string(encoded->begin(), encoded->end()),
              R"({"format":"zorbello-defaults","values":{"isSoundEnable":{"bool":true},)"
              R"("userSavedWords":{"data":"W10="}},"version":1})");
}

TEST(DefaultsFile, AnythingButAWellFormedFileIsRefused) {
    // Each ending appended to this prefix supplies the value and the closing braces, so those
    // texts are complete JSON and fail on structure or types alone.
    const char* prefix = R"({"format":"zorbello-defaults","version":1,"values":)";
    const std::vector<std::string> bad = {
        "",
        "not json",
        "[]",
        R"({"format":"zorbello-defaults","version":1,"values":{"a":{"bool":true}})", // truncated
        R"({"version":1,"values":{}})",
        R"({"format":"other","version":1,"values":{}})",
        R"({"format":"zorbello-defaults","version":2,"values":{}})",
        R"({"format":"zorbello-defaults","version":1})",
        std::string(prefix) + R"([]})",
        std::string(prefix) + R"({"a":true}})",
        std::string(prefix) + R"({"a":{}}})",
        std::string(prefix) + R"({"a":{"bool":1}}})",
        std::string(prefix) + R"({"a":{"integer":1.5}}})",
        std::string(prefix) + R"({"a":{"real":"fast"}}})",
        std::string(prefix) + R"({"a":{"string":3}}})",
        std::string(prefix) + R"({"a":{"data":"W10"}}})",
        std::string(prefix) + R"({"a":{"bool":true,"string":"x"}}})",
        std::string(prefix) + R"({"a":{"array":[1]}}})",
        std::string(prefix) + R"({"a":{"dictionary":{"k":"v"}}}})",
        std::string(prefix) + R"({"a":{"colour":"red"}}})",
    };
    for (const auto& text : bad) {
        auto decoded = DefaultsFile::decode(bytes(text));
        ASSERT_FALSE(decoded.ok()) << "accepted: " << text;
        EXPECT_FALSE(decoded.error().localizedDescription.empty());
    }
}

TEST(DefaultsFile, WhatTheCheckLetsThroughCanBeWritten) {
    // Wraps the integer 1 in alternating containers, a dictionary first: nested(2) is an array
    // holding {"k": 1}.
    auto nested = [](int levels) {
        Value v(1);
        for (int i = 0; i < levels; ++i)
            v = Value(i % 2 ? Value(Array{v}) : Value(Dictionary{{"k", v}}));
        return v;
    };
    int deepest = 0;
    // checkStorable returns a complaint or nothing, so the loop stops at the first depth refused
    // and leaves deepest at the last one accepted. That borderline value must then also encode.
    while (!DefaultsFile::checkStorable("key", nested(deepest + 1)))
        ++deepest;
    ASSERT_GT(deepest, 100) << "real settings nest a few levels";
    EXPECT_TRUE(DefaultsFile::encode({{"key", nested(deepest)}}).ok());

    EXPECT_TRUE(DefaultsFile::checkStorable("key", Value("caf\xC3\xA9")) == std::nullopt);
    EXPECT_TRUE(DefaultsFile::checkStorable("key", Value(Data{0xFF, 0xFE})) == std::nullopt)
        << "data is base64";
    // A lone 0xE9 is not valid UTF-8, unlike the pair 0xC3 0xA9 above. It is tried as a value, as
    // a key and as a key inside a dictionary.
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, Value>>{{"key", Value("caf\xE9")},
                                                    {"caf\xE9", Value(1)},
                                                    {"key", Value(Dictionary{{"caf\xE9", Value(1)}})}}) {
        // Both must refuse: a value passed by the check but rejected by encode would fail only
        // when the settings are written.
        EXPECT_TRUE(DefaultsFile::checkStorable(key, value));
        EXPECT_FALSE(DefaultsFile::encode({{key, value}}).ok());
    }
}
