// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/dialogs/DateTimeSetTable.h"
#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/VeilTable.h"
#include "tests/gui/DriverSession.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <string>

namespace {

// The date and time dialog.
constexpr int DateTimeDialog = dialogs::DateTimeSet::Number;

// 4 July 2014, 13:05:00 in record (1,3), with TV type NTSC and the others away from defaults.
constexpr const char* Fixture = "clock-2014.ActionConfig";
// The clock part is 4,7,44,13,5,0: day, month, years since 1970 (2014 - 1970 = 44), hour, minute,
// second. The tests compare the whole record, so a clock write that touches the other settings
// fails too.
constexpr const char* StoredRecord = "[1,3,2,2,1,3,4,7,44,13,5,0,2,1,]";

// The English wording. The language test also uses it the other way round, to prove that a
// translated warning is not this text.
constexpr const char* ExitWarning =
    "Please disconnect your camera from PC immediately to ensure the date & time is set "
    "correctly !";

// Closing after the camera clock was set warns once to disconnect; accepting ends the program.
void CloseThroughDisconnectWarning(DriverSession& program) {
    // An ASSERT leaves only the function it stands in, so callers wrap this helper in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_EQ(program.Act("close"), "ok");
    const QJsonArray boxes = program.State()["messageboxes"].toArray();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first()["caption"].toString(), "Exit");
    EXPECT_EQ(boxes.first()["text"].toString().toStdString(), ExitWarning);
    ASSERT_EQ(program.Act("ok"), "ok");
    // The program ends only after the box is accepted; the driver then answers "ended" where a
    // running program gives "ok".
    EXPECT_EQ(program.Send("wait 0"), "ended");
}

// Window gives an empty object for a dialog that was never made, and its "visible" reads as false:
// a missing dialog and a hidden one both fail here.
void OpenClockDialog(DriverSession& program) {
    ASSERT_EQ(program.Act("click GeneralPage SetClock"), "ok");
    ASSERT_TRUE(Window(program.State(), DateTimeDialog)["visible"].toBool());
}

// The day the calendar has selected, as yyyy-mm-dd. The DateText line above it is a separate
// control and can differ, as with a day that is refused.
std::string DateOf(const QJsonObject& state) {
    return Control(state, DateTimeDialog, dialogs::DateTimeSet::Calendar)["date"]
        .toString()
        .toStdString();
}

// What the picker shows at the moment, as hh:mm:ss. It includes the timer's steps, which Ok does
// not write.
std::string TimeOf(const QJsonObject& state) {
    return Control(state, DateTimeDialog, dialogs::DateTimeSet::TimePicker)["time"]
        .toString()
        .toStdString();
}

// The clock view: the control of kind "clock" (the template's hidden frame shares its number).
QJsonArray HandsOf(const QJsonObject& state) {
    // Control returns the first entry with a given number and could hand back the hidden frame, so
    // the search goes by kind.
    for (const QJsonValue entry : Window(state, DateTimeDialog)["controls"].toArray())
        if (entry["kind"].toString() == "clock")
            return entry["hands"].toArray();
    return {};
}

// The expected lines in the JSON form of HandsOf: hour, minute and second hand in that order, each
// as the x and y of its tip and then of its inner end near (85, 85). y grows downwards, so {85,
// 34, 85, 88} points straight up to 12.
QJsonArray Hands(std::initializer_list<std::initializer_list<int>> lines) {
    QJsonArray all;
    for (const auto& line : lines) {
        QJsonArray points;
        for (const int value : line)
            points.append(value);
        all.append(points);
    }
    return all;
}

// Local time as the program sees it: the driver inherits this process's environment, including the
// time zone, so both turn a moment into the same fields.
std::tm LocalTime(std::time_t moment) {
    std::tm broken{};
    ::localtime_r(&moment, &broken);
    return broken;
}

