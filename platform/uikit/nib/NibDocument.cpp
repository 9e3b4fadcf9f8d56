#include "platform/uikit/nib/NibDocument.h"

#include <fstream>
#include <iterator>

namespace platform::nib {

ParsedFile parseInterfaceText(const std::string& text) {
    ParsedFile parsed;
    try {
        parsed.json = Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        // Give the line and column of the byte where parsing stopped.
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        parsed.error =
            "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column);
    }
    return parsed;
}

ParsedFile readInterfaceFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {std::nullopt, "cannot be read"};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseInterfaceText(text);
}

Value toValue(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return Value();
    case Json::value_t::boolean:
        return Value(j.get<bool>());
    case Json::value_t::number_integer:
        return Value(j.get<std::int64_t>());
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
