/*
 * Drives the simplex solver through small systems worked out by hand and then through a long
 * seeded random run. A constraint is an expression compared with zero, so "left = 10" is written
 * as left - 10, and setConstant takes that constant with its minus sign. Adding a constraint
 * yields a handle that later goes to setConstant or removeConstraint, while a refused one yields
 * an empty result. The random test keeps its own list of accepted constraints and measures both
 * the changed solver and a fresh one against it.
 */
#include "platform/uikit/layout/SimplexSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace platform::layout;
using Rel = Constraint::Relation;

namespace {

// Strength defaults to required, so the calls that name a strength are the wishes, which may be
// left unmet.
Constraint make(Expression e, Rel relation, double s = strength::required) {
    return {std::move(e), relation, s};
}

} // namespace

TEST(LayoutSimplexSolver, EqualitiesAndInequalitiesHoldAndWishesGiveWay) {
    SimplexSolver solver;
    Variable left, width;
    // left = 10; left + width <= 100; width wishes to be 200 (weak) and at least 30.
    ASSERT_TRUE(solver.addConstraint(make(Expression(left) - 10, Rel::equal)));
    ASSERT_TRUE(solver.addConstraint(make(Expression(left) + Expression(width) - 100, Rel::lessOrEqual)));
    ASSERT_TRUE(solver.addConstraint(make(Expression(width) - 30, Rel::greaterOrEqual)));
    // With left at 10 the sum limit leaves at most 90 for width, so this wish ends 110 short of
    // its 200.
    auto wish = solver.addConstraint(make(Expression(width) - 200, Rel::equal, strength::weak));
    ASSERT_TRUE(wish);
    EXPECT_DOUBLE_EQ(solver.value(left), 10);
    EXPECT_DOUBLE_EQ(solver.value(width), 90);
    // A stronger wish for 50 wins over the weak one.
    auto medium = solver.addConstraint(make(Expression(width) - 50, Rel::equal, strength::medium));
    EXPECT_DOUBLE_EQ(solver.value(width), 50);
    // Removing the medium wish must let the weak one pull again without being added anew: width
    // goes from 50 back to 90.
    solver.removeConstraint(*medium);
    EXPECT_DOUBLE_EQ(solver.value(width), 90);
    solver.removeConstraint(*wish);
    // With no wish left, any width from 30 to 90 solves the system, so only the range is checked,
    // with a little room for rounding.
    EXPECT_GE(solver.value(width), 30 - 1e-9);
    EXPECT_LE(solver.value(width), 90 + 1e-9);
}

TEST(LayoutSimplexSolver, ConstantsChangeInPlaceAndEditVariablesFollowSuggestions) {
    SimplexSolver solver;
    Variable a, b, c;
    auto first = solver.addConstraint(make(Expression(a) - 10, Rel::equal));
    solver.addConstraint(make(Expression(b) - Expression(a) - 8, Rel::equal));   // b = a + 8
    auto cap = solver.addConstraint(make(Expression(b) - 50, Rel::lessOrEqual)); // b <= 50
    solver.addConstraint(make(Expression(c) - Expression(b), Rel::equal, strength::strong));
    // The new constant replaces the old one: a - 10 becomes a - 30, which gives a = 30, b = 38
    // and, through the strong wish, c = 38.
    EXPECT_TRUE(solver.setConstant(*first, -30)); // a = 30
    EXPECT_DOUBLE_EQ(solver.value(b), 38);
    EXPECT_DOUBLE_EQ(solver.value(c), 38);
    // b <= 50 cannot hold with a = 50: the change is refused and nothing moves.
    EXPECT_FALSE(solver.setConstant(*first, -50));
    EXPECT_DOUBLE_EQ(solver.value(a), 30);
    // The cap has to be raised first: a = 50 needs b = 58, which breaks b <= 50 but fits b <= 70.
    EXPECT_TRUE(solver.setConstant(*cap, -70)); // b <= 70
    EXPECT_TRUE(solver.setConstant(*first, -50));
    EXPECT_DOUBLE_EQ(solver.value(b), 58);

    Variable width;
    solver.addConstraint(make(Expression(width) - 20, Rel::greaterOrEqual));
    // Even a strong edit yields to the required minimum, so suggestions of 100, 5 and 64 show as
    // 100, 20 and 64. The last one also proves that a clamped suggestion does not stick.
    solver.addEditVariable(width, strength::strong);
    for (double suggested : {100.0, 5.0, 64.0}) {
        solver.suggestValue(width, suggested);
        EXPECT_DOUBLE_EQ(solver.value(width), std::max(20.0, suggested));
    }
    solver.removeEditVariable(width);
    EXPECT_FALSE(solver.hasEditVariable(width));
}

