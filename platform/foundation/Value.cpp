/*
 * Turns a value into a double or into readable text, in both cases by asking which alternative the
 * variant holds. For containers the text form calls itself on the elements, so nested containers
 * come out as nested brackets. Reals go through a helper that searches for a short form that still
 * reads back exactly.
 */
#include "platform/foundation/Value.h"

#include <cmath>
#include <cstdio>

std::optional<double> Value::numberValue() const {
    if (auto i = asInteger())
        return static_cast<double>(*i);
    if (auto d = asReal())
        return *d;
    return std::nullopt;
}

static std::string realDescription(double d) {
    if (std::isnan(d))
        return "nan";
    if (std::isinf(d))
        return d > 0 ? "inf" : "-inf";
    // Shortest form that reads back to the same value, with ".0" on whole numbers.
    char buf[32];
    // Seventeen significant digits identify any finite double, so the last try is exact: 0.1 stops
    // at precision 1, while the sum 0.1 + 0.2 needs 17.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, d);
        if (std::strtod(buf, nullptr) == d)
            break;
    }
    std::string s = buf;
    if (s.find_first_of(".e") == std::string::npos)
        s += ".0";
    return s;
}

std::string Value::description() const {
    switch (type()) {
    case Type::Null:
        return "nil";
    case Type::Bool:
        return *asBool() ? "true" : "false";
    case Type::Integer:
        return std::to_string(*asInteger());
    case Type::Real:
        return realDescription(*asReal());
    case Type::String:
        return *asString();
    case Type::Data:
        return std::to_string(asData()->size()) + " bytes";
    case Type::Array: {
        std::string s = "[";
        bool first = true;
        for (const auto& v : *asArray()) {
            s += first ? "" : ", ";
            // Strings are quoted inside a container but not at the top level; quotes within them
            // are not escaped.
            s += v.isString() ? "\"" + *v.asString() + "\"" : v.description();
            first = false;
        }
        return s + "]";
    }
    case Type::Dictionary: {
        std::string s = "[";
        bool first = true;
        for (const auto& [k, v] : *asDictionary()) {
            s += first ? "\"" : ", \"";
            s += k + "\": ";
            s += v.isString() ? "\"" + *v.asString() + "\"" : v.description();
            first = false;
        }
        // An empty dictionary gives [:], which tells it from the empty array's [].
        return s + (first ? ":]" : "]");
    }
    }
    return {};
}
