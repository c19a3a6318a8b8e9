#pragma once

#include "platform/ui/Dialog.h"

// The translucent dark veil laid over the main window while a question is asked.
class TransportDlg : public platform::Dialog {
public:
    TransportDlg();

protected:
    bool OnInitDialog() override;
    platform::ControlColors OnCtlColor(QWidget* control) override;

private:
    QBrush brush;
};
