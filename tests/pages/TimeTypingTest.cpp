// SPDX-License-Identifier: GPL-3.0-or-later
// A time typed into the date dialog's time field digit by digit, however slowly: the dialog's
// clock ticking between the keys neither puts the clock's hour back nor loses a digit.

#include "tests/pages/DateTimeDialogFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace pagestest;

struct Typing {
    const char* name;
    int ticksBetweenKeys; // seconds the dialog's clock runs after each key
};

void PrintTo(const Typing& typing, std::ostream* out) {
    *out << typing.name;
}

class TimeTyped : public DateTimeDialogTest, public testing::WithParamInterface<Typing> {};

TEST_P(TimeTyped, IsTheTimeShownAndWritten) {
    Open(july4);
    auto* picker = static_cast<QTimeEdit*>(Picker());
    QApplication::setActiveWindow(dialog.get());
    picker->setFocus();
    // As Tab or a click on the hour leaves it: the hour's digits chosen, to be typed over.
    picker->setSelectedSection(QDateTimeEdit::HourSection);

    for (const char key : std::string("0937")) {
        QTest::keyClick(picker, key);
        for (int tick = 0; tick < GetParam().ticksBetweenKeys; ++tick)
            dialog->Tick();
    }

    const LocalTimeFields shown = PickerShows();
    EXPECT_EQ(shown.hour, 9) << WindowText(picker);
    EXPECT_EQ(shown.minute, 37) << WindowText(picker);
    const auto chosen = platform::BreakDownLocalTime(dialog->Time());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->hour, 9);
    EXPECT_EQ(chosen->minute, 37);
    EXPECT_EQ(dialog->Date(), July4At1305()) << "typing a time picks no day";
    Press("Ok");
    EXPECT_TRUE(Record().starts_with("[1,3,2,2,1,3,4,7,44,9,37,")) << Record();
}

INSTANTIATE_TEST_SUITE_P(Speeds, TimeTyped,
                         testing::Values(Typing{"quickly", 0}, Typing{"aSecondPerKey", 1},
                                         Typing{"threeSecondsPerKey", 3}),
                         [](const testing::TestParamInfo<Typing>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
