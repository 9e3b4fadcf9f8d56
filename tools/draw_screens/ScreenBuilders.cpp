/*
 * Holds the ordered table of screens to draw, pairing a file name with a function that drives a
 * new game to the moment to be drawn. Builders work through ScreenStage: they launch, call the
 * screens' own handlers directly, and advance the manual clock past the transitions and timers in
 * between. The helpers chain the longer routes, with openAnimals leading to the pre-game screen
 * and startAnimalsGame going on from there to the prompt.
 */
#include "app/AppDelegate.h"
#include "data/CustomWordModel.h"
#include "data/ReviewRequest.h"
#include "game/GameStates.h"
#include "game/GameVC.h"
#include "game/StartVC.h"
#include "platform/uikit/MFMailComposeViewController.h"
#include "platform/uikit/StoreReviewPrompt.h"
#include "platform/uikit/UIApplicationShortcutItem.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextField.h"
#include "screens/CMSVC.h"
#include "screens/CustomWordVC.h"
#include "screens/EnterWordTblCell.h"
#include "screens/ExploreAppsVC.h"
#include "screens/GeneralVC.h"
#include "screens/HomeVC.h"
#include "screens/ProfileVC.h"
#include "tools/draw_screens/ScreenStage.h"
#include "ui/ScreenHelpers.h"

#include <cstdlib>

