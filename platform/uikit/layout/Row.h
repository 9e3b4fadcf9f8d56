#pragma once

#include <cstdint>
#include <vector>

namespace platform::layout {

// A symbol of the solver's tableau: a variable of the caller's (external), the slack of an
// inequality, the error of a wish, or the dummy that marks a required equality.
struct Symbol {
    enum class Kind : std::uint8_t { invalid, external, slack, error, dummy };

    std::uint32_t id = 0;
    Kind kind = Kind::invalid;

    bool valid() const { return kind != Kind::invalid; }
    // Slacks and errors never go below zero; they alone may enter the basis in a pivot.
    bool restricted() const { return kind == Kind::slack || kind == Kind::error; }
    friend bool operator==(Symbol a, Symbol b) { return a.id == b.id; }
};

// One row of the tableau, `basic = constant + sum of coefficient * symbol` over the parametric
// symbols (or `0 = ...` while a new row has no basic symbol yet). Cells stay sorted by id.
class Row {
public:
    struct Cell {
        Symbol symbol;
        double coefficient;
    };

    Row() = default;
    explicit Row(double constant)
        : constant_(constant) {}

    double constant() const { return constant_; }
    const std::vector<Cell>& cells() const { return cells_; }
    double coefficientFor(Symbol symbol) const;

    // Adds to the constant and gives the new constant.
    double add(double value) { return constant_ += value; }
    // Adds coefficient * symbol; a cell that cancels out goes.
    void insert(Symbol symbol, double coefficient);
    // Adds coefficient * row.
    void insert(const Row& row, double coefficient);
    void remove(Symbol symbol);
    void reverseSign();
    // Turns `0 = ... + c * symbol + ...` into `symbol = ...`, dropping the symbol's cell.
    void solveFor(Symbol symbol);
    // Turns `lhs = ... + c * rhs + ...` into `rhs = ...`.
    void solveFor(Symbol lhs, Symbol rhs);
    // Replaces the symbol by the row it equals; false when the symbol is not in this row.
    bool substitute(Symbol symbol, const Row& row);

private:
    std::vector<Cell>::iterator find(Symbol symbol);

    double constant_ = 0;
    std::vector<Cell> cells_;
};

bool nearZero(double value);

} // namespace platform::layout
