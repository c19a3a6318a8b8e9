// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

// Program-wide texts that start-up sets and the language code reads. Every path lies in the
// camera's folder, reached by its absolute path: the program never makes the card its working
// directory, so the desktop can eject it while the program runs.

// The root of the camera drive the window works on, an absolute path. The program's own files
// on it ("setting.ini", the "Language" folder) are named from it where they are needed.
std::filesystem::path CameraFolder();
void SetCameraFolder(std::filesystem::path folder);

// The current language file; empty until a language has been chosen. Safe to read from any
// thread: the download thread looks texts up while the user may switch the language.
std::string LanguageFilePath();
void SetLanguageFilePath(std::string path);
