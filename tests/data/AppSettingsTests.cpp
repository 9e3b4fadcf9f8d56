/*
 * Checks how the app settings are read from a bundle's Settings.json, both through the shared
 * instance and through direct loads from temporary folders. Bad input never fails a load: the
 * affected fields come back empty and the console capture shows what was reported. A file that is
 * unusable as a whole costs one line, while single bad values cost one line each.
 */
#include "data/AppSettings.h"

#include "platform/foundation/Bundle.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

using testsupport::ConsoleCapture;
using testsupport::TemporaryFolder;

namespace {

bool allEmpty(const AppSettings& s) {
    return s.supportMailAddress.empty() && s.storeHost.empty() && s.storeAppIdentifier.empty() &&
           s.storePageLink.empty() && s.webSiteAddress.empty();
}

} // namespace

TEST(AppSettings, TheBundledSettingsAreRead) {
    Bundle::setMainResourcePath({});
    ConsoleCapture console;

    const AppSettings& settings = AppSettings::shared();

    EXPECT_EQ(settings.supportMailAddress, "support@zorbello.example");
    EXPECT_EQ(settings.storeHost, "apps.apple.com");
    EXPECT_EQ(settings.storeAppIdentifier, "0000000000");
    EXPECT_EQ(settings.storePageLink, "https://apps.apple.com/app/id0000000000");
    EXPECT_EQ(settings.webSiteAddress, "https://www.zorbello.example");
    // Repeated calls must return the same object, not an equal copy.
    EXPECT_EQ(&AppSettings::shared(), &settings);
    EXPECT_TRUE(console.lines.empty());
}

TEST(AppSettings, AMissingOrMalformedFileGivesEmptySettingsAndOneLine) {
    // In turn: no file at all, an empty file, a truncated object, and valid JSON whose top level
    // is an array. The cast gives the list one element type, which nullptr beside string literals
    // would not.
    for (const char* contents :
         {static_cast<const char*>(nullptr), "", "{\"StoreHost\": ", "[\"apps.apple.com\"]"}) {
        // A new folder each round keeps the previous round's file from being found.
        TemporaryFolder folder;
        if (contents)
            folder.write("Settings.json", contents);
        // The capture also starts afresh, so the count of one belongs to this load alone.
        ConsoleCapture console;

        AppSettings settings = AppSettings::load(Bundle(folder.path()));

        EXPECT_TRUE(allEmpty(settings)) << (contents ? contents : "(missing)");
        ASSERT_EQ(console.lines.size(), 1u) << (contents ? contents : "(missing)");
        EXPECT_NE(console.lines[0].find("Settings.json"), std::string::npos) << console.lines[0];
    }
}

TEST(AppSettings, AKeyThatHoldsNoTextStaysEmptyAndIsNamed) {
    TemporaryFolder folder;
    folder.write("Settings.json",
                 R"({"SupportMailAddress": "help@example.org", "StoreHost": 7, "StorePageLink": null,
                                      "StoreAppIdentifier": "id1", "WebSiteAddress": "https://example.org"})");
    ConsoleCapture console;

    AppSettings settings = AppSettings::load(Bundle(folder.path()));

    EXPECT_EQ(settings.supportMailAddress, "help@example.org");
    EXPECT_EQ(settings.storeHost, "");
    EXPECT_EQ(settings.storePageLink, "");
    EXPECT_EQ(settings.storeAppIdentifier, "id1");
    EXPECT_EQ(settings.webSiteAddress, "https://example.org");
    // Only the number and the null are reported, in this order; the three good values around them
    // are still read.
    ASSERT_EQ(console.lines.size(), 2u);
    EXPECT_NE(console.lines[0].find("\"StoreHost\""), std::string::npos) << console.lines[0];
    EXPECT_NE(console.lines[1].find("\"StorePageLink\""), std::string::npos) << console.lines[1];
}
