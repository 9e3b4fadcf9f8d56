/*
 * Checks the exact mailto address built from recipients, subject and body, and that the URL class
 * accepts each result.
 */
#include "platform/foundation/URL.h"
#include "platform/services/MailHandler.h"

#include <gtest/gtest.h>

namespace {

TEST(MailtoAddress, EveryPartIsPercentEncodedSoNoTextChangesAnother) {
    struct Case {
        std::vector<std::string> to;
        std::string subject;
        std::string body;
        std::string expected;
    };
    // Recipients are joined with commas, and an empty subject or body leaves out its whole field.
    // Both \n and \r\n become %0D%0A. In the last case the ? and = inside a recipient are encoded,
    // so they cannot start a cc field, and ✓ becomes its three UTF-8 bytes.
    const Case cases[] = {
        {{"support@zorbello.example"}, "", "", "mailto:support@zorbello.example"},
        {{"a@x.example", "b@y.example"},
         "Report Bug",
         "",
         "mailto:a@x.example,b@y.example?subject=Report%20Bug"},
        {{"a@x.example"},
         "",
         "Line 1\nLine 2\r\nLine 3",
         "mailto:a@x.example?body=Line%201%0D%0ALine%202%0D%0ALine%203"},
        {{"a@x.example?cc=evil@x.example"},
         "a&body=b",
         "100% = #1 ✓",
         "mailto:a@x.example%3Fcc%3Devil@x.example?subject=a%26body%3Db&body=100%25%20%3D%20%231%20%E2%9C%"
         "93"},
    };
    for (const auto& c : cases) {
        const std::string address = mailtoAddress(c.to, c.subject, c.body);
        EXPECT_EQ(address, c.expected);
        EXPECT_TRUE(URL::string(address)) << address;
    }
}

} // namespace
