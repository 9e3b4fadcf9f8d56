#pragma once

#include <cstdint>

namespace platform::layout {

// A quantity the solver finds. Copies name the same quantity; every new one gets an id of its
// own, never reused, so a solver can key its symbols by it.
class Variable {
public:
    Variable();

    std::uint32_t id() const { return id_; }
    friend bool operator==(const Variable& a, const Variable& b) { return a.id_ == b.id_; }

private:
    std::uint32_t id_;
};

} // namespace platform::layout
