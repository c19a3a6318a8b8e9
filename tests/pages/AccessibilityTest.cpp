// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the program's windows, through Qt's accessibility interfaces:
// names in the current language, roles, and the checked, selected and focused states; and that
// every control it reaches, in every window, has a name saying what it is for, apart from its
// value.

#include "app/CameraChooser.h"
#include "app/WaitingWindow.h"
#include "config/ActionConfigFile.h"
#include "i18n/TextLookup.h"
#include "pages/ImportDialog.h"
#include "pages/ResetQuestion.h"
#include "pages/SettingsModel.h"
#include "platform/LocalTime.h"
#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/MainWindowTable.h"
#include "resources/dialogs/ResetQuestionTable.h"
#include "resources/dialogs/SettingsHostTable.h"
#include "tests/pages/DateTimeDialogFixture.h"
#include "tests/pages/MainWindowFixture.h"
#include "widgets/AnalogClock.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTest>

#include <functional>
#include <ostream>
#include <set>
#include <vector>

namespace pagestest {
namespace {

// Opens the program's windows and compares the QAccessible interface of their widgets with what is
// expected. Two methods share the work: the generalPage table states role, name, state and heading
// for one page control by control, while CollectNameless walks the whole tree of a window and
// reports controls without a usable name. The parameterised tests build the main window first and
// switch the language afterwards, so the names must follow a change in a living window. Expected
// names come from LoadText, which answers in the language just chosen.
struct Heard {
    int window;
    int id;
    QAccessible::Role role;
    const char* nameKey; // the name is this key's text in the current language
    // The default is itself an expectation: at -1 the test fails if the control reports that it
    // can be checked.
    int checked = -1;    // -1: not checkable; else 0 or 1
    // Unlike checked, -1 asserts nothing here; the state is compared only for 0 or 1.
    int selected = -1;   // -1: not selectable
    // 0 means that no heading is checked. Otherwise the number is looked up in the same window as
    // the control.
    int labelledBy = 0;  // the heading that names the control's row
};

// Failure messages end with this, so the window and control numbers lead back to the row of the
// table.
std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << h.window << "_" << h.id;
}

// The camera holds PAL, auto power off "1" and rotation off.
const Heard generalPage[] = {
    {dialogs::SettingsHost::Number, dialogs::SettingsHost::PhotoTab, QAccessible::PageTab,
     "IDC_PHOTO", -1, 0},
    {dialogs::SettingsHost::Number, dialogs::SettingsHost::VideoTab, QAccessible::PageTab,
     "IDC_VIDEO", -1, 0},
    {dialogs::SettingsHost::Number, dialogs::SettingsHost::GeneralTab, QAccessible::PageTab,
     "IDC_GENERAL", -1, 1},
    {dialogs::SettingsHost::Number, dialogs::SettingsHost::ResetAll, QAccessible::Button,
     "IDC_RESETALL"},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::TvTypeLabel, QAccessible::StaticText,
     "IDC_TV_TYPE"},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::Pal, QAccessible::RadioButton, "IDC_PAL",
     1, -1, dialogs::GeneralPage::TvTypeLabel},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::Ntsc, QAccessible::RadioButton, "IDC_NTSC",
     0, -1, dialogs::GeneralPage::TvTypeLabel},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::PowerOffLabel, QAccessible::StaticText,
     "IDC_AUTO_POWER_OFF"},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::PowerOffNever, QAccessible::RadioButton,
     "IDC_OFF", 0, -1, dialogs::GeneralPage::PowerOffLabel},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::PowerOffAfter1, QAccessible::RadioButton,
     "IDC_1", 1, -1, dialogs::GeneralPage::PowerOffLabel},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::PowerOffAfter3, QAccessible::RadioButton,
     "IDC_3", 0, -1, dialogs::GeneralPage::PowerOffLabel},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::RotationLabel, QAccessible::StaticText,
     "IDC_AUTO_ROTATION"},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::RotationOff, QAccessible::RadioButton,
     "IDC_ROTATION_OFF", 1, -1, dialogs::GeneralPage::RotationLabel},
    // Its caption is hidden while Off is chosen; its name is not.
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::RotationOn, QAccessible::RadioButton,
     "IDC_ROTATION_ON", 0, -1, dialogs::GeneralPage::RotationLabel},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::DateTimeLabel, QAccessible::StaticText,
     "IDC_DATE_TIME"},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::SetClock, QAccessible::Button,
     "IDC_CHANGE", -1, -1, dialogs::GeneralPage::DateTimeLabel},
    {dialogs::MainWindow::Number, dialogs::MainWindow::LanguageList, QAccessible::ComboBox,
     "MSG_LANGUAGE"},
};

