/*
 * Sparse arithmetic on tableau rows, each a constant plus cells ordered by symbol id. Lookups by
 * binary search and the linear merge of two rows both depend on that order. Solving a row for a
 * symbol and substituting the result into the other rows are the two halves of a pivot, and
 * substitution is itself a merge.
 */
#include "platform/uikit/layout/Row.h"

#include <algorithm>
#include <cmath>

namespace platform::layout {

bool nearZero(double value) {
    return std::abs(value) < 1e-8;
}

std::vector<Row::Cell>::iterator Row::find(Symbol symbol) {
    return std::lower_bound(cells_.begin(), cells_.end(), symbol.id,
                            [](const Cell& c, std::uint32_t id) { return c.symbol.id < id; });
}

double Row::coefficientFor(Symbol symbol) const {
    auto it = std::lower_bound(cells_.begin(), cells_.end(), symbol.id,
                               [](const Cell& c, std::uint32_t id) { return c.symbol.id < id; });
    return it != cells_.end() && it->symbol == symbol ? it->coefficient : 0;
}

void Row::insert(Symbol symbol, double coefficient) {
    auto it = find(symbol);
    if (it != cells_.end() && it->symbol == symbol) {
        it->coefficient += coefficient;
        if (nearZero(it->coefficient))
            cells_.erase(it);
    } else if (!nearZero(coefficient)) {
        cells_.insert(it, {symbol, coefficient});
    }
}

// With ids a < b < c, adding a + c times -2 to 2a + 3b cancels a and leaves 3b - 2c.
void Row::insert(const Row& row, double coefficient) {
    constant_ += row.constant_ * coefficient;
    // Merges into a buffer kept from the last merge, which takes this row's old cells in turn.
    static thread_local std::vector<Cell> merged;
    merged.clear();
    auto a = cells_.begin();
    auto b = row.cells_.begin();
    while (a != cells_.end() || b != row.cells_.end()) {
        if (b == row.cells_.end() || (a != cells_.end() && a->symbol.id < b->symbol.id)) {
            merged.push_back(*a++);
        } else if (a == cells_.end() || b->symbol.id < a->symbol.id) {
            merged.push_back({b->symbol, b->coefficient * coefficient});
            ++b;
        } else {
            double sum = a->coefficient + b->coefficient * coefficient;
            if (!nearZero(sum))
                merged.push_back({a->symbol, sum});
            ++a;
            ++b;
        }
    }
    cells_.swap(merged);
}

void Row::remove(Symbol symbol) {
    auto it = find(symbol);
    if (it != cells_.end() && it->symbol == symbol)
        cells_.erase(it);
}

void Row::reverseSign() {
    constant_ = -constant_;
    for (Cell& c : cells_)
        c.coefficient = -c.coefficient;
}

void Row::solveFor(Symbol symbol) {
    auto it = find(symbol);
    // From 0 = 6 + 2x - 4y the factor is -0.5 and the row becomes x = -3 + 2y. The symbol must
    // have a cell here, since the iterator is used unchecked.
    double factor = -1.0 / it->coefficient;
    cells_.erase(it);
    constant_ *= factor;
    for (Cell& c : cells_)
        c.coefficient *= factor;
}

void Row::solveFor(Symbol lhs, Symbol rhs) {
    // Moves lhs to the right side, giving the `0 = ...` form that the other overload expects.
    insert(lhs, -1.0);
    solveFor(rhs);
}

bool Row::substitute(Symbol symbol, const Row& row) {
    auto it = find(symbol);
    if (it == cells_.end() || !(it->symbol == symbol))
        return false;
    double coefficient = it->coefficient;
    // The old cell goes before the merge, or it would stand beside its own replacement; its
    // coefficient is read first because erasing invalidates the iterator.
    cells_.erase(it);
    insert(row, coefficient);
    return true;
}

} // namespace platform::layout
