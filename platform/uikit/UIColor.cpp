/*
 * Implements a colour as one RGBA value plus an optional second one for the dark appearance, with
 * components kept between 0 and 1. The constructors all lead to the one taking four components,
 * which does the clamping. Built-in colours come from a table that is filled on first use and
 * whose objects are shared by all callers, while named() asks UIColorCatalog instead.
 * resolvedColor() chooses between the two values; getRed() and hexString() look only at the first.
 */
#include "platform/uikit/UIColor.h"

#include "platform/uikit/UIColorCatalog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

CGFloat clamp01(CGFloat v) {
    return std::clamp<CGFloat>(v, 0, 1);
}

// Takes red, green and blue as 0 to 255 but alpha as 0 to 1. Dividing by 255.0 avoids integer
// division: rgb(255, 149, 0) gives 1, about 0.584, and 0.
CGColor rgb(int r, int g, int b, CGFloat a = 1) {
    return {r / 255.0, g / 255.0, b / 255.0, a};
}

// Leaves the dark variant unset, so the colour looks the same in both appearances.
std::shared_ptr<UIColor> make(const CGColor& any) {
    return std::make_shared<UIColor>(any);
}
std::shared_ptr<UIColor> make(const CGColor& any, const CGColor& dark) {
    return std::make_shared<UIColor>(any, dark);
}

// The system colours, with their dark-appearance variants.
const std::map<std::string, std::shared_ptr<UIColor>>& systemColors() {
    // A local static is built on the first call, so other static initialisers can use these
    // colours whatever their order.
    static const std::map<std::string, std::shared_ptr<UIColor>> colors = {
        {"black", make({0, 0, 0, 1})},
        {"white", make({1, 1, 1, 1})},
        {"clear", make({0, 0, 0, 0})},
        {"gray", make({0.5, 0.5, 0.5, 1})},
        {"lightGray", make({2.0 / 3, 2.0 / 3, 2.0 / 3, 1})},
        {"darkGray", make({1.0 / 3, 1.0 / 3, 1.0 / 3, 1})},
        {"red", make({1, 0, 0, 1})},
        {"green", make({0, 1, 0, 1})},
        {"blue", make({0, 0, 1, 1})},
        {"systemRed", make(rgb(255, 59, 48), rgb(255, 69, 58))},
        {"systemGreen", make(rgb(52, 199, 89), rgb(48, 209, 88))},
        {"systemOrange", make(rgb(255, 149, 0), rgb(255, 159, 10))},
        {"systemBlue", make(rgb(0, 122, 255), rgb(10, 132, 255))},
        {"systemYellow", make(rgb(255, 204, 0), rgb(255, 214, 10))},
        {"systemGray", make(rgb(142, 142, 147), rgb(142, 142, 147))},
        {"systemGray3", make(rgb(199, 199, 204), rgb(72, 72, 74))},
        {"systemGray4", make(rgb(209, 209, 214), rgb(58, 58, 60))},
        {"label", make(rgb(0, 0, 0), rgb(255, 255, 255))},
        {"secondaryLabel", make(rgb(60, 60, 67, 0.6), rgb(235, 235, 245, 0.6))},
        {"placeholderText", make(rgb(60, 60, 67, 0.3), rgb(235, 235, 245, 0.3))},
        {"systemBackground", make(rgb(255, 255, 255), rgb(0, 0, 0))},
        {"secondarySystemBackground", make(rgb(242, 242, 247), rgb(28, 28, 30))},
        {"systemGroupedBackground", make(rgb(242, 242, 247), rgb(0, 0, 0))},
        {"secondarySystemGroupedBackground", make(rgb(255, 255, 255), rgb(28, 28, 30))},
        {"tertiaryLabel", make(rgb(60, 60, 67, 0.3), rgb(235, 235, 245, 0.3))},
        {"separator", make(rgb(60, 60, 67, 0.29), rgb(84, 84, 88, 0.6))},
    };
    return colors;
}

const std::shared_ptr<UIColor>& systemNamed(const char* name) {
    // at() throws std::out_of_range for a missing key, so the names used by the factories below
    // must match the table exactly. The reference stays good because the table is const and lives
    // until the program ends.
    return systemColors().at(name);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The tolerance applies to each component separately and is inclusive; a single component that is
// too far off makes the colours differ.
bool near(const CGColor& a, const CGColor& b, CGFloat t) {
    return std::abs(a.red - b.red) <= t && std::abs(a.green - b.green) <= t &&
           std::abs(a.blue - b.blue) <= t && std::abs(a.alpha - b.alpha) <= t;
}

} // namespace

UIColor::UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
    : any_{clamp01(red), clamp01(green), clamp01(blue), clamp01(alpha)} {}

UIColor::UIColor(CGFloat white, CGFloat alpha)
    : UIColor(white, white, white, alpha) {}

UIColor::UIColor(const CGColor& cgColor)
    : UIColor(cgColor.red, cgColor.green, cgColor.blue, cgColor.alpha) {}

UIColor::UIColor(const CGColor& any, const CGColor& dark)
    : UIColor(any) {
    // Goes through a temporary UIColor so that the dark components are clamped as well.
    dark_ = UIColor(dark).any_;
}

std::shared_ptr<UIColor> UIColor::named(const std::string& name) {
    return UIColorCatalog::shared().color(name);
}