// The parameter is the language name handed to ChangeLanguage.
class ScreenReader : public MainWindowTest, public testing::WithParamInterface<std::string> {};

TEST_P(ScreenReader, HearsEveryControlOfTheGeneralPage) {
    OpenMainWindow();
    main->ChangeLanguage(GetParam());
    for (const Heard& h : generalPage) {
        // The rows belong to three different forms, so each one is found by its own window number.
        // A missing control ends the test at once, because the lines below dereference it.
        QWidget* control = FormOfTemplate(h.window)->ControlNumbered(h.id);
        ASSERT_NE(control, nullptr) << h;
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(heard, nullptr) << h;
        EXPECT_EQ(heard->role(), h.role) << h;
        EXPECT_EQ(heard->text(QAccessible::Name).toStdString(), LoadText(h.nameKey)) << h;
        if (h.role == QAccessible::ComboBox) {
            // The expected value is the same for every parameter: switching the texts through
            // ChangeLanguage leaves the entry chosen in the list as it was.
            EXPECT_EQ(heard->text(QAccessible::Value), "English") << h;
        }
        const QAccessible::State state = heard->state();
        EXPECT_EQ(state.checkable, h.checked >= 0) << h;
        if (h.checked >= 0) {
            EXPECT_EQ(state.checked, h.checked == 1) << h;
        }
        if (h.selected >= 0) {
            EXPECT_EQ(state.selected, h.selected == 1) << h;
        }
        if (h.labelledBy) {
            QWidget* heading = FormOfTemplate(h.window)->ControlNumbered(h.labelledBy);
            // The link is checked from both ends. From the control's side there must be exactly
            // one label, and it must be the heading's own widget.
            const auto labels = heard->relations(QAccessible::Label);
            ASSERT_EQ(labels.size(), 1) << h;
            EXPECT_EQ(labels.first().first->object(), heading) << h;
            // A heading can name several controls, as TvTypeLabel does for Pal and Ntsc, so its
            // relations are searched for this control instead of being compared with a single one.
            bool headingNamesIt = false;
            for (const auto& [other, relation] :
                 QAccessible::queryAccessibleInterface(heading)->relations(QAccessible::Labelled))
                headingNamesIt = headingNamesIt || other->object() == control;
            EXPECT_TRUE(headingNamesIt) << h;
        }
    }
}

// Each parameterised test of ScreenReader runs once per language, including those defined further
// down, since the suites are put together only when the test program runs.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenReader, testing::Values("English", "German", "Japanese"));

// Containers and the items of lists and tables: a reader announces them by what they hold.
bool IsContainerOrItem(QAccessible::Role role) {
    // Built once and kept, as the walk asks for every visible node. A role added here frees its
    // controls from the name check in all windows walked, though their children are still visited.
    static const std::set<QAccessible::Role> roles = {
        QAccessible::Pane,        QAccessible::Client,   QAccessible::Grouping,
        QAccessible::Row,         QAccessible::Cell,     QAccessible::ColumnHeader,
        QAccessible::RowHeader,   QAccessible::ListItem, QAccessible::Separator,
        QAccessible::ScrollBar,   QAccessible::Table,    QAccessible::List,
        QAccessible::Window,      QAccessible::ToolBar,  QAccessible::ButtonMenu,
        QAccessible::PageTabList,
    };
    return roles.contains(role);
}

// One finding of the walk: the path from the window down to the control, and what is wrong with
// its name.
struct Nameless {
    std::string where;
    std::string problem;
};

