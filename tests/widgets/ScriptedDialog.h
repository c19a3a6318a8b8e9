// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Dialog.h"
#include "resources/dialogs/ResetQuestion.h"

#include <functional>
#include <string>
#include <vector>

namespace widgettest {

// A pop-up whose handlers the tests choose; it records what ran.
class ScriptedDialog : public platform::Dialog {
public:
    explicit ScriptedDialog(int templateNumber = dialogs::ResetQuestion::Number)
        : Dialog(templateNumber) {}

    using Dialog::KillTimer;
    using Dialog::MapCommand;
    using Dialog::MapNotification;
    using Dialog::SetTimer;

    // Holds the handlers' names in the order they ran; only OnOK and OnCancel add to it.
    std::vector<std::string> log;
    std::function<void()> onInit;
    std::function<void(int)> onTimer;

protected:
    // An empty std::function throws when called, so an unset onInit is skipped. The result is true
    // whatever onInit did.
    bool OnInitDialog() override {
        if (onInit)
            onInit();
        return true;
    }
    void OnTimer(int timerId) override {
        if (onTimer)
            onTimer(timerId);
    }
    // Logs before the base class acts, so the entry is there by the time the dialog reacts;
    // OnCancel does the same.
    void OnOK() override {
        log.push_back("OnOK");
        Dialog::OnOK();
    }
    void OnCancel() override {
        log.push_back("OnCancel");
        Dialog::OnCancel();
    }
};

} // namespace widgettest
