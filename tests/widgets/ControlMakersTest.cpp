// SPDX-License-Identifier: GPL-3.0-or-later
// The widget each kind of control table row gets, and a window's own widgets before them.
#include "widgets/ControlMakers.h"
#include "platform/forms/Form.h"
#include "resources/Artwork.h"
#include "resources/dialogs/GeneralPageTable.h"
#include "widgets/PlainButton.h"
#include "widgets/StaticControl.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using platform::ControlKind;
using platform::ControlTemplate;

namespace {

// Checks which widget class MakeControlOfKind gives a control table row, and how ControlsOfKind
// mixes a window's own widgets with those. Each KindCase pairs a row with a predicate on the
// finished widget. EachKind runs the table one case at a time, with a new window as parent. The
// last test takes the other path: a callback answers first for each row of a real page, and its
// null sends the row on to the widget of its kind.
struct KindCase {
    const char* name;
    ControlTemplate row;
    std::function<bool(QWidget*)> isItsWidget;
};

// Name, id 7 and the 40 x 12 size are the same for each case, so the kind, the text and a bitmap
// set afterwards are what tell the rows apart.
ControlTemplate Row(ControlKind kind, std::string_view text = "Shown text") {
    return {"Row", 7, kind, 0, 0, 40, 12, text, "", platform::ControlRole::Text};
}

ControlTemplate PictureRow() {
    ControlTemplate row = Row(ControlKind::BitmapLabel, "");
    row.bitmap = Bitmaps::PageTile;
    return row;
}

// A dynamic_cast also accepts subclasses, so this asks for "at least a Widget", not for the exact
// class. A null pointer gives false.
template <class Widget> bool Is(QWidget* made) {
    return dynamic_cast<Widget*>(made) != nullptr;
}

// The names become part of the test names, so they must stay unique and hold only letters, digits
// and underscores.
const KindCase kindCases[] = {
    {"PushButton", Row(ControlKind::PushButton),
     [](QWidget* made) { return Is<QPushButton>(made); }},
    {"DefaultPushButton", Row(ControlKind::DefaultPushButton),
     [](QWidget* made) { return Is<QPushButton>(made); }},
    {"PlainPushButton", Row(ControlKind::PlainPushButton),
     [](QWidget* made) { return Is<PlainButton>(made); }},
    {"Label", Row(ControlKind::Label),
     [](QWidget* made) {
         auto* label = dynamic_cast<StaticControl*>(made);
         // Label and BitmapLabel both give a StaticControl, so the class alone can't tell them
         // apart; text and bitmap decide.
         return label && label->Text() == "Shown text" && !label->HasBitmap();
     }},
    {"BitmapLabel", PictureRow(),
     [](QWidget* made) {
         auto* picture = dynamic_cast<StaticControl*>(made);
         return picture && picture->HasBitmap();
     }},
    {"ComboBox", Row(ControlKind::ComboBox), [](QWidget* made) { return Is<QComboBox>(made); }},
    {"Edit", Row(ControlKind::Edit),
     [](QWidget* made) {
         auto* edit = dynamic_cast<QLineEdit*>(made);
         return edit && edit->text() == "Shown text";
     }},
    {"MultiLineEdit", Row(ControlKind::MultiLineEdit),
     [](QWidget* made) {
         auto* notes = dynamic_cast<QPlainTextEdit*>(made);
         // The text box has to be read-only as well as hold the row's text.
         return notes && notes->isReadOnly() && notes->toPlainText() == "Shown text";
     }},
    {"MonthCalendar", Row(ControlKind::MonthCalendar),
     [](QWidget* made) { return Is<QCalendarWidget>(made); }},
    {"TimePicker", Row(ControlKind::TimePicker),
     [](QWidget* made) { return Is<QDateTimeEdit>(made); }},
    {"ProgressBar", Row(ControlKind::ProgressBar),
     [](QWidget* made) { return Is<QProgressBar>(made); }},
};

// GoogleTest finds this overload by argument lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const KindCase& kind, std::ostream* out) {
    *out << kind.name;
}

class EachKind : public testing::TestWithParam<KindCase> {};

TEST_P(EachKind, GetsTheWidgetOfItsKindInsideItsWindow) {
    QWidget window;
    // The window becomes the parent and deletes the widget when the test ends, so nothing here
    // frees it.
    QWidget* made = MakeControlOfKind(GetParam().row, window);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parentWidget(), &window);
    EXPECT_TRUE(GetParam().isItsWidget(made)) << made->metaObject()->className();
}

INSTANTIATE_TEST_SUITE_P(ControlMakers, EachKind, testing::ValuesIn(kindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A window that skins its push buttons still gets the hover button its table names by kind, and
// the widget of their kind for the rows it leaves.
TEST(ControlMakers, TheWindowsOwnWidgetsComeFirstAndLeaveTheOtherKindsAlone) {
    QWidget window;
    const platform::Form form(
        window, dialogs::GeneralPage::Template,
        ControlsOfKind(window, [&](const ControlTemplate& control) -> QWidget* {
            return control.kind == ControlKind::PushButton ? new SkinnedButton(&window) : nullptr;
        }));
    ASSERT_NE(form.ControlAs<SkinnedButton>("Pal"), nullptr) << "the window's own widget";
    // Null here means the wrong class, not a missing control: the line above found "Pal" under the
    // same name.
    EXPECT_EQ(form.ControlAs<PlainButton>("Pal"), nullptr);
    EXPECT_NE(form.ControlAs<PlainButton>("FrequencyAuto"), nullptr) << "the widget of its kind";
    EXPECT_NE(form.ControlAs<QComboBox>("LanguageList"), nullptr);
    EXPECT_NE(form.ControlAs<StaticControl>("TvTypeLabel"), nullptr);
    // One widget for each row: a button from the callback replaces the widget of its kind and
    // isn't added beside it.
    EXPECT_EQ(form.Controls().size(), std::size(dialogs::GeneralPage::Controls));
}

} // namespace
