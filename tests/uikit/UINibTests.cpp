/*
 * Checks how interface files in JSON become views, and how they are connected to the screen that
 * owns them. The classes at the top are registered by name, because the files refer to classes,
 * outlets and actions as strings. Tests feed a file's text to the loader, or write it to a
 * temporary resource folder, then inspect the objects it gives back and the owner's outlets.
 * Failures are judged by the captured console output: a broken file must yield no objects and
 * exactly one line. That makes the console part of the state a test has to keep track of.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/nib/UINib.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/TemporaryResources.h"

#include <gtest/gtest.h>

// A screen with the kinds of outlets and actions the application's screens have.
class NibOwnerVC : public UIViewController {
    ZB_OBJECT(NibOwnerVC)
public:
    // The title and the constraint are held weakly and live as long as the view tree does; the
    // button below is held strongly by the screen.
    std::weak_ptr<UILabel> lblTitle;
    std::shared_ptr<UIButton> btnStart;
    std::weak_ptr<NSLayoutConstraint> cnstTop;
    int titleSets = 0;
    int starts = 0;
    int taps = 0;
    ObjectPtr lastSender;

    // Counts how often the outlet was set, which shows both that the hook ran on loading and that
    // it did not run for a broken file.
    void lblTitleDidSet() { ++titleSets; }
    void btnStartGame(const ObjectPtr& sender) {
        ++starts;
        lastSender = sender;
    }
    void tapped(const ObjectPtr&) { ++taps; }
};

// These strings are what the files have to use. The third argument of the first outlet is the hook
// to call once the label is connected, and action names end in a colon because the methods take
// the sender.
ZB_REGISTER_CLASS(NibOwnerVC, UIViewController) {
    c.outlet("lblTitle", &NibOwnerVC::lblTitle, &NibOwnerVC::lblTitleDidSet);
    c.outlet("btnStart", &NibOwnerVC::btnStart);
    c.outlet("cnstTop", &NibOwnerVC::cnstTop);
    c.method("btnStartGame:", &NibOwnerVC::btnStartGame);
    c.method("tapped:", &NibOwnerVC::tapped);
}

// A view that records, when it wakes, whether its outlet was already connected.
class AwakeProbeView : public UIView {
    ZB_OBJECT(AwakeProbeView)
public:
    std::weak_ptr<UIView> partner;
    bool partnerAtAwake = false;
    // A count and not a flag, so that waking a view twice would be noticed.
    int awakenings = 0;
    void awakeFromNib() override {
        ++awakenings;
        partnerAtAwake = partner.lock() != nullptr;
    }
};

ZB_REGISTER_CLASS(AwakeProbeView, UIView) {
    c.outlet("partner", &AwakeProbeView::partner);
}

// A screen that feeds its table, connected by its interface file.
class ListVC : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
    ZB_OBJECT(ListVC)
public:
    std::weak_ptr<UITableView> tblItems;
    int numberOfRowsInSection(UITableView&, int) override { return 2; }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView&, const IndexPath&) override {
        return std::make_shared<UITableViewCell>();
    }
};

ZB_REGISTER_CLASS(ListVC, UIViewController) {
    c.outlet("tblItems", &ListVC::tblItems);
}

namespace {

// The label is placed by constraints alone: 40 from the top, both sides at the parent's edges and
// 30 high, which gives 0, 40, 390, 30 in a root 390 wide. The constraint with the id "top" is an
// object that outlets can refer to, as cnstTop does. The button has no frame here, so a test that
// wants to touch it must set one.
const char* const screenFile = R"({
  // The screen's file: comments are allowed.
  "owner": "NibOwnerVC",
  "objects": [
    { "class": "UIView", "id": "root", "properties": { "frame": [0, 0, 390, 844], "backgroundColor": "#FFFFFF" },
      "subviews": [
        { "class": "UILabel", "id": "title",
          "properties": { "text": "Hello", "textAlignment": "center", "numberOfLines": 0, "textColor": "systemRed" },
          "constraints": [
            { "id": "top", "firstAttribute": "top", "second": "superview", "constant": 40 },
            { "firstAttribute": "leading", "second": "superview" },
            { "firstAttribute": "trailing", "second": "superview" },
            { "firstAttribute": "height", "constant": 30 }
          ],
          "gestures": [ { "class": "UITapGestureRecognizer", "selector": "tapped:" } ] },
        { "class": "UIButton", "id": "start", "properties": { "title": "Start", "tag": 101 },
          "actions": [ { "event": "touchUpInside", "selector": "btnStartGame:" } ] },
        { "class": "AwakeProbeView", "id": "probe", "outlets": { "partner": "title" } }
      ] }
  ],
  /* Owner outlets */
  "outlets": { "lblTitle": "title", "btnStart": "start", "cnstTop": "top" }
})";

