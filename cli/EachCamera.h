// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Camera.h"
#include "cli/Cli.h"

#include <functional>
#include <vector>

// One camera's part of a command: given a context whose streams are the camera's own, returns
// its exit status.
using CameraJob = std::function<int(Camera& camera, CliContext& context)>;

// Runs `job` on every camera, each on a thread of its own when `parallel` (each card flushes on
// its own, so a rig takes about as long as its slowest card). What each job prints is printed
// afterwards in the cameras' order, so the output does not depend on which card is faster.
// Returns 0 when every job did, else the last other status.
int RunOnEachCamera(std::vector<Camera>& cameras, CliContext& context, const CameraJob& job,
                    bool parallel = true);
