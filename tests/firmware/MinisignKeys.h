// SPDX-License-Identifier: GPL-3.0-or-later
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

// A trusted comment as a publisher gives it with `minisign -t`: signed now, for the update list,
// followed by `words`.
std::string CurrentComment(const std::string& words = "");

// A test fixture over `Base` with two key pairs made once for the whole suite: `keys` signs,
// `other` is a key the list was not signed with. Making a pair runs the tool, so not per test.
template <typename Base> class WithMinisignKeys : public Base {
protected:
    static void SetUpTestSuite() {
        keys = new MinisignKeys;
        other = new MinisignKeys;
    }
    static void TearDownTestSuite() {
        delete keys;
        delete other;
    }
    static inline MinisignKeys* keys = nullptr;
    static inline MinisignKeys* other = nullptr;
};

} // namespace firmwaretest