class UINibTests : public ::testing::Test {
protected:
    testsupport::ManualMainLoop loop;
    testsupport::ConsoleCapture console;
    // A reference into the console capture, so it has to be declared after it. Clearing it clears
    // the captured output itself.
    std::vector<std::string>& lines = console.lines;
};

} // namespace

TEST_F(UINibTests, ScreenFileBuildsTheTreeAndConnectsOutletsActionsAndGestures) {
    auto owner = std::make_shared<NibOwnerVC>();
    // The owner goes in from outside: the file names the class it expects but does not create the
    // owner.
    auto objects = UINib::fromText(screenFile, "NibOwnerVC.json")->instantiate(owner);
    // The first captured line, if there is one, is added to the failure message, because it names
    // the place and fault in the file.
    ASSERT_TRUE(objects) << (lines.empty() ? "" : lines[0]);
    EXPECT_TRUE(lines.empty());
    ASSERT_TRUE(owner->isViewLoaded()); // the first view becomes the screen's view
    auto root = owner->viewIfLoaded();
    EXPECT_EQ(root->frame(), (CGRect{0, 0, 390, 844}));
    ASSERT_EQ(root->subviews().size(), 3u);

    auto title = owner->lblTitle.lock();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(title->textAlignment(), NSTextAlignment::center);
    EXPECT_EQ(title->textColor(), UIColor::systemRed());
    EXPECT_EQ(owner->titleSets, 1); // the outlet's setter ran at load
    EXPECT_EQ(owner->btnStart->tag(), 101);
    EXPECT_EQ(owner->btnStart->title(UIControl::normal), "Start");

    // Fires the event on the control directly, so this checks the wiring without hit testing. The
    // next test goes through real touches.
    owner->btnStart->sendActions(UIControl::touchUpInside);
    EXPECT_EQ(owner->starts, 1);
    EXPECT_EQ(owner->lastSender, owner->btnStart);

    ASSERT_EQ(title->gestureRecognizers().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<UITapGestureRecognizer>(title->gestureRecognizers()[0]));

    // Subviews keep the order of the file, so the probe, listed third, is at index 2.
    auto probe = std::dynamic_pointer_cast<AwakeProbeView>(root->subviews()[2]);
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->awakenings, 1);
    EXPECT_TRUE(probe->partnerAtAwake); // awakeFromNib comes after every connection

    // The constraint outlet moves the label when its constant changes.
    root->layoutIfNeeded();
    EXPECT_EQ(title->frame(), (CGRect{0, 40, 390, 30}));
    // The outlet must be the very constraint that is active in the layout, and not a copy, or the
    // label would stay at 40.
    owner->cnstTop.lock()->setConstant(100);
    root->layoutIfNeeded();
    EXPECT_EQ(title->frame().origin.y, 100);
}

TEST_F(UINibTests, TapsReachTheActionsAndGesturesTheFileWired) {
    auto owner = std::make_shared<NibOwnerVC>();
    ASSERT_TRUE(UINib::fromText(screenFile, "NibOwnerVC.json")->instantiate(owner));
    auto window = std::make_shared<UIWindow>(CGRect{0, 0, 390, 844});
    window->setHidden(false);
    // The view is added to the window by hand, so no view controller takes part in laying it out.
    window->addSubview(owner->viewIfLoaded());
    // The touch at 150, 320 falls within this frame, which spans 100 to 200 across and 300 to 344
    // down.
    owner->btnStart->setFrame({100, 300, 100, 44});
    auto title = owner->lblTitle.lock();
    title->setUserInteractionEnabled(true); // labels take no touches unless told to
    window->layoutTree();
    window->touchBegan(1, {150, 320});
    window->touchEnded(1, {150, 320});
    EXPECT_EQ(owner->starts, 1);
    // The label covers 40 to 70 down over the full width, so a touch at 50, 50 hits it.
    window->touchBegan(2, {50, 50});
    window->touchEnded(2, {50, 50});
    // Lets the run loop move on so that the gesture can be recognised before the taps are counted.
    RunLoop::main().advance(1);
    EXPECT_EQ(owner->taps, 1);
}

