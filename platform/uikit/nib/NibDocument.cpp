/*
 * Turns the text of an interface file into an ordered JSON document, or into an error message;
 * faults in the text carry a line and column. The parser pulls bytes through an iterator that
 * counts them and pushes events into a builder, which keeps a stack of open containers and hands
 * each one to its parent when it closes. The builder reads the same counter to place faults it
 * raises itself. A separate recursive conversion turns a document into the foundation's Value
 * types.
 */
#include "platform/uikit/nib/NibDocument.h"

#include "platform/foundation/DataFile.h"
#include "platform/foundation/JSONSerialization.h"

#include <iterator>
#include <vector>

namespace platform::nib {

namespace {

// Reads the text a byte at a time and keeps count, so that a fault found between two tokens
// (a nesting too deep) can still be given a place.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, std::size_t* consumed)
        : at_(at)
        , consumed_(consumed) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        ++at_;
        // The count goes through a pointer, so copies the parser makes of the iterator still add
        // to one total. Once a byte is consumed, the total is that byte's position counted from 1.
        ++*consumed_;
        return *this;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

private:
    const char* at_;
    std::size_t* consumed_;
};

// Builds the document from the parser's events, with the foundation reader's depth cap, so that
// neither this nor the conversions that walk the document later can run out of stack.
class DocumentBuilder : public nlohmann::json_sax<Json> {
public:
    explicit DocumentBuilder(const std::size_t* consumed)
        : consumed_(consumed) {}

    Json root;
    std::string error;
    std::size_t errorOffset = 0;

    bool null() override { return add(Json(nullptr)); }
    bool boolean(bool v) override { return add(Json(v)); }
    bool number_integer(number_integer_t v) override { return add(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return add(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return add(Json(v)); }
    bool string(string_t& v) override { return add(Json(std::move(v))); }
    bool binary(binary_t&) override { return fail(*consumed_, "binary values are not JSON"); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& k) override {
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    // The position given is the end of the token, so a range error subtracts the token's length:
    // in `[1e999]` the position is 6 and the token has 5 characters, which gives 2, the number's
    // first byte.
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& e) override {
        // A number beyond the range of a double is the parser's one range error; its place is
        // where the number starts.
        if (e.id == 406 && token.size() <= position)
            return fail(position - token.size() + 1, "a number out of range");
        return fail(position, "not valid JSON");
    }

private:
    // The key waits here between its own event and its value's. One key per frame means a nested
    // object's keys can't overwrite the name its parent is still waiting to fill.
    struct Frame {
        Json container;
        std::string key;
    };

    // Returning false from an event makes the parser stop, so the fault recorded here is the one
    // reported.
    bool fail(std::size_t offset, std::string what) {
        error = std::move(what);
        errorOffset = offset;
        return false;
    }
    // A repeated member keeps its first place but takes the last value: `{"a":1,"b":2,"a":3}`
    // yields a=3, then b=2.
    bool add(Json v) {
        if (stack_.empty()) {
            root = std::move(v);
            return true;
        }
        auto& top = stack_.back();
        if (top.container.is_array())
            top.container.push_back(std::move(v));
        else
            top.container[top.key] = std::move(v);
        return true;
    }
    // The check comes before the push, so exactly maximumDepth containers may be open at once; the
    // next is refused at its opening bracket, the last byte consumed.
    bool open(Json container) {
        if (stack_.size() >= JSONSerialization::maximumDepth)
            return fail(*consumed_, "containers nested deeper than " +
                                        std::to_string(JSONSerialization::maximumDepth) + " levels");
        stack_.push_back({std::move(container), {}});
        return true;
    }
    bool close() {
        // The container must be moved out before the pop destroys its frame; add() then sees the
        // parent on top, or an empty stack for the root.
        Json done = std::move(stack_.back().container);
        stack_.pop_back();
        return add(std::move(done));
    }

    const std::size_t* consumed_;
    std::vector<Frame> stack_;
};

// "line 3, column 14" of the byte at `offset` (counted from 1, as the parser does).
std::string placeOf(const std::string& text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

ParsedFile parseInterfaceText(const std::string& text) {
    std::size_t consumed = 0;
    DocumentBuilder builder(&consumed);
    CountingIterator first(text.data(), &consumed), last(text.data() + text.size(), &consumed);
    bool parsed = false;
    try {
        // The last two arguments reject anything but whitespace or comments after the document and
        // let comments be skipped.
        parsed = Json::sax_parse(first, last, &builder, Json::input_format_t::json, true, true);
    } catch (const std::exception& e) {
        builder.error = e.what();
        builder.errorOffset = consumed;
    }
    if (parsed)
        return {std::move(builder.root), {}};
    return {std::nullopt, builder.error + " at " + placeOf(text, builder.errorOffset)};
}

ParsedFile readInterfaceFile(const std::string& path) {
    auto contents = platform::dataWithContentsOfFile(path);
    if (!contents)
        return {std::nullopt, "cannot be read: " + contents.error().localizedDescription};
    return parseInterfaceText(std::string(contents->begin(), contents->end()));
}

Value toValue(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return Value();
    case Json::value_t::boolean:
        return Value(j.get<bool>());
    case Json::value_t::number_integer:
        return Value(j.get<std::int64_t>());
    // The parser reports integers without a minus sign as unsigned, so ordinary positive numbers
    // arrive here. They become int64 where they fit; 9223372036854775808 is one too large and
    // becomes a double.
    case Json::value_t::number_unsigned: {
        auto u = j.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(INT64_MAX) ? Value(static_cast<double>(u))
                                                         : Value(static_cast<std::int64_t>(u));
    }
    case Json::value_t::number_float:
        return Value(j.get<double>());
    case Json::value_t::string:
        return Value(j.get<std::string>());
    case Json::value_t::array: {
        Array a;
        for (const auto& x : j)
            a.push_back(toValue(x));
        return Value(std::move(a));
    }
    case Json::value_t::object: {
        Dictionary d;
        for (const auto& [k, v] : j.items())
            d[k] = toValue(v);
        return Value(std::move(d));
    }
    default:
        return Value();
    }
}

} // namespace platform::nib
