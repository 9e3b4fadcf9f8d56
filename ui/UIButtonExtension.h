#pragma once

#include <functional>
#include <memory>

class UIButton;

using ButtonAction = std::function<void(const std::shared_ptr<UIButton>& button)>;

// Keeps `action` on the button (replacing the one kept before) and runs it on every
// touch-up-inside, once per tap however often this is called. The button holds the closure
// strongly: a closure that uses a screen should hold it weakly.
void addTouchUpInsideAction(UIButton& button, ButtonAction action);

// The button's action method: runs the closure kept on the sender, if any.
void handleButtonTouchEvent(const std::shared_ptr<UIButton>& sender);
