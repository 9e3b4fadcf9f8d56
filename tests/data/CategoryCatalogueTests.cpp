/*
 * Feeds category files to the catalogue loader and checks the two things it fills: the dictionary
 * with the whole JSON object and the list of category records. Most tests write a generated or
 * hand-made file into temporary resources, load it and compare names, words and console lines.
 * Damage inside one category costs just that category, while damage to the file as a whole leaves
 * both outputs as they were. The last test applies content rules to the bundled file itself.
 */
#include "data/CategoryCatalogue.h"

#include "data/CategoryTables.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Unicode.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TemporaryResources.h"

#include <gtest/gtest.h>

#include <set>

using testsupport::ConsoleCapture;
using testsupport::TemporaryResources;

namespace {

using Catalogue = std::vector<std::shared_ptr<CategoryDataModel>>;

// Bundles the loader's two output arguments so that a test can unpack them with one structured
// binding.
struct Loaded {
    Dictionary dict;
    Catalogue catalogue;
};

Loaded load() {
    Loaded loaded;
    loadCategoryCatalogue(loaded.dict, loaded.catalogue);
    return loaded;
}

std::vector<std::string> namesOf(const Catalogue& catalogue) {
    std::vector<std::string> names;
    for (const auto& category : catalogue)
        names.push_back(category->categoryName);
    return names;
}

// A category file with two words under every built-in key; `value` replaces the JSON of `key`'s
// value (an empty one leaves the key out), `extra` adds members.
std::string categoryFile(const std::string& key = "", const std::string& value = "",
                         const std::string& extra = "") {
    // A default entry uses the key's first three characters, so "ANIMALS (Locked)" becomes ["ANI
    // ONE", "TWO"] and words can be traced back to their key.
    std::string json = "{";
    for (const auto& k : arrCategoryKeys()) {
        if (k == key && value.empty())
            continue;
        json += "\"" + k + "\": " + (k == key ? value : "[\"" + k.substr(0, 3) + " ONE\", \"TWO\"]") + ", ";
    }
    // Every entry before this ends in a comma, and the fixed "Other" member closes the list. Text
    // passed as `extra` must therefore bring its own trailing comma.
    return json + extra + "\"Other\": 1}";
}

// The console capture lives as long as the test and collects lines over several loads, so a test
// that loads in a loop has to clear it before counting.
class CategoryCatalogueTest : public ::testing::Test {
protected:
    TemporaryResources resources;
    ConsoleCapture console;
};

} // namespace

TEST_F(CategoryCatalogueTest, AFileWithAllTwentyKeysGivesTwentyRecordsInTableOrder) {
    resources.write("NEW_Zorbello_Categories.json", categoryFile());

    auto [dict, catalogue] = load();

    EXPECT_EQ(
        namesOf(catalogue),
        (std::vector<std::string>{"ALL",       "ANIMALS",       "FOOD",        "TOYS",           "ACT IT OUT",
                                  "RED ITEMS", "WATER ANIMALS", "BACKYARD",    "GREEN ITEMS",    "SPORTS",
                                  "RANDOM",    "COMMON",        "HOUSE ITEMS", "LETTER A",       "BLUE ITEMS",
                                  "LETTER B",  "SCHOOL ITEMS",  "KIDS MOVIES", "CARTOON PEOPLE", "CANDY"}));
    // Records, keys and descriptions share one index here, which holds only because no category
    // was left out.
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        EXPECT_EQ(catalogue[i]->categoryImage, catalogue[i]->categoryName);
        EXPECT_EQ(catalogue[i]->description, arrCategoryDescriptions()[i]);
        EXPECT_EQ(catalogue[i]->arrAffirmations,
                  (std::vector<std::string>{arrCategoryKeys()[i].substr(0, 3) + " ONE", "TWO"}));
    }
    // The whole object is kept, members of other names included.
    EXPECT_EQ(dict.size(), 21u);
    EXPECT_EQ(dict.at("Other"), Value(1));
    // One line is printed even though nothing went wrong; for a file that cannot be used, a later
    // test shows that the line is the file's path.
    EXPECT_EQ(console.lines.size(), 1u);
}

