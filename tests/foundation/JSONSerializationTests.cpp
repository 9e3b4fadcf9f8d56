/*
 * Checks JSON parsing and writing through two small helpers, parse and write. Parsing must keep
 * the value types apart and turn malformed or overly deep text into an error. Writing must produce
 * compact text that reads back as an equal value, and must refuse values that JSON cannot express.
 */
#include "platform/foundation/JSONSerialization.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

Result<Value> parse(std::string_view text, unsigned options = JSONSerialization::none) {
    return JSONSerialization::jsonObject(text, options);
}

// A failed write is recorded as a test failure but returns an empty text, so the calling case goes
// on to its own comparison.
std::string write(const Value& v) {
    auto data = JSONSerialization::data(v);
    EXPECT_TRUE(data.ok()) << (data.ok() ? "" : data.error().localizedDescription);
    return data.ok() ? std::string(data->begin(), data->end()) : std::string();
}

} // namespace

TEST(JSONSerialization, NumbersBooleansTextsAndNullStayApart) {
    auto parsed = parse(R"({"int":3,"neg":-7,"real":3.0,"exp":1e2,"big":18446744073709551615,
                           "yes":true,"no":false,"text":"3","nothing":null,"list":[1,"1",true]})",
                        JSONSerialization::mutableLeaves);
    ASSERT_TRUE(parsed.ok()) << parsed.error().localizedDescription;
    const auto& d = *parsed->asDictionary();
    EXPECT_EQ(d.at("int"), Value(3));
    EXPECT_EQ(d.at("neg"), Value(-7));
    EXPECT_EQ(d.at("real"), Value(3.0));
    EXPECT_EQ(d.at("exp"), Value(100.0));
    // The number is 2^64 - 1, above the signed 64-bit maximum of 2^63 - 1.
    EXPECT_TRUE(d.at("big").isReal()) << "an integer past the 64-bit range becomes a real";
    EXPECT_EQ(d.at("yes"), Value(true));
    EXPECT_EQ(d.at("no"), Value(false));
    EXPECT_EQ(d.at("text"), Value("3"));
    EXPECT_TRUE(d.at("nothing").isNull());
    EXPECT_EQ(d.at("list"), Value(Array{1, "1", true}));
}

TEST(JSONSerialization, TextsDecodeEscapesAndUnicode) {
    // In a raw string the backslashes reach the parser untouched. The surrogate pair d83d de00
    // must combine into the single character U+1F600.
    auto parsed = parse(R"(["caf\u00e9","\ud83d\ude00","a\"b\\c\n","Zoë 🦁"])");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(*parsed, Value(Array{"café", "😀", "a\"b\\c\n", "Zoë 🦁"}));
}

TEST(JSONSerialization, MalformedInputIsAReadableErrorNeverAThrow) {
    const std::vector<std::string> bad = {
        "",                     // nothing at all
        "{",                    // unterminated
        "{\"a\":1,}",           // trailing comma
        "{'a':1}",              // single quotes
        "[1 2]",                // missing comma
        "{\"a\":1}{}",          // trailing garbage
        "[\"\xff\xfe\"]",       // invalid UTF-8
        "[\"\xc0\xaf\"]",       // overlong UTF-8
        "[\"\\ud800\"]",        // lone surrogate escape
        "[NaN]",                // not a JSON number
        "[01]",                 // leading zero
        std::string("[1\0]", 4) // embedded NUL
    };
    // Most of these differ from valid JSON by one small fault, so a lenient parser would let them
    // through.
    for (const auto& text : bad) {
        auto parsed = parse(text);
        ASSERT_FALSE(parsed.ok()) << "accepted: " << text;
        EXPECT_FALSE(parsed.error().localizedDescription.empty());
    }
}

TEST(JSONSerialization, TopLevelFragmentsNeedTheOption) {
    for (const char* fragment : {"3", "\"text\"", "true", "null"}) {
        // Without the option only an array or an object may stand at the top level.
        EXPECT_FALSE(parse(fragment).ok()) << fragment;
        EXPECT_TRUE(parse(fragment, JSONSerialization::fragmentsAllowed).ok()) << fragment;
    }
    EXPECT_EQ(*parse("  [ ]  "), Value(Array{}));
}

TEST(JSONSerialization, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    const int limit = JSONSerialization::maximumDepth;
    // nested(2) gives "[[]]", well-formed at any depth, so only the depth limit can refuse it.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(parse(nested(limit)).ok());
    auto tooDeep = parse(nested(limit + 1));
    ASSERT_FALSE(tooDeep.ok());
    EXPECT_NE(tooDeep.error().localizedDescription.find("deeper"), std::string::npos);
    // A million open brackets would overflow the stack of a parser that recursed without a bound;
    // here it must come back as an ordinary error.
    EXPECT_FALSE(parse(std::string(1'000'000, '[')).ok());
}

TEST(JSONSerialization, WritesCompactJSONThatReadsBackTheSame) {
    Value v = Array{Dictionary{{"word", "Lion"}}, Dictionary{}, Dictionary{{"word", ""}}};
    EXPECT_EQ(write(v), R"([{"word":"Lion"},{},{"word":""}])");

    Value mixed = Dictionary{{"b", true},    {"i", std::int64_t{-12}}, {"r", 0.1},
                             {"whole", 2.0}, {"n", nullptr},           {"t", "tab\there \"q\" \x01 / é"}};
    auto text = write(mixed);
    EXPECT_EQ(text, R"({"b":true,"i":-12,"n":null,"r":0.1,"t":"tab\there \"q\" \u0001 / é","whole":2.0})");
    // 2.0 is written with its fraction; written as "2" it would read back as an integer and the
    // comparison would fail.
    EXPECT_EQ(*parse(text), mixed) << "a whole real stays a real";
}

TEST(JSONSerialization, ValuesJSONCannotHoldAreAnErrorOnWrite) {
    // Raw data, infinity and NaN have no JSON form. The last two hold invalid UTF-8, once in a
    // nested text and once in a key.
    const std::vector<Value> unwritable = {
        Value(Data{1, 2}),
        Value(std::numeric_limits<double>::infinity()),
        Value(std::numeric_limits<double>::quiet_NaN()),
        Value(Array{"ok", std::string("\xff")}),
        Value(Dictionary{{std::string("\xc3"), 1}}),
    };
    for (const auto& v : unwritable)
        EXPECT_FALSE(JSONSerialization::data(v).ok()) << v.description();
}
