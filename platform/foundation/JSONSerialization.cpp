/*
 * Parses JSON into values from nlohmann's parser events and writes values with a recursive writer
 * of its own. Reading keeps the open containers on an explicit stack: opening pushes a frame,
 * closing pops it and hands the finished container to its parent, and a value that finds the stack
 * empty becomes the root. Both directions refuse the same nesting depth. Event handlers fail by
 * setting the error text and returning false, the writer by returning its message, and the public
 * functions turn either into an NSError.
 */
#include "platform/foundation/JSONSerialization.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Builds values straight from the parser's events, so nesting is bounded by our own depth
// cap and never by the call stack.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    Value root;
    std::string error;

    bool null() override { return add(Value()); }
    bool boolean(bool v) override { return add(Value(v)); }
    bool number_integer(number_integer_t v) override { return add(Value(static_cast<std::int64_t>(v))); }
    // The parser reports integers without a minus sign here and negative ones through
    // number_integer. 9223372036854775807 still fits and stays an integer; 9223372036854775808
    // becomes a real, and from there on low digits may be rounded away.
    bool number_unsigned(number_unsigned_t v) override {
        if (v <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return add(Value(static_cast<std::int64_t>(v)));
        return add(Value(static_cast<double>(v)));
    }
    bool number_float(number_float_t v, const string_t&) override {
        return add(Value(static_cast<double>(v)));
    }
    bool string(string_t& v) override { return add(Value(std::move(v))); }
    bool binary(binary_t&) override {
        error = "binary values are not JSON";
        return false;
    }
    bool start_object(std::size_t) override { return open(Value(Dictionary{})); }
    bool key(string_t& k) override {
        // The key waits in its object's frame until the value is complete. A nested object has a
        // frame of its own, so its keys do not overwrite this one.
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value(Array{})); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        error = e.what();
        // nlohmann's messages start with its own tag, e.g. "[json.exception.parse_error.101] ".
        if (auto end = error.find("] "); error.starts_with("[json.exception.") && end != std::string::npos)
            error.erase(0, end + 2);
        // What follows quotes raw input, which may be binary or broken UTF-8.
        if (auto lastRead = error.find("; last read:"); lastRead != std::string::npos)
            error.erase(lastRead);
        return false;
    }

private:
    struct Frame {
        Value container;
        std::string key;
    };

    // Takes scalars straight from the events and finished containers from close. In an object a
    // repeated key replaces the earlier value, so {"a":1,"a":2} gives 2.
    bool add(Value v) {
        if (stack_.empty()) {
            root = std::move(v);
            return true;
        }
        auto& top = stack_.back();
        if (auto array = top.container.asArray())
            array->push_back(std::move(v));
        else
            (*top.container.asDictionary())[top.key] = std::move(v);
        return true;
    }
    bool open(Value container) {
        // Tested before the push, so 512 open containers are accepted and one more is an error.
        // Returning false stops the parser.
        if (stack_.size() >= JSONSerialization::maximumDepth) {
            error = "containers nested deeper than " + std::to_string(JSONSerialization::maximumDepth) +
                    " levels";
            return false;
        }
        stack_.push_back({std::move(container), {}});
        return true;
    }
    bool close() {
        // The container has to leave the stack before add runs, since add stores into whatever
        // frame is on top, and that must be the parent.
        Value done = std::move(stack_.back().container);
        stack_.pop_back();
        return add(std::move(done));
    }

    std::vector<Frame> stack_;
};

