/*
 * Lists a fixed set of apps and opens the store page of the one tapped. Loading the view fills the
 * row data, then a block on the main queue insets and reloads the table. Texts and icons come from
 * arrAppsData while the links sit in a separate array, and the row number is all that joins them.
 */
#include "screens/ExploreAppsVC.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/URL.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/nib/UINib.h"
#include "screens/ExploreAppsCell.h"
#include "ui/Globals.h"

#include <array>

ZB_REGISTER_CLASS(ExploreAppsVC, ParentViewController) {
    c.outlet("tblApps", &ExploreAppsVC::tblApps, &ExploreAppsVC::tblAppsDidSet);
}

namespace {

constexpr const char* cellIdentifier = "ExploreAppsCell";
constexpr CGFloat rowHeight = 150;

// Row n's page in the store.
const std::array<const char*, 6> storeLinks = {
    "https://apps.apple.com/app/id0000000001", "https://apps.apple.com/app/id0000000002",
    "https://apps.apple.com/app/id0000000003", "https://apps.apple.com/app/id0000000004",
    "https://apps.apple.com/app/id0000000005", "https://apps.apple.com/app/id0000000006",
};

} // namespace

// Registers the nib as soon as the outlet is connected, so cellForRowAt can dequeue by the same
// identifier.
void ExploreAppsVC::tblAppsDidSet() {
    if (auto table = tblApps.lock())
        table->registerNib(UINib::nibWithName(cellIdentifier, &mainBundle()), cellIdentifier);
}

void ExploreAppsVC::viewDidLoad() {
    ParentViewController::viewDidLoad();
    setNavigationBar("Explore Apps", true);
    navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(
        "Done", UIBarButtonItem::Style::done, shared_from_this(), "leftBarButtonClickedWithSender:"));
    // The position decides the link: the third entry is row 2 and opens storeLinks[2].
    arrAppsData = {
        {"Zorbello Draw", "Draw, colour and guess each other's pictures.", "explore_draw"},
        {"Zorbello Sing Along", "Sing the missing words of favourite songs.", "explore_sing"},
        {"Zorbello Spelling Bee", "Hear a word, spell it and fill the hive.", "explore_spelling"},
        {"Zorbello Number Race", "Quick sums and counting races for little ones.", "explore_numbers"},
        {"Zorbello Memory Match", "Turn the cards over and find the pairs.", "explore_memory"},
        {"Zorbello Story Time", "Roll the pictures and tell a story together.", "explore_story"},
    };
    auto self = sharedAs<ExploreAppsVC>();
    // Put off to a later turn of the main queue, after viewDidLoad has returned. The captured
    // shared pointer keeps the screen alive until then, and the table is looked up anew because
    // the outlet is weak.
    mainQueue().async([self] {
        auto table = self->tblApps.lock();
        if (!table)
            return;
        table->setContentInset({10, 0, 0, 0});
        table->reloadData();
    });
}

// This screen leaves by a pop, so it has to have been pushed; outside a navigation controller the
// button does nothing.
void ExploreAppsVC::leftBarButtonAction(const ObjectPtr&) {
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

int ExploreAppsVC::numberOfRowsInSection(UITableView&, int) {
    return static_cast<int>(arrAppsData.size());
}

std::shared_ptr<UITableViewCell> ExploreAppsVC::cellForRowAt(UITableView& tableView,
                                                             const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<ExploreAppsCell>(tableView.dequeueReusableCell(cellIdentifier));
    const int row = indexPath.row();
    // A missing cell or a row beyond the data gives a plain empty cell, which keeps the index
    // below in range.
    if (!cell || row < 0 || row >= static_cast<int>(arrAppsData.size()))
        return std::make_shared<UITableViewCell>();
    const AppDataModel& app = arrAppsData[static_cast<std::size_t>(row)];
    if (auto title = cell->lblTitle.lock())
        title->setText(app.title);
    if (auto desc = cell->lblDesc.lock())
        desc->setText(app.desc);
    if (auto image = cell->imgApp.lock())
        image->setImage(UIImage::named(app.image));
    return cell;
}

CGFloat ExploreAppsVC::heightForRowAt(UITableView&, const IndexPath&) {
    return rowHeight;
}

// Checks the row against the links and not the row data, as this is the array it reads. A link
// that doesn't parse or that the system can't open is passed over silently.
void ExploreAppsVC::didSelectRowAt(UITableView&, const IndexPath& indexPath) {
    const int row = indexPath.row();
    if (row < 0 || row >= static_cast<int>(storeLinks.size()))
        return;
    auto url = URL::string(storeLinks[static_cast<std::size_t>(row)]);
    if (!url || !UIApplication::shared()->canOpenURL(*url))
        return;
    UIApplication::shared()->open(*url, {});
}