// Record (1,3) as the dialog writes it for the local time of `moment`.
std::string RecordAt(std::time_t moment) {
    const std::tm t = LocalTime(moment);
    // tm_mon counts from 0 and tm_year from 1900, while the record has months from 1 and years
    // from 1970. For July 2014 that is 6 + 1 = 7 and 114 + 1900 - 1970 = 44. The fixed fields
    // around the clock are those of the fixture, so the result fits that card alone.
    return "[1,3,2,2,1,3," + std::to_string(t.tm_mday) + "," + std::to_string(t.tm_mon + 1) + "," +
           std::to_string(t.tm_year + 1900 - 1970) + "," + std::to_string(t.tm_hour) + "," +
           std::to_string(t.tm_min) + "," + std::to_string(t.tm_sec) + ",2,1,]";
}

TEST(GuiDateTime, OpensOnTheStoredClockAndTheTimerAdvancesThePicker) {
    GuiDrive drive(Fixture);
    DriverSession program(drive);
    OpenClockDialog(program);

    const QJsonObject state = program.State();
    EXPECT_EQ(TextOf(state, DateTimeDialog, dialogs::DateTimeSet::DateText), " 07 - 04 - 2014");
    EXPECT_EQ(DateOf(state), "2014-07-04");
    EXPECT_EQ(TimeOf(state), "13:05:00");
    EXPECT_EQ(Control(state, DateTimeDialog, dialogs::DateTimeSet::TimePicker)["kind"].toString(),
              "timepicker");
    EXPECT_EQ(Control(state, DateTimeDialog, dialogs::DateTimeSet::Calendar)["kind"].toString(),
              "calendar");
    // At 13:05 the hour hand stands at 32.5 degrees, a little past 1, the minute hand at 30
    // degrees and the second hand straight up.
    EXPECT_EQ(HandsOf(state), Hands({{103, 53, 85, 85}, {111, 40, 85, 86}, {85, 34, 85, 88}}));
    EXPECT_EQ(TextOf(state, DateTimeDialog, dialogs::DateTimeSet::DateLabel),
              LanguageText("English", "MSG_DATE"));
    EXPECT_EQ(TextOf(state, DateTimeDialog, dialogs::DateTimeSet::TimeLabel),
              LanguageText("English", "MSG_TIME"));
    EXPECT_EQ(Control(state, DateTimeDialog, dialogs::DateTimeSet::DateLabel)["color"].toString(),
              "#ffffff");
    EXPECT_EQ(TextOf(state, DateTimeDialog, dialogs::DateTimeSet::Back),
              LanguageText("English", "IDC_RESET_BACK"));
    EXPECT_EQ(TextOf(state, DateTimeDialog, dialogs::DateTimeSet::SyncWithPc),
              LanguageText("English", "MSG_SYN_WITH_PC"));
    EXPECT_EQ(TextOf(state, DateTimeDialog, dialogs::DateTimeSet::Ok),
              LanguageText("English", "IDC_OK"));
    EXPECT_EQ(FaceOf(state, DateTimeDialog, dialogs::DateTimeSet::Ok), "plain");
    // The veil is made for the dialog but stays hidden.
    EXPECT_FALSE(Window(state, dialogs::Veil::Number).isEmpty());
    EXPECT_FALSE(Window(state, dialogs::Veil::Number)["visible"].toBool());
    // The dialog is modal: the page behind it takes no clicks.
    EXPECT_EQ(program.Act("click GeneralPage Pal"), "error window is blocked by a modal window");

    // Long enough for one step of a second and short of two. The time already spent since the
    // dialog opened counts as well, so a longer wait would risk a second step.
    ASSERT_EQ(program.Send("wait 1300"), "ok");

    const QJsonObject later = program.State();
    EXPECT_EQ(TimeOf(later), "13:05:01");
    // One second turns the second hand by 6 degrees, from (85, 34) to (90, 35). The other two
    // hands stay where they were.
    EXPECT_EQ(HandsOf(later), Hands({{103, 53, 85, 85}, {111, 40, 85, 86}, {90, 35, 85, 87}}));
    EXPECT_EQ(TextOf(later, DateTimeDialog, dialogs::DateTimeSet::DateText), " 07 - 04 - 2014");
    // The ticking clock is display only: the card still holds 13:05:00.
    EXPECT_EQ(Record(drive.Config(), 1, 3), StoredRecord);
}

