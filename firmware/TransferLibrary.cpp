// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/TransferLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <set>

namespace {

std::string libraryName = defaultTransferLibraryName;
// The name of the library in `loaded`, empty before the first successful load.
std::string loadedName;
TransferLibrary loaded{};
std::set<std::string> reportedFailures;

void ReportFailure(const std::string& name, const char* reason) {
    if (reportedFailures.insert(name).second)
        std::fprintf(stderr, "action-companion: firmware transfers need %s: %s\n", name.c_str(),
                     reason ? reason : "unknown error");
}

template <typename Function> bool Resolve(void* handle, const char* symbol, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(handle, symbol));
    return function != nullptr;
}

} // namespace

const TransferLibrary* LoadTransferLibrary() {
    if (!loadedName.empty() && loadedName == libraryName)
        return &loaded;
    // Never closed: the library keeps global state that outlives any one transfer.
    void* handle = ::dlopen(libraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        ReportFailure(libraryName, ::dlerror());
        return nullptr;
    }
    CURLcode (*globalInit)(long) = nullptr;
    TransferLibrary library{};
    if (!Resolve(handle, "curl_global_init", globalInit) ||
        !Resolve(handle, "curl_easy_init", library.easyInit) ||
        !Resolve(handle, "curl_easy_setopt", library.easySetopt) ||
        !Resolve(handle, "curl_easy_getinfo", library.easyGetinfo) ||
        !Resolve(handle, "curl_easy_perform", library.easyPerform) ||
        !Resolve(handle, "curl_easy_cleanup", library.easyCleanup)) {
        ReportFailure(libraryName, ::dlerror());
        return nullptr;
    }
    // The library counts its set-ups, so a second one for the same library (after a test
    // switched names back and forth) is harmless.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        ReportFailure(libraryName, "it could not be set up");
        return nullptr;
    }
    loaded = library;
    loadedName = libraryName;
    return &loaded;
}

void SetTransferLibraryName(std::string name) {
    libraryName = name.empty() ? defaultTransferLibraryName : std::move(name);
}
