/*
 * Turns a dictionary of values into type-tagged JSON and back. Encoding wraps each value, at every
 * level, in a one-entry dictionary whose key names the type. Decoding checks the format name and
 * version first, then unwraps recursively and stops at the first value that does not fit its tag;
 * the reason travels up in a shared string, and the top level adds the key. checkStorable finds
 * beforehand the texts and the nesting that the JSON writer would refuse.
 */
#include "platform/foundation/DefaultsFile.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/JSONSerialization.h"

#include <cmath>
#include <limits>

namespace {

constexpr const char* formatName = "zorbello-defaults";
constexpr std::int64_t formatVersion = 1;

Value tagged(const char* tag, Value v) {
    return Dictionary{{tag, std::move(v)}};
}

// Containers recurse, so their elements are tagged too: an array of true and 3 becomes
// {"array":[{"bool":true},{"integer":3}]}.
Value encodeValue(const Value& v) {
    switch (v.type()) {
    case Value::Type::Null:
        return tagged("null", Value());
    case Value::Type::Bool:
        return tagged("bool", v);
    case Value::Type::Integer:
        return tagged("integer", v);
    case Value::Type::Real: {
        double d = *v.asReal();
        // JSON has no notation for NaN or the infinities, so they are stored as strings under the
        // same tag, and decodeTagged maps these exact strings back.
        if (std::isnan(d))
            return tagged("real", "nan");
        if (std::isinf(d))
            return tagged("real", d > 0 ? "inf" : "-inf");
        return tagged("real", v);
    }
    case Value::Type::String:
        return tagged("string", v);
    case Value::Type::Data:
        return tagged("data", platform::base64Encode(*v.asData()));
    case Value::Type::Array: {
        Array out;
        out.reserve(v.asArray()->size());
        for (const auto& element : *v.asArray())
            out.push_back(encodeValue(element));
        return tagged("array", std::move(out));
    }
    case Value::Type::Dictionary: {
        Dictionary out;
        for (const auto& [key, member] : *v.asDictionary())
            out.emplace(key, encodeValue(member));
        return tagged("dictionary", std::move(out));
    }
    }
    return Value();
}

std::optional<Value> decodeValue(const Value& v, std::string& problem);

std::optional<Value> decodeTagged(const std::string& tag, const Value& body, std::string& problem) {
    if (tag == "null" && body.isNull())
        return Value();
    if (tag == "bool" && body.isBool())
        return body;
    if (tag == "integer" && body.isInteger())
        return body;
    if (tag == "real") {
        // The parser delivers a number without fraction or exponent as an integer, so the body
        // under this tag need not be a Real.
        if (auto d = body.numberValue())
            return Value(*d);
        if (auto s = body.asString()) {
            if (*s == "nan")
                return Value(std::numeric_limits<double>::quiet_NaN());
            if (*s == "inf")
                return Value(std::numeric_limits<double>::infinity());
            if (*s == "-inf")
                return Value(-std::numeric_limits<double>::infinity());
        }
    }
    if (tag == "string" && body.isString())
        return body;
    if (tag == "data" && body.isString()) {
        if (auto bytes = platform::base64Decode(*body.asString()))
            return Value(std::move(*bytes));
        problem = "a data value is not valid base64";
        return std::nullopt;
    }
    if (tag == "array" && body.isArray()) {
        Array out;
        out.reserve(body.asArray()->size());
        for (const auto& element : *body.asArray()) {
            auto decoded = decodeValue(element, problem);
            // The inner call has already described the problem, which must reach decode unchanged.
            if (!decoded)
                return std::nullopt;
            out.push_back(std::move(*decoded));
        }
        return Value(std::move(out));
    }
    if (tag == "dictionary" && body.isDictionary()) {
        Dictionary out;
        for (const auto& [key, member] : *body.asDictionary()) {
            auto decoded = decodeValue(member, problem);
            if (!decoded)
                return std::nullopt;
            out.emplace(key, std::move(*decoded));
        }
        return Value(std::move(out));
    }
    // Reached by an unknown tag as well as by a body of the wrong kind: in {"bool":1} the 1
    // arrives as an integer, so the Boolean test above does not take it.
    problem = "a value tagged \"" + tag + "\" does not hold that type";
    return std::nullopt;
}

std::optional<Value> decodeValue(const Value& v, std::string& problem) {
    auto d = v.asDictionary();
    // The key of the single entry is the tag and its value the body. An empty dictionary has to be
    // refused before begin() is dereferenced below.
    if (!d || d->size() != 1) {
        problem = "a value without exactly one type tag";
        return std::nullopt;
    }
    return decodeTagged(d->begin()->first, d->begin()->second, problem);
}

// Each level of a value takes two in the file, its tag and its body, below the file's own two.
constexpr int maximumNesting = JSONSerialization::maximumDepth / 2 - 2;

// Walks the value depth first and returns the first problem as a phrase that checkStorable puts
// after "it holds". Data and non-finite reals need no test, because encodeValue stores them as
// text.
std::optional<std::string> storageProblem(const Value& v, int nesting) {
    if (auto s = v.asString(); s && !JSONSerialization::isValidUTF8(*s))
        return "a text that is not valid UTF-8";
    if (!v.isArray() && !v.isDictionary())
        return std::nullopt;
    // With a maximumDepth of 512 the limit is 254. The outermost container has nesting 0, so 254
    // containers inside one another pass and the next is refused. The innermost element's tag is
    // then written at depth 510, which the JSON writer still accepts.
    if (nesting >= maximumNesting)
        return "containers nested deeper than " + std::to_string(maximumNesting) + " levels";
    if (auto array = v.asArray()) {
        for (const auto& element : *array)
            if (auto problem = storageProblem(element, nesting + 1))
                return problem;
        return std::nullopt;
    }
    for (const auto& [key, member] : *v.asDictionary()) {
        if (!JSONSerialization::isValidUTF8(key))
            return "a key that is not valid UTF-8";
        if (auto problem = storageProblem(member, nesting + 1))
            return problem;
    }
    return std::nullopt;
}

} // namespace

