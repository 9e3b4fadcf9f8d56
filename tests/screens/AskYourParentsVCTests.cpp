/*
 * Drives the parental gate in the running app and checks what each way out of it leads to. The
 * tests construct a Harness, reach the gate by the path a user takes from Home, then act on it
 * with taps while moving the clock forward by hand. Screens change over time, so each check
 * depends on how far the clock has been advanced since the last tap. A wrong answer leaves the
 * gate up, the right one replaces it with the settings, and both cancelling controls lead back to
 * Home.
 */
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "screens/AskYourParentsVC.h"
#include "screens/HomeVC.h"
#include "screens/ProfileVC.h"
#include "screens/QuestionTblCell.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

using testsupport::Harness;

namespace {

// Kept in row order, since the first test compares row n with entry n. The tests below treat row
// 2, the old films, as the right answer and rows 0, 1 and 3 as wrong.
const std::vector<std::string> answers = {"It heats up your food.", "It keeps people in a car safe.",
                                          "Shows old films at home.", "It heals rashes on skin."};

// Home, then its settings glyph: the gate, once it has come up.
std::shared_ptr<AskYourParentsVC> openGate(Harness& h) {
    // Has to be stored before launch, so that the app starts on Home and the settings glyph is
    // there to tap.
    UserDefaults::standard().set(Value(true), "isAllSetup");
    EXPECT_TRUE(h.launch("AppDelegate"));
    h.advance(0.6);
    EXPECT_TRUE(h.tap("\xF4\x80\x8C\x87"));
    // Lets the presentation finish; topScreen is then expected to be the gate. The cast gives null
    // for another screen, which is why callers assert the result before using it.
    h.advance(0.35);
    auto gate = std::dynamic_pointer_cast<AskYourParentsVC>(h.topScreen());
    EXPECT_TRUE(gate);
    return gate;
}

// Null when the table has no cell for the row or the cell is of another type. The table must still
// be alive, because the weak pointer is locked without a check.
std::shared_ptr<QuestionTblCell> answerRow(AskYourParentsVC& gate, int row) {
    return std::dynamic_pointer_cast<QuestionTblCell>(gate.tblQuestions.lock()->cellForRow({row, 0}));
}

// The stack holding Home. The gate and the settings are presented over it, not pushed, so its top
// controller stays Home while they are up.
std::shared_ptr<UINavigationController> rootNavigation(Harness& h) {
    return std::dynamic_pointer_cast<UINavigationController>(h.keyWindow()->rootViewController());
}

} // namespace

TEST(AskYourParentsVC, TheSettingsGlyphOpensTheQuestionWithItsFourAnswers) {
    Harness h;
    auto gate = openGate(h);
    ASSERT_TRUE(gate);
    EXPECT_TRUE(gate->fromSettings);
    EXPECT_EQ(gate->title(), "Ask Your Parents");
    EXPECT_TRUE(gate->navigationController()->navigationBar()->prefersLargeTitles());
    EXPECT_EQ(gate->navigationItem()->leftBarButtonItem()->title(), "Close");
    auto table = gate->tblQuestions.lock();
    ASSERT_EQ(table->numberOfRows(0), 4);
    for (int row = 0; row < 4; ++row) {
        auto cell = answerRow(*gate, row);
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->lblTitle.lock()->text(), answers[static_cast<std::size_t>(row)]);
        EXPECT_EQ(table->rectForRow({row, 0}).height(), 70);
    }
    EXPECT_EQ(table->rectForHeader(0).height(), 80);
    ASSERT_TRUE(h.viewWithText("What does a VCR do?")) << "the question is on screen";
}

