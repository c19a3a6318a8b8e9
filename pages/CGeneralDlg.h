// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/ClockRecord.h"
#include "platform/ui/Dialog.h"
#include "widgets/CButtonST.h"
#include "widgets/MyButton.h"

#include <string>

class CFileClass;
class QComboBox;

// The general page: TV type, auto power off and auto rotation, the camera's menu language and
// the doors to the clock dialog and the card format, all in record (1,3).
class CGeneralDlg : public platform::Dialog {
public:
    explicit CGeneralDlg(CFileClass* store);
    ~CGeneralDlg() override;

    void ApplyTvType();
    void ApplyFrequency();
    void ApplyAutoPowerOff();
    void ApplyAutoRotation();
    void RefreshTexts();
    // Selects the stored language in the page's list and gives its name (English for any
    // number outside 1 to 9).
    std::string SelectLanguageItem();
    // Shows record (1,3) as the store holds it (after a save the card refused).
    void ShowStoredValues();

    CFileClass* Store() const { return store; }

    GeneralSettings settings;
    // The camera language's place in the lists; -1 while none is known.
    int languageIndex = -1;
    int formatConfirmed = 0;
    platform::TimeValue clock = 0;

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    platform::ControlColors OnCtlColor(QWidget* control) override;

private:
    void Choose(std::int32_t& member, int value, void (CGeneralDlg::*apply)());
    void StoreGeneralRecord();
    void OpenDateTimeDialog();
    void RequestCardFormat();
    QComboBox* LanguageList() const;

    CFileClass* store;
    QBrush background;
    QFont labelFont;
    CButtonST pal, ntsc, frequency50Hz, frequency60Hz;
    MyButton frequencyAuto;
    CButtonST powerOffNever, powerOffAfter1, powerOffAfter3;
    CButtonST rotationOff, rotationOn;
    CButtonST setClock, formatOk;
};
