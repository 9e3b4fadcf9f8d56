/*
 * Keeps clipboard text behind two optional functions, falling back to a string in memory.
 */
#include "platform/uikit/UIPasteboard.h"

const std::shared_ptr<UIPasteboard>& UIPasteboard::general() {
    static const auto board = std::make_shared<UIPasteboard>();
    return board;
}

std::optional<std::string> UIPasteboard::string() const {
    // An empty text reads as none, whichever source it came from.
    auto text = store_.read ? store_.read() : memory_;
    if (text && text->empty())
        return std::nullopt;
    return text;
}

void UIPasteboard::setString(const std::optional<std::string>& text) {
    if (store_.write)
        store_.write(text.value_or(""));
    else
        memory_ = text && !text->empty() ? text : std::nullopt;
}

void UIPasteboard::setStore(Store store) {
    // Text held in memory is dropped, not copied into the new store.
    store_ = std::move(store);
    memory_.reset();
}