TEST(GuiDateTime, OkWritesTheStoredClockAndClosingThenWarnsOnce) {
    GuiDrive drive(Fixture);
    DriverSession program(drive);
    OpenClockDialog(program);
    // Must come after the program has read the card. A save made from what the program remembers,
    // instead of from the file as it is now, would lose this line.
    drive.MarkConfig();

    ASSERT_EQ(program.Act("click DateTimeSet Ok"), "ok");

    const std::string config = drive.Config();
    EXPECT_EQ(Record(config, 1, 3), StoredRecord);
    // A line another program added since the window read the card stays.
    EXPECT_NE(config.find("untouched"), std::string::npos);
    const QJsonObject closed = program.State();
    // An empty object means that the window is gone from the state, not merely hidden; the veil
    // has to go with the dialog.
    EXPECT_TRUE(Window(closed, DateTimeDialog).isEmpty());
    EXPECT_TRUE(Window(closed, dialogs::Veil::Number).isEmpty());
    EXPECT_TRUE(closed["messageboxes"].toArray().isEmpty());

    // The record is the same as before, yet the warning is due: it depends on Ok having set the
    // clock, not on a changed value.
    ASSERT_NO_FATAL_FAILURE(CloseThroughDisconnectWarning(program));
    // The driver outlives the program it runs, so the state can still be asked for after the end.
    const QJsonObject ended = program.State();
    EXPECT_TRUE(ended["ended"].toBool());
    EXPECT_TRUE(ended["messageboxes"].toArray().isEmpty());
    EXPECT_EQ(Record(drive.Config(), 1, 3), StoredRecord);
}

TEST(GuiDateTime, PickedDayAndUserTimeAreWrittenOnOkButNotTheTimersAdvance) {
    GuiDrive drive(Fixture);
    DriverSession program(drive);
    OpenClockDialog(program);

    // The date line, calendar, picker and hands must follow at once, while the card waits for Ok.
    ASSERT_EQ(program.Act("date DateTimeSet Calendar 2015-02-28"), "ok");
    ASSERT_EQ(program.Act("time DateTimeSet TimePicker 08:30:00"), "ok");

    const QJsonObject state = program.State();
    EXPECT_EQ(TextOf(state, DateTimeDialog, dialogs::DateTimeSet::DateText), " 02 - 28 - 2015");
    EXPECT_EQ(DateOf(state), "2015-02-28");
    EXPECT_EQ(TimeOf(state), "08:30:00");
    // At 08:30 the hour hand is halfway between 8 and 9, the minute hand points straight down and
    // the second hand straight up.
    EXPECT_EQ(HandsOf(state), Hands({{49, 96, 85, 85}, {85, 137, 85, 83}, {85, 34, 85, 88}}));
    EXPECT_EQ(Record(drive.Config(), 1, 3), StoredRecord) << "nothing is written before Ok";

    ASSERT_EQ(program.Send("wait 2300"), "ok");
    const std::string advanced = TimeOf(program.State());
    // The wait spans two steps. A third is allowed because the timer was not restarted by the new
    // time, so its next step may come early, and the commands take time too.
    EXPECT_TRUE(advanced == "08:30:02" || advanced == "08:30:03") << advanced;

    ASSERT_EQ(program.Act("click DateTimeSet Ok"), "ok");

    // The seconds are 0 although the picker has moved on by two or three: Ok writes the time the
    // user entered. 28,2,45 is 28 February 2015.
    EXPECT_EQ(Record(drive.Config(), 1, 3), "[1,3,2,2,1,3,28,2,45,8,30,0,2,1,]");
}

