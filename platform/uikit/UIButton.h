/*
 * Declares a control that keeps its titles, title colours, attributed titles and images in tables
 * keyed by control state. The getters apply a fallback between states, and the "current" ones do
 * so for the state the control is in now. One label and one image view serve all states and are
 * refilled when the state changes.
 */
#pragma once

#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIControl.h"

#include <map>
#include <optional>
#include <string>

// Forward declarations are enough for the shared pointers below; code that uses the label or the
// image view includes their headers itself.
class UILabel;
class UIImageView;

// A control with a title and an image per state. A state without its own value shows the
// normal state's.
class UIButton : public UIControl {
    ZB_OBJECT(UIButton)
public:
    // Affects the title colour used when the table gives none: white for custom; the tint colour,
    // or system blue without one, for system.
    enum class ButtonType { custom, system };

    UIButton();
    explicit UIButton(const CGRect& frame);
    explicit UIButton(ButtonType type);

    ButtonType buttonType() const { return type_; }
    void setButtonType(ButtonType type);

    void setTitle(std::optional<std::string> title, States state);
    std::optional<std::string> title(States state) const;
    std::optional<std::string> currentTitle() const { return title(state()); }
    void setTitleColor(std::shared_ptr<UIColor> color, States state);
    std::shared_ptr<UIColor> titleColor(States state) const;
    std::shared_ptr<UIColor> currentTitleColor() const { return titleColor(state()); }
    void setAttributedTitle(std::optional<NSAttributedString> title, States state);
    std::optional<NSAttributedString> attributedTitle(States state) const;
    std::optional<NSAttributedString> currentAttributedTitle() const { return attributedTitle(state()); }
    void setImage(std::shared_ptr<UIImage> image, States state);
    std::shared_ptr<UIImage> image(States state) const;
    std::shared_ptr<UIImage> currentImage() const { return image(state()); }

    // The label showing the current title (its font is the button's title font), and the
    // image view showing the current image. Both are subviews of the button.
    const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
    // Created in the constructor and not replaced afterwards. The image and hidden flag set on it
    // directly last only until the next refresh.
    const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }

    UIEdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(UIEdgeInsets insets);

    void layoutSubviews() override;
    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override;

protected:
    void stateDidChange() override;

private:
    // Can be defined in the source file because it is private and its callers are all there.
    template <typename T> static T lookup(const std::map<States, T>& table, States state);
    void refresh();

    ButtonType type_ = ButtonType::custom;
    // A stored nullopt is still an entry: it leaves that state without a title instead of bringing
    // back the normal one.
    std::map<States, std::optional<std::string>> titles_;
    std::map<States, std::shared_ptr<UIColor>> titleColors_;
    std::map<States, std::optional<NSAttributedString>> attributedTitles_;
    std::map<States, std::shared_ptr<UIImage>> images_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIImageView> imageView_;
    UIEdgeInsets contentEdgeInsets_;
};
