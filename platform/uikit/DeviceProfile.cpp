/*
 * Keeps a table of device profiles and a pointer to the one in use. selectFromArguments() finds a
 * name, named() looks it up in the table, and select() sets the pointer that current() reads. The
 * table and the profiles made by callers last until the program ends, so references handed out
 * stay good after another selection. A selection has to come before the first reader of current(),
 * which otherwise gets the default.
 */
#include "platform/uikit/DeviceProfile.h"

#include "platform/foundation/Console.h"

#include <cstdlib>
#include <cstring>

namespace {

// Width and height are those of portrait, and the insets are in the order top, left, bottom,
// right. Model, idiom and system version are the same for each phone.
DeviceProfile phone(const char* name, const char* machine, CGFloat w, CGFloat h, CGFloat scale,
                    UIEdgeInsets portrait, UIEdgeInsets landscape, CGFloat keyboardPortrait,
                    CGFloat keyboardLandscape) {
    DeviceProfile p;
    p.name = name;
    p.model = "iPhone";
    p.machine = machine;
    p.idiom = UIUserInterfaceIdiom::phone;
    p.portraitSize = {w, h};
    p.scale = scale;
    p.systemVersion = "17.0";
    p.portraitSafeArea = portrait;
    p.landscapeSafeArea = landscape;
    p.keyboardHeightPortrait = keyboardPortrait;
    p.keyboardHeightLandscape = keyboardLandscape;
    return p;
}

std::vector<DeviceProfile> makeProfiles() {
    // Safe areas: the status bar (20 points) on phones without a notch, the sensor housing and
    // the home indicator on the others; phones hide the status bar in landscape.
    std::vector<DeviceProfile> all{
        phone("iphone-se", "iPhone8,4", 320, 568, 2, {20, 0, 0, 0}, {0, 0, 0, 0}, 253, 199),
        phone("iphone-8", "iPhone10,4", 375, 667, 2, {20, 0, 0, 0}, {0, 0, 0, 0}, 260, 200),
        phone("iphone-8-plus", "iPhone10,5", 414, 736, 3, {20, 0, 0, 0}, {0, 0, 0, 0}, 271, 203),
        phone("iphone-x", "iPhone10,3", 375, 812, 3, {44, 0, 34, 0}, {0, 44, 21, 44}, 336, 209),
        phone("iphone-13", "iPhone14,5", 390, 844, 3, {47, 0, 34, 0}, {0, 47, 21, 47}, 336, 209),
        phone("iphone-xr", "iPhone11,8", 414, 896, 2, {48, 0, 34, 0}, {0, 48, 21, 48}, 346, 209),
    };
    // Filled in field by field because phone() fixes the model and the idiom. Its safe areas are
    // the same in both orientations, unlike those of the phones.
    DeviceProfile pad;
    pad.name = "ipad-pro-12.9";
    pad.model = "iPad";
    pad.machine = "iPad8,5";
    pad.idiom = UIUserInterfaceIdiom::pad;
    pad.portraitSize = {1024, 1366};
    pad.scale = 2;
    pad.systemVersion = "17.0";
    pad.portraitSafeArea = {24, 0, 20, 0};
    pad.landscapeSafeArea = {24, 0, 20, 0};
    pad.keyboardHeightPortrait = 378;
    pad.keyboardHeightLandscape = 471;
    all.push_back(pad);
    return all;
}

const DeviceProfile*& selected() {
    // Null until a profile is selected; current() then falls back to the default.
    static const DeviceProfile* profile = nullptr;
    return profile;
}

} // namespace

const std::vector<DeviceProfile>& DeviceProfile::all() {
    // Built on first use and constant afterwards, so pointers to its elements can be kept.
    static const std::vector<DeviceProfile> profiles = makeProfiles();
    return profiles;
}

const DeviceProfile& DeviceProfile::defaultProfile() {
    // The result is used without a null check, so this name must stay in the table.
    return *named("iphone-13");
}

const DeviceProfile* DeviceProfile::named(const std::string& name) {
    // The match is exact, including case.
    for (const auto& p : all())
        if (p.name == name)
            return &p;
    return nullptr;
}

const DeviceProfile& DeviceProfile::current() {
    const DeviceProfile* p = selected();
    return p ? *p : defaultProfile();
}

void DeviceProfile::select(const DeviceProfile& profile) {
    const DeviceProfile* known = named(profile.name);
    // Name and size decide whether the table's own entry is used, and the other fields of the
    // argument are then ignored: "iphone-8" at 375 x 667 with a scale of 3 selects the entry whose
    // scale is 2.
    if (known && known->portraitSize == profile.portraitSize) {
        selected() = known;
        return;
    }
    // A profile made by the caller (a test of an unusual size) is kept for the run.
    static std::vector<std::unique_ptr<DeviceProfile>> custom;
    // Each profile has its own allocation, so growth of the vector does not move the ones that
    // earlier callers of current() still refer to.
    custom.push_back(std::make_unique<DeviceProfile>(profile));
    selected() = custom.back().get();
}

void DeviceProfile::selectFromArguments(int argc, char** argv) {
    std::string name;
    // Begins at 1 to skip the program's name. The last matching argument wins, and 9 is the length
    // of "--device=". An empty value leaves the name empty, so the environment variable is tried
    // next.
    for (int i = 1; i < argc && argv; ++i) {
        if (argv[i] && std::strncmp(argv[i], "--device=", 9) == 0)
            name = argv[i] + 9;
    }
    if (name.empty()) {
        if (const char* env = std::getenv("ZB_DEVICE"))
            name = env;
    }
    if (name.empty())
        return;
    if (const DeviceProfile* p = named(name)) {
        select(*p);
        return;
    }
    // An unknown name leaves the selection untouched. The loop joins the known names with commas,
    // putting none before the first.
    std::string known;
    for (const auto& p : all())
        known += (known.empty() ? "" : ", ") + p.name;
    platform::consoleLine("Unknown device \"" + name + "\"; using " + defaultProfile().name +
                          ". Known devices: " + known);
}
