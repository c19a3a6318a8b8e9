#pragma once

#include <filesystem>
#include <string>

namespace firmwaretest {

// A key pair made with the `minisign` tool in a folder of its own, removed afterwards, and
// signatures made with it as a firmware publisher makes them.
class MinisignKeys {
public:
    MinisignKeys();
    ~MinisignKeys();
    MinisignKeys(const MinisignKeys&) = delete;
    MinisignKeys& operator=(const MinisignKeys&) = delete;

    // The public key file, as `minisign -G` wrote it.
    const std::filesystem::path& PublicKeyFile() const { return publicKey; }
    std::string PublicKeyText() const;
    // The base64 line of the public key, as `minisign -P` takes it.
    std::string PublicKeyLine() const;

    // The ".minisig" text of `bytes`: prehashed ("ED") unless `legacy` ("Ed").
    std::string Sign(const std::string& bytes, const std::string& trustedComment,
                     bool legacy = false) const;

private:
    std::filesystem::path folder;
    std::filesystem::path publicKey;
    std::filesystem::path secretKey;
};

} // namespace firmwaretest
