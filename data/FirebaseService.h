#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"
#include "platform/services/DocumentDatabase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The system's single gateway to its hosted backend: the banner's document collection, the remote
// configuration set up at launch, and the usage events. Nothing waits for it; every answer is
// handled when it comes. Main thread only. It shares itself only so that a query's closure can hold
// it weakly.
class FirebaseService : public std::enable_shared_from_this<FirebaseService> {
public:
    using QueryCompletion = std::function<void(std::shared_ptr<QuerySnapshot>, std::optional<NSError>)>;

    // Created on first use (the launch sequence) and kept for the whole run.
    static std::shared_ptr<FirebaseService> shared();

    // Reads every document of "BrandingHomePage"; an empty completion stands for none.
    void fetchBrandingHomePage(QueryCompletion completion);
    // The handler of the query's answer.
    static void deliverQueryResult(std::shared_ptr<QuerySnapshot> result, std::optional<NSError> error,
                                   std::weak_ptr<FirebaseService> service, QueryCompletion completion);

    void setRemoteConfigDefaults();
    void fetchRemoteConfig();

    void logEvent(const std::string& name, const Dictionary& parameters);

private:
    FirebaseService() = default;
    // The default database, obtained the first time a query needs it.
    const std::shared_ptr<DocumentDatabase>& db();

    std::shared_ptr<DocumentDatabase> db_;
};
