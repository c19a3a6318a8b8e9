// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The program's one process-wide text: the language its texts show in. The file lies in the
// camera's folder, reached by its absolute path: the program never makes the card its working
// directory, so the desktop can eject it while the program runs.

// The current language file; empty until a language has been chosen. Safe to read from any
// thread: the download thread looks texts up while the user may switch the language.
std::string LanguageFilePath();
void SetLanguageFilePath(std::string path);