TEST(GuiDateTime, SyncWithPcWritesThePcClockAtOnceAndBackKeepsIt) {
    GuiDrive drive(Fixture);
    DriverSession program(drive);
    OpenClockDialog(program);

    // The moment of the write is not known exactly, so the clock is read before and after the
    // click to bracket it.
    const std::time_t from = std::time(nullptr);
    ASSERT_EQ(program.Act("click DateTimeSet SyncWithPc"), "ok");
    const std::time_t to = std::time(nullptr);

    const std::string written = Record(drive.Config(), 1, 3);
    // 0 stands for "no match"; the PC clock is far past that moment.
    std::time_t synced = 0;
    // Tries every whole second of the bracket, both ends included: a click that crosses a second
    // boundary leaves two candidates, and either may be the one written.
    for (std::time_t moment = from; moment <= to; ++moment)
        if (RecordAt(moment) == written)
            synced = moment;
    ASSERT_NE(synced, 0) << written << " is not the PC clock between the clicks";
    const QJsonObject state = program.State();
    EXPECT_TRUE(Window(state, DateTimeDialog)["visible"].toBool());
    // The expected texts come from the matched second and not from a new look at the clock, so a
    // test run across midnight still compares the right day.
    const std::tm day = LocalTime(synced);
    char text[32];
    std::strftime(text, sizeof text, " %m - %d - %Y", &day);
    EXPECT_EQ(TextOf(state, DateTimeDialog, dialogs::DateTimeSet::DateText), text);
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    EXPECT_EQ(DateOf(state), text);

    ASSERT_EQ(program.Act("click DateTimeSet Back"), "ok");

    // Back discards what is still pending in the dialog, but the synchronised time is already on
    // the card and stays.
    EXPECT_EQ(Record(drive.Config(), 1, 3), written);
    EXPECT_TRUE(Window(program.State(), DateTimeDialog).isEmpty());
    // Sync with PC set the camera clock as Ok does, so closing warns to disconnect.
    ASSERT_NO_FATAL_FAILURE(CloseThroughDisconnectWarning(program));
}

// The warning speaks the language shown, as every other text does.
TEST(GuiDateTime, DisconnectWarningIsInTheLanguageShown) {
    // The number is the language's position in the list. Each turn gets a fresh drive and program,
    // so neither the chosen language nor the pending warning carries over.
    for (const auto& [language, item] : {std::pair{"German", 2}, std::pair{"Japanese", 4}}) {
        GuiDrive drive(Fixture);
        DriverSession program(drive);
        ASSERT_EQ(program.Act("select MainWindow LanguageList " + std::to_string(item)), "ok");
        OpenClockDialog(program);
        ASSERT_EQ(program.Act("click DateTimeSet Ok"), "ok");
        ASSERT_EQ(program.Act("close"), "ok");
        const QJsonArray boxes = program.State()["messageboxes"].toArray();
        ASSERT_EQ(boxes.size(), 1) << language;
        EXPECT_EQ(boxes.first()["caption"].toString().toStdString(),
                  LanguageText(language, "MSG_DISCONNECT_CAPTION"));
        EXPECT_EQ(boxes.first()["text"].toString().toStdString(),
                  LanguageText(language, "MSG_DISCONNECT_CAMERA"));
        // Guards the comparison above: if the language file held the English text, the test would
        // pass without showing that the language matters.
        EXPECT_NE(boxes.first()["text"].toString().toStdString(), ExitWarning) << language;
        ASSERT_EQ(program.Act("ok"), "ok");
    }
}

struct Dismissal {
    const char* name;
    // A complete driver command that leaves the dialog without accepting it.
    const char* command;
};

// GoogleTest prints the parameter with this; without it, it would show the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const Dismissal& way) {
    return out << way.name;
}

class DateTimeDismissed : public testing::TestWithParam<Dismissal> {};

