// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <curl/curl.h>

#include <string>

// The few entry points of libcurl the download worker calls. The library is opened on the first
// transfer rather than linked, so that starting the program doesn't map it and the dozens of
// libraries it pulls in; only the firmware page ever transfers.
struct TransferLibrary {
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
    CURLcode (*easyPerform)(CURL*);
    void (*easyCleanup)(CURL*);
};

// The name the loader opens unless told otherwise: the runtime library's soname.
inline constexpr const char* defaultTransferLibraryName = "libcurl.so.4";

// The library, opened and set up on the first call; nullptr when it can't be opened or lacks an
// entry point, in which case the reason goes to the standard error once per failing name. Call it
// from one thread at a time: the user-interface thread, before a worker starts.
const TransferLibrary* LoadTransferLibrary();

// Opens `name` instead of the usual library from the next load on, so that tests can play a
// system without it; an empty name brings back the default.
void SetTransferLibraryName(std::string name);
