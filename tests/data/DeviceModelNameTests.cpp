/*
 * Checks how a hardware identifier becomes a readable model name. mapToDevice is fed identifiers
 * directly: listed ones must match exactly, unlisted ones pass through, and the simulator's
 * processor names are answered from an environment variable. modelName is checked separately,
 * through a machine override, because it keeps its first answer for the rest of the process.
 */
#include "data/DeviceModelName.h"

#include "platform/foundation/ProcessInfo.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Sets or clears the simulator's model variable for one test and puts the old state back.
struct SimulatorVariable : testsupport::ScopedEnvironment {
    // A null value leaves the variable unset, which the simulator test tells apart from an empty
    // one.
    explicit SimulatorVariable(const char* value)
        : ScopedEnvironment("SIMULATOR_MODEL_IDENTIFIER", value) {}
};

} // namespace

TEST(DeviceModelName, KnownIdentifiersGiveTheirMarketingNames) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"iPhone13,2", "iPhone 12"},
        {"iPhone12,8", "iPhone SE (2nd generation)"},
        {"iPad8,12", "iPad Pro (12.9-inch) (4th generation)"},
        {"AudioAccessory5,1", "HomePod mini"},
        {"iPod5,1", "iPod touch (5th generation)"},
        {"iPhone3,3", "iPhone 4"},
        {"iPhone4,1", "iPhone 4s"},
        {"iPhone7,1", "iPhone 6 Plus"},
        {"iPhone7,2", "iPhone 6"},
        {"iPhone11,6", "iPhone XS Max"},
        {"iPhone11,8", "iPhone XR"},
        {"iPhone13,1", "iPhone 12 mini"},
        {"iPad6,11", "iPad (5th generation)"},
        {"iPad7,1", "iPad Pro (12.9-inch) (2nd generation)"},
        {"iPad7,11", "iPad (7th generation)"},
        {"iPad8,10", "iPad Pro (11-inch) (2nd generation)"},
        {"iPad13,1", "iPad Air (4th generation)"},
        {"AppleTV6,2", "Apple TV 4K"},
    };
    for (const auto& [identifier, name] : cases)
        EXPECT_EQ(mapToDevice(identifier), name) << identifier;
}

TEST(DeviceModelName, UnknownIdentifiersComeBackUnchanged) {
    // With a model set here, a lookup that wrongly took the simulator path would show up. "X86_64"
    // must come back as it is, since matching is case-sensitive and spaces are not trimmed.
    SimulatorVariable variable("iPad13,1");
    for (const char* identifier : {"iphone13,2", "IPHONE13,2", " iPhone13,2", "iPhone13,2 ", "iPhone14,5",
                                   "iPad", "aarch64", "X86_64", ""})
        EXPECT_EQ(mapToDevice(identifier), identifier) << identifier;
}

TEST(DeviceModelName, SimulatorsNameTheModelTheyStandFor) {
    struct Case {
        const char* variable;
        std::string name;
    };
    // An absent variable gives "Simulator iOS", but an empty one gives just "Simulator " with its
    // trailing space. "x86_64" as the value is not looked up as a simulator again.
    const std::vector<Case> cases{
        {"iPad13,1", "Simulator iPad Air (4th generation)"},
        {nullptr, "Simulator iOS"},
        {"Pixel 9", "Simulator Pixel 9"},
        {"x86_64", "Simulator x86_64"},
        {"i386", "Simulator i386"},
        {"", "Simulator "},
    };
    for (const auto& c : cases) {
        SimulatorVariable variable(c.variable);
        EXPECT_EQ(mapToDevice("x86_64"), c.name) << (c.variable ? c.variable : "(absent)");
        EXPECT_EQ(mapToDevice("i386"), c.name) << (c.variable ? c.variable : "(absent)");
    }
}

TEST(DeviceModelName, TheModelNameIsTheMachinesAndIsComputedOnce) {
    // The override must be in place before the first modelName() call in the process, since that
    // call fixes the text.
    platform::setMachineOverride("iPhone13,3");
    const std::string& first = modelName();
    platform::setMachineOverride("iPad8,12");
    const std::string& second = modelName();
    platform::setMachineOverride(std::nullopt);

    EXPECT_EQ(first, "iPhone 12 Pro");
    // Equal addresses show that both calls return one stored string, so the second override had no
    // effect.
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second, "iPhone 12 Pro");
}
