#pragma once

#include "platform/uikit/layout/Variable.h"

#include <vector>

namespace platform::layout {

// A linear expression: a sum of variables times coefficients, plus a constant.
class Expression {
public:
    struct Term {
        Variable variable;
        double coefficient;
    };

    Expression(double constant = 0)
        : constant_(constant) {}
    Expression(Variable variable, double coefficient = 1)
        : terms_{{variable, coefficient}} {}

    const std::vector<Term>& terms() const { return terms_; }
    double constant() const { return constant_; }
    void setConstant(double constant) { constant_ = constant; }

    Expression& operator+=(const Expression& other);
    Expression& operator-=(const Expression& other);
    Expression& operator*=(double factor);

    // One term per variable, in the order of their ids, without terms that cancel out; two
    // expressions in this form compare term by term.
    Expression normalized() const;
    bool sameTerms(const Expression& other) const;

private:
    std::vector<Term> terms_;
    double constant_ = 0;
};

Expression operator+(Expression a, const Expression& b);
Expression operator-(Expression a, const Expression& b);
Expression operator*(Expression a, double factor);

} // namespace platform::layout
