/*
 * Runs the main menu: a grid of categories, a header button and a banner filled from remote data.
 * Connecting the grid outlet registers the nibs, then loading the view copies the category list
 * from the app delegate and asks for the branding document. The grid callbacks all read that
 * copied list, with the row as its index. The branding answer passes through showBranding to an
 * image download and ends in brandingImageLoaded, which decides whether the banner appears. Other
 * screens are presented modally, each inside a navigation controller of its own.
 */
#include "screens/HomeVC.h"

#include "app/AppDelegate.h"
#include "data/FirebaseService.h"
#include "game/StartVC.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/URL.h"
#include "platform/services/QuerySnapshot.h"
#include "platform/services/RemoteConfig.h"
#include "platform/uikit/ImageDownloader.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/nib/UINib.h"
#include "screens/AskYourParentsVC.h"
#include "screens/CustomWordVC.h"
#include "screens/HomeCollCell.h"
#include "screens/PlayOnlineHeaderView.h"
#include "ui/DeviceGlobals.h"
#include "ui/Globals.h"
#include "ui/ScreenHelpers.h"

ZB_REGISTER_CLASS(HomeVC, ParentViewController) {
    // The third argument names the hook that runs once the grid is connected, ahead of any request
    // for cells.
    c.outlet("collThems", &HomeVC::collThems, &HomeVC::collThemsDidSet);
    c.outlet("imgBrandImage", &HomeVC::imgBrandImage);
    c.outlet("viewBranding", &HomeVC::viewBranding);
    c.method("playOnlineClickedWithSender:", &HomeVC::playOnlineClicked);
    c.method("reloadTableWithNotification:", &HomeVC::reloadTable);
    c.method("btnClose:", &HomeVC::btnClose);
    c.method("btnGoToAppStore:", &HomeVC::btnGoToAppStore);
}

namespace {

constexpr const char* cellIdentifier = "HomeCollCell";
constexpr const char* headerIdentifier = "PlayOnlineHeaderView";
// The settings glyph of the bundled symbol font.
constexpr const char* settingsGlyph = "\xF4\x80\x8C\x87"; // U+100307

} // namespace

HomeVC::~HomeVC() {
    // The raw pointer is used because shared_from_this no longer works once destruction has begun.
    NotificationCenter::defaultCenter().removeObserver(this, "ReloadCollection");
}

void HomeVC::collThemsDidSet() {
    auto grid = collThems.lock();
    if (!grid)
        return;
    // Each name serves both as nib name and as reuse identifier. Both must be registered before
    // the grid dequeues, or the dequeue calls below have nothing to build from.
    grid->registerNib(UINib::nibWithName(cellIdentifier, &mainBundle()), cellIdentifier);
    grid->registerNib(UINib::nibWithName(headerIdentifier, &mainBundle()),
                      UICollectionView::elementKindSectionHeader, headerIdentifier);
}

void HomeVC::viewDidLoad() {
    ParentViewController::viewDidLoad();
    setupHomeView();
}

void HomeVC::setupHomeView() {
    setNavigationBar("Zorbello Kids", true);
    navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(
        settingsGlyph, UIBarButtonItem::Style::done, shared_from_this(), "leftBarButtonClickedWithSender:"));
    auto delegate = appDelegate();
    // This copies the list of pointers, so the categories are shared with the delegate but later
    // additions to its list do not show up here. Without a delegate the grid is empty.
    arrCategories =
        delegate ? delegate->arrAllAffirmations : std::vector<std::shared_ptr<CategoryDataModel>>{};
    // The bottom inset of 200 points lets the last row scroll well clear of the lower edge.
    if (auto grid = collThems.lock())
        grid->setContentInset({0, 0, 200, 0});
    std::shared_ptr<HomeVC> self = sharedAs<HomeVC>();
    // The callback holds the screen strongly, so the screen lives at least as long as the pending
    // request. The error is not looked at, since showBranding already stops on a null or empty
    // snapshot.
    FirebaseService::shared()->fetchBrandingHomePage(
        [self](std::shared_ptr<QuerySnapshot> snapshot, std::optional<NSError>) {
            self->showBranding(snapshot);
        });
}

void HomeVC::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    // The notification only reaches this screen after its first appearance; the destructor ends
    // the registration.
    NotificationCenter::defaultCenter().addObserver(shared_from_this(),
                                                    "reloadTableWithNotification:", "ReloadCollection");
}

void HomeVC::traitCollectionDidChange(const std::shared_ptr<UITraitCollection>& previous) {
    ParentViewController::traitCollectionDidChange(previous);
    // A null previous value marks the first call, when no earlier layout exists to be redone.
    if (!previous)
        return;
    // Tile sizes depend on the grid's width and the device kind, so the layout has to ask for them
    // again after a change.
    if (auto grid = collThems.lock())
        grid->collectionViewLayout()->invalidateLayout();
}

void HomeVC::leftBarButtonAction(const ObjectPtr&) {
    presentAskYourParents(true);
}

void HomeVC::presentAskYourParents(bool fromSettings) {
    auto gate = instantiateFromNib<AskYourParentsVC>();
    // Set before presenting, so the gate already knows where it was opened from when its view
    // loads.
    gate->fromSettings = fromSettings;
    present(std::make_shared<UINavigationController>(gate), true);
}

void HomeVC::playOnlineClicked(const ObjectPtr&) {
    present(std::make_shared<UINavigationController>(instantiateFromNib<CustomWordVC>()), true);
}

