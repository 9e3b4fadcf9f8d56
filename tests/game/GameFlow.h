#pragma once

#include "game/GameOverVC.h"
#include "game/GameVC.h"
#include "game/StartVC.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/UICollectionViewCell.h"
#include "platform/uikit/UILabel.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace gameflow {

// The back chevron of the game screen (a symbol of the bundled symbol font).
inline const std::string backChevron = "\U00100189";

inline std::string textOf(const std::weak_ptr<UILabel>& label) {
    auto l = label.lock();
    return l ? l->text().value_or("") : "<no label>";
}

// Launched past how to play, on the home grid once its cross-dissolve has run.
inline void launchToHome(testsupport::Harness& h) {
    UserDefaults::standard().set(Value(true), "isAllSetup");
    ASSERT_TRUE(h.launch("AppDelegate"));
    h.advance(0.6);
}

// Taps the home tile named `name` and waits for the pre-game screen to be up.
inline std::shared_ptr<StartVC> openCategory(testsupport::Harness& h, const std::string& name) {
    auto view = h.viewWithText(name);
    while (view && !std::dynamic_pointer_cast<UICollectionViewCell>(view))
        view = view->superview();
    EXPECT_TRUE(h.tap(view)) << "no tile " << name;
    h.advance(0.35);
    return std::dynamic_pointer_cast<StartVC>(h.topScreen());
}

// START on the pre-game screen, then the game screen once it is presented (0.35 s later).
inline std::shared_ptr<GameVC> startGame(testsupport::Harness& h) {
    EXPECT_TRUE(h.tap("START"));
    h.advance(0.35);
    return std::dynamic_pointer_cast<GameVC>(h.topScreen());
}

} // namespace gameflow
