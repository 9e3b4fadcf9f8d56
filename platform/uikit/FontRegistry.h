#pragma once

#include "platform/uikit/UIFont.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The font faces the application can make by name. The renderer fills it at start from the
// fonts it registers with fontconfig; tests fill it themselves.
class FontRegistry {
public:
    struct Face {
        std::string fontName;   // PostScript name, e.g. "SFProRounded-Bold"
        std::string familyName; // e.g. "SF Pro Rounded"
        UIFont::Weight weight = UIFont::Weight::regular;
        std::string file; // where the face was loaded from, for the renderer; may be empty
    };

    static FontRegistry& shared();

    void registerFace(const Face& face);
    std::optional<Face> face(const std::string& fontName) const;
    bool contains(const std::string& fontName) const { return face(fontName).has_value(); }
    std::vector<Face> faces() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::map<std::string, Face> faces_;
};
