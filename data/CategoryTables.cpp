/*
 * Holds two parallel tables that the catalogue loader joins by index. Each is built on the first
 * call and kept for the run, so the returned references stay valid. A category added, removed or
 * moved in one table needs the same change at the same position in the other, because the loader
 * reads a description for every key index without checking the length.
 */
#include "data/CategoryTables.h"

const std::vector<std::string>& arrCategoryKeys() {
    // The loader looks these up in the category file as they stand, so a changed blank or suffix
    // makes the category drop out silently. The suffix is not displayed: "ACT IT OUT (Locked)"
    // becomes the name "ACT IT OUT".
    static const std::vector<std::string> keys{
        "ALL (Unlocked)",        "ANIMALS (Locked)",     "FOOD (Locked)",           "TOYS (Locked)",
        "ACT IT OUT (Locked)",   "RED ITEMS (Locked)",   "WATER ANIMALS (Locked)",  "BACKYARD (Locked)",
        "GREEN ITEMS (Locked)",  "SPORTS (Locked)",      "RANDOM (Locked)",         "COMMON (Locked)",
        "HOUSE ITEMS (Locked)",  "LETTER A (Locked)",    "BLUE ITEMS (Locked)",     "LETTER B (Locked)",
        "SCHOOL ITEMS (Locked)", "KIDS MOVIES (Locked)", "CARTOON PEOPLE (Locked)", "CANDY (Locked)",
    };
    return keys;
}

const std::vector<std::string>& arrCategoryDescriptions() {
    // NOTE: the texts are the product's own, odd spellings and trailing blanks included.
    static const std::vector<std::string> descriptions = [] {
        // Shared by the red, green and blue items, at indexes 5, 8 and 14; the other shared text
        // serves letters A and B, at 13 and 15.
        const std::string sameColor = "How many items can you guess that all have the same color in common.";
        const std::string sameLetter =
            "How many items can you guess that all have the same letter in common.";
        // Neighbouring literals join into one text, and only a comma ends an entry. A lost comma
        // would still compile, but would merge two descriptions and move each later one to the
        // wrong category.
        return std::vector<std::string>{
            "Feeling confident? Play this category if you are ready to take on any Zorbello challenge thrown "
            "your way.",
            "Take an imaginary trip to the zoo by putting your animal knowledge to the test.",
            "Try to resist your mouth watering. Guess different foods, from fruits & veggies to elaborate "
            "international cusinies.",
            "See how well you can guess popular toys.",
            "Time for an acting perform. Get your friends to guess without using any words. ",
            sameColor,
            "Test your knowledge of creatures that live in liquid. ",
            "See how many items you can guess that you would find in a backyard.",
            sameColor,
            "Show off your athleticism by acting out or describing popular sports.",
            "Random knowledge is the mark of true intelligence. See how well you can guess miscelaneous "
            "items.",
            "Get back to the basics by describing everyday items & actions.",
            "Describe common household items. You probabaly never thought you would be impersonating a "
            "broom. ",
            sameLetter,
            sameColor,
            sameLetter,
            "Welcome to class. See how many common claassroom items you can describe to earn an A+.",
            "Take a trip down memory lane. Even grab the kiddos for some extra help. ",
            "Can you giggle like Goofy? See how well you can embody a cartoon & get your friends to guess.",
            "Perfect for all of the sweet tooths out there. Enjoy guessing all kinds of delicious treats. ",
        };
    }();
    return descriptions;
}
