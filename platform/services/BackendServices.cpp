/*
 * Reads the backend addresses from the bundled settings and passes them to the remote
 * configuration and document database clients, then starts the crash reporter. Trouble with the
 * settings does not stop the launch: readAddresses returns empty addresses and configure carries
 * on with them.
 */
#include "platform/services/BackendServices.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DataFile.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/DataFolder.h"
#include "platform/services/DocumentDatabase.h"
#include "platform/services/RemoteConfig.h"

namespace {

struct Addresses {
    std::string remoteConfigURL;
    std::string documentsURL;
};

// A missing key and a value that is not a string both give an empty string.
std::string text(const Dictionary& d, const char* key) {
    auto it = d.find(key);
    return it != d.end() && it->second.isString() ? *it->second.asString() : std::string();
}

Addresses readAddresses() {
    auto path = Bundle::main().path("Settings", "json");
    if (!path) {
        platform::consoleLine("Backend services: no Settings.json in the bundle; the backend is off");
        return {};
    }
    auto data = platform::dataWithContentsOfFile(*path, 1 << 20);
    // A failed read is passed on as a failed parse, so the single check below covers both cases.
    auto json = data ? JSONSerialization::jsonObject(*data) : Result<Value>(data.error());
    // Points into json, which must outlive each use of settings and backend.
    const Dictionary* settings = json ? json->asDictionary() : nullptr;
    if (!settings) {
        platform::consoleLine(
            "Backend services: cannot read " + *path +
            (json ? std::string(": not a JSON object") : ": " + json.error().localizedDescription) +
            "; the backend is off");
        return {};
    }
    auto backend = settings->find("Backend");
    // Settings without a "Backend" key are accepted quietly; only a value of the wrong type is
    // reported.
    if (backend == settings->end())
        return {};
    if (!backend->second.isDictionary()) {
        platform::consoleLine("Backend services: \"Backend\" in " + *path +
                              " is not an object; the backend is off");
        return {};
    }
    const Dictionary& b = *backend->second.asDictionary();
    return {text(b, "remoteConfigURL"), text(b, "documentsURL")};
}

} // namespace

void BackendServices::configure() {
    Addresses addresses = readAddresses();
    auto folder = DataFolder::applicationFolder();
    RemoteConfig::remoteConfig()->configure(addresses.remoteConfigURL, folder / "remote-config.json");
    DocumentDatabase::defaultDatabase()->configure(addresses.documentsURL);
    CrashReporter::start(folder / "crashes");
}