// Reads RRGGBB or RRGGBBAA with an optional leading #, in either case of letters, and returns null
// for any other length or a bad digit. "#FF950080" gives the bytes 255, 149, 0 and 128, so alpha
// is about 0.502.
std::shared_ptr<UIColor> UIColor::fromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#')
        hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8)
        return nullptr;
    // The last entry is alpha; six digits leave it at 255, which is opaque.
    int bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = hexDigit(hex[2 * i]), lo = hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return nullptr;
        bytes[i] = hi * 16 + lo;
    }
    return make(rgb(bytes[0], bytes[1], bytes[2], bytes[3] / 255.0));
}

// For names that may be unknown: returns null where systemNamed() would throw. The object found is
// the shared one from the table.
std::shared_ptr<UIColor> UIColor::systemColor(const std::string& name) {
    auto it = systemColors().find(name);
    return it == systemColors().end() ? nullptr : it->second;
}

// This and the factories below look up the same table, so repeated calls return the same object,
// not a new one.
std::shared_ptr<UIColor> UIColor::black() {
    return systemNamed("black");
}
std::shared_ptr<UIColor> UIColor::white() {
    return systemNamed("white");
}
std::shared_ptr<UIColor> UIColor::clear() {
    return systemNamed("clear");
}
std::shared_ptr<UIColor> UIColor::gray() {
    return systemNamed("gray");
}
std::shared_ptr<UIColor> UIColor::lightGray() {
    return systemNamed("lightGray");
}
std::shared_ptr<UIColor> UIColor::darkGray() {
    return systemNamed("darkGray");
}
std::shared_ptr<UIColor> UIColor::red() {
    return systemNamed("red");
}
std::shared_ptr<UIColor> UIColor::systemRed() {
    return systemNamed("systemRed");
}
std::shared_ptr<UIColor> UIColor::systemGreen() {
    return systemNamed("systemGreen");
}
std::shared_ptr<UIColor> UIColor::systemOrange() {
    return systemNamed("systemOrange");
}
std::shared_ptr<UIColor> UIColor::systemBlue() {
    return systemNamed("systemBlue");
}
std::shared_ptr<UIColor> UIColor::systemGray() {
    return systemNamed("systemGray");
}
std::shared_ptr<UIColor> UIColor::label() {
    return systemNamed("label");
}
std::shared_ptr<UIColor> UIColor::secondaryLabel() {
    return systemNamed("secondaryLabel");
}
std::shared_ptr<UIColor> UIColor::placeholderText() {
    return systemNamed("placeholderText");
}
std::shared_ptr<UIColor> UIColor::systemBackground() {
    return systemNamed("systemBackground");
}
std::shared_ptr<UIColor> UIColor::separator() {
    return systemNamed("separator");
}
std::shared_ptr<UIColor> UIColor::systemGray3() {
    return systemNamed("systemGray3");
}
std::shared_ptr<UIColor> UIColor::systemGray4() {
    return systemNamed("systemGray4");
}
std::shared_ptr<UIColor> UIColor::secondarySystemBackground() {
    return systemNamed("secondarySystemBackground");
}
std::shared_ptr<UIColor> UIColor::systemGroupedBackground() {
    return systemNamed("systemGroupedBackground");
}
std::shared_ptr<UIColor> UIColor::secondarySystemGroupedBackground() {
    return systemNamed("secondarySystemGroupedBackground");
}
std::shared_ptr<UIColor> UIColor::tertiaryLabel() {
    return systemNamed("tertiaryLabel");
}

// Reports the components for the non-dark appearance even if a dark variant exists. The result is
// always true.
bool UIColor::getRed(CGFloat& red, CGFloat& green, CGFloat& blue, CGFloat& alpha) const {
    red = any_.red;
    green = any_.green;
    blue = any_.blue;
    alpha = any_.alpha;
    return true;
}

// Falls back on the general value when there is no dark variant. systemBackground resolves to
// black for dark and to white otherwise.
CGColor UIColor::resolvedColor(UIUserInterfaceStyle style) const {
    return style == UIUserInterfaceStyle::dark && dark_ ? *dark_ : any_;
}

std::shared_ptr<UIColor> UIColor::withAlphaComponent(CGFloat alpha) const {
    // Works on a copy, since the original may be one of the shared system colours.
    auto color = std::make_shared<UIColor>(*this);
    color->any_.alpha = clamp01(alpha);
    // Without this the dark appearance would keep its old opacity. label at 0.5 becomes
    // half-transparent black, and half-transparent white in dark.
    if (color->dark_)
        color->dark_->alpha = clamp01(alpha);
    return color;
}

std::string UIColor::hexString() const {
    // Rounds to the nearest byte: 0.5 * 255 is 127.5 and becomes 128, so gray prints as #808080.
    auto byte = [](CGFloat v) { return static_cast<unsigned>(std::lround(v * 255)); };
    // Room for #, eight digits and the terminating zero.
    char buffer[10];
    // Alpha is left out when it rounds to 255, so 0.999 (254.7) also prints in the short form.
    // fromHex() reads both forms.
    if (byte(any_.alpha) == 255)
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(any_.red), byte(any_.green),
                      byte(any_.blue));
    else
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(any_.red), byte(any_.green),
                      byte(any_.blue), byte(any_.alpha));
    return buffer;
}

bool UIColor::isApproximatelyEqual(const UIColor& other, CGFloat tolerance) const {
    if (!near(any_, other.any_, tolerance))
        return false;
    // Compares resolved values, so a colour without a dark variant can equal one whose dark
    // variant matches its general value.
    return near(resolvedColor(UIUserInterfaceStyle::dark), other.resolvedColor(UIUserInterfaceStyle::dark),
                tolerance);
}
