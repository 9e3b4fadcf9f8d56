#pragma once

#include "platform/uikit/UIView.h"

#include <string>

// A header, footer or cell of a collection view; reused through its identifier.
class UICollectionReusableView : public UIView {
    ZB_OBJECT(UICollectionReusableView)
public:
    UICollectionReusableView() = default;
    explicit UICollectionReusableView(const CGRect& frame)
        : UIView(frame) {}

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(const std::string& identifier) { reuseIdentifier_ = identifier; }
    // Called before a reused view is handed out again.
    virtual void prepareForReuse() {}

private:
    std::string reuseIdentifier_;
};
