/*
 * Declares a screen that is at once the data source and the layout delegate of its own grid. The
 * grid calls back for counts, cells, header and sizes, and these answers come from one list filled
 * when the view loads. Taps lead to the presenting methods, while the banner has a separate path
 * from remote document to image to visibility.
 */
#pragma once

#include "platform/foundation/Result.h"
#include "platform/uikit/UICollectionView.h"
#include "ui/ParentViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CategoryDataModel;
class QuerySnapshot;
class UIImage;
class UIImageView;

// The main menu: the grid of category tiles under the large title, headed by the button to the
// editor of the user's own words, the settings glyph, and the remotely configured banner.
class HomeVC : public ParentViewController,
               public UICollectionViewDataSource,
               public UICollectionViewDelegateFlowLayout {
    ZB_OBJECT(HomeVC)
public:
    using ParentViewController::ParentViewController;
    ~HomeVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void traitCollectionDidChange(const std::shared_ptr<UITraitCollection>& previous) override;
    void leftBarButtonAction(const ObjectPtr& sender) override;

    // The flag is passed on to the gate screen before it is presented.
    void presentAskYourParents(bool fromSettings);
    void playOnlineClicked(const ObjectPtr& sender);
    // Rows outside arrCategories are ignored.
    void openCategory(const IndexPath& indexPath);
    // May be called from another thread, since the reload itself is queued on the main one.
    void reloadTable(const std::shared_ptr<Notification>& notification);

    // The banner.
    void showBranding(const std::shared_ptr<QuerySnapshot>& snapshot);
    // Takes the downloaded image and then applies the remote flag and the delegate's popup switch
    // to the banner.
    void brandingImageLoaded(const std::shared_ptr<UIImage>& image);
    void btnClose(const ObjectPtr& sender);
    void btnGoToAppStore(const ObjectPtr& sender);

    int numberOfItemsInSection(UICollectionView& collectionView, int section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& collectionView,
                                                        const IndexPath& indexPath) override;
    std::shared_ptr<UICollectionReusableView>
    viewForSupplementaryElementOfKind(UICollectionView& collectionView, const std::string& kind,
                                      const IndexPath& at) override;
    void didSelectItemAt(UICollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<CGSize> sizeForItemAt(UICollectionView& collectionView, UICollectionViewLayout& layout,
                                        const IndexPath& indexPath) override;
    std::optional<CGSize> referenceSizeForHeaderInSection(UICollectionView& collectionView,
                                                          UICollectionViewLayout& layout,
                                                          int section) override;

    // Outlets are weak because the view hierarchy owns the views; each use has to lock and check
    // first.
    std::weak_ptr<UICollectionView> collThems;
    std::weak_ptr<UIImageView> imgBrandImage;
    std::weak_ptr<UIView> viewBranding;
    // Filled once, in setupHomeView; the position in this list is the row in the grid.
    std::vector<std::shared_ptr<CategoryDataModel>> arrCategories;
    // Empty until a branding document has been read.
    std::string appUrl;
    std::string imgUrl;

    // Runs when the interface file connects the outlet.
    void collThemsDidSet();

private:
    void setupHomeView();
};
