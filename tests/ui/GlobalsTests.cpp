/*
 * Checks that the global shortcuts lead to the platform's shared objects, and that values from a
 * dictionary turn into text. Addresses are compared where one object must be shared.
 */
#include "ui/Globals.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

TEST(Globals, PlatformObjectsAreTheSharedOnes) {
    EXPECT_EQ(&userDefaults(), &UserDefaults::standard());
    EXPECT_EQ(&mainQueue(), &DispatchQueue::main());
    EXPECT_EQ(&mainBundle(), &Bundle::main());
}

TEST(Globals, TheAppVersionComesFromTheBundledInformationAndIsKept) {
    // An empty path selects the real resources, whose information holds the identifier and version
    // expected below.
    Bundle::setMainResourcePath({});
    ASSERT_TRUE(infoDictionary());
    EXPECT_EQ(infoDictionary()->at("CFBundleIdentifier"), Value("org.zorbello.game"));
    EXPECT_EQ(appVersion(), "1.0.0");
    EXPECT_EQ(&appVersion(), &appVersion());
}

TEST(Globals, StringValueGivesTextsAsTheyAreOtherValuesDescribedAndNothingAsEmpty) {
    const Dictionary dictionary{
        {"app_url", "abc"}, {"spaced", " a b "}, {"count", 3}, {"version", 2.5}, {"flag", true}};
    EXPECT_EQ(stringValue("app_url", dictionary), "abc");
    EXPECT_EQ(stringValue("spaced", dictionary), " a b ");
    // The dictionary has no such key, and that gives an empty text rather than a failure.
    EXPECT_EQ(stringValue("image_url", dictionary), "");
    EXPECT_EQ(stringValue("count", dictionary), "3");
    EXPECT_EQ(stringValue("version", dictionary), "2.5");
    EXPECT_EQ(stringValue("flag", dictionary), "true");
}