TEST_P(DateTimeDismissed, WritesNothingAndArmsNoWarning) {
    GuiDrive drive(Fixture);
    DriverSession program(drive);
    OpenClockDialog(program);
    // Both values are changed first, so there is something that a dismissed dialog could wrongly
    // write.
    ASSERT_EQ(program.Act("date DateTimeSet Calendar 2015-02-28"), "ok");
    ASSERT_EQ(program.Act("time DateTimeSet TimePicker 08:30:00"), "ok");
    drive.MarkConfig();
    // Taken after MarkConfig, so the comparison covers the whole file with the added line, not
    // just the clock record.
    const std::string before = drive.Config();

    ASSERT_EQ(program.Act(GetParam().command), "ok");

    EXPECT_EQ(drive.Config(), before);
    const QJsonObject state = program.State();
    EXPECT_TRUE(Window(state, DateTimeDialog).isEmpty());
    EXPECT_TRUE(Window(state, dialogs::Veil::Number).isEmpty());
    // No box stands in the way this time: a single "close" ends the program, where after Ok or a
    // sync it would first bring up the warning.
    ASSERT_EQ(program.Act("close"), "ok");
    const QJsonObject ended = program.State();
    EXPECT_TRUE(ended["ended"].toBool());
    EXPECT_TRUE(ended["messageboxes"].toArray().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Dialog, DateTimeDismissed,
                         testing::Values(Dismissal{"Back", "click DateTimeSet Back"},
                                         Dismissal{"Escape", "key DateTimeSet escape"}),
                         [](const testing::TestParamInfo<Dismissal>& info) {
                             return std::string(info.param.name);
                         });

TEST(GuiDateTime, DayThatCannotBeHeldIsReportedAndChangesNothing) {
    GuiDrive drive(Fixture);
    DriverSession program(drive);
    OpenClockDialog(program);

    // Earlier than 1970, where the record's years begin: the year field would be 1950 - 1970 =
    // -20.
    ASSERT_EQ(program.Act("date DateTimeSet Calendar 1950-06-01"), "ok");

    const QJsonObject state = program.State();
    const QJsonArray boxes = state["messageboxes"].toArray();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first()["text"].toString(), "Encountered an improper argument.");
    ASSERT_EQ(program.Act("ok"), "ok");
    const QJsonObject after = program.State();
    // After the refusal the two controls disagree: the calendar keeps the day that was picked,
    // while the date line stays on the last day accepted. Ok writes the latter.
    EXPECT_EQ(TextOf(after, DateTimeDialog, dialogs::DateTimeSet::DateText), " 07 - 04 - 2014");
    EXPECT_EQ(DateOf(after), "1950-06-01");

    ASSERT_EQ(program.Act("click DateTimeSet Ok"), "ok");
    EXPECT_EQ(Record(drive.Config(), 1, 3), StoredRecord);
}

TEST(GuiDateTime, DateAndTimeCommandsRefuseWhatNoUserCouldDo) {
    GuiDrive drive(Fixture);
    DriverSession program(drive);

    // Asked before the dialog is open on purpose: the commands find their window among those that
    // exist now.
    EXPECT_EQ(program.Act("date DateTimeSet Calendar 2015-01-01"),
              "error no window of template DateTimeSet");
    OpenClockDialog(program);
    // Both controls exist, but each command accepts just its own kind. The answers are compared
    // word for word, so their wording is part of what the driver promises.
    EXPECT_EQ(program.Act("date DateTimeSet TimePicker 2015-01-01"),
              "error control TimePicker is not a calendar");
    EXPECT_EQ(program.Act("time DateTimeSet Calendar 10:00:00"),
              "error control Calendar is not a time picker");
    // A well-formed date can still be refused, as 30 February shows, and so can one in short form
    // such as 15-2-3. The hour must stay below 24.
    EXPECT_EQ(program.Act("date DateTimeSet Calendar 2015-02-30"), "error no day 2015-02-30");
    EXPECT_EQ(program.Act("date DateTimeSet Calendar 1700-01-01"), "error no day 1700-01-01");
    EXPECT_EQ(program.Act("date DateTimeSet Calendar 15-2-3"), "error no day 15-2-3");
    EXPECT_EQ(program.Act("time DateTimeSet TimePicker 24:00:00"), "error no time 24:00:00");
    EXPECT_EQ(program.Act("time DateTimeSet TimePicker 8:30"), "error no time 8:30");
    EXPECT_EQ(program.Act("time DateTimeSet TimePicker"), "error usage: time TEMPLATE ID ...");

    // A refused command must leave no trace, neither in the controls nor on the card.
    const QJsonObject state = program.State();
    EXPECT_EQ(DateOf(state), "2014-07-04");
    EXPECT_EQ(TextOf(state, DateTimeDialog, dialogs::DateTimeSet::DateText), " 07 - 04 - 2014");
    EXPECT_EQ(Record(drive.Config(), 1, 3), StoredRecord);
}

} // namespace
