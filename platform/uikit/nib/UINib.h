#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Bundle;
class UIViewController;

// An interface file: resources/nibs/<name>.json, read and parsed once, instantiated as often as
// needed (a table makes each cell from it). JSON with // and /* */ comments:
//
//   {
//     "owner": "HomeVC",                     // the class the owner must be (optional)
//     "objects": [ { object }, ... ],        // the top-level objects, in order
//     "outlets": { "lblTitle": "title" }     // owner outlet -> object id ("view" for a screen)
//   }
//
// An object: { "class": "UILabel", "id": "title",
//   "properties": { "text": "Hi", "font": { "name": "SFProRounded-Bold", "size": 17 } },
//   "subviews": [ ... ], "outlets": { "outlet": "id", "dataSource": "owner" },
//   "actions": [ { "event": "touchUpInside", "selector": "btnStartGame:", "target": "owner" } ],
//   "gestures": [ { "class": "UITapGestureRecognizer", "selector": "tapped:", "target": "owner" } ],
//   "constraints": [ { "id": "top", "first": "self", "firstAttribute": "top", "second": "superview",
//                      "secondAttribute": "top", "constant": 20 } ] }
// A constraint item may be "<id>.safeArea" or "safeArea" (the superview's safe area).
// Properties are set in file order; "self" and "superview" in constraints name the view that
// lists them and its superview; "owner" names the owner. A screen's view is its first
// top-level view unless the outlets name one. A broken file fails with one console line
// naming the file, the place in it and the fault; nothing is connected to the owner then.
class UINib {
public:
    struct Document; // the parsed file

    // The file of that name in the bundle (the main bundle when null); an absent or broken
    // file gives a nib whose instantiate() fails.
    static std::shared_ptr<UINib> nibWithName(const std::string& nibName, const Bundle* bundle = nullptr);
    // A nib read from JSON text; `origin` names it in messages.
    static std::shared_ptr<UINib> fromText(const std::string& text, const std::string& origin);

    // Builds the file's objects, connects the owner's outlets and actions (the owner may be
    // null: then no owner outlet or action may be used) and calls awakeFromNib on every built
    // view. Gives the top-level objects; nothing (after one console line) when it fails.
    std::optional<std::vector<ObjectPtr>> instantiate(const ObjectPtr& withOwner,
                                                      const Dictionary& options = {}) const;

    const std::string& origin() const { return origin_; }
    // Whether the file was found and is JSON (its contents are checked when instantiated).
    bool isValid() const;

    UINib(std::string origin, std::shared_ptr<const Document> document);

private:
    std::string origin_;
    std::shared_ptr<const Document> document_;
};

// Bundle.main.loadNibNamed(_:owner:options:): the top-level objects of the named file (the
// main bundle when null), or nothing when it cannot be loaded.
std::optional<std::vector<ObjectPtr>> loadNibNamed(const std::string& name, const ObjectPtr& owner,
                                                   const Dictionary& options = {},
                                                   const Bundle* bundle = nullptr);

// What UIViewController::loadView calls: loads the file into the screen and connects its
// `view`. False (after one console line) when the file is missing or broken; the screen
// then makes an empty view itself.
bool loadNibInto(UIViewController& owner, const std::string& nibName, const Bundle* bundle = nullptr);
