/*
 * Implements linear arithmetic over layout variables. The operators only append terms, so a
 * variable may appear several times until normalized() merges them, and sameTerms() is meaningful
 * on normalised expressions.
 */
#include "platform/uikit/layout/Expression.h"

#include <algorithm>
#include <cmath>

namespace platform::layout {

Expression& Expression::operator+=(const Expression& other) {
    terms_.insert(terms_.end(), other.terms_.begin(), other.terms_.end());
    constant_ += other.constant_;
    return *this;
}

Expression& Expression::operator-=(const Expression& other) {
    for (const Term& t : other.terms_)
        terms_.push_back({t.variable, -t.coefficient});
    constant_ -= other.constant_;
    return *this;
}

Expression& Expression::operator*=(double factor) {
    for (Term& t : terms_)
        t.coefficient *= factor;
    constant_ *= factor;
    return *this;
}

// Sorts by variable id so that equal variables become neighbours and merge: x + w - x leaves w.
// The constant is carried over unchanged.
Expression Expression::normalized() const {
    Expression result(constant_);
    std::vector<Term> sorted = terms_;
    std::sort(sorted.begin(), sorted.end(),
              [](const Term& a, const Term& b) { return a.variable.id() < b.variable.id(); });
    for (const Term& t : sorted) {
        if (!result.terms_.empty() && result.terms_.back().variable == t.variable)
            result.terms_.back().coefficient += t.coefficient;
        else
            result.terms_.push_back(t);
    }
    // Sums such as 0.1 + 0.2 - 0.3 leave a tiny residue instead of 0, which would otherwise keep a
    // cancelled variable alive.
    std::erase_if(result.terms_, [](const Term& t) { return std::abs(t.coefficient) < 1e-9; });
    return result;
}

// Compares position by position and ignores the constant, which lets upsert spot a change of
// constant alone.
bool Expression::sameTerms(const Expression& other) const {
    return std::equal(terms_.begin(), terms_.end(), other.terms_.begin(), other.terms_.end(),
                      [](const Term& a, const Term& b) {
                          return a.variable == b.variable && a.coefficient == b.coefficient;
                      });
}

Expression operator+(Expression a, const Expression& b) {
    return a += b;
}

Expression operator-(Expression a, const Expression& b) {
    return a -= b;
}

Expression operator*(Expression a, double factor) {
    return a *= factor;
}

} // namespace platform::layout
