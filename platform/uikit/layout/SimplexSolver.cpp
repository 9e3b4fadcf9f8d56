/*
 * Keeps a tableau whose rows each give one basic symbol as a constant plus parametric symbols,
 * which stand at zero, so a variable's value is its row's constant. A new constraint is rewritten
 * over the parametric symbols, given a basic symbol and substituted through the tableau; the
 * primal simplex then lowers the objective. Removal brings the constraint's marker into the basis
 * and drops its row. A changed constant is shifted in place, and the dual simplex repairs the rows
 * that became negative.
 */
#include "platform/uikit/layout/SimplexSolver.h"

#include <algorithm>
#include <limits>

namespace platform::layout {

namespace {

// Bland's rule keeps the simplex from cycling; the cap is a last guard against a hang on
// numbers gone bad.
constexpr int maxPivots = 100000;

bool allDummies(const Row& row) {
    return std::all_of(row.cells().begin(), row.cells().end(),
                       [](const Row::Cell& c) { return c.symbol.kind == Symbol::Kind::dummy; });
}

} // namespace

SimplexSolver::SimplexSolver() = default;
SimplexSolver::~SimplexSolver() = default;

Symbol SimplexSolver::newSymbol(Symbol::Kind kind) {
    return {nextSymbol_++, kind};
}

Symbol SimplexSolver::symbolFor(Variable variable, bool& fresh) {
    auto [it, added] = variables_.try_emplace(variable.id());
    if (added)
        it->second = newSymbol(Symbol::Kind::external);
    fresh = added;
    return it->second;
}

double SimplexSolver::value(Variable variable) const {
    auto it = variables_.find(variable.id());
    if (it == variables_.end())
        return 0;
    auto row = rows_.find(it->second.id);
    // A known variable without a row is parametric and therefore zero in the current solution.
    return row == rows_.end() ? 0 : row->second.row.constant();
}

void SimplexSolver::removeVariable(Variable variable) {
    auto it = variables_.find(variable.id());
    if (it == variables_.end())
        return;
    // With no constraint left on it, a basic variable's row is its alone, and a parametric one
    // has no weight in any row.
    rows_.erase(it->second.id);
    variables_.erase(it);
}

Row SimplexSolver::createRow(const Constraint& constraint, Entry& entry, std::vector<Symbol>& fresh) {
    // A <= constraint is negated so that one slack form serves both inequalities: x - 10 <= 0 is
    // kept as -x + 10 >= 0, with an entry constant of 10.
    entry.negated = constraint.relation == Constraint::Relation::lessOrEqual;
    double sign = entry.negated ? -1 : 1;
    entry.constant = sign * constraint.expression.constant();
    Row row(entry.constant);
    for (const auto& term : constraint.expression.terms()) {
        if (nearZero(term.coefficient))
            continue;
        bool added = false;
        Symbol symbol = symbolFor(term.variable, added);
        if (added)
            fresh.push_back(symbol);
        // Right-hand sides may name only parametric symbols, so a basic variable is replaced by
        // the row it equals.
        auto basic = rows_.find(symbol.id);
        if (basic != rows_.end())
            row.insert(basic->second.row, sign * term.coefficient);
        else
            row.insert(symbol, sign * term.coefficient);
    }
    bool required = strength::isRequired(constraint.strength);
    entry.strength = required ? strength::required : constraint.strength;
    if (constraint.relation != Constraint::Relation::equal) {
        // expression - slack = 0, and a wish may fall short by its error.
        entry.marker = newSymbol(Symbol::Kind::slack);
        entry.markerSign = -1;
        row.insert(entry.marker, -1);
        if (!required) {
            entry.other = newSymbol(Symbol::Kind::error);
            entry.otherSign = 1;
            row.insert(entry.other, 1);
            objective_.insert(entry.other, entry.strength);
        }
    } else if (required) {
        entry.marker = newSymbol(Symbol::Kind::dummy);
        entry.markerSign = 1;
        row.insert(entry.marker, 1);
    } else {
        // expression = plus - minus.
        entry.marker = newSymbol(Symbol::Kind::error);
        entry.other = newSymbol(Symbol::Kind::error);
        entry.markerSign = -1;
        entry.otherSign = 1;
        row.insert(entry.marker, -1);
        row.insert(entry.other, 1);
        objective_.insert(entry.marker, entry.strength);
        objective_.insert(entry.other, entry.strength);
    }
    // Whichever restricted or artificial symbol becomes basic needs a constant that is not
    // negative, and an equation equal to zero may be flipped freely. The entry's constant and
    // signs stay in the unflipped form, where they belong together.
    if (row.constant() < 0)
        row.reverseSign();
    return row;
}

Symbol SimplexSolver::chooseSubject(const Row& row, const Entry& entry) {
    // An external variable may take any value, so it can be basic whatever the constant. A slack
    // or error qualifies only with a negative coefficient: 0 = 5 - s gives s = 5, while 0 = 5 + s
    // would give s = -5.
    for (const auto& c : row.cells())
        if (c.symbol.kind == Symbol::Kind::external)
            return c.symbol;
    if (entry.marker.restricted() && row.coefficientFor(entry.marker) < 0)
        return entry.marker;
    if (entry.other.restricted() && row.coefficientFor(entry.other) < 0)
        return entry.other;
    return {};
}

std::optional<SimplexSolver::Handle> SimplexSolver::addConstraint(const Constraint& constraint,
                                                                  std::vector<Handle>* conflict) {
    Entry entry{};
    std::vector<Symbol> fresh;
    Row row = createRow(constraint, entry, fresh);
    Symbol subject = chooseSubject(row, entry);
    // Only a required equality can reach this case, because the other kinds bring a slack or
    // errors, which are not dummies.
    if (!subject.valid() && allDummies(row)) {
        if (!nearZero(row.constant())) {
            // The required equalities whose dummies remain already fix the expression.
            explain(row, conflict);
            return std::nullopt;
        }
        // The equality repeats what is already required, as when x = 5 is added twice: x cancels,
        // the constant is zero, and the new dummy becomes basic in a row of dummies.
        subject = entry.marker;
    }
    if (!subject.valid()) {
        // Wishes do not get here. Their marker and error enter the row with opposite signs, so one
        // of them is negative and chooseSubject takes it.
        if (!addWithArtificialVariable(row, conflict)) {
            // The pivots made while testing the row may have left the real objective short of its
            // minimum.
            optimize(objective_);
            return std::nullopt;
        }
    } else {
        row.solveFor(subject);
        // A symbol new with this row is in no other row, only (as an error) in the objective.
        bool isNew = subject == entry.marker || subject == entry.other ||
                     std::find(fresh.begin(), fresh.end(), subject) != fresh.end();
        if (isNew)
            objective_.substitute(subject, row);
        else
            substitute(subject, row);
        // The row is moved only now because the substitutions above still read it.
        rows_[subject.id] = {subject, std::move(row)};
    }
    Handle handle = nextHandle_++;
    constraints_[handle] = entry;
    // Ownership is recorded only after the constraint is in, so a conflict reported for a rejected
    // constraint lists earlier ones and not itself.
    owners_[entry.marker.id] = handle;
    if (entry.other.valid())
        owners_[entry.other.id] = handle;
    optimize(objective_);
    return handle;
}

bool SimplexSolver::addWithArtificialVariable(const Row& row, std::vector<Handle>* conflict) {
    // Minimise an artificial variable standing for the row; it reaches zero only when the
    // row can hold with everything else that is required.
    Symbol art = newSymbol(Symbol::Kind::slack);
    // createRow made the constant non-negative, so the artificial variable starts out feasible as
    // a basic symbol. The copy in artificial_ serves as the objective, and substitute keeps it in
    // step with the rows during the pivots.
    rows_[art.id] = {art, row};
    artificial_ = std::make_unique<Row>(row);
    optimize(*artificial_);
    bool success = nearZero(artificial_->constant());
    if (!success)
        explain(*artificial_, conflict);
    artificial_.reset();

    auto basic = rows_.find(art.id);
    if (basic != rows_.end()) {
        Row artRow = std::move(basic->second.row);
        rows_.erase(basic);
        // Still basic at zero, the artificial variable must give its place to a restricted symbol
        // so that the equation stays in the tableau. An empty row constrains nothing and is simply
        // dropped.
        if (success && !artRow.cells().empty()) {
            auto entering = std::find_if(artRow.cells().begin(), artRow.cells().end(),
                                         [](const Row::Cell& c) { return c.symbol.restricted(); });
            if (entering == artRow.cells().end()) {
                success = false; // dropping the row leaves the tableau as it was
            } else {
                // Copied because solveFor erases cells of artRow, which would leave the iterator
                // dangling.
                Symbol symbol = entering->symbol;
                artRow.solveFor(art, symbol);
                substitute(symbol, artRow);
                rows_[symbol.id] = {symbol, std::move(artRow)};
            }
        }
    } else if (!success) {
        // Take the artificial variable back into the basis and drop its row: what is left is
        // the tableau before the row came.
        if (auto leaving = markerLeavingRow(art)) {
            Row leavingRow = std::move(rows_[leaving->id].row);
            rows_.erase(leaving->id);
            leavingRow.solveFor(*leaving, art);
            substitute(art, leavingRow);
        }
    }
    // Any cell left for the artificial variable belongs to a parametric symbol at zero, so
    // removing it changes no row's value.
    for (auto& [id, b] : rows_)
        b.row.remove(art);
    objective_.remove(art);
    return success;
}

// Finds the constraints behind the markers and errors left in a row, listing each handle once even
// when both of a wish's symbols appear.
void SimplexSolver::explain(const Row& row, std::vector<Handle>* conflict) const {
    if (!conflict)
        return;
    conflict->clear();
    for (const auto& c : row.cells()) {
        auto owner = owners_.find(c.symbol.id);
        if (owner != owners_.end() &&
            std::find(conflict->begin(), conflict->end(), owner->second) == conflict->end())
            conflict->push_back(owner->second);
    }
}

void SimplexSolver::removeConstraint(Handle handle) {
    auto found = constraints_.find(handle);
    if (found == constraints_.end())
        return;
    // A copy, since erasing the map entry destroys the original while its symbols are still needed
    // below.
    Entry entry = found->second;
    constraints_.erase(found);
    owners_.erase(entry.marker.id);
    if (entry.other.valid())
        owners_.erase(entry.other.id);
    // The weights must leave the objective while the rows still stand, because a basic error is
    // present there only through its row.
    if (entry.marker.kind == Symbol::Kind::error)
        removeMarkerEffects(entry.marker, entry.strength);
    if (entry.other.kind == Symbol::Kind::error)
        removeMarkerEffects(entry.other, entry.strength);

    // A basic marker occurs in no other row, so dropping its row drops the constraint. Otherwise
    // the marker is first solved for in some row that holds it, and that row is dropped after
    // being substituted into the rest.
    auto basic = rows_.find(entry.marker.id);
    if (basic != rows_.end()) {
        rows_.erase(basic);
    } else if (auto leaving = markerLeavingRow(entry.marker)) {
        Row row = std::move(rows_[leaving->id].row);
        rows_.erase(leaving->id);
        row.solveFor(*leaving, entry.marker);
        substitute(entry.marker, row);
    }
    // The second error now stands in no equation; what rounding left of it goes too, or the
    // objective could seem to fall by moving it.
    if (entry.other.valid()) {
        for (auto& [id, b] : rows_)
            b.row.remove(entry.other);
        objective_.remove(entry.other);
    }
    optimize(objective_);
}

// Takes back the weight that createRow added. While the error is basic the objective holds
// strength times its row instead of the symbol, so the same multiple of the row is subtracted.
void SimplexSolver::removeMarkerEffects(Symbol marker, double strength) {
    auto basic = rows_.find(marker.id);
    if (basic != rows_.end())
        objective_.insert(basic->second.row, -strength);
    else
        objective_.insert(marker, -strength);
}

// The row to pivot the marker of a constraint being removed into: the restricted row that
// stays feasible, else any row that holds the marker.
std::optional<Symbol> SimplexSolver::markerLeavingRow(Symbol marker) const {
    constexpr double none = std::numeric_limits<double>::max();
    double r1 = none, r2 = none;
    std::optional<Symbol> first, second, third;
    for (const auto& [id, b] : rows_) {
        double c = b.row.coefficientFor(marker);
        if (c == 0)
            continue;
        if (b.symbol.kind == Symbol::Kind::external) {
            if (!third || id < third->id)
                third = b.symbol;
        } else if (c < 0) {
            // The row shrinks as the marker grows: with constant 6 and coefficient -2 it reaches
            // zero at 3. The smallest such ratio lets the marker in without making another
            // restricted row negative; ties go to the lower id, so the choice does not depend on
            // hash order.
            double r = -b.row.constant() / c;
            if (!first || r < r1 || (r == r1 && id < first->id)) {
                r1 = r;
                first = b.symbol;
            }
        } else {
            double r = b.row.constant() / c;
            if (!second || r < r2 || (r == r2 && id < second->id)) {
                r2 = r;
                second = b.symbol;
            }
        }
    }
    // An external variable is the last resort, since taking its row away makes it parametric.
    return first ? first : second ? second : third;
}

// Every row, the objective and a running artificial objective must be rewritten together, or a
// basic symbol would remain on some right-hand side. Restricted rows that turn negative are queued
// for dualOptimize; external ones may be negative.
void SimplexSolver::substitute(Symbol symbol, const Row& row) {
    for (auto& [id, b] : rows_)
        if (b.row.substitute(symbol, row) && b.symbol.kind != Symbol::Kind::external && b.row.constant() < 0)
            infeasible_.push_back(b.symbol);
    objective_.substitute(symbol, row);
    if (artificial_)
        artificial_->substitute(symbol, row);
}

// The leaving row is out of the map while the entering symbol is substituted, so only the other
// rows are rewritten; it then returns under the entering symbol's id.
void SimplexSolver::pivot(Symbol leaving, Symbol entering) {
    auto it = rows_.find(leaving.id);
    Row row = std::move(it->second.row);
    rows_.erase(it);
    row.solveFor(leaving, entering);
    substitute(entering, row);
    rows_[entering.id] = {entering, std::move(row)};
}

void SimplexSolver::optimize(Row& objective) {
    for (int pivots = 0; pivots < maxPivots; ++pivots) {
        // A negative coefficient means that raising the symbol from zero lowers the objective.
        // Cells are sorted by id, so the first match is the lowest id, as Bland's rule asks.
        // Dummies must stay at zero and may not enter.
        auto entering =
            std::find_if(objective.cells().begin(), objective.cells().end(), [](const Row::Cell& c) {
                return c.symbol.kind != Symbol::Kind::dummy && c.coefficient < 0;
            });
        if (entering == objective.cells().end())
            return;
        Symbol symbol = entering->symbol;
        std::optional<Symbol> leaving;
        double ratio = std::numeric_limits<double>::max();
        for (const auto& [id, b] : rows_) {
            if (b.symbol.kind == Symbol::Kind::external)
                continue;
            double c = b.row.coefficientFor(symbol);
            if (c >= 0)
                continue;
            // The row that reaches zero first limits the step: 8 - 2s does so at s = 4 and 9 - 3s
            // at s = 3, so the second leaves. Going on to 4 would put it at -3.
            double r = -b.row.constant() / c;
            if (!leaving || r < ratio || (r == ratio && id < leaving->id)) {
                ratio = r;
                leaving = b.symbol;
            }
        }
        if (!leaving) {
            // Nothing bounds it, so it stands in no equation: a rounding remainder.
            objective.remove(symbol);
            continue;
        }
        pivot(*leaving, symbol);
    }
}

bool SimplexSolver::dualOptimize() {
    int pivots = 0;
    while (!infeasible_.empty()) {
        Symbol leaving = infeasible_.back();
        infeasible_.pop_back();
        auto it = rows_.find(leaving.id);
        // Queue entries can be stale: later pivots may have taken the symbol out of the basis or
        // repaired its row. A constant within rounding distance of zero counts as repaired.
        if (it == rows_.end() || !(it->second.symbol == leaving) || nearZero(it->second.row.constant()) ||
            it->second.row.constant() >= 0)
            continue;
        std::optional<Symbol> entering;
        double ratio = std::numeric_limits<double>::max();
        for (const auto& c : it->second.row.cells()) {
            if (c.coefficient > 0 && c.symbol.kind != Symbol::Kind::dummy) {
                // The smallest ratio keeps the objective's coefficients from going negative. With
                // objective 6a + 2b and row -4 + 2a + b the ratios are 3 and 2, so b enters and
                // the objective keeps +2a; choosing a would leave -b.
                double r = objective_.coefficientFor(c.symbol) / c.coefficient;
                if (!entering || r < ratio) {
                    ratio = r;
                    entering = c.symbol;
                }
            }
        }
        // With no positive coefficient to use, no permitted values can lift the constant back to
        // zero. The queue is emptied, so a caller that undoes its change has to fill it again.
        if (!entering || ++pivots > maxPivots) {
            infeasible_.clear();
            return false;
        }
        pivot(leaving, *entering);
    }
    return true;
}

// Moves the constant of a constraint's expression by delta, keeping the tableau equivalent:
// the marker (or the second error) absorbs the change.
void SimplexSolver::shiftConstant(const Entry& entry, double delta) {
    // A basic marker takes the whole change. For x - 10 >= 0 the marker sign is -1, so raising the
    // constant by 2 raises the slack by 2.
    if (auto it = rows_.find(entry.marker.id); it != rows_.end()) {
        if (it->second.row.add(-delta / entry.markerSign) < 0 && entry.marker.restricted())
            infeasible_.push_back(entry.marker);
        return;
    }
    if (entry.other.valid())
        if (auto it = rows_.find(entry.other.id); it != rows_.end()) {
            if (it->second.row.add(-delta / entry.otherSign) < 0)
                infeasible_.push_back(entry.other);
            return;
        }
    // With neither symbol basic, the change reaches every row through the marker's coefficient. If
    // x = 10 + s comes from x - 10 - s = 0, moving the constant to -12 gives a delta of -2 and
    // adds 2, so x = 12 + s.
    for (auto& [id, b] : rows_) {
        double c = b.row.coefficientFor(entry.marker);
        if (c != 0 && b.row.add(c * delta / entry.markerSign) < 0 && b.symbol.kind != Symbol::Kind::external)
            infeasible_.push_back(b.symbol);
    }
}

bool SimplexSolver::setConstant(Handle handle, double constant) {
    auto found = constraints_.find(handle);
    if (found == constraints_.end())
        return false;
    Entry& entry = found->second;
    double wanted = entry.negated ? -constant : constant;
    double delta = wanted - entry.constant;
    if (delta == 0)
        return true;
    if (entry.marker.kind == Symbol::Kind::dummy && rows_.count(entry.marker.id))
        return false; // a repeated equality: only a fresh add can tell whether it still agrees
    shiftConstant(entry, delta);
    if (dualOptimize()) {
        entry.constant = wanted;
        return true;
    }
    // The failed attempt may have pivoted, but pivots keep the equations equivalent, so the
    // opposite shift restores the old constraint whatever the basis is now.
    shiftConstant(entry, -delta);
    for (const auto& [id, b] : rows_)
        if (b.symbol.kind != Symbol::Kind::external && b.row.constant() < 0)
            infeasible_.push_back(b.symbol);
    dualOptimize();
    return false;
}

void SimplexSolver::addEditVariable(Variable variable, double strength) {
    if (edits_.count(variable.id()))
        return;
    // The cap is 1e9, far below required, so the edit constraint is a wish and addConstraint
    // returns a handle.
    strength = std::min(strength, strength::strong * 1000);
    auto handle = addConstraint({Expression(variable), Constraint::Relation::equal, strength});
    edits_[variable.id()] = *handle; // a wish always goes in
}

void SimplexSolver::removeEditVariable(Variable variable) {
    auto it = edits_.find(variable.id());
    if (it == edits_.end())
        return;
    removeConstraint(it->second);
    edits_.erase(it);
}

void SimplexSolver::suggestValue(Variable variable, double value) {
    auto it = edits_.find(variable.id());
    // The edit constraint reads variable + constant = 0, so suggesting 40 sets its constant to
    // -40.
    if (it != edits_.end())
        setConstant(it->second, -value);
}

} // namespace platform::layout
