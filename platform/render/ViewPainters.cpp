/*
 * Keeps a table from class name to painter and searches it up the chain of base classes.
 */
#include "platform/render/ViewPainters.h"

#include <map>

namespace platform::render {

namespace {
// Built on first use, so painters can register from static initialisers in whatever order those
// run.
std::map<std::string, ContentPainter>& painters() {
    static std::map<std::string, ContentPainter> table;
    return table;
}
} // namespace

bool ViewPainters::add(const std::string& className, ContentPainter painter) {
    painters()[className] = std::move(painter);
    return true;
}

const ContentPainter* ViewPainters::find(const ClassInfo& info) {
    for (const ClassInfo* c = &info; c; c = c->base) {
        auto found = painters().find(c->name);
        if (found != painters().end())
            return &found->second;
    }
    return nullptr;
}

} // namespace platform::render
