// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/FirmwareServer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The server is program-wide: every test leaves the product's own one behind.
class FirmwareServerSetting : public testing::Test {
protected:
    // Runs after each test body, even one an ASSERT ended early, so a server set by one test can't
    // reach the next.
    ~FirmwareServerSetting() override { SetFirmwareServer(defaultFirmwareServer); }
};

TEST_F(FirmwareServerSetting, DefaultsToTheProductsOwnServerOverHttps) {
    EXPECT_EQ(FirmwareServer(), defaultFirmwareServer);
    EXPECT_TRUE(FirmwareServer().starts_with("https://"));
    EXPECT_EQ(UpdateListUrlOf(FirmwareServer()),
              std::string(defaultFirmwareServer) + "/firmware/update.txt");
}

TEST_F(FirmwareServerSetting, TakesHttpAndHttpsHostsWithOptionalPort) {
    const std::pair<const char*, const char*> accepted[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"https://updates.example.com", "https://updates.example.com"},
        {"https://updates.example.com/", "https://updates.example.com"},
        {"HTTP://Example.COM:81", "http://example.com:81"},
        {"http://[::1]:8080", "http://[::1]:8080"},
    };
    for (const auto& [address, server] : accepted) {
        ASSERT_TRUE(SetFirmwareServer(address)) << address;
        EXPECT_EQ(FirmwareServer(), server);
        EXPECT_EQ(FirmwareFolderUrlOf(FirmwareServer()), std::string(server) + "/firmware/");
        EXPECT_EQ(UpdateListUrlOf(FirmwareServer()), std::string(server) + "/firmware/update.txt");
    }
}

TEST_F(FirmwareServerSetting, RefusesAnythingButAHostAndKeepsTheServer) {
    // A server other than the default is set first, so the check in the loop can tell "left as it
    // was" from "reset to the default".
    ASSERT_TRUE(SetFirmwareServer("http://127.0.0.1:8080"));
    // Each address breaks one rule: empty, no scheme, a scheme other than http or https, no host,
    // then a path, a query, a fragment, a login, a port above 65535 and a space in the host.
    for (const char* address : {"", "127.0.0.1:8080", "ftp://host", "file:///tmp/x", "http://",
                                "http://host/firmware", "http://host?x=1", "http://host#top",
                                "http://user:pw@host", "http://host:99999", "https://ho st"}) {
        EXPECT_FALSE(SetFirmwareServer(address)) << address;
        EXPECT_EQ(FirmwareServer(), "http://127.0.0.1:8080") << address;
    }
}

struct NameCase {
    std::string fileName;
    std::string url;
    // GoogleTest finds this function by argument-dependent lookup and prints the file name for a
    // case instead of the raw bytes of the struct.
    friend void PrintTo(const NameCase& c, std::ostream* out) { *out << c.fileName; }
};

class ImageAddress : public testing::TestWithParam<NameCase> {};

TEST_P(ImageAddress, IsOneEncodedSegmentOfTheFolder) {
    // The name must stay below the folder whatever it holds: the slashes of "../../etc/passwd"
    // become %2F, so no path step is left. The single byte FC comes out as %C3%BC, the UTF-8 form
    // of "ü". An empty URL is the answer for a name that can't be used.
    EXPECT_EQ(ImageUrl("http://h:1/firmware/", GetParam().fileName), GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ImageAddress,
    testing::Values(NameCase{"ActionCamera.bin", "http://h:1/firmware/ActionCamera.bin"},
                    NameCase{"fw v2~1_a-b.bin", "http://h:1/firmware/fw%20v2~1_a-b.bin"},
                    NameCase{"../../etc/passwd", "http://h:1/firmware/..%2F..%2Fetc%2Fpasswd"},
                    NameCase{"http://other.example/x.bin",
                             "http://h:1/firmware/http%3A%2F%2Fother.example%2Fx.bin"},
                    NameCase{"a?b#c%d\\e", "http://h:1/firmware/a%3Fb%23c%25d%5Ce"},
                    NameCase{"...", "http://h:1/firmware/..."},
                    NameCase{"n\xFC.bin", "http://h:1/firmware/n%C3%BC.bin"},
                    // Names that would be the folder itself or its parent.
                    NameCase{"", ""}, NameCase{".", ""}, NameCase{"..", ""}));

} // namespace
