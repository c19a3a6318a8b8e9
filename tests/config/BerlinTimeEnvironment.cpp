// SPDX-License-Identifier: GPL-3.0-or-later
// The Berlin time zone for every test of this program, also when the binary is run by hand (CTest
// sets it too): the clock's expected time values are Berlin local times.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

class BerlinTime : public testing::Environment {
public:
    void SetUp() override {
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
    }
};
const auto* const berlin = testing::AddGlobalTestEnvironment(new BerlinTime);

} // namespace
