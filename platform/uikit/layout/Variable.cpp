/*
 * Gives each newly made variable the next number, counting from 1.
 */
#include "platform/uikit/layout/Variable.h"

namespace platform::layout {

namespace {
std::uint32_t nextId = 1;
} // namespace

Variable::Variable()
    : id_(nextId++) {}

} // namespace platform::layout
