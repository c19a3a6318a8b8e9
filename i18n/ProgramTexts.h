#pragma once

#include <string>

// Program-wide texts that start-up sets and the language code reads. All paths are relative to
// the working directory, which is the root of the camera drive.

// The prefix to which "Language" is appended: "./".
std::string WorkFolder();
void SetWorkFolder(std::string folder);

// The program's own settings file: "./setting.ini".
std::string SettingFilePath();
void SetSettingFilePath(std::string path);

// The current language file; empty until a language has been chosen. Safe to read from any
// thread: the download thread looks texts up while the user may switch the language.
std::string LanguageFilePath();
void SetLanguageFilePath(std::string path);
