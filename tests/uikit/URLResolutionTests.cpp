/*
 * Runs a table of references through resolveReference against one page address that has a path, a
 * query and a fragment, and compares the resulting absolute strings.
 */
#include "platform/uikit/web/URLResolution.h"

#include <gtest/gtest.h>

namespace {

TEST(URLResolutionTests, ReferencesResolveAgainstThePageAddress) {
    const URL base = *URL::string("https://example.org/legal/terms/index.html?lang=en#top");
    // The base folder is /legal/terms/, so two of the four ".." steps use it up and the others
    // stop at the root. A fragment alone keeps the base's query, while the base's own #top appears
    // in no result.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"privacy.html", "https://example.org/legal/terms/privacy.html"},
        {"../img/logo.png", "https://example.org/legal/img/logo.png"},
        {"../../../../up.png", "https://example.org/up.png"},
        {"./a/./b/../c", "https://example.org/legal/terms/a/c"},
        {"/root.css", "https://example.org/root.css"},
        {"//cdn.example.org/x.png", "https://cdn.example.org/x.png"},
        {"?lang=fr", "https://example.org/legal/terms/index.html?lang=fr"},
        {"#section", "https://example.org/legal/terms/index.html?lang=en#section"},
        {"", "https://example.org/legal/terms/index.html?lang=en"},
        {"mailto:help@example.org", "mailto:help@example.org"},
        {"http://other.example/p?q#f", "http://other.example/p?q#f"},
        {"my file.png", "https://example.org/legal/terms/my%20file.png"},
    };
    for (const auto& [reference, expected] : cases) {
        auto resolved = resolveReference(base, reference);
        ASSERT_TRUE(resolved) << reference;
        EXPECT_EQ(resolved->absoluteString(), expected) << reference;
    }
    // A base without a path still gets a slash between the port and the reference.
    EXPECT_EQ(resolveReference(*URL::string("http://host:8080"), "a")->absoluteString(),
              "http://host:8080/a");
}

} // namespace
