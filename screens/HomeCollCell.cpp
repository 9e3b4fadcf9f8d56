/*
 * Fills a grid tile from a category: the name goes to the label and the named image to the picture
 * view.
 */
#include "screens/HomeCollCell.h"

#include "data/CategoryDataModel.h"
#include "platform/foundation/Console.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

ZB_REGISTER_CLASS(HomeCollCell, UICollectionViewCell) {
    c.outlet("lblName", &HomeCollCell::lblName);
    c.outlet("imgCategory", &HomeCollCell::imgCategory);
}

void HomeCollCell::configure(const CategoryDataModel& category) {
    if (auto label = lblName.lock())
        label->setText(category.categoryName);
    auto image = UIImage::named(category.categoryImage);
    // The lookup result is handed over even when null, so a reused tile is not left with an
    // earlier category's picture.
    if (auto view = imgCategory.lock())
        view->setImage(image);
    if (!image)
        platform::consoleLine(category.categoryName);
}
