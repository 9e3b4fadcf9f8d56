/*
 * Checks base64 in both directions against known pairs, and that the decoder refuses any spelling
 * the encoder would not produce.
 */
#include "platform/foundation/Base64.h"

#include <gtest/gtest.h>

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [plain, encoded] : vectors) {
        Data bytes(plain.begin(), plain.end());
        EXPECT_EQ(platform::base64Encode(bytes), encoded);
        auto decoded = platform::base64Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(*decoded, bytes);
    }
}

TEST(Base64, RefusesTextThatIsNotCanonicalBase64) {
    // "Zh==" has the right length, but the last four bits of 'h' (100001) are not zero as they are
    // in "Zg==". "Zm9=" likewise leaves two stray bits.
    for (const char* text :
         {"Zg", "Zg=", "Z===", "Zh==", "Zm9=", "Zm 9v", "Zm9v\n", "Zg==Zg==", "Zm-v", "=Zg="})
        EXPECT_FALSE(platform::base64Decode(text)) << text;
}
