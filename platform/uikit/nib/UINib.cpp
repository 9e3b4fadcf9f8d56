/*
 * Loads interface files and builds objects from them on demand. A nib holds an origin for messages
 * and a parsed document that it may share with other nibs of the same path; instantiate runs a new
 * NibBuilder over that document each time. Making a nib for a missing or malformed file still
 * gives a nib, and the fault is reported by instantiate, where a null document means no file and
 * an empty json means a parse error.
 */
#include "platform/uikit/nib/UINib.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/nib/NibBuilder.h"
#include "platform/uikit/nib/NibDocument.h"

#include <map>
#include <mutex>

struct UINib::Document {
    platform::nib::ParsedFile parsed;
};

namespace {

// Files are read and parsed once per path; a table that makes fifty cells reads its cell file once.
std::shared_ptr<const UINib::Document> documentAt(const std::string& path) {
    // The lock is held during parsing too, so two threads asking for one path do not both parse
    // it. A parse failure is cached like a success.
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const UINib::Document>> cache;
    std::lock_guard lock(mutex);
    auto& entry = cache[path];
    if (!entry)
        entry = std::make_shared<UINib::Document>(UINib::Document{platform::nib::readInterfaceFile(path)});
    return entry;
}

void report(const std::string& origin, const std::string& place, const std::string& what) {
    platform::consoleLine("Interface file " + origin + (place.empty() ? "" : ": " + place) + ": " + what);
}

} // namespace

UINib::UINib(std::string origin, std::shared_ptr<const Document> document)
    : origin_(std::move(origin))
    , document_(std::move(document)) {}

std::shared_ptr<UINib> UINib::nibWithName(const std::string& nibName, const Bundle* bundle) {
    const Bundle& b = bundle ? *bundle : Bundle::main();
    auto path = b.path(nibName, "json");
    // The origin carries the reason, so instantiate later prints: Interface file "Foo" (not found
    // in the resource path): no such file.
    if (!path)
        return std::make_shared<UINib>("\"" + nibName + "\" (not found in " + b.resourcePath() + ")",
                                       nullptr);
    return std::make_shared<UINib>(*path, documentAt(*path));
}

// Bypasses the path cache: each call parses its text anew.
std::shared_ptr<UINib> UINib::fromText(const std::string& text, const std::string& origin) {
    return std::make_shared<UINib>(
        origin, std::make_shared<Document>(Document{platform::nib::parseInterfaceText(text)}));
}

bool UINib::isValid() const {
    return document_ && document_->parsed.json;
}

std::optional<std::vector<ObjectPtr>> UINib::instantiate(const ObjectPtr& withOwner,
                                                         const Dictionary&) const {
    if (!document_) {
        report(origin_, "", "no such file");
        return std::nullopt;
    }
    if (!document_->parsed.json) {
        report(origin_, "", document_->parsed.error);
        return std::nullopt;
    }
    try {
        platform::nib::NibBuilder builder(withOwner);
        return builder.build(*document_->parsed.json);
    } catch (const platform::nib::NibError& e) {
        // This handler comes first because NibError can tell the place in the file.
        report(origin_, e.path(), e.what());
    } catch (const std::exception& e) {
        // A setter of the system's own classes may throw too; the file still fails cleanly.
        report(origin_, "", e.what());
    }
    return std::nullopt;
}

std::optional<std::vector<ObjectPtr>> loadNibNamed(const std::string& name, const ObjectPtr& owner,
                                                   const Dictionary& options, const Bundle* bundle) {
    return UINib::nibWithName(name, bundle)->instantiate(owner, options);
}

bool loadNibInto(UIViewController& owner, const std::string& nibName, const Bundle* bundle) {
    auto self = owner.sharedAs<UIViewController>();
    auto objects = UINib::nibWithName(nibName, bundle)->instantiate(self);
    // A file can build without giving the screen a view, so success needs both.
    return objects && owner.isViewLoaded();
}