void HomeVC::openCategory(const IndexPath& indexPath) {
    const int row = indexPath.row();
    // The row is checked as a signed number before the cast, because a negative row would turn
    // into a huge index. With 20 categories, rows 0 to 19 pass and anything else opens nothing.
    if (row < 0 || row >= static_cast<int>(arrCategories.size()))
        return;
    auto start = instantiateFromNib<StartVC>();
    start->categoryObj = arrCategories[static_cast<std::size_t>(row)];
    present(std::make_shared<UINavigationController>(start), true);
}

void HomeVC::reloadTable(const std::shared_ptr<Notification>&) {
    // Only a weak reference to the grid travels to the main queue, so a task that runs after the
    // grid has gone does nothing. The reload draws from arrCategories as it stands.
    std::weak_ptr<UICollectionView> grid = collThems;
    mainQueue().async([grid] {
        if (auto g = grid.lock())
            g->reloadData();
    });
}

int HomeVC::numberOfItemsInSection(UICollectionView&, int) {
    return static_cast<int>(arrCategories.size());
}

std::shared_ptr<UICollectionViewCell> HomeVC::cellForItemAt(UICollectionView& collectionView,
                                                            const IndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCell(cellIdentifier, indexPath);
    auto tile = std::dynamic_pointer_cast<HomeCollCell>(cell);
    // A plain empty cell stands in when the nib yields another class or the row lies outside the
    // list, so the grid gets a cell in either case.
    if (!tile || indexPath.row() < 0 || indexPath.row() >= static_cast<int>(arrCategories.size()))
        return std::make_shared<UICollectionViewCell>();
    tile->configure(*arrCategories[static_cast<std::size_t>(indexPath.row())]);
    return tile;
}

std::shared_ptr<UICollectionReusableView>
HomeVC::viewForSupplementaryElementOfKind(UICollectionView& collectionView, const std::string&,
                                          const IndexPath& at) {
    // The requested kind is ignored, because a section header is the only supplementary view
    // registered for this grid.
    auto view = collectionView.dequeueReusableSupplementaryView(UICollectionView::elementKindSectionHeader,
                                                                headerIdentifier, at);
    auto header = std::dynamic_pointer_cast<PlayOnlineHeaderView>(view);
    if (!header)
        return std::make_shared<UICollectionReusableView>();
    // The header class only exposes its button, so the action is attached here, where the target
    // screen is known.
    if (auto button = header->btnPlayOnline.lock())
        button->addTarget(shared_from_this(), "playOnlineClickedWithSender:", UIControl::touchUpInside);
    return header;
}

void HomeVC::didSelectItemAt(UICollectionView&, const IndexPath& indexPath) {
    openCategory(indexPath);
}

std::optional<CGSize> HomeVC::sizeForItemAt(UICollectionView& collectionView, UICollectionViewLayout&,
                                            const IndexPath&) {
    // Two tiles share a row with 10 points between them: a grid 390 points wide gives (390 - 10) *
    // 0.5 = 190 points each. The height depends on the device kind alone.
    return CGSize{(collectionView.frame().size.width - 10) * 0.5, isPad() ? 350.0 : 216.0};
}

std::optional<CGSize> HomeVC::referenceSizeForHeaderInSection(UICollectionView& collectionView,
                                                              UICollectionViewLayout&, int) {
    return CGSize{collectionView.frame().size.width, 90};
}

// The banner.

void HomeVC::showBranding(const std::shared_ptr<QuerySnapshot>& snapshot) {
    if (!snapshot || snapshot->documents.empty())
        return;
    // Only the first document counts; further ones are ignored. Both addresses are kept as members
    // because the tap on the banner needs appUrl long after this call.
    const Dictionary fields = snapshot->documents.front().data();
    appUrl = stringValue("app_url", fields);
    imgUrl = stringValue("image_url", fields);
    // Unlike the fetch above, the download does not keep the screen alive; an image arriving after
    // its release is dropped.
    std::weak_ptr<HomeVC> weakSelf = sharedAs<HomeVC>();
    ImageDownloader::shared().setImage(imgBrandImage.lock(), URL::string(imgUrl),
                                       [weakSelf](const std::shared_ptr<UIImage>& image) {
                                           if (auto self = weakSelf.lock())
                                               self->brandingImageLoaded(image);
                                       });
}

void HomeVC::brandingImageLoaded(const std::shared_ptr<UIImage>& image) {
    if (auto view = imgBrandImage.lock())
        view->setImage(image);
    const bool flag = RemoteConfig::remoteConfig()->configValue("show_branding_image").boolValue();
    auto delegate = appDelegate();
    // The image is already in place here, but the banner's visibility stays as it was when the
    // delegate has turned the popup off. A missing delegate does not block it.
    if (delegate && !delegate->showHomePopup)
        return;
    // The remote flag says show while the view wants hidden, hence the negation: true gives
    // setHidden(false).
    if (auto banner = viewBranding.lock())
        banner->setHidden(!flag);
}

void HomeVC::btnClose(const ObjectPtr&) {
    FirebaseService::shared()->logEvent("Exited_Popup", {});
    // Closing hides the banner on this screen only and writes nothing to the delegate's
    // showHomePopup.
    if (auto banner = viewBranding.lock())
        banner->setHidden(true);
}

void HomeVC::btnGoToAppStore(const ObjectPtr&) {
    FirebaseService::shared()->logEvent("Clicked_Popup", {});
    // An address that cannot be parsed opens nothing, though the click has been logged by then.
    // The banner stays visible.
    if (auto url = URL::string(appUrl))
        application()->open(*url, {});
}
