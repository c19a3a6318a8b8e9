// SPDX-License-Identifier: GPL-3.0-or-later
// Every command-line test writes under the camera's write lock, whose file lives in the user's
// runtime folder: give the whole program (and the programs it starts) a private one that goes
// with it, so that no lock file is left behind and parallel runs never meet.

#include "tests/platform/InstanceLockSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PrivateRuntimeFolder : public testing::Environment {
public:
    void SetUp() override { runtime = std::make_unique<ScopedRuntimeFolder>(); }
    void TearDown() override { runtime.reset(); }

private:
    std::unique_ptr<ScopedRuntimeFolder> runtime;
};
const auto* const privateRuntime = testing::AddGlobalTestEnvironment(new PrivateRuntimeFolder);

} // namespace
