// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <dlfcn.h>

namespace platform {

// Opens the shared library `soname` for good (it is never closed), for a library opened on
// first use rather than linked, so that a start maps only what its first window needs. Nullptr
// when it can't be opened; the reason then goes to the standard error, naming `neededFor`
// ("reading volume labels"). Open each library once, from a function-local static.
void* OpenRuntimeLibrary(const char* soname, const char* neededFor);

// Says on the standard error that the library opened for `neededFor` lacks `symbol`.
void ReportMissingSymbol(const char* symbol, const char* neededFor);

// Points `function` at `symbol` of the opened `library`; false when the library lacks it, with
// the reason on the standard error as above.
template <typename Function>
bool ResolveSymbol(void* library, const char* symbol, Function& function, const char* neededFor) {
    function = reinterpret_cast<Function>(::dlsym(library, symbol));
    if (!function)
        ReportMissingSymbol(symbol, neededFor);
    return function != nullptr;
}

} // namespace platform
