#pragma once

#include <compare>

// A row (or item) in a section of a table or collection.
class IndexPath {
public:
    IndexPath() = default;
    // Row first, as IndexPath(row:section:).
    IndexPath(int row, int section)
        : row_(row)
        , section_(section) {}

    int row() const { return row_; }
    int item() const { return row_; }
    int section() const { return section_; }

    auto operator<=>(const IndexPath& other) const {
        if (auto c = section_ <=> other.section_; c != 0)
            return c;
        return row_ <=> other.row_;
    }
    bool operator==(const IndexPath& other) const = default;

private:
    int row_ = 0;
    int section_ = 0;
};
