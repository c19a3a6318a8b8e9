// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of every window is whole in all nine languages: inside its control, in a font no
// smaller than the readable floor, and where a control grew, it grew into room no other control
// of its window takes.

#include "widgets/TextFit.h"
#include "config/ActionConfigFile.h"
#include "i18n/LanguageNumbers.h"
#include "i18n/TextLookup.h"
#include "pages/DateTimeDialog.h"
#include "pages/ResetQuestion.h"
#include "pages/SettingsModel.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowMakers.h"
#include "resources/dialogs/FirmwarePageTable.h"
#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/PhotoPageTable.h"
#include "resources/dialogs/SettingsHostTable.h"
#include "resources/dialogs/VideoPageTable.h"
#include "tests/pages/LanguageCaseName.h"
#include "tests/pages/MainWindowFixture.h"
#include "widgets/ControlText.h"
#include "widgets/SkinnedButton.h"
#include "widgets/StaticControl.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <string>
#include <vector>

namespace pagestest {
namespace {

// What a text control draws: its text, font and layout.
struct DrawnText {
    // Borrowed from the form, so a DrawnText is good only for as long as the form's controls live.
    QWidget* control;
    QString text;
    QFont font;
    // The padding counts both sides together: ExpectWhole takes it off the size once and then
    // shifts by half of it.
    TextBox box;
    // Where the template put the control. Set against the control's present geometry, it tells
    // which pixels the control gained by growing.
    QRect templatePlace;
};

// Hidden controls are collected too, so labels that share one place are each measured, whichever
// of them is showing.
std::vector<DrawnText> TextControlsOf(const platform::Form& window) {
    std::vector<DrawnText> found;
    for (QWidget* control : window.Controls()) {
        if (auto* button = dynamic_cast<SkinnedButton*>(control);
            button && !button->text().isEmpty())
            found.push_back({button, button->text(), button->TextFont(), SkinnedButton::Layout(),
                             button->TemplatePlace()});
        auto* label = dynamic_cast<StaticControl*>(control);
        // GrewOver and TakesTurnsWith both measure against the template place, so a label without
        // a valid one is left out.
        if (label && !label->HasBitmap() && !label->Text().empty() &&
            label->TemplatePlace().isValid())
            found.push_back({label, DisplayedStaticText(label->Text()), label->TextFont(),
                             StaticControl::Layout(), label->TemplatePlace()});
    }
    return found;
}

// Labels laid over each other in the template take turns; every other pair of controls shares
// no pixel beyond what their template places already shared.
bool GrewOver(const DrawnText& grown, const QWidget& other, const QRect& otherTemplate) {
    // Decided by the template places and not by the present ones: two labels that meet only
    // because one of them grew are still reported.
    const bool takeTurns = dynamic_cast<const StaticControl*>(grown.control) &&
                           dynamic_cast<const StaticControl*>(&other) &&
                           otherTemplate.intersects(grown.templatePlace);
    if (takeTurns)
        return false;
    // Template places at x 0 to 49 and 60 to 99 share nothing. If the first control grows to x 69,
    // the two share x 60 to 69, which no template overlap contains, and the result is true.
    const QRect shared = grown.control->geometry() & other.geometry();
    return !shared.isEmpty() && !(grown.templatePlace & otherTemplate).contains(shared);
}

// A label that takes turns with the one in front of it is never shown together with it.
bool TakesTurnsWith(const DrawnText& t, const QWidget& other) {
    // Only the other label's present geometry is at hand here, so that is held against the
    // template place of `t`. A label with a bitmap isn't excused: in front of a text it counts as
    // hiding it. The static_cast is reached only after the dynamic_cast before it has succeeded.
    return dynamic_cast<const StaticControl*>(t.control) &&
           dynamic_cast<const StaticControl*>(&other) &&
           !static_cast<const StaticControl&>(other).HasBitmap() &&
           other.geometry().intersects(t.templatePlace);
}

void ExpectWhole(const platform::Form& form, const std::string& where) {
    const QWidget& window = form.Window();
    const std::vector<DrawnText> texts = TextControlsOf(form);
    // Without this, a form whose controls weren't found would pass, as the loop below would have
    // nothing to check. The assertion leaves only this function; the calling test goes on with its
    // next window.
    ASSERT_FALSE(texts.empty()) << where;
    for (const DrawnText& t : texts) {
        const std::string name = where + " control " +
                                 std::to_string(platform::ControlId(t.control)) + " \"" +
                                 t.text.toStdString() + "\"";
        // The room left for the text: a control of 100x20 with a padding of 8x4 gives 92x16,
        // starting at (4, 2) in the control's own coordinates.
        const QRect inside = QRect(QPoint(0, 0), t.control->size() - t.box.padding)
                                 .translated(t.box.padding.width() / 2, t.box.padding.height() / 2);
        // Lays the text out in that room with the control's own flags. The result may be larger
        // than the rectangle passed in, which is how a text that doesn't fit shows up.
        const QRect needed = QFontMetrics(t.font).boundingRect(inside, t.box.flags, t.text);
        EXPECT_TRUE(inside.contains(needed))
            << name << " needs " << needed.width() << "x" << needed.height() << " in "
            << inside.width() << "x" << inside.height();
        // QFontInfo reports the font really used, in pixels, even where the QFont was set in
        // points and its own pixelSize() would be -1.
        EXPECT_GE(QFontInfo(t.font).pixelSize(), readableFloorPixels) << name;
        // No control in front of it hides part of the text.
        const QRect drawn = QRect(needed.left(), inside.top(), needed.width(), inside.height())
                                .translated(t.control->pos());
        // Qt keeps children() in stacking order, back to front, so only siblings listed after the
        // control are painted over it. The flag is set only for a control that is a direct child
        // of the window.
        bool inFront = false;
        for (QObject* sibling : window.children()) {
            auto* other = qobject_cast<QWidget*>(sibling);
            if (other == t.control) {
                inFront = true;
                continue;
            }
            // isHidden() and not isVisible(): children of a window that isn't on screen are never
            // visible, so isVisible() would switch the check off there. A child that is a window
            // of its own is passed over, as its geometry is not in this window's coordinates.
            if (inFront && other && !other->isHidden() && !other->isWindow() &&
                !TakesTurnsWith(t, *other)) {
                EXPECT_FALSE(other->geometry().intersects(drawn))
                    << name << " is partly hidden behind " << platform::ControlId(other);
            }
        }
        EXPECT_TRUE(window.rect().contains(t.control->geometry())) << name << " leaves its window";
        // Each pair comes up twice, once from either side, so an overlap is reported under both
        // names.
        for (const DrawnText& other : texts) {
            if (other.control != t.control) {
                EXPECT_FALSE(GrewOver(t, *other.control, other.templatePlace))
                    << name << " grew over " << platform::ControlId(other.control);
            }
        }
        // The remaining kinds of control, such as lists, have no template place to ask for, so
        // their present geometry stands in for it. An overlap then passes only where the text
        // control's own template place already covered it.
        for (QWidget* other : form.Controls()) {
            if (!dynamic_cast<SkinnedButton*>(other) && !dynamic_cast<StaticControl*>(other)) {
                EXPECT_FALSE(GrewOver(t, *other, other->geometry()))
                    << name << " grew over " << platform::ControlId(other);
            }
        }
    }
}

// Holds the items against the closed list's edit field, the part the style leaves for text beside
// the arrow. An item exactly as wide as the field still fits.
void ExpectListItemsWhole(QComboBox& list, const std::string& where) {
    QStyleOptionComboBox option;
    option.initFrom(&list);
    // initFrom() copies only what every widget has, such as size, state and font metrics, so the
    // combo box's own setting has to be added by hand.
    option.editable = list.isEditable();
    const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, &list);
    for (int i = 0; i < list.count(); ++i)
        EXPECT_LE(QFontMetrics(list.font()).horizontalAdvance(list.itemText(i)), field.width())
            << where << " item " << list.itemText(i).toStdString();
}

// The parameter is one entry of LanguageNumbers, so each language is a test of its own and a
// failure in one doesn't stop the others.
class TextFit : public MainWindowTest, public testing::WithParamInterface<std::string_view> {};

TEST_P(TextFit, EveryTextOfEveryWindowIsWhole) {
    OpenMainWindow();
    const std::string language(GetParam());
    // The change comes before MakeAll, so pages not made until then are built with the new
    // language already chosen, while the open window has to change its texts in place.
    main->ChangeLanguage(language);
    // Every page, though each is made only when its tab is first chosen.
    platform::WindowMaker::MakeAll();

    for (const int page :
         {dialogs::SettingsHost::Number, dialogs::PhotoPage::Number, dialogs::VideoPage::Number,
          dialogs::GeneralPage::Number, dialogs::FirmwarePage::Number}) {
        const platform::Form* window = FormOfTemplate(page);
        ASSERT_NE(window, nullptr) << page;
        ExpectWhole(*window, language + " window " + std::to_string(page));
    }
    ExpectListItemsWhole(*main->LanguageList(), language + " language list");
    auto* intervals =
        qobject_cast<QComboBox*>(FormOfTemplate(dialogs::PhotoPage::Number)
                                     ->ControlNumbered(dialogs::PhotoPage::IntervalList));
    ASSERT_NE(intervals, nullptr);
    ExpectListItemsWhole(*intervals, language + " interval list");
    // The firmware page's trust line gets its text at run time: the longest ones fit too.
    const platform::Form* firmware = FormOfTemplate(dialogs::FirmwarePage::Number);
    // The whole page is checked again after each text, not just the line itself, since a longer
    // text could also reach its neighbours.
    for (const char* key : {"MSG_UNSIGNED_UPDATE_LIST", "MSG_UNSIGNED_PLAIN_HTTP"}) {
        SetWindowText(firmware->Control("Trust"), LoadText(key));
        ExpectWhole(*firmware, language + " firmware trust line " + key);
    }

    // The question gets a stub for its action, so nothing can be reset or formatted here. The form
    // is measured within the loop body because it goes away with `question`.
    for (const int mode : {ResetQuestion::ResetSettings, ResetQuestion::FormatCard}) {
        ResetQuestion question(mode, [] { return platform::FileResult{}; });
        ExpectWhole(question.TheForm(), language + " question " + std::to_string(mode));
    }
    // The dialog gets a model of its own instead of the window's. The model is declared first so
    // that it outlives the dialog.
    SettingsModel model(std::make_shared<ActionConfigFile>(), ".");
    model.Read();
    DateTimeDialog clock(model);
    ExpectWhole(*platform::Form::Of(&clock), language + " date and time");
}

// googletest needs a unique name for each case, made of letters, digits and underscores, so a
// function turns the parameter into one.
INSTANTIATE_TEST_SUITE_P(NineLanguages, TextFit, testing::ValuesIn(LanguageNumbers),
                         [](const auto& info) { return LanguageCaseName(info.param); });

} // namespace
} // namespace pagestest
