/*
 * Loads libcurl at run time and hands out a table of its functions. The first call to get does all
 * the work: open the library, look up each function, then run curl's global initialisation. The
 * outcome is kept for the life of the process, a failure included, so a failed load is neither
 * retried nor reported again.
 */
#include "platform/services/CurlLibrary.h"

#include "platform/foundation/Console.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace {

// The pointer type comes from the variable passed in, which is declared from curl's own header, so
// the cast follows the declared signature.
template <typename Function> bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const CurlLibrary* load() {
    // NOTE: the library is never unloaded: curl keeps global state and worker threads may still use it.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror clears its message when read, so it is read once and kept; it may also return
        // null.
        const char* why = dlerror();
        platform::consoleLine(std::string("HTTP: libcurl could not be loaded (") + (why ? why : "unknown") +
                              "); no request can be made");
        return nullptr;
    }
    static CurlLibrary curl;
    decltype(&curl_global_init) globalInit = nullptr;
    // The lookup stops at the first missing name, possibly leaving the table half filled, but the
    // table's address is returned only after everything has succeeded.
    bool complete = resolve(library, "curl_global_init", globalInit) &&
                    resolve(library, "curl_easy_init", curl.easyInit) &&
                    resolve(library, "curl_easy_setopt", curl.easySetopt) &&
                    resolve(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                    resolve(library, "curl_easy_perform", curl.easyPerform) &&
                    resolve(library, "curl_easy_cleanup", curl.easyCleanup) &&
                    resolve(library, "curl_easy_strerror", curl.easyStrerror) &&
                    resolve(library, "curl_multi_init", curl.multiInit) &&
                    resolve(library, "curl_multi_add_handle", curl.multiAddHandle) &&
                    resolve(library, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
                    resolve(library, "curl_multi_perform", curl.multiPerform) &&
                    resolve(library, "curl_multi_info_read", curl.multiInfoRead) &&
                    resolve(library, "curl_multi_poll", curl.multiPoll) &&
                    resolve(library, "curl_multi_wakeup", curl.multiWakeup) &&
                    resolve(library, "curl_multi_cleanup", curl.multiCleanup);
    if (!complete) {
        platform::consoleLine("HTTP: the installed libcurl is too old (it lacks curl_multi_wakeup or another "
                              "call); no request can be made");
        return nullptr;
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        platform::consoleLine("HTTP: libcurl could not be initialised; no request can be made");
        return nullptr;
    }
    return &curl;
}

} // namespace

const CurlLibrary* CurlLibrary::get() {
    // Initialisation of a local static runs once even when several threads arrive together; the
    // others wait, so none can use curl before its global initialisation is done.
    static const CurlLibrary* library = load();
    return library;
}