std::optional<NSError> DefaultsFile::checkStorable(const std::string& key, const Value& value) {
    if (!JSONSerialization::isValidUTF8(key))
        return NSError{"the key is not valid UTF-8"};
    if (auto problem = storageProblem(value, 0))
        return NSError{"it holds " + *problem};
    return std::nullopt;
}

Result<Data> DefaultsFile::encode(const Dictionary& values) {
    Dictionary encoded;
    for (const auto& [key, value] : values)
        encoded.emplace(key, encodeValue(value));
    Dictionary file{{"format", formatName}, {"version", formatVersion}, {"values", std::move(encoded)}};
    // Broken UTF-8 or excessive nesting surfaces here as the writer's error, since encodeValue
    // checks neither.
    return JSONSerialization::data(file);
}

Result<Dictionary> DefaultsFile::decode(const Data& file) {
    auto json = JSONSerialization::jsonObject(file);
    if (!json)
        return json.error();
    auto top = json->asDictionary();
    if (!top)
        return NSError{"the file does not hold a JSON object"};
    auto format = top->find("format");
    auto version = top->find("version");
    auto values = top->find("values");
    // Format and version are settled before any value is looked at, so a foreign file is reported
    // as such and not as a bad tag.
    if (format == top->end() || format->second != Value(formatName))
        return NSError{"the file is not a user-defaults file"};
    if (version == top->end() || version->second != Value(formatVersion))
        return NSError{"the file has an unknown version"};
    if (values == top->end() || !values->second.isDictionary())
        return NSError{"the file has no values"};
    Dictionary out;
    std::string problem;
    for (const auto& [key, member] : *values->second.asDictionary()) {
        auto decoded = decodeValue(member, problem);
        // One bad value fails the whole file; the entries decoded so far are dropped.
        if (!decoded)
            return NSError{"key \"" + key + "\": " + problem};
        out.emplace(key, std::move(*decoded));
    }
    return out;
}
