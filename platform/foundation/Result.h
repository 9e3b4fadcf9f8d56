#pragma once

#include <string>
#include <utility>
#include <variant>

// What went wrong, in words a person can read on the console.
struct NSError {
    std::string localizedDescription;
};

// A value or the error that kept it from being made; the Foundation stand-in reports
// failures this way instead of throwing across its interface.
template <typename T> class Result {
public:
    Result(T value)
        : storage_(std::in_place_index<0>, std::move(value)) {}
    Result(NSError error)
        : storage_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return storage_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T& value() const& { return std::get<0>(storage_); }
    T& value() & { return std::get<0>(storage_); }
    T&& value() && { return std::get<0>(std::move(storage_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }

    // Only when !ok().
    const NSError& error() const { return std::get<1>(storage_); }

private:
    std::variant<T, NSError> storage_;
};
