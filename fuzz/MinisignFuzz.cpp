// Public keys and signatures come from files and servers: whatever they hold, reading them ends,
// and what is read has the sizes the format gives.

#include "firmware/FirmwareSettings.h"
#include "firmware/Minisign.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto key = ParseMinisignPublicKey(text);
    const auto signature = ParseMinisignSignature(text);
    if (const auto* parsed = std::get_if<MinisignSignature>(&signature)) {
        if (parsed->trustedComment.size() > size)
            std::abort();
        // A parsed key and signature go through verification without harm, matching or not.
        if (const auto* publicKey = std::get_if<MinisignPublicKey>(&key))
            VerifyMinisign(*publicKey, *parsed, text);
        VerifyMinisign(MinisignPublicKey{.keyId = parsed->keyId}, *parsed, text);
    }
    const FirmwareSettings settings = ParseFirmwareSettings(text);
    if ((settings.server && settings.server->size() > size) ||
        (settings.publicKey && settings.publicKey->size() > size))
        std::abort();
    return 0;
}