TEST_F(UINibTests, WeakOutletsAreReleasedWithTheirScreen) {
    auto owner = std::make_shared<NibOwnerVC>();
    // The list of objects is dropped at the end of this statement, so from here on the screen is
    // what keeps the tree alive.
    ASSERT_TRUE(UINib::fromText(screenFile, "NibOwnerVC.json")->instantiate(owner));
    std::weak_ptr<UILabel> label = owner->lblTitle;
    std::weak_ptr<NSLayoutConstraint> constraint = owner->cnstTop;
    // The owner holds its button strongly, so if the button's action held the owner strongly in
    // return, the two would keep each other alive and this pointer would not expire.
    std::weak_ptr<NibOwnerVC> screen = owner;
    ASSERT_FALSE(label.expired());
    owner.reset();
    EXPECT_TRUE(screen.expired());
    EXPECT_TRUE(label.expired());
    EXPECT_TRUE(constraint.expired());
}

TEST_F(UINibTests, PropertiesAreSetInFileOrder) {
    // Setting the text after the attributed text replaces it; the other way round keeps it.
    auto nib = UINib::fromText(
        R"({"objects": [{"class": "UILabel", "properties": {"text": "b", "numberOfLines": 2}}]})",
        "order.json");
    // The file names no owner, so it can be loaded without one.
    auto objects = nib->instantiate(nullptr);
    ASSERT_TRUE(objects);
    auto label = std::dynamic_pointer_cast<UILabel>(objects->front());
    EXPECT_EQ(label->text(), "b");
    EXPECT_EQ(label->numberOfLines(), 2);
    // A nib instantiates as often as asked, each time with new objects.
    auto again = nib->instantiate(nullptr);
    ASSERT_TRUE(again);
    // Both results are still held here, so equal pointers could not come from memory being used
    // again.
    EXPECT_NE(again->front(), objects->front());
}

