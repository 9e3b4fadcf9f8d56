/*
 * Shows what will be played, lets the player change the length and hands both to a new GameVC. The
 * caller sets categoryObj or isCustomWord before the view loads, because the title, text and image
 * are filled in once, from viewDidLoad. From then on only the length changes, and each change is
 * shown at once. Starting copies the settings into the game before presenting it inside its own
 * navigation controller.
 */
#include "game/StartVC.h"

#include "data/CategoryDataModel.h"
#include "data/FirebaseService.h"
#include "game/ClockText.h"
#include "game/GameVC.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/nib/UIStoryboard.h"
#include "ui/DeviceGlobals.h"
#include "ui/Globals.h"

ZB_REGISTER_CLASS(StartVC, ParentViewController) {
    c.outlet("lblTime", &StartVC::lblTime);
    c.outlet("lblTitle", &StartVC::lblTitle);
    c.outlet("imgCategory", &StartVC::imgCategory);
    c.outlet("lblDesc", &StartVC::lblDesc);
    c.outlet("cnBottomOfLastView", &StartVC::cnBottomOfLastView);
    c.method("btnPlusWithSender:", &StartVC::btnPlus);
    c.method("btnMinusWithSender:", &StartVC::btnMinus);
    c.method("btnStartWithSender:", &StartVC::btnStart);
}

void StartVC::viewDidLoad() {
    ParentViewController::viewDidLoad();
    setupStartScreen();
}

void StartVC::leftBarButtonAction(const ObjectPtr&) {
    dismiss(true);
}

void StartVC::setupStartScreen() {
    setNavigationBar("", false);
    navigationItem()->setLeftBarButtonItem(
        std::make_shared<UIBarButtonItem>(std::string("Close"), UIBarButtonItem::Style::done,
                                          shared_from_this(), "leftBarButtonClickedWithSender:"));
    showTime();
    auto image = imgCategory.lock();
    auto title = lblTitle.lock();
    auto desc = lblDesc.lock();
    // Custom words have no category to describe them, so fixed texts stand in. Without a category
    // object the other branch shows empty texts and no image.
    if (isCustomWord) {
        if (image)
            image->setImage(UIImage::named("icon_customword"));
        if (desc)
            desc->setText("Customize your own words below!");
        if (title)
            title->setText("CUSTOM WORDS");
    } else {
        const std::string imageName = categoryObj ? categoryObj->categoryImage : "";
        // An empty name clears the image rather than looking one up.
        if (image)
            image->setImage(imageName.empty() ? nullptr : UIImage::named(imageName));
        if (desc)
            desc->setText(categoryObj ? categoryObj->description : "");
        if (title)
            title->setText(categoryObj ? categoryObj->categoryName : "");
    }
    if (isIPhone8Size() || isIPhone8PlusSize())
        if (auto bottom = cnBottomOfLastView.lock())
            bottom->setConstant(50);
}

void StartVC::showTime() {
    if (auto time = lblTime.lock())
        time->setText(clockText(currentTimeSeconds));
}

void StartVC::btnPlus(const ObjectPtr&) {
    // From 60, four presses reach 180 and a fifth does nothing.
    if (currentTimeSeconds >= maxTime)
        return;
    currentTimeSeconds += 30;
    showTime();
}

void StartVC::btnMinus(const ObjectPtr&) {
    // Testing for exactly 30 is enough while the length starts at 60 and moves in steps of 30: 60
    // becomes 30, and the next press returns here.
    if (currentTimeSeconds == 30)
        return;
    currentTimeSeconds -= 30;
    showTime();
}

void StartVC::btnStart(const ObjectPtr&) {
    FirebaseService::shared()->logEvent("start_button", {});
    auto game = std::dynamic_pointer_cast<GameVC>(
        UIStoryboard("Main", &mainBundle()).instantiateViewController("GameVC"));
    if (!game)
        return;
    // gameCounter is run down to 0, while gameDuration keeps the chosen length for the results.
    // These fields have to be set before the game is presented, since it builds its deck as soon
    // as its view loads.
    game->gameCounter = currentTimeSeconds;
    game->gameDuration = currentTimeSeconds;
    game->categoryObj = categoryObj;
    game->gamePlayCount = 1;
    game->isCustomWord = isCustomWord;
    game->setHidesBottomBarWhenPushed(true);
    game->setModalPresentationStyle(UIModalPresentationStyle::overCurrentContext);
    game->setModalTransitionStyle(UIModalTransitionStyle::crossDissolve);
    auto navigation = std::make_shared<UINavigationController>(game);
    if (isPad())
        navigation->setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
    present(navigation, true);
}
