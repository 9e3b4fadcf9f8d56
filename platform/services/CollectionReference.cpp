/*
 * Fetches one collection over HTTP and turns the JSON answer into a snapshot. A read runs in three
 * steps: the address is built and checked, the HTTP client sends the request, and the answer is
 * sorted into either a snapshot or an error. A name or base address refused in the first step
 * never reaches the network, yet its error still arrives through the main queue, so callers see
 * one kind of behaviour. Parsing is all or nothing: one malformed document rejects the whole list.
 */
#include "platform/services/CollectionReference.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/services/HTTPClient.h"

#include <cctype>

namespace {

constexpr double requestTimeout = 30;
constexpr std::size_t answerLimit = 4 << 20;

// Every byte but the unreserved ones is escaped, "/" included, so the name stays one path segment
// and cannot add a query or a fragment.
std::string percentEncoded(const std::string& name) {
    // The loop reads unsigned bytes: a negative char would be an invalid argument for isalnum and
    // a negative index into this table. A "/" is 0x2F, so its halves 2 and 15 give "%2F".
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> collectionURL(std::string base, const std::string& path, NSError& error) {
    if (base.empty()) {
        error = {"No document-database address is set."};
        return std::nullopt;
    }
    // Dots are unreserved and would pass through the encoding unchanged, leaving a segment that
    // URL handling reads as "this folder" or "the parent". A name such as "a..b" is refused as
    // well.
    if (path.empty() || path == "." || path == ".." || path.find("..") != std::string::npos) {
        error = {"\"" + path + "\" is not a valid collection name."};
        return std::nullopt;
    }
    // Trailing slashes go first so that exactly one separates the parts: "db//" with "my list"
    // becomes "db/my%20list".
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/" + percentEncoded(path);
}

using Answer = std::pair<std::shared_ptr<QuerySnapshot>, std::optional<NSError>>;

// Relies on the client giving a response whenever it gives no error, since the response is
// dereferenced without a test of its own.
Answer answerFrom(const std::optional<HTTPResponse>& response, std::optional<NSError> error) {
    if (error)
        return {nullptr, std::move(error)};
    if (!response->isSuccess())
        return {nullptr, NSError{"The document database answered with status " +
                                 std::to_string(response->statusCode) + "."}};
    if (auto snapshot = CollectionReference::documentsFromAnswer(response->body))
        return {snapshot, std::nullopt};
    return {nullptr, NSError{"The document database's answer is not a valid document list."}};
}

} // namespace

void CollectionReference::getDocuments(Completion completion) const {
    NSError refusal;
    auto url = collectionURL(baseURL_, path_, refusal);
    if (!url) {
        // Queued rather than called directly, so the completion cannot run before getDocuments has
        // returned.
        DispatchQueue::main().async([completion = std::move(completion), refusal] {
            if (completion)
                completion(nullptr, refusal);
        });
        return;
    }
    HTTPRequest request{*url};
    request.timeout = requestTimeout;
    request.maxResponseBytes = answerLimit;
    // The HTTP client already answers on the main queue.
    HTTPClient::shared().send(std::move(request),
                              [completion = std::move(completion)](std::optional<HTTPResponse> response,
                                                                   std::optional<NSError> error) {
                                  auto [snapshot, failure] = answerFrom(response, std::move(error));
                                  if (completion)
                                      completion(snapshot, failure);
                              });
}

std::shared_ptr<QuerySnapshot> CollectionReference::documentsFromAnswer(const Data& body) {
    auto json = JSONSerialization::jsonObject(body);
    const Dictionary* top = json ? json->asDictionary() : nullptr;
    // The default iterator is a mere placeholder: when top is null, the test below stops before
    // comparing it.
    auto list = top ? top->find("documents") : Dictionary::const_iterator();
    if (!top || list == top->end() || !list->second.isArray())
        return nullptr;
    std::vector<QueryDocumentSnapshot> documents;
    for (const Value& item : *list->second.asArray()) {
        const Dictionary* document = item.asDictionary();
        if (!document)
            return nullptr;
        auto id = document->find("id");
        auto fields = document->find("fields");
        if (id == document->end() || !id->second.isString() || fields == document->end() ||
            !fields->second.isDictionary())
            return nullptr;
        // Both values are known to have the right type here, so the pointers from asString and
        // asDictionary can be dereferenced.
        documents.emplace_back(*id->second.asString(), *fields->second.asDictionary());
    }
    return std::make_shared<QuerySnapshot>(std::move(documents));
}