// Walks what a screen reader reaches below `node`: shown interfaces only.
void CollectNameless(QAccessibleInterface* node, const std::string& where,
                     std::vector<Nameless>& found) {
    // Depth first, a parent before its children. Findings are appended to the caller's list, so
    // one walk gathers them all instead of stopping at the first.
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // An invisible node is left out with everything below it. A page that is not showing is
        // therefore not checked, and callers must bring it to the front first.
        if (!child || child->state().invisible)
            continue;
        const QString name = child->text(QAccessible::Name);
        const QString value = child->text(QAccessible::Value);
        const QObject* object = child->object();
        // Each step of the path reads as class#number(objectName). An interface without an object
        // gets "?" and an empty name; the cast yields null for it, as for an object that is no
        // widget.
        const std::string here =
            where + "/" + (object ? object->metaObject()->className() : "?") + "#" +
            std::to_string(platform::ControlId(qobject_cast<const QWidget*>(object))) + "(" +
            (object ? object->objectName().toStdString() : "") + ")";
        // A name of blanks alone counts as none. The comparison with the value comes second, so a
        // control with both empty is reported once, as having no name.
        if (!IsContainerOrItem(child->role())) {
            if (name.trimmed().isEmpty())
                found.push_back({here, "no name"});
            else if (name == value)
                found.push_back({here, "named by its value " + value.toStdString()});
        }
        // Outside the role check on purpose of coverage: containers need no name, but the controls
        // inside them do.
        CollectNameless(child, here, found);
    }
}

// The walk starts at the children, so the window's own name is checked here. The ASSERT leaves
// only this function; the calling test goes on with its next window.
void ExpectEveryControlNamed(QWidget* window, const std::string& what) {
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(top, nullptr) << what;
    EXPECT_FALSE(top->text(QAccessible::Name).trimmed().isEmpty()) << what << ": window";
    std::vector<Nameless> found;
    CollectNameless(top, what, found);
    for (const Nameless& n : found)
        ADD_FAILURE() << n.where << ": " << n.problem;
}

TEST_P(ScreenReader, NamesEveryControlOfEveryWindowApartFromItsValue) {
    OpenMainWindow();
    main->ChangeLanguage(GetParam());
    const platform::Form* host = FormOfTemplate(dialogs::SettingsHost::Number);
    for (const int tab : {dialogs::SettingsHost::PhotoTab, dialogs::SettingsHost::VideoTab,
                          dialogs::SettingsHost::GeneralTab}) {
        // Each tab is clicked before its walk because the walk sees only what is showing.
        qobject_cast<QAbstractButton*>(host->ControlNumbered(tab))->click();
        ExpectEveryControlNamed(main.get(), "settings tab " + std::to_string(tab));
    }
    static_cast<QAbstractButton*>(main->TheForm().ControlNumbered(dialogs::MainWindow::FirmwareTab))
        ->click();
    ExpectEveryControlNamed(main.get(), "firmware page");

    SettingsModel model(std::make_shared<ActionConfigFile>(), ".");
    model.Read();
    DateTimeDialog dateDialog(model);
    dateDialog.show();
    ExpectEveryControlNamed(&dateDialog, "date dialog");
    // The walk accepts any name that differs from the value; this pins the dialog's name to one
    // particular text.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(&dateDialog)->text(QAccessible::Name).toStdString(),
        LoadText("IDC_DATE_TIME"));
    dateDialog.hide();

    // The question only has to be shown: its action returns a default result and touches no file,
    // and no button is pressed.
    ResetQuestion question(ResetQuestion::ResetSettings, [] { return platform::FileResult{}; });
    question.show();
    ExpectEveryControlNamed(&question, "question");
    question.hide();

    ImportDialog import(drive.Path(), "CAMA", drive.Path() / "footage");
    import.show();
    ExpectEveryControlNamed(&import, "import");
}

