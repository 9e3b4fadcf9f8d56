/*
 * Turns loosely typed values from interface files into the numbers, strings, colours, fonts,
 * images and geometry that property setters take. A value of the wrong type ends in wrongType,
 * which throws a NibValueError saying what was expected and what came. Compound values are put
 * together from simple ones: member reads one number out of an object, numbers gathers a fixed
 * list of them, and the rectangle, size, point and insets conversions pass its result on by
 * position. The functions keep no state.
 */
#include "platform/uikit/nib/NibValue.h"

#include "platform/uikit/NSParagraphStyle.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"

#include <cmath>

namespace platform::nib {

namespace {

const char* typeName(const Value& v) {
    switch (v.type()) {
    case Value::Type::Null:
        return "null";
    case Value::Type::Bool:
        return "a Boolean";
    case Value::Type::Integer:
    case Value::Type::Real:
        return "a number";
    case Value::Type::String:
        return "a text";
    case Value::Type::Data:
        return "data";
    case Value::Type::Array:
        return "an array";
    case Value::Type::Dictionary:
        return "an object";
    }
    return "a value";
}

[[noreturn]] void wrongType(const char* expected, const Value& v) {
    throw NibValueError(std::string("expected ") + expected + ", got " + typeName(v));
}

double member(const Dictionary& d, const char* key) {
    auto it = d.find(key);
    if (it == d.end())
        throw NibValueError(std::string("missing \"") + key + "\"");
    // Catches the error only to put the key in front, so {"x": "a"} reads: "x": expected a number,
    // got a text.
    try {
        return numberValue(it->second);
    } catch (const NibValueError& e) {
        throw NibValueError(std::string("\"") + key + "\": " + e.what());
    }
}

// Numbers from an array of exactly `count` numbers, or from the named members of an object.
std::vector<double> numbers(const Value& v, std::initializer_list<const char*> keys, const char* what) {
    std::vector<double> out;
    // An array must match in length, so [10, 20, 30] given as a size fails with "expected a size
    // of 2 numbers".
    if (const Array* a = v.asArray()) {
        if (a->size() != keys.size())
            throw NibValueError(std::string("expected ") + what + " of " + std::to_string(keys.size()) +
                                " numbers");
        for (const auto& x : *a)
            out.push_back(numberValue(x));
        return out;
    }
    // Results follow the order of keys, not the order in the object, and members outside keys are
    // ignored.
    if (const Dictionary* d = v.asDictionary()) {
        for (const char* key : keys)
            out.push_back(member(*d, key));
        return out;
    }
    wrongType(what, v);
}

} // namespace

bool boolValue(const Value& v) {
    if (const bool* b = v.asBool())
        return *b;
    wrongType("a Boolean", v);
}

double numberValue(const Value& v) {
    // NaN and infinities are refused here, so no conversion built on this one passes them on.
    if (auto n = v.numberValue(); n && std::isfinite(*n))
        return *n;
    wrongType("a number", v);
}

int intValue(const Value& v) {
    double n = numberValue(v);
    // Accepts 3.0 as 3 but refuses 2.5 and 3000000000. The limit of 1e9 keeps the cast below
    // within the range of a 32-bit int.
    if (n != std::floor(n) || std::abs(n) > 1e9)
        throw NibValueError("expected a whole number, got " + v.description());
    return static_cast<int>(n);
}

std::string stringValue(const Value& v) {
    if (const std::string* s = v.asString())
        return *s;
    wrongType("a text", v);
}

std::shared_ptr<UIColor> colorValue(const Value& v) {
    if (v.isNull())
        return nullptr;
    if (const std::string* s = v.asString()) {
        // A leading # commits the text to being a hex colour: if that fails, it is not looked up
        // as a name.
        if (!s->empty() && s->front() == '#') {
            if (auto c = UIColor::fromHex(*s))
                return c;
            throw NibValueError("\"" + *s + "\" is not a \"#RRGGBB\" or \"#RRGGBBAA\" colour");
        }
        // System colours are tried first, so a catalogue colour of the same name is not reached.
        if (auto c = UIColor::systemColor(*s))
            return c;
        if (auto c = UIColor::named(*s))
            return c;
        throw NibValueError("no colour named \"" + *s + "\"");
    }
    if (const Dictionary* d = v.asDictionary()) {
        // Only alpha may be left out, and it then counts as 1, fully opaque; an alpha that is
        // present but not a number still throws.
        double alpha = d->count("alpha") ? member(*d, "alpha") : 1;
        return std::make_shared<UIColor>(member(*d, "red"), member(*d, "green"), member(*d, "blue"), alpha);
    }
    wrongType("a colour (\"#RRGGBB\", a colour name or {red, green, blue, alpha})", v);
}

std::shared_ptr<UIFont> fontValue(const Value& v) {
    const Dictionary* d = v.asDictionary();
    if (!d)
        wrongType("a font ({\"name\": ..., \"size\": ...} or {\"system\": size})", v);
    // When both forms are present, "system" wins and "name" and "size" are not read. "weight"
    // counts only in this form and defaults to regular.
    if (d->count("system")) {
        double size = member(*d, "system");
        UIFont::Weight weight = UIFont::Weight::regular;
        if (auto it = d->find("weight"); it != d->end())
            weight = enumValue<UIFont::Weight>(it->second, {{"ultraLight", UIFont::Weight::ultraLight},
                                                            {"thin", UIFont::Weight::thin},
                                                            {"light", UIFont::Weight::light},
                                                            {"regular", UIFont::Weight::regular},
                                                            {"medium", UIFont::Weight::medium},
                                                            {"semibold", UIFont::Weight::semibold},
                                                            {"bold", UIFont::Weight::bold},
                                                            {"heavy", UIFont::Weight::heavy},
                                                            {"black", UIFont::Weight::black}});
        return UIFont::systemFont(size, weight);
    }
    auto name = d->find("name");
    if (name == d->end())
        throw NibValueError("missing \"name\"");
    // The size is required even if the name turns out not to be registered.
    return UIFont::named(stringValue(name->second), member(*d, "size"));
}

std::shared_ptr<UIImage> imageValue(const Value& v) {
    if (v.isNull())
        return nullptr;
    return UIImage::named(stringValue(v));
}

CGRect rectValue(const Value& v) {
    auto n = numbers(v, {"x", "y", "width", "height"}, "a rectangle");
    return {n[0], n[1], n[2], n[3]};
}

CGSize sizeValue(const Value& v) {
    auto n = numbers(v, {"width", "height"}, "a size");
    return {n[0], n[1]};
}

CGPoint pointValue(const Value& v) {
    auto n = numbers(v, {"x", "y"}, "a point");
    return {n[0], n[1]};
}

UIEdgeInsets insetsValue(const Value& v) {
    auto n = numbers(v, {"top", "left", "bottom", "right"}, "insets");
    return {n[0], n[1], n[2], n[3]};
}

NSTextAlignment textAlignmentValue(const Value& v) {
    // The match is exact and case-sensitive; other text or a non-text value throws an error
    // listing the five names.
    return enumValue<NSTextAlignment>(v, {{"left", NSTextAlignment::left},
                                          {"center", NSTextAlignment::center},
                                          {"right", NSTextAlignment::right},
                                          {"justified", NSTextAlignment::justified},
                                          {"natural", NSTextAlignment::natural}});
}

} // namespace platform::nib
