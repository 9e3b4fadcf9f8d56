/*
 * Passes the app's queries, settings and usage events on to the platform's service classes. A
 * query's answer comes back through a static handler that holds the service only weakly, so an
 * answer arriving after the service is gone is dropped. The remote configuration gets its defaults
 * in one call and fetched values in another, which activates them only when the fetch succeeds.
 */
#include "data/FirebaseService.h"

#include "platform/foundation/Console.h"
#include "platform/services/Analytics.h"
#include "platform/services/RemoteConfig.h"

std::shared_ptr<FirebaseService> FirebaseService::shared() {
    // The constructor is private, which rules out make_shared; a shared_ptr must own the object,
    // or weak_from_this would give an empty pointer.
    static std::shared_ptr<FirebaseService> service(new FirebaseService());
    return service;
}

const std::shared_ptr<DocumentDatabase>& FirebaseService::db() {
    if (!db_)
        db_ = DocumentDatabase::defaultDatabase();
    return db_;
}

void FirebaseService::fetchBrandingHomePage(QueryCompletion completion) {
    db()->collection("BrandingHomePage")
        .getDocuments([service = weak_from_this(), completion = std::move(completion)](
                          std::shared_ptr<QuerySnapshot> result, std::optional<NSError> error) {
            deliverQueryResult(std::move(result), std::move(error), service, completion);
        });
}

void FirebaseService::deliverQueryResult(std::shared_ptr<QuerySnapshot> result, std::optional<NSError> error,
                                         std::weak_ptr<FirebaseService> service, QueryCompletion completion) {
    if (service.expired())
        return;
    if (!result) {
        // Neither a result nor an error: the completion is not called, so a caller cannot count on
        // hearing back.
        if (!error)
            return;
        platform::consoleLine("Error While Fetching the All Locations From Firebase :- " +
                              error->localizedDescription);
        if (completion)
            completion(nullptr, std::move(error));
        return;
    }
    if (completion)
        completion(std::move(result), std::move(error));
}

void FirebaseService::setRemoteConfigDefaults() {
    RemoteConfig::remoteConfig()->setDefaults({{"show_branding_image", false}});
}

void FirebaseService::fetchRemoteConfig() {
    auto config = RemoteConfig::remoteConfig();
    config->fetch(0, [config](RemoteConfigFetchStatus, std::optional<NSError> error) {
        if (error)
            return;
        config->activate(nullptr);
    });
}

void FirebaseService::logEvent(const std::string& name, const Dictionary& parameters) {
    Analytics::shared().logEvent(name, parameters);
}
