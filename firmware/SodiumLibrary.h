// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sodium.h>

// The libsodium calls the signature checks make. The library is opened and set up on the first
// check rather than linked, so that starting the window doesn't map it: only a firmware
// signature needs it.
struct SodiumLibrary {
    decltype(&sodium_base642bin) base64ToBytes = nullptr;
    decltype(&crypto_generichash) genericHash = nullptr;
    decltype(&crypto_sign_verify_detached) verifyDetached = nullptr;
};

// The library, opened and set up once for the whole program (from any thread); nullptr when it
// can't be opened, lacks a call or can't be set up, the reason then on the standard error.
const SodiumLibrary* LoadSodiumLibrary();
