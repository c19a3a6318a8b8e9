// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SafeFile.h"

#include <string>

// The message that tells the user why a change did not reach the camera, in the current
// language when its file has the text, else in English.
std::string SaveFailureText(platform::FileFailure failure);