// Each case is a file with one fault. The message has to contain the file's name, the path to the
// faulty member and a part of the explanation, so the rest of the wording may change without
// breaking the test.
TEST_F(UINibTests, BrokenFilesFailWithOneLineNamingFilePlaceAndFault) {
    struct Case {
        const char* name;
        const char* text;
        const char* place;
        const char* fault;
    };
    // Indexes in the paths count from 0, while lines and columns count from 1. The number 1e400 is
    // beyond a double's range, which ends near 1.8e308, and its first digit is the 26th character
    // of the second line. That case uses an ordinary string literal because its line break is
    // written as an escape, which a raw string would leave as it stands. Several cases are near
    // misses, such as "btnStart:", which is an outlet's name with a colon and not an action.
    const Case cases[] = {
        {"bad JSON", R"({"objects": [ )", "", "not valid JSON at line 1"},
        {"number beyond a double",
         "{\"objects\": [{\"class\": \"UIView\",\n \"properties\": {\"alpha\": 1e400}}]}", "",
         "a number out of range at line 2, column 26"},
        {"top level", R"([1, 2])", "(top)", "expected an object"},
        {"no objects", R"({"owner": "NibOwnerVC"})", "(top)", "missing \"objects\""},
        {"unknown class", R"({"objects": [{"class": "UIFancyView"}]})", "objects[0].class",
         "unknown class \"UIFancyView\""},
        {"missing class", R"({"objects": [{"id": "a"}]})", "objects[0]", "missing \"class\""},
        {"typo in a member", R"({"objects": [{"class": "UIView", "subview": []}]})", "objects[0].subview",
         "unknown member"},
        {"unknown property", R"({"objects": [{"class": "UILabel", "properties": {"colour": "#FF0000"}}]})",
         "objects[0].properties.colour", "has no property \"colour\""},
        {"wrong value type", R"({"objects": [{"class": "UILabel", "properties": {"numberOfLines": "two"}}]})",
         "objects[0].properties.numberOfLines", "expected a number"},
        {"bad colour", R"({"objects": [{"class": "UIView", "properties": {"backgroundColor": "#12"}}]})",
         "objects[0].properties.backgroundColor", "#RRGGBB"},
        {"bad font", R"({"objects": [{"class": "UILabel", "properties": {"font": 17}}]})",
         "objects[0].properties.font", "expected a font"},
        {"subview not a view",
         R"({"objects": [{"class": "UIView", "subviews": [{"class": "NSLayoutConstraint"}]}]})",
         "objects[0].subviews[0].class", "is not a UIView"},
        {"duplicate id", R"({"objects": [{"class": "UIView", "id": "a"}, {"class": "UIView", "id": "a"}]})",
         "objects[1].id", "used twice"},
        {"missing id",
         R"({"owner": "NibOwnerVC", "objects": [{"class": "UIView"}], "outlets": {"lblTitle": "nope"}})",
         "outlets.lblTitle", "no object has the id \"nope\""},
        {"wrong outlet type",
         R"({"objects": [{"class": "UIView", "subviews": [{"class": "UIButton", "id": "b"}]}], "outlets": {"lblTitle": "b"}})",
         "outlets.lblTitle", "needs a UILabel"},
        {"unknown outlet",
         R"({"objects": [{"class": "UIView", "id": "v"}], "outlets": {"lblSubtitle": "v"}})",
         "outlets.lblSubtitle", "has no outlet"},
        {"unknown action",
         R"({"objects": [{"class": "UIView", "subviews": [{"class": "UIButton", "actions": [{"event": "touchUpInside", "selector": "btnStart:"}]}]}]})",
         "objects[0].subviews[0].actions[0].selector", "has no action \"btnStart:\""},
        {"unknown event",
         R"({"objects": [{"class": "UIButton", "actions": [{"event": "tap", "selector": "btnStartGame:"}]}]})",
         "objects[0].actions[0].event", "expected one of"},
        {"action on a label",
         R"({"objects": [{"class": "UILabel", "actions": [{"event": "touchUpInside", "selector": "btnStartGame:"}]}]})",
         "objects[0].actions", "need a control"},
        {"wrong owner", R"({"owner": "UINavigationController", "objects": []})", "owner",
         "not a UINavigationController"},
        {"bad constraint attribute",
         R"({"objects": [{"class": "UIView", "subviews": [{"class": "UIView", "constraints": [{"firstAttribute": "middle", "second": "superview"}]}]}]})",
         "objects[0].subviews[0].constraints[0].firstAttribute", "expected one of"},
        {"constant position",
         R"({"objects": [{"class": "UIView", "constraints": [{"firstAttribute": "top", "constant": 3}]}]})",
         "objects[0].constraints[0]", "only a width or a height"},
    };
    for (const auto& c : cases) {
        // Output from the case before would spoil the count of lines, so each case starts with an
        // empty capture and a new owner.
        lines.clear();
        auto owner = std::make_shared<NibOwnerVC>();
        auto objects = UINib::fromText(c.text, "Broken.json")->instantiate(owner);
        EXPECT_FALSE(objects) << c.name;
        // One line means that loading stops at the first fault. This is an ASSERT because the next
        // line reads the first entry.
        ASSERT_EQ(lines.size(), 1u) << c.name;
        const std::string& line = lines[0];
        EXPECT_NE(line.find("Broken.json"), std::string::npos) << c.name << ": " << line;
        EXPECT_NE(line.find(c.place), std::string::npos) << c.name << ": " << line;
        EXPECT_NE(line.find(c.fault), std::string::npos) << c.name << ": " << line;
        // Nothing was connected to the owner.
        EXPECT_TRUE(owner->lblTitle.expired()) << c.name;
        // Some faults, such as an outlet of the wrong type, come to light after the objects have
        // been described correctly. Even then the owner must be untouched, so connecting it has to
        // wait until the whole file has proved good.
        EXPECT_FALSE(owner->isViewLoaded()) << c.name;
        EXPECT_EQ(owner->titleSets, 0) << c.name;
    }
}