TEST(AskYourParentsVC, TheQuestionHeaderLiesBelowItsOwnViewAtEveryWidth) {
    Harness h;
    auto gate = openGate(h);
    for (CGFloat width : {375.0, 768.0}) {
        UITableView table(CGRect{0, 0, width, 600}, UITableView::Style::plain);
        auto header = gate->viewForHeaderInSection(table, 0);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->frame(), (CGRect{0, 0, width, 35}));
        // The label starts at y 40 in a view 35 points high, so clipping would hide the question
        // entirely. It ends at 65, which still fits the 80 points the table reserves for the
        // header.
        EXPECT_FALSE(header->clipsToBounds());
        ASSERT_EQ(header->subviews().size(), 1u);
        auto label = std::dynamic_pointer_cast<UILabel>(header->subviews().front());
        ASSERT_TRUE(label);
        // The label's width follows the table's: 375 gives 365 and 768 gives 758.
        EXPECT_EQ(label->frame(), (CGRect{0, 40, width - 10, 25}));
        EXPECT_EQ(label->text(), "What does a VCR do?");
        EXPECT_EQ(label->textAlignment(), NSTextAlignment::center);
        EXPECT_EQ(label->font()->pointSize(), 22);
        EXPECT_EQ(label->textColor()->hexString(), UIColor::white()->hexString());
        // The first header is still held here, so the second cannot reuse its address and the
        // pointers differ only if a new view was made.
        EXPECT_NE(header, gate->viewForHeaderInSection(table, 0)) << "made anew at each request";
    }
}

TEST(AskYourParentsVC, WrongAnswersChangeNothing) {
    Harness h;
    auto gate = openGate(h);
    // Three rounds show that repeated wrong answers do not add up to anything. The row's cell is
    // looked up again before each tap.
    for (int round = 0; round < 3; ++round)
        for (int row : {0, 1, 3}) {
            ASSERT_TRUE(h.tap(answerRow(*gate, row)));
            h.advance(0.5);
            EXPECT_EQ(h.topScreen(), gate);
        }
}

TEST(AskYourParentsVC, TheRightAnswerClosesTheGateFirstThenOpensTheSettingsOnHome) {
    Harness h;
    auto gate = openGate(h);
    auto home = rootNavigation(h)->topViewController();
    ASSERT_TRUE(std::dynamic_pointer_cast<HomeVC>(home));
    ASSERT_TRUE(h.tap(answerRow(*gate, 2)));
    // Times from the tap: at 0.3 seconds the settings are not up yet, at 0.4 the gate is gone and
    // a new navigation controller is already presented, and at 0.8 the settings are on top.
    h.advance(0.3);
    EXPECT_FALSE(std::dynamic_pointer_cast<ProfileVC>(h.topScreen())) << "not while the gate is leaving";
    h.advance(0.1);
    EXPECT_FALSE(gate->presentingViewController()) << "the gate has gone";
    EXPECT_EQ(rootNavigation(h)->presentedViewController()->className(), "UINavigationController");
    h.advance(0.4);
    auto settings = std::dynamic_pointer_cast<ProfileVC>(h.topScreen());
    ASSERT_TRUE(settings);
    // The settings hang from the root navigation controller. If the gate had presented them, they
    // would have gone away with it.
    EXPECT_EQ(settings->navigationController()->presentingViewController(), rootNavigation(h));
}

TEST(AskYourParentsVC, CloseAndTheCancellingButtonOpenNothing) {
    for (const std::string& control : {"Close", "Not now"}) {
        // A new app for each control, as the first tap has already closed the gate.
        Harness h;
        auto gate = openGate(h);
        ASSERT_TRUE(h.tap(control));
        // Longer than the 0.8 seconds after which the right answer has its settings up, so a late
        // opening would show here.
        h.advance(1);
        EXPECT_TRUE(std::dynamic_pointer_cast<HomeVC>(h.topScreen())) << control;
    }
}

TEST(AskYourParentsVC, OnPhonesWithAHomeButtonTheButtonsConstraintsAreFiftyAndTwentyFive) {
    for (const char* device : {"iphone-8", "iphone-8-plus", "iphone-13"}) {
        // Each device gets a process of its own, so no state from a Harness built for one device
        // reaches the next.
        RUN_IN_FRESH_PROCESS({
            Harness h(device);
            auto gate = openGate(h);
            const bool homeButton = std::string(device) != "iphone-13";
            EXPECT_EQ(gate->cnBottomOfGotIt.lock()->constant(), homeButton ? 50 : 16);
            EXPECT_EQ(gate->cnTopOfGotIt.lock()->constant(), homeButton ? 25 : 12);
            EXPECT_EQ(gate->navigationItem()->leftBarButtonItem()->title(), "Close");
        });
    }
}
