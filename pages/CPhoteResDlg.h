// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Dialog.h"
#include "widgets/CButtonST.h"

class CFileClass;
class QComboBox;

// The photo page: photo resolution, photo mode and, in Time Lapse mode, the interval, all kept
// in record (1,1) and written at every change.
class CPhoteResDlg : public platform::Dialog {
public:
    explicit CPhoteResDlg(CFileClass* store);
    ~CPhoteResDlg() override;

    void ApplyResolution();
    void ApplyMode();
    void StorePhotoRecord();
    void ReloadFromStore();
    // Shows the record as the store holds it (after a save the card refused).
    void ShowStoredValues();
    void RefreshTexts();

    int resolution = 0; // 1 16MP, 2 5MP, 3 3MP, 4 VGA
    int mode = 0;       // 1 Single, 2 Burst, 3 Time Lapse
    int interval = 0;   // 1 5 s, 2 10 s, 3 30 s, 4 60 s

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    platform::ControlColors OnCtlColor(QWidget* control) override;

private:
    void ReadRecord();
    void ChooseResolution(int value);
    void ChooseMode(int value, bool showIntervals);
    QComboBox* IntervalList() const;

    CFileClass* store;
    QBrush background;
    QFont labelFont;
    CButtonST resolution16mp, resolution5mp, resolution3mp, resolutionVga;
    CButtonST modeSingle, modeBurst, modeTimeLapse;
};
