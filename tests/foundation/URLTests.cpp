/*
 * Checks how URL text is taken apart, refused and escaped. Parsing goes through URL::string, which
 * gives nothing for malformed text and otherwise an object that returns the text unchanged along
 * with its parts; URL::fileURL goes the other way and builds an escaped address from a plain path.
 * The last test joins the two by parsing a built address again.
 */
#include "platform/foundation/URL.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(URL, AbsoluteAddressesOfTheSchemesTheAppOpensParseIntoTheirParts) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        const char* path;
        const char* query;
    };
    // Parts a URL lacks read as empty texts. The fragment is not part of the query, the host comes
    // without user name, password and port, an IPv6 address keeps its brackets, and escapes stay
    // as written, so a%20b is not decoded here.
    const Case cases[] = {
        {"https://www.example.com/terms?lang=en#top", "https", "www.example.com", "/terms", "lang=en"},
        {"http://127.0.0.1:8080/config.json", "http", "127.0.0.1", "/config.json", ""},
        {"https://apps.example.com/app/id123456789?action=write-review", "https", "apps.example.com",
         "/app/id123456789", "action=write-review"},
        {"https://user:pw@[::1]:443/a%20b", "https", "[::1]", "/a%20b", ""},
        {"mailto:support@example.com?subject=Report%20Bug", "mailto", "", "support@example.com",
         "subject=Report%20Bug"},
        {"file:///usr/share/zorbello/resources/Correct.mp3", "file", "",
         "/usr/share/zorbello/resources/Correct.mp3", ""},
        {"app-settings:", "app-settings", "", "", ""},
        {"images/banner.png", "", "", "images/banner.png", ""},
    };
    for (const auto& c : cases) {
        auto url = URL::string(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->absoluteString(), c.text);
        EXPECT_EQ(url->scheme(), c.scheme) << c.text;
        EXPECT_EQ(url->host(), c.host) << c.text;
        EXPECT_EQ(url->path(), c.path) << c.text;
        EXPECT_EQ(url->query(), c.query) << c.text;
    }
}

TEST(URL, MalformedTextIsRefused) {
    for (const char* text : {
             "",                                // empty
             "https://example.com/a b",         // blank
             " https://example.com",            // leading blank
             "https://example.com/\n",          // control character
             "https://exa mple.com/",           // blank in the host
             "https://example.com/%zz",         // broken escape
             "https://example.com/%4",          // short escape
             "https://example.com:80a/",        // bad port
             "1http://example.com",             // scheme must start with a letter
             "ht tp://example.com",             // blank in the scheme
             "https://example.com/<script>",    // characters that must be escaped
             "https://example.com/\"quoted\"",  //
             "https://example.com/a{b}",        //
             "https://example.com/caf\xc3\xa9", // raw non-ASCII
             "https://example.com/a#b#c",       // two fragments
             "https://[::1/",                   // unclosed IP literal
         }) {
        // Printing the text names the entry that slipped through, since the whole list shares this
        // one check.
        EXPECT_FALSE(URL::string(text)) << "accepted: " << text;
    }
}

TEST(URL, FileURLsEscapeWhatNeedsItAndDecodeBack) {
    auto url = URL::fileURL("/tmp/My Words/100%é.json");
    // The blank becomes %20, the percent sign %25 and the two UTF-8 bytes of é become %C3%A9,
    // while slashes stay. Left bare, the percent sign would be read back as the start of an
    // escape.
    EXPECT_EQ(url.absoluteString(), "file:///tmp/My%20Words/100%25%C3%A9.json");
    EXPECT_TRUE(url.isFileURL());
    EXPECT_EQ(url.decodedPath(), "/tmp/My Words/100%é.json");
    auto reparsed = URL::string(url.absoluteString());
    ASSERT_TRUE(reparsed);
    EXPECT_EQ(*reparsed, url);
    EXPECT_EQ(reparsed->decodedPath(), url.decodedPath());

    // A relative path is resolved against the working directory, so the URL holds an absolute one.
    auto relative = URL::fileURL("resources/Info.json");
    EXPECT_EQ(relative.decodedPath(), std::filesystem::current_path().string() + "/resources/Info.json");
}