TEST(ScreenReaderCameraWindows, NamesEveryControlOfTheChooserAndTheWaitingWindow) {
    CameraChooser chooser({{"/media/user/ONE", "ONE", 1 << 20}, {"/media/user/TWO", "", -1}});
    chooser.show();
    ExpectEveryControlNamed(&chooser, "chooser");

    // The callback reports no volumes however often it is asked, so no camera turns up during the
    // walk.
    WaitingWindow waiting([] { return std::vector<platform::MountedVolume>{}; }, 60000);
    waiting.show();
    ExpectEveryControlNamed(&waiting, "waiting window");
}

TEST_P(ScreenReader, HearsTheQuestionWithTheFocusOnCancel) {
    OpenMainWindow();
    main->ChangeLanguage(GetParam());
    ResetQuestion question(ResetQuestion::ResetSettings, [] { return platform::FileResult{}; });
    question.show();
    question.activateWindow();
    // Qt reports a widget as focused only while its window is active. Without this wait the check
    // on Cancel could run too early and fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&question));

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&question);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), LoadText("IDC_RETALL_MSG2"));
    // All three rows compare the focus, so the test also fails if the focus sits on Ok, not only
    // if Cancel lacks it.
    const struct {
        int id;
        QAccessible::Role role;
        const char* nameKey;
        bool focused;
    } controls[] = {
        {dialogs::ResetQuestion::ResetQuestionText, QAccessible::StaticText, "IDC_RETALL_MSG2",
         false},
        {dialogs::ResetQuestion::Cancel, QAccessible::Button, "ID_RESET_CANCEL", true},
        {dialogs::ResetQuestion::Ok, QAccessible::Button, "ID_RESET_OK", false},
    };
    for (const auto& c : controls) {
        QAccessibleInterface* heard =
            QAccessible::queryAccessibleInterface(question.TheForm().ControlNumbered(c.id));
        EXPECT_EQ(heard->role(), c.role) << c.id;
        EXPECT_EQ(heard->text(QAccessible::Name).toStdString(), LoadText(c.nameKey)) << c.id;
        EXPECT_EQ(heard->state().focused, c.focused) << c.id;
    }
}

// The date dialog's headings name their rows; the time row holds the clock the user sees, not
// the hidden placeholder that shares its number.
TEST_F(DateTimeDialogTest, ScreenReaderHearsWhichHeadingNamesEachRow) {
    Open(july4);
    // The order within a row counts, as the vectors are compared element by element: the date text
    // before the calendar, the picker before the clock.
    const struct {
        const char* heading;
        std::vector<const QObject*> row;
    } rows[] = {
        {"DateLabel", {Control("DateText"), Calendar()}},
        {"TimeLabel", {Picker(), &dialog->ClockView()}},
    };
    for (const auto& r : rows) {
        QAccessibleInterface* heading = QAccessible::queryAccessibleInterface(Control(r.heading));
        std::vector<const QObject*> labelled;
        for (const auto& [member, relation] : heading->relations(QAccessible::Labelled))
            labelled.push_back(member->object());
        // Equality also rules out extra members, so a hidden control tied to the heading would
        // fail here even with the right ones present.
        EXPECT_EQ(labelled, r.row) << r.heading;
    }
}

// A picture whose name stays while the time it shows, its value, moves on.
TEST(ScreenReaderClock, HearsTheTimeTheHandsShowAsItsValue) {
    AnalogClock clock;
    // Fetched once and kept across both times: the same interface must answer with the clock's
    // present time, not the one it had when it was created.
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(&clock);
    EXPECT_EQ(heard->role(), QAccessible::Graphic);
    // One second apart, from 9 to 10, which also shows that a single digit is padded: second 9
    // must be heard as 13:05:09.
    for (const auto& [second, time] : {std::pair{9, "13:05:09"}, std::pair{10, "13:05:10"}}) {
        clock.SetTime(platform::MakeLocalTime({2014, 7, 4, 13, 5, second}));
        EXPECT_EQ(heard->text(QAccessible::Name), "camera clock");
        EXPECT_EQ(heard->text(QAccessible::Value), time);
        EXPECT_EQ(heard->text(QAccessible::Description), time);
    }
}

} // namespace
} // namespace pagestest
