#pragma once

#include "platform/foundation/Result.h"
#include "platform/services/QuerySnapshot.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// One collection of the document database, named by its path.
//
// Wire format: GET <documents address>/<percent-encoded collection name> answers 200 with
//   {"documents": [{"id": "first", "fields": {"app_url": "https://...", "image_url": "https://..."}}]}
// where "documents" may be empty. Any other status, or an answer of another shape, is an error.
class CollectionReference {
public:
    using Completion = std::function<void(std::shared_ptr<QuerySnapshot>, std::optional<NSError>)>;

    CollectionReference(std::string baseURL, std::string path)
        : baseURL_(std::move(baseURL))
        , path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    // Calls the completion once, later, on the main thread: with the documents (possibly none),
    // or with no result and an error.
    void getDocuments(Completion completion) const;

    // The documents of a successful answer's body; nothing when it has another shape.
    static std::shared_ptr<QuerySnapshot> documentsFromAnswer(const Data& body);

private:
    std::string baseURL_;
    std::string path_;
};
