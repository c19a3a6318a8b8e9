// SPDX-License-Identifier: GPL-3.0-or-later
// The Reset All and format question keeps clear room between its text and its buttons in all
// nine languages, asked and answered.

#include "i18n/LanguageNumbers.h"
#include "pages/ResetQuestion.h"
#include "resources/dialogs/ResetQuestionTable.h"
#include "tests/pages/LanguageCaseName.h"
#include "tests/pages/MainWindowFixture.h"
#include "widgets/ControlText.h"
#include "widgets/StaticControl.h"

#include <QFontMetrics>
#include <QTest>

#include <string>

namespace pagestest {
namespace {

// The shown text's control ends at least half a line above every shown button.
void ExpectRoomAboveButtons(const ResetQuestion& question, int textId, const std::string& where) {
    const platform::Form& form = question.TheForm();
    auto* text = dynamic_cast<StaticControl*>(form.ControlNumbered(textId));
    // A failed ASSERT leaves only this helper; the calling test goes on with its next step.
    ASSERT_NE(text, nullptr) << where;
    ASSERT_FALSE(text->isHidden()) << where;
    // The room follows the text's own font, in whole pixels: a font height of 15 asks for 7.
    const int room = QFontMetrics(text->TextFont()).height() / 2;
    for (const int id : {dialogs::ResetQuestion::Ok, dialogs::ResetQuestion::Cancel,
                         dialogs::ResetQuestion::Back}) {
        const QWidget* button = form.ControlNumbered(id);
        // A hidden button cannot crowd the text, so its place does not count.
        if (button->isHidden())
            continue;
        // QRect's bottom is top + height - 1. A text at 10 that is 40 high ends at 49, and with a
        // room of 7 the button must start at 56 or lower. The two positions compare only while
        // both controls share a parent.
        EXPECT_LE(text->geometry().bottom() + room, button->geometry().top())
            << where << ": \"" << WindowText(text) << "\" ends at " << text->geometry().bottom()
            << ", button " << id << " starts at " << button->geometry().top();
    }
}

// The window fixture is already a testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class QuestionRoom : public MainWindowTest, public testing::WithParamInterface<std::string_view> {};

// What the save of OK gives: done, or each failure whose sentence the answer shows instead.
constexpr platform::FileFailure saveOutcomes[] = {platform::FileFailure::None,
                                                  platform::FileFailure::ReadOnly,
                                                  platform::FileFailure::NoSpace,
                                                  platform::FileFailure::Disconnected,
                                                  platform::FileFailure::NotAFile,
                                                  platform::FileFailure::Unsettled,
                                                  platform::FileFailure::ChangedElsewhere};

// For one language, asks both questions with each of the seven outcomes and measures every one
// twice, before and after OK: 28 measurements.
TEST_P(QuestionRoom, TextsEndClearOfTheButtons) {
    OpenMainWindow();
    const std::string language(GetParam());
    for (const int mode : {ResetQuestion::ResetSettings, ResetQuestion::FormatCard}) {
        for (const platform::FileFailure outcome : saveOutcomes) {
            const bool reset = mode == ResetQuestion::ResetSettings;
            // Set before the question is made, so that question and answer are both measured in
            // this language.
            main->ChangeLanguage(language);
            const std::string where = language + (reset ? " reset" : " format") +
                                      ", save failure " + std::to_string(static_cast<int>(outcome));
            // The question gets this function as its save. It only returns the chosen outcome, so
            // a failure needs no faulty card.
            ResetQuestion question(mode, [outcome] { return platform::FileResult{outcome, 0}; });
            question.show();
            ExpectRoomAboveButtons(question,
                                   reset ? dialogs::ResetQuestion::ResetQuestionText
                                         : dialogs::ResetQuestion::FormatQuestionText,
                                   where + " question");
            // OK runs the save above, and the same window then shows the answer. Success and
            // failure are both measured in the mode's done text.
            QTest::mouseClick(question.TheForm().ControlNumbered(dialogs::ResetQuestion::Ok),
                              Qt::LeftButton);
            ExpectRoomAboveButtons(question,
                                   reset ? dialogs::ResetQuestion::ResetDoneText
                                         : dialogs::ResetQuestion::FormatDoneText,
                                   where + " answer");
        }
    }
}

// A test's name may hold no blank, so "Simplified Chinese" has to become SimplifiedChinese.
INSTANTIATE_TEST_SUITE_P(NineLanguages, QuestionRoom, testing::ValuesIn(LanguageNumbers),
                         [](const auto& info) { return LanguageCaseName(info.param); });

} // namespace
} // namespace pagestest
