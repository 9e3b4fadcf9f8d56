/*
 * Keeps a process-wide table of font faces keyed by their font name. Each method takes the same
 * mutex and lookups hand back copies, so a result stays valid after a later clear() or a repeated
 * registration.
 */
#include "platform/uikit/FontRegistry.h"

FontRegistry& FontRegistry::shared() {
    static FontRegistry registry;
    return registry;
}

void FontRegistry::registerFace(const Face& face) {
    std::lock_guard lock(mutex_);
    // A second face with the same name replaces the first.
    faces_[face.fontName] = face;
}

std::optional<FontRegistry::Face> FontRegistry::face(const std::string& fontName) const {
    std::lock_guard lock(mutex_);
    auto it = faces_.find(fontName);
    if (it == faces_.end())
        return std::nullopt;
    return it->second;
}

std::vector<FontRegistry::Face> FontRegistry::faces() const {
    std::lock_guard lock(mutex_);
    std::vector<Face> all;
    for (const auto& [name, face] : faces_)
        all.push_back(face);
    return all;
}

void FontRegistry::clear() {
    std::lock_guard lock(mutex_);
    faces_.clear();
}
