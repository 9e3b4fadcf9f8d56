#pragma once

#include "platform/uikit/layout/Constraint.h"
#include "platform/uikit/layout/Row.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform::layout {

// An incremental simplex solver of the Cassowary kind. Required constraints always hold; the
// others are wishes whose weighted errors it keeps as small as it can. Adding or removing a
// constraint re-optimises from the current solution; a changed constant (and a suggested value
// for an edit variable, which is the same thing) is taken in place by the dual simplex.
class SimplexSolver {
public:
    using Handle = std::uint32_t;

    SimplexSolver();
    ~SimplexSolver();

    // Nothing, when a required constraint cannot hold with the required ones already there;
    // then `conflict` (when given) receives those it clashes with and the solver is as before.
    std::optional<Handle> addConstraint(const Constraint& constraint,
                                        std::vector<Handle>* conflict = nullptr);
    void removeConstraint(Handle handle);
    // Gives the constraint a new constant (of its expression as it was added). False when that
    // cannot be done in place (the constant would break a required constraint, or the
    // constraint repeats others): the solver is then as before, and the caller may remove the
    // constraint and add it again to learn what it clashes with.
    bool setConstant(Handle handle, double constant);

    // An edit variable takes suggested values with the strength given (below required).
    void addEditVariable(Variable variable, double strength);
    void removeEditVariable(Variable variable);
    bool hasEditVariable(Variable variable) const { return edits_.count(variable.id()) != 0; }
    void suggestValue(Variable variable, double value);

    // Forgets a variable that no constraint names any more.
    void removeVariable(Variable variable);

    // The value in the current solution (0 for a variable the solver has not seen).
    double value(Variable variable) const;

private:
    struct Entry {
        double constant; // of the expression, in the >= or == form kept here
        bool negated;    // a <= constraint, kept as its negation
        double strength;
        Symbol marker;     // the slack, first error or dummy the constraint brought
        Symbol other;      // the second error of a wish
        double markerSign; // the marker's coefficient in the constraint's own row
        double otherSign;
    };

    Symbol newSymbol(Symbol::Kind kind);
    Symbol symbolFor(Variable variable, bool& fresh);
    // `fresh` learns whether the row brought a variable the solver had not seen.
    Row createRow(const Constraint& constraint, Entry& entry, std::vector<Symbol>& fresh);
    static Symbol chooseSubject(const Row& row, const Entry& entry);
    bool addWithArtificialVariable(const Row& row, std::vector<Handle>* conflict);
    void explain(const Row& row, std::vector<Handle>* conflict) const;
    void substitute(Symbol symbol, const Row& row);
    void pivot(Symbol leaving, Symbol entering);
    void optimize(Row& objective);
    bool dualOptimize();
    void shiftConstant(const Entry& entry, double delta);
    std::optional<Symbol> markerLeavingRow(Symbol marker) const;
    void removeMarkerEffects(Symbol marker, double strength);

    std::unordered_map<Handle, Entry> constraints_;
    std::unordered_map<std::uint32_t, Symbol> variables_; // by variable id
    struct Basic {
        Symbol symbol;
        Row row;
    };
    std::unordered_map<std::uint32_t, Basic> rows_;    // by basic symbol id
    std::unordered_map<std::uint32_t, Handle> owners_; // constraint of each marker and error
    std::unordered_map<std::uint32_t, Handle> edits_;  // by variable id
    Row objective_;
    std::unique_ptr<Row> artificial_;
    std::vector<Symbol> infeasible_;
    std::uint32_t nextSymbol_ = 1;
    Handle nextHandle_ = 1;
};

} // namespace platform::layout