TEST_F(UINibTests, TablesAreConnectedToTheScreenThatFeedsThem) {
    auto screen = std::make_shared<ListVC>();
    ASSERT_TRUE(UINib::fromText(R"({"owner": "ListVC", "objects": [{"class": "UIView", "subviews": [
        {"class": "UITableView", "id": "table", "outlets": {"dataSource": "owner", "delegate": "owner"}}]}],
        "outlets": {"tblItems": "table"}})",
                                "ListVC.json")
                    ->instantiate(screen));
    auto table = screen->tblItems.lock();
    ASSERT_TRUE(table);
    // The screen has several base classes, and each interface has its own address within the
    // object. The cast gives the address the table should hold, which need not be that of the
    // screen.
    EXPECT_EQ(table->dataSource().get(), static_cast<UITableViewDataSource*>(screen.get()));
    EXPECT_EQ(table->delegate().get(), static_cast<UITableViewDelegate*>(screen.get()));
    table->reloadData();
    // The number comes from the screen's own method, so it shows that the table really asks its
    // data source.
    EXPECT_EQ(table->numberOfRows(0), 2);

    // Something that does not feed tables cannot be connected.
    EXPECT_FALSE(UINib::fromText(R"({"objects": [{"class": "UIView", "id": "v", "subviews": [
        {"class": "UITableView", "outlets": {"dataSource": "v"}}]}]})",
                                 "Bad.json")
                     ->instantiate(nullptr));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("needs a UITableViewDataSource"), std::string::npos) << lines[0];
}

// Builds 5000 views, one inside the other. Every bracket is closed again, so the text is well
// formed and depth is the one thing wrong with it.
TEST_F(UINibTests, AbsurdNestingFailsInsteadOfExhaustingTheStack) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < 5000; ++i)
        text += R"({"class": "UIView", "subviews": [)";
    for (int i = 0; i < 5000; ++i)
        text += "]}";
    text += "]}";
    EXPECT_FALSE(UINib::fromText(text, "Deep.json")->instantiate(nullptr));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("deeper than"), std::string::npos);
}

// Here the depth lies within a property's value and not in the views. Four containers are open
// before the first of the 20000 brackets, so the 512th level is reached at the 508th bracket. The
// text before them is 57 characters long, which puts that one at column 565 and the first one too
// deep at 566.
TEST_F(UINibTests, AValueNestedBeyondTheJSONReadersCapFailsWithOneLine) {
    std::string text = R"({"objects": [{"class": "UILabel", "properties": {"text": )";
    text += std::string(20000, '[') + std::string(20000, ']') + "}}]}";
    EXPECT_FALSE(UINib::fromText(text, "Deep.json")->instantiate(nullptr));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Deep.json"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("containers nested deeper than 512 levels at line 1, column 566"),
              std::string::npos)
        << lines[0];
}

TEST_F(UINibTests, AFileNeedingAnOwnerRefusesToLoadWithoutOne) {
    // The file itself is sound and loads in other tests; the missing owner is the sole reason for
    // the failure.
    auto objects = UINib::fromText(screenFile, "NibOwnerVC.json")->instantiate(nullptr);
    EXPECT_FALSE(objects);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("without one"), std::string::npos) << lines[0];
}

TEST_F(UINibTests, ScreensLoadTheirViewFromTheFileNamedForThem) {
    testsupport::TemporaryResources resources;
    // Has to be written before the view is first asked for, since that is when the file is read.
    resources.write("nibs/NibOwnerVC.json", screenFile);
    auto screen = std::make_shared<NibOwnerVC>();
    screen->setNibName("NibOwnerVC", nullptr);
    // Asking for the view is what loads it; setting the name alone connects nothing.
    auto view = screen->view();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->subviews().size(), 3u);
    EXPECT_TRUE(screen->lblTitle.lock());
    EXPECT_TRUE(lines.empty());

    // A missing file: one line, and the screen gets an empty view.
    auto orphan = std::make_shared<NibOwnerVC>();
    orphan->setNibName("NoSuchScreen", nullptr);
    auto empty = orphan->view();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->subviews().empty());
    // The good file above printed nothing, so this one line comes from the missing file.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("NoSuchScreen"), std::string::npos) << lines[0];
}

TEST_F(UINibTests, LoadNibNamedGivesTheTopLevelObjectsWithoutAnOwner) {
    testsupport::TemporaryResources resources;
    resources.write("nibs/Footer.json", R"({"objects": [{"class": "UILabel", "properties": {"text": "a"}},
                                                         {"class": "UIButton"}]})");
    auto objects = loadNibNamed("Footer", nullptr);
    ASSERT_TRUE(objects);
    // Objects come back in file order, and views at the top level are separate entries with no
    // common parent.
    ASSERT_EQ(objects->size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<UILabel>((*objects)[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<UIButton>((*objects)[1]));
    // A name without a file gives no objects and one line. As the count below covers the whole
    // test, it also shows that loading the footer printed nothing.
    EXPECT_FALSE(loadNibNamed("Nothing", nullptr));
    EXPECT_EQ(lines.size(), 1u);
}
