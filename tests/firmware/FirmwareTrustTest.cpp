// SPDX-License-Identifier: GPL-3.0-or-later
// Where firmware may come from: signed update lists with a key configured, https that must
// verify and never falls back to http, for the command line.

#include "firmware/Transfer.h"
#include "tests/firmware/FirmwareCommandFixture.h"
#include "tests/firmware/MinisignKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace firmwaretest;
using Paths = std::vector<std::string>;

// An empty `part` is found in any text, which is how a SignedCase leaves an output unchecked.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

using SignedListTest = WithMinisignKeys<FirmwareCommandTest>;

// What the server offers beside the list. With None no signature file is served, so the request
// for it gets a 404. TamperedAfter serves a good signature, but for a list other than the one
// offered.
enum class Signing { None, Prehashed, Legacy, TamperedAfter, OtherKey, Garbage };

// `status` is the expected exit status, 0 for success and 4 for a refusal; `inOut` and `inErr` are
// parts that the two outputs must contain.
struct SignedCase {
    const char* name;
    Signing signing;
    int status;
    const char* inOut;
    const char* inErr;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one SignedListTest already has.
class SignedList : public SignedListTest, public testing::WithParamInterface<SignedCase> {};

TEST_P(SignedList, CountsOnlyWithAValidSignature) {
    const SignedCase& c = GetParam();
    // The key is configured here by the path of its file; other tests put the base64 line itself
    // in the settings. Both forms are accepted.
    WriteSettings("# the publisher's key\npublic-key = " + keys->PublicKeyFile().string() + "\n");
    const std::string list = OfferedList();
    // `list` is what gets signed below in every case that signs. Under TamperedAfter another list
    // is offered, so the signature is well formed and from the right key but covers different
    // bytes.
    Offer(c.signing == Signing::TamperedAfter
              ? UpdateList("V2.0", "ActionCamera.bin", std::string(40, '0'), {"Faster Wi-Fi"})
              : list);
    if (c.signing == Signing::Prehashed || c.signing == Signing::TamperedAfter)
        server.Serve("/firmware/update.txt.minisig",
                     {.body = keys->Sign(list, CurrentComment("release 2.0"))});
    else if (c.signing == Signing::Legacy)
        server.Serve("/firmware/update.txt.minisig",
                     {.body = keys->Sign(list, CurrentComment("release 2.0"), true)});
    else if (c.signing == Signing::OtherKey)
        server.Serve("/firmware/update.txt.minisig",
                     {.body = other->Sign(list, CurrentComment("release 2.0"))});
    else if (c.signing == Signing::Garbage)
        server.Serve("/firmware/update.txt.minisig", {.body = "not a signature"});

    const auto result = Run({"update", "--yes"});

    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_TRUE(Contains(result.out, c.inOut)) << result.out;
    EXPECT_TRUE(Contains(result.err, c.inErr)) << result.err;
    // Success must write the image to all three drives, and a refusal must write it to none.
    const bool written = c.status == 0;
    for (int drive = 0; drive < 3; ++drive)
        EXPECT_EQ(HoldsImage(drive), written);
    if (!written) {
        // A refused list ends the run after these two requests: the image itself is never asked
        // for, since its name and digest come from a list that doesn't count.
        EXPECT_EQ(Requests(), (Paths{"/firmware/update.txt", "/firmware/update.txt.minisig"}));
    }
}

// The function at the end names each case after its `name` field. GoogleTest allows only letters,
// digits and underscores in such names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Signatures, SignedList,
    testing::Values(
        SignedCase{"Prehashed", Signing::Prehashed, 0, "file:update.txt release 2.0", ""},
        SignedCase{"Legacy", Signing::Legacy, 0, "file:update.txt release 2.0", ""},
        SignedCase{"Unsigned", Signing::None, 4, "",
                   "signature does not hold: update.txt.minisig: HTTP status 404"},
        SignedCase{"TamperedAfterSigning", Signing::TamperedAfter, 4, "",
                   "does not match the file: it was changed after signing"},
        SignedCase{"OtherKey", Signing::OtherKey, 4, "", "not with the configured key"},
        SignedCase{"Malformed", Signing::Garbage, 4, "", "is not a minisign signature"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignedListTest, KeyOnTheCommandLineOutranksTheSettingsFile) {
    // The settings name the key that did not sign the list, so the first run has to fail and the
    // second can succeed only if the option replaces the configured key.
    WriteSettings("public-key = " + other->PublicKeyLine() + "\n");
    Offer(OfferedList());
    server.Serve("/firmware/update.txt.minisig",
                 {.body = keys->Sign(OfferedList(), CurrentComment())});

    const auto byFile = Run({"check"});
    const auto byOption = Run({"check", "--public-key", keys->PublicKeyFile().string()});

    EXPECT_EQ(byFile.status, 4);
    EXPECT_EQ(byOption.status, 0) << byOption.err;
    EXPECT_TRUE(Contains(byOption.out, "signed by key")) << byOption.out;
}

TEST_F(SignedListTest, SignedListBindsTheImage) {
    WriteSettings("public-key = " + keys->PublicKeyLine() + "\n");
    // The list and its signature are valid, but the image served is one byte longer than the one
    // the digest was made from. The signature covers the list and the list's digest covers the
    // image, so this must still fail, and without leaving a part file behind.
    Offer(OfferedList(), {.body = imageBytes + "x"});
    server.Serve("/firmware/update.txt.minisig",
                 {.body = keys->Sign(OfferedList(), CurrentComment())});

    const auto result = Run({"update", "--yes"});

    EXPECT_EQ(result.status, 4);
    EXPECT_TRUE(Contains(result.err, "does not match the update list's digest")) << result.err;
    EXPECT_FALSE(HasImageOrPart(0));
}

TEST_F(FirmwareCommandTest, UnusableKeyOrSettingsLineIsNamed) {
    // Both lines are unusable here. The second run drops the unknown key, so that the missing key
    // file alone has to stop the command.
    WriteSettings("public-key = /no/such/key.pub\ncolour = blue\n");
    Offer(OfferedList());

    const auto result = Run({"check"});

    EXPECT_EQ(result.status, 4);
    EXPECT_TRUE(Contains(result.err, "line 2: unknown key \"colour\"")) << result.err;
    // Bad settings are found before anything is sent, so the server sees no request.
    EXPECT_TRUE(Requests().empty());

    WriteSettings("public-key = /no/such/key.pub\n");
    const auto keyOnly = Run({"check"});
    EXPECT_EQ(keyOnly.status, 4);
    EXPECT_TRUE(Contains(keyOnly.err, "the public key can't be used: /no/such/key.pub"))
        << keyOnly.err;
    EXPECT_TRUE(Requests().empty());
}

TEST_F(FirmwareCommandTest, ServerFromTheSettingsFileIsUsedWithoutServerOption) {
    WriteSettings("server = " + server.Address() + "/\n");
    Offer(OfferedList());

    // Calls RunInProcess directly with no --server among the arguments, so the address can only
    // come from the settings file. The slash at its end must not show up doubled in the requested
    // path.
    const auto result = clitest::RunInProcess({"firmware", "check", Folder(0)}, world);

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Requests(), Paths{"/firmware/update.txt"});
}

TEST_F(FirmwareCommandTest, SelfSignedHttpsServerIsRefusedNamingTheCertificate) {
    // This server's certificate isn't trusted here, as no TrustedTestCertificate is alive. The TLS
    // handshake fails before any HTTP is spoken, which is why no request is recorded.
    TestHttpServer secure(TestHttpServer::Security::Tls);
    secure.Serve("/firmware/update.txt", {.body = OfferedList()});

    const auto result = clitest::RunInProcess(
        {"firmware", "check", "--server", secure.Address(), Folder(0)}, world);

    EXPECT_EQ(result.status, 4);
    EXPECT_TRUE(Contains(result.err, "the server's certificate does not verify")) << result.err;
    EXPECT_TRUE(Contains(result.err, "certificate")) << result.err;
    EXPECT_TRUE(secure.Requests().empty());
}

// Trusts the test server's own certificate while it lives.
class TrustedTestCertificate {
public:
    TrustedTestCertificate() {
        // The setting outlives the call and applies to later transfers as well, so the destructor
        // has to clear it or the refusal test above would depend on test order.
        SetTrustedCertificates(TEST_DATA_DIR "/firmware/untrusted-cert.pem");
    }
    ~TrustedTestCertificate() { SetTrustedCertificates({}); }
};

TEST_F(FirmwareCommandTest, HttpsServerThatVerifiesIsUsed) {
    TrustedTestCertificate trusted;
    TestHttpServer secure(TestHttpServer::Security::Tls);
    secure.Serve("/firmware/update.txt", {.body = OfferedList()});

    const auto result = clitest::RunInProcess(
        {"firmware", "check", "--server", secure.Address(), Folder(0)}, world);

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(secure.Requests(), Paths{"/firmware/update.txt"});
}

TEST_F(FirmwareCommandTest, HttpsNeverRedirectsToHttp) {
    TrustedTestCertificate trusted;
    TestHttpServer secure(TestHttpServer::Security::Tls);
    // The plain server offers a perfectly usable list. If the redirect were followed the check
    // could succeed, so status 4 together with no request to that server shows that it was not.
    Offer(OfferedList());
    secure.Serve(
        "/firmware/update.txt",
        {.status = 302, .body = "", .location = server.Address() + "/firmware/update.txt"});

    const auto result = clitest::RunInProcess(
        {"firmware", "check", "--server", secure.Address(), Folder(0)}, world);

    EXPECT_EQ(result.status, 4);
    EXPECT_TRUE(Contains(result.err, "redirected from https to an address that is not https"))
        << result.err;
    // The secure server is asked once: the refused redirect isn't retried.
    EXPECT_EQ(secure.Requests(), Paths{"/firmware/update.txt"});
    EXPECT_TRUE(Requests().empty());
}

} // namespace
