// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RuntimeLibrary.h"

#include <cstdio>

namespace platform {

void* OpenRuntimeLibrary(const char* soname, const char* neededFor) {
    // RTLD_NOW binds every function here, so an unresolved one fails this open, not a later call;
    // RTLD_LOCAL keeps its symbols from libraries loaded later.
    void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // Reading the message clears it, so one call serves both test and print.
        const char* reason = ::dlerror();
        std::fprintf(stderr, "action-companion: %s needs %s, which could not be loaded: %s\n",
                     neededFor, soname, reason ? reason : "unknown error");
    }
    return library;
}

void ReportMissingSymbol(const char* symbol, const char* neededFor) {
    std::fprintf(stderr, "action-companion: %s needs %s, which its library lacks\n", neededFor,
                 symbol);
}

} // namespace platform
