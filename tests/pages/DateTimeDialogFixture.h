// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The date and time dialog DateTimeDialog opened on a camera drive, and what its tests share.

#include "config/ActionConfigFile.h"
#include "pages/DateTimeDialog.h"
#include "pages/SettingsModel.h"
#include "platform/LocalTime.h"
#include "platform/desktop/LanguageLocale.h"
#include "platform/forms/Form.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDrive.h"
#include "widgets/ControlText.h"
#include "widgets/DateControls.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QDate>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

namespace platform {
// Found by argument-dependent lookup, so in the fields' own namespace.
inline bool operator==(const LocalTimeFields& a, const LocalTimeFields& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

inline std::ostream& operator<<(std::ostream& out, const LocalTimeFields& f) {
    return out << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute
               << ":" << f.second;
}
} // namespace platform

namespace pagestest {

using platform::LocalTimeFields;
using platform::TimeValue;

inline constexpr const char* improperArgument = "Encountered an improper argument.";

inline TimeValue Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return platform::MakeLocalTime({year, month, day, hour, minute, second});
}

class OpenDialog : public DateTimeDialog {
public:
    using DateTimeDialog::DateTimeDialog;
    void Tick() { TickClock(); }
    // The PC's clock as Sync With PC sees it: the real one unless a test sets one.
    std::optional<TimeValue> pcClock;

protected:
    TimeValue PcClock() const override { return pcClock ? *pcClock : DateTimeDialog::PcClock(); }
};

inline const std::string otherRecords =
    "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\r\n";

class DateTimeDialogTest : public testing::Test {
protected:
    // The dates of these tests read as English writes them, whatever an earlier test showed.
    void SetUp() override { platform::SetLanguageInUse("English"); }

    void Open(const std::string& clockRecord) { OpenOn(otherRecords + clockRecord + "\r\n"); }
    void OpenOn(const std::string& file) {
        drive.Write("ActionConfig", file);
        model = std::make_unique<SettingsModel>(std::make_shared<ActionConfigFile>(), ".");
        // As the window opens it: on the model that loaded the card.
        model->Load();
        dialog = std::make_unique<OpenDialog>(*model);
        dialog->show();
    }

    // The dialog's control the table names so.
    QWidget* Control(const char* name) const {
        return platform::Form::Of(dialog.get())->Control(name);
    }
    QWidget* Calendar() const { return Control("Calendar"); }
    QWidget* Picker() const { return Control("TimePicker"); }
    std::string DateText() const { return WindowText(Control("DateText")); }
    LocalTimeFields PickerShows() const {
        return PickerDateTime(Picker()).value_or(LocalTimeFields{});
    }

    // A user picks a day: the calendar selects it and says so.
    void Pick(QDate day) {
        auto* calendar = dynamic_cast<QCalendarWidget*>(Calendar());
        ASSERT_NE(calendar, nullptr);
        ASSERT_TRUE(day >= calendar->minimumDate() && day <= calendar->maximumDate());
        calendar->setSelectedDate(day);
    }
    void Press(const char* button) {
        auto* pressed = dynamic_cast<QAbstractButton*>(Control(button));
        ASSERT_NE(pressed, nullptr) << button;
        pressed->click();
    }

    std::string Record() const {
        std::istringstream lines(drive.Read("ActionConfig"));
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("[1,3,"))
                return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
        return {};
    }

    TempDrive drive;
    MessageBoxRecorder boxes;
    std::unique_ptr<SettingsModel> model;
    std::unique_ptr<OpenDialog> dialog;
};

inline const std::string july4 = "[1,3,2,2,1,3,4,7,44,13,5,0,2,1,]";
// Worked out when a test runs, once the time zone is pinned.
inline const LocalTimeFields july4At1305Fields{2014, 7, 4, 13, 5, 0};
inline TimeValue July4At1305() {
    return platform::MakeLocalTime(july4At1305Fields);
}

} // namespace pagestest
