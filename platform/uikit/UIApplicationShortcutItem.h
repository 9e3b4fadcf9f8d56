/*
 * Holds the description of a home-screen quick action: its type, its texts, an optional icon and
 * optional extra data. Neither class has a setter, so the accessors return what the constructor
 * stored.
 */
#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

// A system icon for a home-screen quick action.
class UIApplicationShortcutIcon : public NSObject {
    ZB_OBJECT(UIApplicationShortcutIcon)
public:
    enum class IconType {
        // Values count up from 0 in this order, so play is 1 and update is 28. Inserting a name in
        // the middle renumbers those after it.
        compose = 0,
        play,
        pause,
        add,
        location,
        search,
        share,
        prohibit,
        contact,
        home,
        markLocation,
        favorite,
        love,
        cloud,
        invitation,
        confirmation,
        mail,
        message,
        date,
        time,
        capturePhoto,
        captureVideo,
        task,
        taskCompleted,
        alarm,
        bookmark,
        shuffle,
        audio,
        update,
    };

    UIApplicationShortcutIcon() = default;
    explicit UIApplicationShortcutIcon(IconType type)
        : type_(type) {}
    IconType type() const { return type_; }

private:
    // There is no value for "no icon": a default-constructed icon is a compose icon, and an item
    // without an icon holds a null pointer instead.
    IconType type_ = IconType::compose;
};

// A home-screen quick action of the application.
class UIApplicationShortcutItem : public NSObject {
    ZB_OBJECT(UIApplicationShortcutItem)
public:
    UIApplicationShortcutItem() = default;
    // Arguments are taken by value and moved in, so temporaries are not copied. Trailing arguments
    // left out mean no subtitle, no icon and no user info.
    UIApplicationShortcutItem(std::string type, std::string localizedTitle,
                              std::optional<std::string> localizedSubtitle = std::nullopt,
                              std::shared_ptr<UIApplicationShortcutIcon> icon = nullptr,
                              std::optional<Dictionary> userInfo = std::nullopt)
        : type_(std::move(type))
        , title_(std::move(localizedTitle))
        , subtitle_(std::move(localizedSubtitle))
        , icon_(std::move(icon))
        , userInfo_(std::move(userInfo)) {}

    const std::string& type() const { return type_; }
    const std::string& localizedTitle() const { return title_; }
    const std::optional<std::string>& localizedSubtitle() const { return subtitle_; }
    const std::shared_ptr<UIApplicationShortcutIcon>& icon() const { return icon_; }
    const std::optional<Dictionary>& userInfo() const { return userInfo_; }

private:
    std::string type_;
    std::string title_;
    std::optional<std::string> subtitle_;
    std::shared_ptr<UIApplicationShortcutIcon> icon_;
    // No dictionary and an empty dictionary are different values here, so test the optional before
    // reading it.
    std::optional<Dictionary> userInfo_;
};