namespace drawscreens {

namespace {

// The home screen's header button, with the words given already saved.
void openEditor(ScreenStage& s, const std::vector<std::string>& words) {
    WordList list;
    for (const auto& word : words)
        list.push_back(std::make_shared<WordModel>(word));
    // With no words nothing is stored, so "custom-words-new" shows the editor as it is when no
    // list has been saved.
    if (!list.empty())
        saveUserSavedWords(list);
    s.launch();
    // Relies on launch() having stored its default confirmation, which puts the home grid on top;
    // otherwise the cast would give null.
    std::dynamic_pointer_cast<HomeVC>(s.topScreen())->playOnlineClicked(nullptr);
    s.advance(1);
}

// The pre-game screen of the second tile, "ANIMALS".
std::shared_ptr<StartVC> openAnimals(ScreenStage& s) {
    s.launch();
    // Item 1 of section 0, counted from zero, hence the second tile.
    std::dynamic_pointer_cast<HomeVC>(s.topScreen())->openCategory({1, 0});
    s.advance(1);
    return std::dynamic_pointer_cast<StartVC>(s.topScreen());
}

// Its game of the default minute, at the prompt.
std::shared_ptr<GameVC> startAnimalsGame(ScreenStage& s) {
    openAnimals(s)->btnStart(nullptr);
    s.advance(1);
    return std::dynamic_pointer_cast<GameVC>(s.topScreen());
}

} // namespace

// Add a screen with one line: its file name and how to bring it on top.
const std::vector<ScreenBuilder>& screenBuilders() {
    // Built on the first call and kept for the rest of the run, so callers may hold the reference
    // and walk it repeatedly.
    static const std::vector<ScreenBuilder> builders = {
        {"how-to-play", [](ScreenStage& s) { s.launch(false); }},
        {"home", [](ScreenStage& s) { s.launch(); }},
        {"store-review",
         [](ScreenStage& s) {
             s.launch();
             // The prompt has to be in place before the request below makes use of it.
             StoreReview::setShared(std::make_shared<StoreReviewPrompt>());
             requestReviewInCurrentScene();
             // Zero seconds runs what is already due and lays out the window again without moving
             // the time.
             s.advance(0);
         }},
        {"home-scrolled",
         [](ScreenStage& s) {
             s.launch();
             // Far enough down that the large title has gone under the bar.
             auto home = std::dynamic_pointer_cast<HomeVC>(s.topScreen());
             auto grid = home->collThems.lock();
             // Adds to the present offset, because a grid below a large title need not start at 0.
             grid->setContentOffset({0, grid->contentOffset().y + 300});
             s.advance(0);
         }},
        {"home-banner",
         [](ScreenStage& s) {
             s.launch();
             // The banner as the remote flag and a loaded picture show it.
             auto home = std::dynamic_pointer_cast<HomeVC>(s.topScreen());
             home->imgBrandImage.lock()->setImage(UIImage::named("AppIcon"));
             home->viewBranding.lock()->setHidden(false);
             s.advance(0);
         }},
        {"hold-up",
         [](ScreenStage& s) {
             s.launch();
             appDelegate()->handleShortcutItem(std::make_shared<UIApplicationShortcutItem>("delete_app", ""));
             s.advance(1);
         }},
        {"pre-game", [](ScreenStage& s) { openAnimals(s); }},
        {"game-prompt", [](ScreenStage& s) { startAnimalsGame(s); }},
        {"game-countdown",
         [](ScreenStage& s) {
             startAnimalsGame(s)->btnStartGame(nullptr);
             // Stops part of the way through the lead-in, while the count is still running.
             s.advance(2);
         }},
        {"game-word",
         [](ScreenStage& s) {
             startAnimalsGame(s)->btnStartGame(nullptr);
             s.advance(7);
         }},
        {"game-correct",
         [](ScreenStage& s) {
             auto game = startAnimalsGame(s);
             game->btnStartGame(nullptr);
             s.advance(7);
             // Hands the game its answer directly, as no device is there to be tilted.
             game->handleGameState(GameStates::correct);
             // Only a tenth of a second, so the answer's own display is drawn before the game
             // moves on.
             s.advance(0.1);
         }},
        {"game-pass",
         [](ScreenStage& s) {
             auto game = startAnimalsGame(s);
             game->btnStartGame(nullptr);
             s.advance(7);
             game->handleGameState(GameStates::pass);
             s.advance(0.1);
         }},
        {"game-times-up",
         [](ScreenStage& s) {
             startAnimalsGame(s)->btnStartGame(nullptr);
             // The first 6 seconds cover the lead-in, which the 7 used by the other builders
             // passes with a second to spare. The 60.5 then takes the default minute just beyond
             // its end.
             s.advance(6 + 60.5);
         }},
        {"results",
         [](ScreenStage& s) {
             auto game = startAnimalsGame(s);
             game->btnStartGame(nullptr);
             s.advance(7);
             for (int answer = 0; answer < 6; ++answer) {
                 // The remainder is 0 for answers 0 and 3, so the results list two passes and four
                 // correct words.
                 game->handleGameState(answer % 3 ? GameStates::correct : GameStates::pass);
                 // Lets each answer's display finish before the next one is given.
                 s.advance(1.5);
             }
             // A further whole minute runs the game out whatever time the answers took. The 5
             // seconds after it leave room for the end of the game and the move to the results.
             s.advance(60 + 3 + 1 + 1);
         }},
        {"custom-words-new", [](ScreenStage& s) { openEditor(s, {}); }},
        {"custom-words",
         [](ScreenStage& s) {
             // Emoji, a flag and accented letters are among the words, so the picture also shows
             // how text beyond plain ASCII is drawn.
             openEditor(s, {"Dinosaur", "🦖 T-Rex", "Grandma", "Birthday cake", "Crème brûlée", "🇯🇵 Japan",
                            "Elephant", "Penguin", "Rainbow", "Spaceship", "Pirate", "Unicorn"});
         }},
        {"custom-words-keyboard",
         [](ScreenStage& s) {
             openEditor(s, {"Dinosaur", "Grandma", "Birthday cake"});
             auto editor = std::dynamic_pointer_cast<CustomWordVC>(s.topScreen());
             auto table = editor->tblWords.lock();
             // A table hands out cells only for rows on display, so this has to follow
             // openEditor(), which has already laid the table out.
             auto cell = std::dynamic_pointer_cast<EnterWordTblCell>(table->cellForRow({2, 0}));
             cell->txtWord.lock()->becomeFirstResponder();
             // Gives the keyboard time to come up after the field takes focus.
             s.advance(1);
         }},
        {"ask-your-parents",
         [](ScreenStage& s) {
             s.launch();
             std::dynamic_pointer_cast<HomeVC>(s.topScreen())->presentAskYourParents(true);
             s.advance(1);
         }},
        {"explore-apps",
         [](ScreenStage& s) {
             s.launch();
             // Wrapped in a navigation controller of its own, which supplies the bar above the
             // screen.
             s.present(std::make_shared<UINavigationController>(instantiateFromNib<ExploreAppsVC>()));
         }},
        {"mail-composer",
         [](ScreenStage& s) {
             s.launch();
             auto composer = std::make_shared<MFMailComposeViewController>();
             composer->setToRecipients({"support@zorbello.example"});
             composer->setSubject("Report Bug");
             composer->setMessageBody("Device: iPhone\nVersion: 1.0.0", false);
             s.present(composer);
         }},
        {"settings",
         [](ScreenStage& s) {
             s.launch();
             s.present(std::make_shared<UINavigationController>(instantiateFromNib<ProfileVC>()));
         }},
        {"general-settings",
         [](ScreenStage& s) {
             s.launch();
             s.present(std::make_shared<UINavigationController>(instantiateFromNib<GeneralVC>()));
         }},
        {"share-sheet",
         [](ScreenStage& s) {
             s.launch();
             // Kept in a variable because the share sheet is opened by this screen and not by the
             // navigation controller around it.
             auto settings = instantiateFromNib<ProfileVC>();
             s.present(std::make_shared<UINavigationController>(settings));
             // Has to come after present(), since a screen that is not on display cannot present
             // another.
             settings->presentShareSheet();
             // The wait inside present() covered only the settings screen; the sheet needs its
             // own.
             s.advance(1);
         }},
        {"terms-page",
         [](ScreenStage& s) {
             // The maker's site is a placeholder: the page's request goes to a closed local port
             // instead, and the screen shows its spinner.
             setenv("https_proxy", "http://127.0.0.1:9", 1);
             s.launch();
             auto page = instantiateFromNib<CMSVC>();
             s.present(std::make_shared<UINavigationController>(page));
         }},
    };
    return builders;
}

} // namespace drawscreens