TEST(LayoutSimplexSolver, ARequiredConflictIsRefusedNamingTheConstraintsItClashesWith) {
    SimplexSolver solver;
    Variable x, w;
    auto left = solver.addConstraint(make(Expression(x) - 0, Rel::equal));
    auto right = solver.addConstraint(make(Expression(x) + Expression(w) - 320, Rel::equal));
    Variable other;
    auto unrelated = solver.addConstraint(make(Expression(other) - 5, Rel::equal));
    std::vector<SimplexSolver::Handle> conflict;
    // A fixed width that contradicts the two edges.
    EXPECT_FALSE(solver.addConstraint(make(Expression(w) - 100, Rel::equal), &conflict));
    EXPECT_EQ(conflict.size(), 2u);
    EXPECT_NE(std::find(conflict.begin(), conflict.end(), *left), conflict.end());
    EXPECT_NE(std::find(conflict.begin(), conflict.end(), *right), conflict.end());
    EXPECT_EQ(std::find(conflict.begin(), conflict.end(), *unrelated), conflict.end());
    // An inequality that cannot hold goes through the artificial variable, and is refused too.
    EXPECT_FALSE(solver.addConstraint(make(Expression(w) - 400, Rel::greaterOrEqual), &conflict));
    EXPECT_FALSE(conflict.empty());
    // The solver is as before and keeps working.
    EXPECT_DOUBLE_EQ(solver.value(w), 320);
    // Without the right edge w is free, so the same width that was refused above is now accepted.
    solver.removeConstraint(*right);
    EXPECT_TRUE(solver.addConstraint(make(Expression(w) - 100, Rel::equal)));
    EXPECT_DOUBLE_EQ(solver.value(w), 100);
}

TEST(LayoutSimplexSolver, TiersOfStrengthFollowPriorities) {
    EXPECT_TRUE(strength::isRequired(strength::fromPriority(1000)));
    EXPECT_FALSE(strength::isRequired(strength::fromPriority(999)));
    EXPECT_GT(strength::fromPriority(251), strength::fromPriority(250));
    // Many weak wishes do not outweigh one medium.
    EXPECT_GT(strength::fromPriority(250), 100 * strength::fromPriority(249));
    EXPECT_GT(strength::fromPriority(750), 100 * strength::fromPriority(749));
}

namespace {

// Pairs the test's copy of an accepted constraint, used for measuring, with the handle that names
// it in the solver. The copy's constant may change only when the solver accepts the change, or the
// two drift apart.
struct Kept {
    Constraint constraint;
    SimplexSolver::Handle handle;
};

// Evaluates the expression at the solver's current values and returns how far the relation is
// missed, 0 if it holds. For w - 100 with w = 70 the value is -30: equal and greaterOrEqual are
// missed by 30, lessOrEqual by 0.
double violation(const Constraint& c, const SimplexSolver& solver) {
    double v = c.expression.constant();
    for (const auto& t : c.expression.terms())
        v += t.coefficient * solver.value(t.variable);
    switch (c.relation) {
    case Rel::equal:
        return std::abs(v);
    case Rel::lessOrEqual:
        return std::max(0.0, v);
    case Rel::greaterOrEqual:
        return std::max(0.0, -v);
    }
    return 0;
}

// Solutions with equally good wishes can differ in their variables, so solvers are compared by
// this sum of strength times violation rather than value by value. Required constraints are left
// out because they are checked on their own.
double weightedError(const std::vector<Kept>& kept, const SimplexSolver& solver) {
    double sum = 0;
    for (const auto& k : kept)
        if (!strength::isRequired(k.constraint.strength))
            sum += k.constraint.strength * violation(k.constraint, solver);
    return sum;
}

} // namespace

// Random additions, removals and new constants: after each, every required constraint holds,
// and the wishes are met as well as a solver built afresh from the same constraints meets them.
TEST(LayoutSimplexSolver, IncrementalChangesMatchASolverBuiltAfresh) {
    // The fixed seed makes a failing step come back on the next run of the same build.
    std::mt19937 random(7);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<Variable> variables(6);
    const double strengths[] = {strength::required, strength::strong, strength::medium, strength::weak};
    const double coefficients[] = {1, -1, 0.5, 2};
    SimplexSolver solver;
    std::vector<Kept> kept;
    int refused = 0;
    for (int step = 0; step < 400; ++step) {
        int op = pick(10);
        // Six in ten operations add, two remove and two change a constant. An empty list forces an
        // addition, since pick(0) would divide by zero.
        if (op < 6 || kept.empty()) {
            Expression e(pick(201) - 100);
            for (int t = 0, n = 1 + pick(3); t < n; ++t)
                e += Expression(variables[pick(6)], coefficients[pick(4)]);
            Constraint c{e.normalized(), static_cast<Rel>(pick(3)), strengths[pick(4)]};
            // Terms on the same variable can cancel, as x and -x do, leaving nothing to solve for;
            // such a draw is skipped along with the checks of its step.
            if (c.expression.terms().empty())
                continue;
            if (auto h = solver.addConstraint(c))
                kept.push_back({c, *h});
            else
                ++refused;
        } else if (op < 8) {
            int i = pick(static_cast<int>(kept.size()));
            solver.removeConstraint(kept[i].handle);
            kept.erase(kept.begin() + i);
        } else {
            auto& k = kept[pick(static_cast<int>(kept.size()))];
            double constant = pick(201) - 100;
            if (solver.setConstant(k.handle, constant))
                k.constraint.expression.setConstant(constant);
        }
        for (const auto& k : kept) {
            if (!strength::isRequired(k.constraint.strength))
                continue;
            ASSERT_LT(violation(k.constraint, solver), 1e-6) << "step " << step;
        }
        // The kept required constraints hold together at this point, so a fresh solver has to
        // accept each of them in list order.
        if (step % 20 == 0) {
            SimplexSolver fresh;
            for (const auto& k : kept)
                ASSERT_TRUE(fresh.addConstraint(k.constraint)) << "step " << step;
            // The allowance grows with the error because strengths act as weights: for an error of
            // 1000000 it is 1.001.
            EXPECT_NEAR(weightedError(kept, solver), weightedError(kept, fresh),
                        1e-3 + 1e-6 * weightedError(kept, fresh))
                << "step " << step;
        }
    }
    EXPECT_GT(refused, 0); // the mix does bring required conflicts
}
