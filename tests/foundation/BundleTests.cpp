/*
 * Builds small resource folders on disk and asks Bundle for paths, URLs and the contents of
 * Info.json. Lookups take a name and a type, search subfolders too, and must stay inside the
 * bundle's root. The main bundle is shared by the whole process, so the case that redirects it
 * also puts it back.
 */
#include "platform/foundation/Bundle.h"

#include "tests/support/ConsoleCapture.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using testsupport::ConsoleCapture;
using testsupport::TemporaryFolder;

class BundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("NEW_Zorbello_Categories.json", "{}");
        folder.write("sounds/Correct.mp3", "ID3");
        // Two files share one name in different folders, so a lookup has to choose between them;
        // a/ is expected to win over b/.
        folder.write("a/Twice.txt", "a");
        folder.write("b/Twice.txt", "b");
        folder.write("Info.json",
                     R"({"CFBundleIdentifier":"org.example.test","CFBundleShortVersionString":"2.1"})");
        folder.write("NoExtension", "x");
    }
    TemporaryFolder folder;
};

TEST_F(BundleTest, FindsResourcesAtTheTopAndInSubfolders) {
    Bundle bundle(folder.path());
    EXPECT_EQ(bundle.path("NEW_Zorbello_Categories", "json"),
              (folder / "NEW_Zorbello_Categories.json").string());
    EXPECT_EQ(bundle.path("Correct", "mp3"), (folder / "sounds/Correct.mp3").string());
    EXPECT_EQ(bundle.path("NoExtension", ""), (folder / "NoExtension").string());
    EXPECT_EQ(bundle.path("Twice", "txt"), (folder / "a/Twice.txt").string())
        << "the same file on every machine";

    auto url = bundle.url("Correct", "mp3");
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->isFileURL());
    EXPECT_EQ(url->decodedPath(), (folder / "sounds/Correct.mp3").string());
}

TEST_F(BundleTest, AbsentOrEscapingNamesGiveNothing) {
    // A file beside the bundle, which no lookup may reach.
    folder.write("inner/Inside.json", "{}");
    // The root is the inner folder, so the fixture's Info.json really exists one level up. A
    // lookup of "../Info" would find it if the name were simply joined to the root.
    Bundle bundle(folder / "inner");
    EXPECT_TRUE(bundle.path("Inside", "json"));
    // Separators and ".." are refused in the type as well as in the name. "inner/Inside" fails
    // too, as a name may not contain a folder.
    const std::pair<std::string, std::string> refused[] = {
        {"Missing", "json"}, {"Inside", "mp3"},        {"", "json"},        {"..", "json"},
        {"../Info", "json"}, {"inner/Inside", "json"}, {"Inside", "/json"}, {"/etc/passwd", ""},
        {"../inner", ""},    {"Info", "json/.."},
    };
    for (const auto& [name, type] : refused)
        EXPECT_FALSE(bundle.path(name, type)) << name << " . " << type;
    EXPECT_FALSE(bundle.url("Missing", "mp3"));
}

TEST_F(BundleTest, InfoDictionaryComesFromInfoJSON) {
    Bundle bundle(folder.path());
    auto info = bundle.infoDictionary();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->at("CFBundleShortVersionString"), Value("2.1"));
    EXPECT_EQ(bundle.bundleIdentifier(), "org.example.test");
}

TEST(BundleInfo, MissingOrBrokenInfoGivesNoDictionary) {
    TemporaryFolder empty;
    EXPECT_FALSE(Bundle(empty.path()).infoDictionary());
    EXPECT_FALSE(Bundle(empty.path()).bundleIdentifier());

    TemporaryFolder broken;
    broken.write("Info.json", R"({"CFBundleIdentifier": )");
    {
        // The capture lives only in this block, so its count covers this one failed read.
        ConsoleCapture console;
        EXPECT_FALSE(Bundle(broken.path()).infoDictionary());
        ASSERT_EQ(console.lines.size(), 1u) << "a broken Info file is named on the console";
        EXPECT_NE(console.lines[0].find("Info.json"), std::string::npos);
    }

    TemporaryFolder notAnObject;
    notAnObject.write("Info.json", R"(["CFBundleIdentifier"])");
    EXPECT_FALSE(Bundle(notAnObject.path()).infoDictionary());

    TemporaryFolder numericIdentifier;
    // Valid JSON with an identifier of the wrong type: the dictionary is still given, and only the
    // identifier is absent.
    numericIdentifier.write("Info.json", R"({"CFBundleIdentifier": 7})");
    EXPECT_TRUE(Bundle(numericIdentifier.path()).infoDictionary());
    EXPECT_FALSE(Bundle(numericIdentifier.path()).bundleIdentifier());
}

TEST(BundleMain, FindsTheProjectResourcesAndCanBePointedElsewhere) {
    auto& main = Bundle::main();
    EXPECT_TRUE(main.path("Info", "json")) << main.resourcePath();

    TemporaryFolder folder;
    folder.write("Only.here", "");
    // Redirecting changes the existing object in place, so the reference taken above sees the new
    // folder at once.
    Bundle::setMainResourcePath(folder.path());
    EXPECT_EQ(&Bundle::main(), &main) << "references to the main bundle stay valid";
    EXPECT_TRUE(main.path("Only", "here"));
    // The new folder has no Info.json, so the dictionary of the former folder must not linger.
    EXPECT_FALSE(main.infoDictionary());

    // An empty path brings the project's own resources back, which later cases in the same process
    // may depend on.
    Bundle::setMainResourcePath({});
    EXPECT_FALSE(main.path("Only", "here"));
    EXPECT_TRUE(main.infoDictionary());
}

TEST_F(BundleTest, AnInfoFileThatIsAFIFOIsRefusedWithOneLineInsteadOfWaitedOn) {
    std::filesystem::remove(folder / "Info.json");
    // An ordinary blocking open of a FIFO for reading waits until a writer appears, and none ever
    // does here.
    ASSERT_EQ(::mkfifo((folder / "Info.json").c_str(), 0600), 0);
    ConsoleCapture console;
    Bundle bundle(folder.path());
    EXPECT_FALSE(bundle.infoDictionary());
    EXPECT_FALSE(bundle.bundleIdentifier());
    // Two queries ask for the same bad file, yet it is reported only once.
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_NE(console.lines[0].find("not a regular file"), std::string::npos) << console.lines[0];
}
