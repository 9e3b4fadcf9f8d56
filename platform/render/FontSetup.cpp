#include "platform/render/FontSetup.h"

#include "platform/foundation/Console.h"
#include "platform/uikit/FontRegistry.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace platform::render {

namespace {

std::mutex mutex;
std::set<std::string> registeredFiles;
std::map<std::string, std::string> familyByFontName;

UIFont::Weight weightFromFontconfig(int weight) {
    if (weight <= FC_WEIGHT_EXTRALIGHT)
        return UIFont::Weight::ultraLight;
    if (weight <= FC_WEIGHT_LIGHT)
        return UIFont::Weight::light;
    if (weight < FC_WEIGHT_MEDIUM)
        return UIFont::Weight::regular;
    if (weight < FC_WEIGHT_DEMIBOLD)
        return UIFont::Weight::medium;
    if (weight < FC_WEIGHT_BOLD)
        return UIFont::Weight::semibold;
    if (weight < FC_WEIGHT_EXTRABOLD)
        return UIFont::Weight::bold;
    return weight < FC_WEIGHT_BLACK ? UIFont::Weight::heavy : UIFont::Weight::black;
}

// Reads the names of the faces in one file; empty when fontconfig cannot read it.
std::vector<FontRegistry::Face> facesOf(const std::string& file) {
    std::vector<FontRegistry::Face> faces;
    int count = 0;
    for (int index = 0; index == 0 || index < count; ++index) {
        FcPattern* pattern =
            FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), index, nullptr, &count);
        if (!pattern)
            break;
        FcChar8* family = nullptr;
        FcChar8* postscript = nullptr;
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetString(pattern, FC_FAMILY, 0, &family);
        FcPatternGetString(pattern, FC_POSTSCRIPT_NAME, 0, &postscript);
        FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
        if (family) {
            FontRegistry::Face face;
            face.familyName = reinterpret_cast<const char*>(family);
            face.fontName = postscript ? reinterpret_cast<const char*>(postscript) : face.familyName;
            face.weight = weightFromFontconfig(weight);
            face.file = file;
            faces.push_back(std::move(face));
        }
        FcPatternDestroy(pattern);
    }
    return faces;
}

} // namespace

int registerFonts(const std::filesystem::path& folder) {
    std::lock_guard lock(mutex);
    std::error_code error;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        auto extension = entry.path().extension().string();
        // A FIFO or a device named like a font would keep the font reader waiting for ever.
        std::error_code typeError;
        if ((extension == ".ttf" || extension == ".otf") && entry.is_regular_file(typeError))
            files.push_back(entry.path().string());
    }
    if (error) {
        platform::consoleLine("Fonts: cannot read " + folder.string() + ": " + error.message());
        return 0;
    }
    std::sort(files.begin(), files.end());
    int added = 0;
    for (const auto& file : files) {
        if (registeredFiles.count(file))
            continue;
        auto faces = facesOf(file);
        if (faces.empty() ||
            !FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(file.c_str()))) {
            platform::consoleLine("Fonts: " + file + " is not a font fontconfig can read; skipped");
            continue;
        }
        registeredFiles.insert(file);
        for (const auto& face : faces) {
            familyByFontName[face.fontName] = face.familyName;
            FontRegistry::shared().registerFace(face);
            ++added;
        }
    }
    return added;
}

std::string fontconfigFamily(const UIFont& font) {
    if (!font.isSystemFont()) {
        std::lock_guard lock(mutex);
        auto found = familyByFontName.find(font.fontName());
        if (found != familyByFontName.end())
            return found->second;
    }
    // Inter in all its weights. Naming more families would let fontconfig pick its best match
    // among them (the emoji font's digits, say); what Inter lacks comes from fontconfig's own
    // fallbacks, and everything from DejaVu Sans when Inter is not installed.
    return "Inter";
}

} // namespace platform::render