void writeString(const std::string& s, std::string& out) {
    out += '"';
    for (char ch : s) {
        // Where char is signed, a byte such as 0xC3 would be negative, pass the test below 0x20
        // and be escaped. With the cast, multi-byte UTF-8 is copied unchanged. The callers have
        // validated the text already.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

// Appends to out as it goes and returns nothing on success. After an error out holds a partial
// text, which the caller must discard.
std::optional<std::string> write(const Value& v, std::string& out, int depth) {
    switch (v.type()) {
    case Value::Type::Null:
        out += "null";
        return std::nullopt;
    case Value::Type::Bool:
        out += *v.asBool() ? "true" : "false";
        return std::nullopt;
    case Value::Type::Integer:
        out += std::to_string(*v.asInteger());
        return std::nullopt;
    case Value::Type::Real:
        if (!std::isfinite(*v.asReal()))
            return "a number that is not finite cannot be written as JSON";
        out += v.description();
        return std::nullopt;
    case Value::Type::String:
        if (!JSONSerialization::isValidUTF8(*v.asString()))
            return "a text that is not valid UTF-8 cannot be written as JSON";
        writeString(*v.asString(), out);
        return std::nullopt;
    case Value::Type::Data:
        return "data cannot be written as JSON";
    case Value::Type::Array:
    case Value::Type::Dictionary:
        break;
    }
    // Only containers count. The outermost is at depth 0, so 512 levels can be written, as many as
    // the reader accepts, and scalars inside the deepest one are still fine.
    if (depth >= JSONSerialization::maximumDepth)
        return "containers nested deeper than " + std::to_string(JSONSerialization::maximumDepth) + " levels";
    if (auto array = v.asArray()) {
        out += '[';
        for (std::size_t i = 0; i < array->size(); ++i) {
            if (i)
                out += ',';
            if (auto error = write((*array)[i], out, depth + 1))
                return error;
        }
        out += ']';
        return std::nullopt;
    }
    out += '{';
    bool first = true;
    for (const auto& [key, member] : *v.asDictionary()) {
        if (!first)
            out += ',';
        first = false;
        if (!JSONSerialization::isValidUTF8(key))
            return "a key that is not valid UTF-8 cannot be written as JSON";
        writeString(key, out);
        out += ':';
        if (auto error = write(member, out, depth + 1))
            return error;
    }
    out += '}';
    return std::nullopt;
}

} // namespace

bool JSONSerialization::isValidUTF8(std::string_view s) {
    std::size_t i = 0, n = s.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t length;
        char32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, which also keeps the loop
        // below within bounds.
        if (i + length > n)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Indexed by sequence length: the smallest code point that needs that many bytes. The
        // bytes C0 AF decode to 0x2F, which is below 0x80 and belongs in one byte, so this
        // overlong form is refused. UTF-16 surrogates and values above 0x10FFFF are not valid
        // either.
        static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

Result<Value> JSONSerialization::jsonObject(const Data& with, unsigned options) {
    return jsonObject(std::string_view(reinterpret_cast<const char*>(with.data()), with.size()), options);
}

Result<Value> JSONSerialization::jsonObject(std::string_view with, unsigned options) {
    if (with.empty())
        return NSError{"the data is empty, so it holds no JSON"};
    ValueBuilder builder;
    bool parsed = false;
    // An exception during the parse, even one from the builder's own allocations, becomes an
    // ordinary error result: parsed is still false then.
    try {
        parsed = nlohmann::json::sax_parse(with.begin(), with.end(), &builder);
    } catch (const std::exception& e) {
        builder.error = e.what();
    }
    if (!parsed)
        return NSError{"the data is not valid JSON: " +
                       (builder.error.empty() ? "unexpected input" : builder.error)};
    // The kind of the root is known only after the parse, so a lone 3 parses well and is refused
    // here unless fragments are allowed.
    if (!(options & fragmentsAllowed) && !builder.root.isArray() && !builder.root.isDictionary())
        return NSError{
            "the JSON text does not start with an array or an object, and fragments are not allowed"};
    return std::move(builder.root);
}

Result<Data> JSONSerialization::data(const Value& withJSONObject) {
    std::string out;
    if (auto error = write(withJSONObject, out, 0))
        return NSError{*error};
    return Data(out.begin(), out.end());
}
