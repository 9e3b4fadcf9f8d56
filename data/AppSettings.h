#pragma once

#include <string>

class Bundle;

// The build settings of the bundle's "Settings.json": where mails go, the store page and the
// maker's web site. A missing or malformed file, or a key that holds no text, leaves the value
// empty and says so in one console line.
class AppSettings {
public:
    // Read from the main bundle on first use and kept for the run.
    static const AppSettings& shared();
    static AppSettings load(const Bundle& bundle);

    std::string supportMailAddress;
    std::string storeHost;
    std::string storeAppIdentifier;
    std::string storePageLink;
    std::string webSiteAddress;
};
