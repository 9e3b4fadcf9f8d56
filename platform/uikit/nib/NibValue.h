#pragma once

#include "platform/foundation/Value.h"
#include "platform/uikit/Geometry.h"

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

class UIColor;
class UIFont;
class UIImage;
enum class NSTextAlignment;

// Conversions of interface-file values for property setters. A value of the wrong shape
// throws NibValueError, which the loader reports with the file and the place in it.
namespace platform::nib {

class NibValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool boolValue(const Value& v);
double numberValue(const Value& v);
int intValue(const Value& v);
std::string stringValue(const Value& v);
// "#RRGGBB", "#RRGGBBAA", a system colour name ("systemRed", "white", "clear", ...), a named
// colour of the catalogue, or { "red": .., "green": .., "blue": .., "alpha": .. } in 0-1.
// null gives no colour.
std::shared_ptr<UIColor> colorValue(const Value& v);
// { "name": "SFProRounded-Bold", "size": 17 }, { "system": 17, "weight": "bold" }. A name
// that is not registered gives no font (the control keeps its default), not an error.
std::shared_ptr<UIFont> fontValue(const Value& v);
// An image name; a missing image gives none, not an error. null gives none.
std::shared_ptr<UIImage> imageValue(const Value& v);
// [x, y, width, height] or { "x":.., "y":.., "width":.., "height":.. }.
CGRect rectValue(const Value& v);
// [width, height] or { "width":.., "height":.. }.
CGSize sizeValue(const Value& v);
// [x, y] or { "x":.., "y":.. }.
CGPoint pointValue(const Value& v);
// [top, left, bottom, right] or { "top":.., "left":.., "bottom":.., "right":.. }.
UIEdgeInsets insetsValue(const Value& v);
// "left", "center", "right", "justified" or "natural", for every text view's textAlignment.
NSTextAlignment textAlignmentValue(const Value& v);

// An enumeration by case name.
template <typename E> E enumValue(const Value& v, std::initializer_list<std::pair<const char*, E>> cases) {
    const std::string* s = v.asString();
    if (s) {
        for (const auto& [name, value] : cases)
            if (*s == name)
                return value;
    }
    std::string names;
    for (const auto& c : cases)
        names += (names.empty() ? "" : ", ") + std::string(c.first);
    throw NibValueError("expected one of " + names + ", got " + (s ? "\"" + *s + "\"" : v.description()));
}

} // namespace platform::nib
