#pragma once

// The hosted backend as the application sees it: one call at launch reads the addresses from the
// settings resource ("Settings.json", key "Backend" with "remoteConfigURL" and "documentsURL"),
// makes the analytics, remote-configuration and document-database clients usable, and starts the
// crash reporter. Everything they keep lives in DataFolder::applicationFolder().
class BackendServices {
public:
    // Main thread. A missing address leaves that client answering every request with an error.
    static void configure();
};
