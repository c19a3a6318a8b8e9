// SPDX-License-Identifier: GPL-3.0-or-later
// The date dialog in each of the nine languages: the calendar's month and day names and first
// day of the week, and the order of the date text, follow the language shown.

#include "platform/desktop/Fonts.h"
#include "platform/desktop/LanguageLocale.h"
#include "platform/forms/LanguageFaces.h"
#include "tests/pages/DateTimeDialogFixture.h"
#include "tests/pages/LanguageCaseName.h"

#include <QCalendarWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace pagestest;

struct LanguageCase {
    const char* language;
    const char* july;   // the calendar's title on 4 July 2014
    const char* monday; // Monday over its column
    Qt::DayOfWeek firstDay;
    const char* dateText;
};

void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.language;
}

class CalendarInLanguage : public DateTimeDialogTest,
                           public testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override { platform::UseLanguageFaces(GetParam().language); }
    void TearDown() override { platform::UseLanguageFaces("English"); }
};

TEST_P(CalendarInLanguage, ShowsTheMonthWeekAndDateAsTheLanguageWritesThem) {
    Open(july4);
    auto* calendar = dynamic_cast<QCalendarWidget*>(Calendar());
    ASSERT_NE(calendar, nullptr);
    auto* title = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text().toStdString(), GetParam().july);
    EXPECT_EQ(calendar->locale().dayName(Qt::Monday, QLocale::ShortFormat).toStdString(),
              GetParam().monday);
    EXPECT_EQ(calendar->firstDayOfWeek(), GetParam().firstDay);
    EXPECT_EQ(DateText(), GetParam().dateText);
    EXPECT_EQ(CalendarSelection(Calendar()), QDate(2014, 7, 4)) << "the day stays";

    // The keyboard cursor moved with the columns: the arrow goes on from the day shown.
    auto* days = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Right);
    EXPECT_EQ(dialog->Date(), Local(2014, 7, 5));
}

INSTANTIATE_TEST_SUITE_P(
    NineLanguages, CalendarInLanguage,
    testing::Values(
        LanguageCase{"English", "July", "Mon", Qt::Sunday, " 07 - 04 - 2014"},
        LanguageCase{"French", "juillet", "lun.", Qt::Monday, " 04 - 07 - 2014"},
        LanguageCase{"German", "Juli", "Mo.", Qt::Monday, " 04 - 07 - 2014"},
        LanguageCase{"Italian", "luglio", "lun", Qt::Monday, " 04 - 07 - 2014"},
        LanguageCase{"Spanish", "julio", "lun", Qt::Monday, " 04 - 07 - 2014"},
        LanguageCase{"Japanese", "7月", "月", Qt::Sunday, " 2014 - 07 - 04"},
        LanguageCase{"Korean", "7월", "월", Qt::Sunday, " 2014 - 07 - 04"},
        LanguageCase{"Simplified Chinese", "七月", "周一", Qt::Sunday, " 2014 - 07 - 04"},
        LanguageCase{"Traditional Chinese", "7月", "週一", Qt::Sunday, " 2014 - 07 - 04"}),
    [](const auto& info) { return pagestest::LanguageCaseName(info.param.language); });

} // namespace
