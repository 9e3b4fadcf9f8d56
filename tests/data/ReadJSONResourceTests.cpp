/*
 * Checks that readJSONResource finds a JSON file by its bare name in the main bundle, prints the
 * file's path and returns the parsed object, or nothing on failure. Each test sets up temporary
 * resources first and starts capturing the console just before the call, so the printed lines tell
 * whether a file was found at all.
 */
#include "data/ReadJSONResource.h"

#include "tests/support/ConsoleCapture.h"
#include "tests/support/TemporaryResources.h"

#include <gtest/gtest.h>

#include <filesystem>

using testsupport::ConsoleCapture;
using testsupport::TemporaryResources;

TEST(ReadJSONResource, AnObjectComesBackWithItsTypesApartAfterThePathIsPrinted) {
    TemporaryResources resources;
    auto file = resources.write("Sample.json",
                                R"({"n": 3, "r": 2.5, "b": true, "t": "3", "a": ["x", 1], "z": null})");
    ConsoleCapture console;

    auto object = readJSONResource("Sample");

    ASSERT_TRUE(object);
    EXPECT_EQ(console.lines, std::vector<std::string>{file.string()});
    EXPECT_EQ(object->at("n"), Value(3));
    EXPECT_EQ(object->at("r"), Value(2.5));
    EXPECT_EQ(object->at("b"), Value(true));
    EXPECT_EQ(object->at("t"), Value("3"));
    EXPECT_EQ(object->at("a"), Value(Array{"x", 1}));
    // A JSON null keeps its key and becomes a null value, so at() still finds it.
    EXPECT_TRUE(object->at("z").isNull());
}

TEST(ReadJSONResource, AMissingResourceGivesNothingAndPrintsNothing) {
    TemporaryResources resources;
    // Near misses: the right extension with another name, and the right name with another
    // extension. Neither counts, and without a file there is no path to print.
    resources.write("Other.json", "{}");
    resources.write("Sample.txt", "{}");
    ConsoleCapture console;

    EXPECT_FALSE(readJSONResource("Sample"));
    EXPECT_TRUE(console.lines.empty());
}

TEST(ReadJSONResource, ContentsThatAreNoJSONObjectGiveNothingAfterThePathAlone) {
    // Covers empty, cut-off and plain text, then valid JSON whose top level is an array, a string
    // or a number.
    for (const char* contents :
         {"", "{\"a\": ", "not json", "[\"ANIMALS (Locked)\"]", "\"text\"", "42", "\xEF\xBB"}) {
        // A new folder and capture per round keep one round's file and lines out of the next.
        TemporaryResources resources;
        auto file = resources.write("Sample.json", contents);
        ConsoleCapture console;

        EXPECT_FALSE(readJSONResource("Sample")) << contents;
        EXPECT_EQ(console.lines, std::vector<std::string>{file.string()}) << contents;
    }
}

// The file starts as a valid "{}", so it is the growth to 4 GiB that makes reading fail. The shift
// is done in std::uintmax_t because 4 << 30 does not fit a 32-bit int.
TEST(ReadJSONResource, AFileThatCannotBeReadGivesNothingAfterThePathAlone) {
    TemporaryResources resources;
    auto file = resources.write("Sample.json", "{}");
    // Far larger than any resource the reader takes in; sparse, so it costs no disk.
    std::filesystem::resize_file(file, std::uintmax_t{4} << 30);
    ConsoleCapture console;

    EXPECT_FALSE(readJSONResource("Sample"));
    EXPECT_EQ(console.lines, std::vector<std::string>{file.string()});
}
