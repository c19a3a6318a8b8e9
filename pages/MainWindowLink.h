// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// What the pages ask of the program's main window. The main window implements it, so the pages
// never see the main window's class.
class MainWindowLink {
public:
    // Switches every window to the named language.
    virtual void ChangeLanguage(const std::string& languageName) = 0;
    // Shows every window in the named language, once it is the current one (UseLanguage).
    virtual void ShowLanguage(const std::string& languageName) = 0;
    // Shows item `index` of the main window's language list, without a language switch.
    virtual void ShowLanguageInList(int index) = 0;
    // Arms the disconnect warning that the main window gives when it closes.
    virtual void NoteClockChanged() = 0;

protected:
    ~MainWindowLink() = default;
};

// The program's main window while it exists; null before it is set up and after it is gone.
extern MainWindowLink* theMainWindow;
