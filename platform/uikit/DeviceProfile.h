#pragma once

#include "platform/uikit/Geometry.h"
#include "platform/uikit/UITraitCollection.h"

#include <optional>
#include <string>
#include <vector>

// The device the program pretends to run on: chosen once at start (UIApplicationMain reads
// "--device=<name>" or the ZB_DEVICE environment variable), before anything reads the screen.
struct DeviceProfile {
    std::string name;    // "iphone-13" ...
    std::string model;   // "iPhone", "iPad"
    std::string machine; // the hardware identifier, e.g. "iPhone14,5"
    UIUserInterfaceIdiom idiom = UIUserInterfaceIdiom::phone;
    CGSize portraitSize; // points, portrait
    CGFloat scale = 3;
    std::string systemVersion; // "17.0"
    UIEdgeInsets portraitSafeArea;
    UIEdgeInsets landscapeSafeArea;
    CGFloat keyboardHeightPortrait = 0; // the on-screen keyboard
    CGFloat keyboardHeightLandscape = 0;

    static const std::vector<DeviceProfile>& all();
    // The 390 x 844 phone.
    static const DeviceProfile& defaultProfile();
    static const DeviceProfile* named(const std::string& name);
    // The profile chosen at start; the default until select() is called.
    static const DeviceProfile& current();
    static void select(const DeviceProfile& profile);
    // Picks the profile from "--device=<name>" among the arguments, else from ZB_DEVICE; an
    // unknown name keeps the default and prints the known names.
    static void selectFromArguments(int argc, char** argv);
};
