/*
 * Asks one question in a table and closes the screen when the right row is tapped; a wrong row
 * changes nothing. Connecting the outlets wires the cancel button and registers the cell's nib,
 * which must happen before the table asks for its rows. From the right answer, control goes
 * through dismiss to presentGuardedScreen, which opens the profile if fromSettings is set.
 */
#include "screens/AskYourParentsVC.h"

#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/nib/UINib.h"
#include "screens/ProfileVC.h"
#include "screens/QuestionTblCell.h"
#include "ui/DeviceGlobals.h"
#include "ui/GenericButton.h"
#include "ui/Globals.h"
#include "ui/ScreenHelpers.h"
#include "ui/UIButtonExtension.h"

// The strings are the outlet names the interface file uses. A third argument names the method that
// runs once that outlet is connected.
ZB_REGISTER_CLASS(AskYourParentsVC, ParentViewController) {
    c.outlet("btnCancel", &AskYourParentsVC::btnCancel, &AskYourParentsVC::btnCancelDidSet);
    c.outlet("tblQuestions", &AskYourParentsVC::tblQuestions, &AskYourParentsVC::tblQuestionsDidSet);
    c.outlet("cnBottomOfGotIt", &AskYourParentsVC::cnBottomOfGotIt);
    c.outlet("cnTopOfGotIt", &AskYourParentsVC::cnTopOfGotIt);
}

namespace {

constexpr const char* cellIdentifier = "QuestionTblCell";
constexpr const char* question = "What does a VCR do?";
// Must equal one entry of arrQuestions letter for letter; if only one of the two is reworded, no
// row closes the gate.
constexpr const char* rightAnswer = "Shows old films at home.";
constexpr CGFloat rowHeight = 70;
constexpr CGFloat headerHeight = 80;

} // namespace

void AskYourParentsVC::btnCancelDidSet() {
    auto button = btnCancel.lock();
    if (!button)
        return;
    // The button keeps this action, so a strong reference in it could keep the controller alive
    // through its own view.
    std::weak_ptr<AskYourParentsVC> weakSelf = sharedAs<AskYourParentsVC>();
    addTouchUpInsideAction(*button, [weakSelf](const std::shared_ptr<UIButton>&) {
        if (auto self = weakSelf.lock())
            self->dismiss(true);
    });
}

void AskYourParentsVC::tblQuestionsDidSet() {
    // One string serves as nib name and reuse identifier, and cellForRowAt must dequeue with the
    // same one.
    if (auto table = tblQuestions.lock())
        table->registerNib(UINib::nibWithName(cellIdentifier, &mainBundle()), cellIdentifier);
}

void AskYourParentsVC::viewDidLoad() {
    ParentViewController::viewDidLoad();
    // Other screen sizes keep the spacing set in the interface file.
    if (!isIPhone8Size() && !isIPhone8PlusSize())
        return;
    if (auto bottom = cnBottomOfGotIt.lock())
        bottom->setConstant(50);
    if (auto top = cnTopOfGotIt.lock())
        top->setConstant(25);
}

void AskYourParentsVC::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    setNavigationBar("Ask Your Parents", true);
    setLeftBarButton("Close");
}

void AskYourParentsVC::leftBarButtonAction(const ObjectPtr&) {
    dismiss(true);
}

int AskYourParentsVC::numberOfRowsInSection(UITableView&, int) {
    return static_cast<int>(arrQuestions.size());
}

std::shared_ptr<UITableViewCell> AskYourParentsVC::cellForRowAt(UITableView& tableView,
                                                                const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QuestionTblCell>(tableView.dequeueReusableCell(cellIdentifier));
    const int row = indexPath.row();
    // The table needs a cell in any case, so a blank one stands in when the dequeued cell has
    // another type or the row is out of range. The row is checked for being negative before the
    // cast, which would turn -1 into a huge index.
    if (!cell || row < 0 || row >= static_cast<int>(arrQuestions.size()))
        return std::make_shared<UITableViewCell>();
    if (auto label = cell->lblTitle.lock())
        label->setText(arrQuestions[static_cast<std::size_t>(row)]);
    return cell;
}

CGFloat AskYourParentsVC::heightForRowAt(UITableView&, const IndexPath&) {
    return rowHeight;
}

// NOTE: the label lies below the view's own 35 points, inside the 80-point header row; the view
// does not clip it.
std::shared_ptr<UIView> AskYourParentsVC::viewForHeaderInSection(UITableView& tableView, int) {
    const CGFloat width = tableView.frame().width();
    auto header = std::make_shared<UIView>(CGRect{0, 0, width, 35});
    // The label is 35 - 10 = 25 points high and so spans 40 to 65 of the 80-point row; in a table
    // 320 wide it is 310 wide.
    auto label =
        std::make_shared<UILabel>(CGRect{0, 40, header->frame().width() - 10, header->frame().height() - 10});
    label->setText(question);
    label->setTextAlignment(NSTextAlignment::center);
    label->setFont(UIFont::named("SFProRounded-Bold", 22));
    label->setTextColor(UIColor::white());
    header->addSubview(label);
    return header;
}

CGFloat AskYourParentsVC::heightForHeaderInSection(UITableView&, int) {
    return headerHeight;
}

void AskYourParentsVC::didSelectRowAt(UITableView&, const IndexPath& indexPath) {
    const int row = indexPath.row();
    if (row < 0 || row >= static_cast<int>(arrQuestions.size()))
        return;
    // Compares the text and not the row number, so the answers can be put in another order freely.
    if (arrQuestions[static_cast<std::size_t>(row)] != rightAnswer)
        return;
    // The completion holds the controller strongly, as it may have no other owner once dismissed.
    // Presenting waits for the completion so that this screen is gone before the top one is looked
    // up.
    auto self = sharedAs<AskYourParentsVC>();
    dismiss(true, [self] { self->presentGuardedScreen(); });
}

void AskYourParentsVC::presentGuardedScreen() {
    if (!fromSettings)
        return;
    auto window = application()->keyWindow();
    // This controller has been dismissed and cannot present, so the search starts at the window's
    // root. With no window or no top controller, nothing opens.
    auto top = window ? topViewController(window->rootViewController()) : nullptr;
    if (top)
        top->present(std::make_shared<UINavigationController>(instantiateFromNib<ProfileVC>()), true);
}
