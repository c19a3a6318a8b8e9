// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/SodiumLibrary.h"

#include "platform/RuntimeLibrary.h"

#include <cstdio>
#include <optional>

const SodiumLibrary* LoadSodiumLibrary() {
    static const std::optional<SodiumLibrary> loaded = []() -> std::optional<SodiumLibrary> {
        constexpr const char* purpose = "checking firmware signatures";
        void* library = platform::OpenRuntimeLibrary("libsodium.so.23", purpose);
        decltype(&sodium_init) init = nullptr;
        SodiumLibrary calls;
        if (!library || !platform::ResolveSymbol(library, "sodium_init", init, purpose) ||
            !platform::ResolveSymbol(library, "sodium_base642bin", calls.base64ToBytes, purpose) ||
            !platform::ResolveSymbol(library, "crypto_generichash", calls.genericHash, purpose) ||
            !platform::ResolveSymbol(library, "crypto_sign_verify_detached", calls.verifyDetached,
                                     purpose))
            return std::nullopt;
        if (init() < 0) {
            std::fprintf(stderr, "action-companion: %s: libsodium could not be set up\n", purpose);
            return std::nullopt;
        }
        return calls;
    }();
    return loaded ? &*loaded : nullptr;
}
