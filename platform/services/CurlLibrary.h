#pragma once

#include <curl/curl.h>

// libcurl, loaded on the first request rather than at start: with no service address configured the
// game never makes one, and the library with its TLS, Kerberos and LDAP dependencies would otherwise
// keep several megabytes resident for nothing. Global initialisation runs once, with the load.
struct CurlLibrary {
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_wakeup) multiWakeup;
    decltype(&curl_multi_cleanup) multiCleanup;

    // The loaded library, or null (said once on the console) when it cannot be loaded. Any thread.
    static const CurlLibrary* get();
};
