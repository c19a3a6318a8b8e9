// SPDX-License-Identifier: GPL-3.0-or-later
// The firmware page honours the public key of the settings file and names every failure's
// reason below its headline.

#include "firmware/FirmwareServer.h"
#include "firmware/FirmwareSettings.h"
#include "tests/firmware/MinisignKeys.h"
#include "tests/firmware/PageFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace firmwaretest;

// Runs the firmware page against a local test server and compares the row state and reason text it
// ends in. The signature tests write the key setting first, then serve a list with a matching,
// missing or stale signature. The key pair is shared by the suite, while the settings file lasts
// for one test.
class FirmwarePageTrustTest : public FirmwarePageTest {
protected:
    static void SetUpTestSuite() { keys = new MinisignKeys; }
    static void TearDownTestSuite() { delete keys; }

    // Without this, a configured key would reach the next test. The error_code overload keeps the
    // destructor from throwing, and a folder that was never made is no error.
    ~FirmwarePageTrustTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(FirmwareSettingsFile().parent_path(), ignored);
    }

    // Gives the key as a path to its file, and replaces any settings written before.
    void ConfigureKey() const {
        const auto file = FirmwareSettingsFile();
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "public-key = " << keys->PublicKeyFile().string() << "\n";
    }
    // Signing and serving each call this, so both must get the same bytes for the signature to
    // match.
    std::string List() const {
        return UpdateList("V2.0", "ActionCamera.bin", imageDigest, {"Faster Wi-Fi"});
    }

    static inline MinisignKeys* keys = nullptr;
};

TEST_F(FirmwarePageTrustTest, SignedListIsOfferedWithItsTrustedComment) {
    ConfigureKey();
    server.Serve("/firmware/update.txt.minisig",
                 {.body = keys->Sign(List(), CurrentComment("release 2.0"))});

    Check(List());

    EXPECT_EQ(State(), row::newerOffered);
    const std::string trust = TextOf(Page(), "Trust");
    // Only the two ends are compared, because the timestamp between them differs from run to run.
    EXPECT_TRUE(trust.starts_with("Signed update list: timestamp:")) << trust;
    EXPECT_TRUE(trust.ends_with("release 2.0")) << trust;
    EXPECT_FALSE(Control("Trust")->isHidden());
}

TEST_F(FirmwarePageTrustTest, ListWithoutSignatureFailsNamingTheSignature) {
    ConfigureKey();

    Check(List());

    const PageState state = State();
    EXPECT_EQ(state, row::checkFailed);
    EXPECT_TRUE(state.reason.starts_with(
        "The update list's signature is missing or does not match.\nupdate.txt.minisig"))
        << state.reason;
}

TEST_F(FirmwarePageTrustTest, ListChangedAfterSigningFails) {
    ConfigureKey();
    // This comment has no timestamp or file field, yet the altered text must be the reason
    // reported.
    server.Serve("/firmware/update.txt.minisig", {.body = keys->Sign(List(), "release 2.0")});

    Check(List() + "one more line\n");

    const PageState state = State();
    EXPECT_EQ(state, row::checkFailed);
    EXPECT_NE(state.reason.find("changed after signing"), std::string::npos) << state.reason;
}

TEST_F(FirmwarePageTrustTest, SelfSignedHttpsServerFailsNamingTheCertificate) {
    // Nothing is served here: the certificate has to fail the check before any list is read.
    TestHttpServer secure(TestHttpServer::Security::Tls);
    SetFirmwareServer(secure.Address());

    Click("Check");

    const PageState state = State();
    EXPECT_EQ(state, row::checkFailed);
    EXPECT_TRUE(state.reason.starts_with("The server's certificate could not be verified.\n"))
        << state.reason;
}

struct ReasonCase {
    const char* name;
    Reply image;
    const char* reason;
    // Makes GoogleTest print the case's name instead of the struct's raw bytes.
    friend void PrintTo(const ReasonCase& c, std::ostream* out) { *out << c.name; }
};

class DownloadReason : public FirmwarePageTest, public testing::WithParamInterface<ReasonCase> {};

TEST_P(DownloadReason, IsNamedBelowTheHeadline) {
    OfferImage(GetParam().image);

    Click("Download");

    const PageState state = State();
    EXPECT_EQ(state, row::downloadFailed);
    EXPECT_TRUE(state.reason.starts_with(GetParam().reason)) << state.reason;
}

// "Digest" appends one byte to the image, so its hash differs from the listed one; "ServerError"
// also pins the detail line below the reason.
INSTANTIATE_TEST_SUITE_P(
    Reasons, DownloadReason,
    testing::Values(ReasonCase{"Digest",
                               {.body = imageBytes + "x"},
                               "The firmware image does not match the update list."},
                    ReasonCase{"ServerError",
                               {.status = 404, .body = "none"},
                               "The server answered with an error.\nthe firmware image: HTTP "
                               "status 404"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