// A category is taken whole or not at all: one number or null among good words drops it, and no
// partial list is kept. An empty array is still a valid list and gives a category without words.
TEST_F(CategoryCatalogueTest, AMalformedValueLeavesOnlyThatCategoryOut) {
    struct Case {
        const char* what;
        std::string file;
        bool animalsKept;
    };
    // Keys must match exactly, so neither "ANIMALS" nor a marker in lower case stands in for
    // "ANIMALS (Locked)".
    const std::vector<Case> cases{
        {"key missing", categoryFile("ANIMALS (Locked)"), false},
        {"key without its marker", categoryFile("ANIMALS (Locked)", "", "\"ANIMALS\": [\"DOG\"], "), false},
        {"lower-case marker", categoryFile("ANIMALS (Locked)", "", "\"ANIMALS (locked)\": [\"DOG\"], "),
         false},
        {"numbers", categoryFile("ANIMALS (Locked)", "[1, 2]"), false},
        {"texts and a number", categoryFile("ANIMALS (Locked)", "[\"DOG\", 2]"), false},
        {"a null word", categoryFile("ANIMALS (Locked)", "[\"DOG\", null]"), false},
        {"nested array", categoryFile("ANIMALS (Locked)", "[[\"DOG\"]]"), false},
        {"single text", categoryFile("ANIMALS (Locked)", "\"DOG\""), false},
        {"object", categoryFile("ANIMALS (Locked)", "{\"DOG\": \"CAT\"}"), false},
        {"empty array", categoryFile("ANIMALS (Locked)", "[]"), true},
    };
    for (const auto& c : cases) {
        resources.write("NEW_Zorbello_Categories.json", c.file);
        auto [dict, catalogue] = load();
        auto names = namesOf(catalogue);
        bool hasAnimals = std::find(names.begin(), names.end(), "ANIMALS") != names.end();
        EXPECT_EQ(hasAnimals, c.animalsKept) << c.what;
        // One lost category leaves 19 of 20, which shows that the others are unaffected.
        EXPECT_EQ(catalogue.size(), c.animalsKept ? 20u : 19u) << c.what;
        if (c.animalsKept) {
            EXPECT_TRUE(catalogue[1]->arrAffirmations.empty()) << c.what;
        } else {
            // ANIMALS is second in the table. When it is missing no gap remains, and FOOD moves up
            // from index 2 to index 1.
            EXPECT_EQ(catalogue[1]->categoryName, "FOOD") << c.what;
        }
    }
}

TEST_F(CategoryCatalogueTest, WordsAreTakenAsTheyStand) {
    // The raw string needs its own delimiter because the key ends in a parenthesis followed by a
    // quote, which would close a plain one. The other nineteen keys are absent, so one record
    // results.
    resources.write("NEW_Zorbello_Categories.json",
                    R"json({"CANDY (Locked)": ["FUDGE", "", "FUDGE", " é "]})json");

    auto [dict, catalogue] = load();

    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue[0]->categoryName, "CANDY");
    EXPECT_EQ(catalogue[0]->arrAffirmations, (std::vector<std::string>{"FUDGE", "", "FUDGE", " é "}));
}

// A missing file is not reported at all, unlike one that is present but unusable.
TEST_F(CategoryCatalogueTest, WithoutAFileBothStayEmptyAndNothingIsPrinted) {
    auto [dict, catalogue] = load();

    EXPECT_TRUE(dict.empty());
    EXPECT_TRUE(catalogue.empty());
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(CategoryCatalogueTest, AFileThatIsNoJSONObjectGivesNoCategoriesAndOnlyItsPath) {
    // A truncated object, an array at the top level, and an empty file.
    for (const char* contents : {"{\"ALL (Unlocked)\": [\"A\"]", "[[\"A\"]]", ""}) {
        auto file = resources.write("NEW_Zorbello_Categories.json", contents);
        console.lines.clear();

        Loaded loaded;
        // The dictionary starts with a member of its own to show that a failed load does not clear
        // it; `load()` would always begin with an empty one.
        loaded.dict = Dictionary{{"before", true}};
        loadCategoryCatalogue(loaded.dict, loaded.catalogue);

        EXPECT_TRUE(loaded.catalogue.empty()) << contents;
        EXPECT_EQ(loaded.dict, (Dictionary{{"before", true}})) << contents;
        EXPECT_EQ(console.lines, std::vector<std::string>{file.string()}) << contents;
    }
}

// Uses no fixture, so that the loader reads the real resources instead of a temporary set.
TEST(CategoryCatalogueFile, TheBundledFileGivesTwentyPlayableCategories) {
    Bundle::setMainResourcePath({});
    ConsoleCapture console;

    auto [dict, catalogue] = load();

    // Fatal on purpose, as the checks below index into the catalogue.
    ASSERT_EQ(catalogue.size(), 20u);
    EXPECT_EQ(dict.size(), 20u) << "members the catalogue never reads";
    for (const auto& category : catalogue) {
        SCOPED_TRACE(category->categoryName);
        EXPECT_GE(category->arrAffirmations.size(), 50u);
        std::set<std::string> seen;
        for (const auto& word : category->arrAffirmations) {
            EXPECT_TRUE(seen.insert(word).second) << "repeated: " << word;
            EXPECT_FALSE(word.empty());
            // Length is counted in graphemes, so an accented letter of several bytes counts once.
            EXPECT_LE(platform::unicode::graphemeCount(word), 14u) << word;
            // Only the ASCII letters are looked for; a lower-case accented letter would pass.
            EXPECT_EQ(word.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos)
                << "not upper case: " << word;
        }
    }
    // ALL is a mix of the other categories' words.
    std::set<std::string> others;
    // Starts at 1 to leave out ALL itself, since its own words would make the check below pass
    // whatever they are. The check runs one way: other categories may hold words that ALL lacks.
    for (std::size_t i = 1; i < catalogue.size(); ++i)
        others.insert(catalogue[i]->arrAffirmations.begin(), catalogue[i]->arrAffirmations.end());
    for (const auto& word : catalogue[0]->arrAffirmations)
        EXPECT_TRUE(others.count(word)) << "ALL holds a word of no other category: " << word;
    for (const auto& category : catalogue) {
        if (category->categoryName == "LETTER A" || category->categoryName == "LETTER B") {
            // The category's last character is the letter its words must begin with: "LETTER A"
            // requires 'A'.
            for (const auto& word : category->arrAffirmations)
                EXPECT_EQ(word.front(), category->categoryName.back()) << word;
        }
    }
}
