// SPDX-License-Identifier: GPL-3.0-or-later
// Which of the nine languages the windows shown before a camera is open speak, and the texts
// they take from the files the program carries.

#include "i18n/DesktopLanguage.h"
#include "i18n/BuiltInTexts.h"
#include "i18n/DateOrder.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace {

// One environment and the language it must lead to. The map holds only the variables that are set,
// so a name missing from it is an unset variable, while a name with "" is a variable set to
// nothing. The two are different inputs to the lookup.
struct DesktopCase {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* language;
};

// googletest finds this through argument-dependent lookup and prints the case's name in failures
// instead of a dump of the struct's bytes.
void PrintTo(const DesktopCase& c, std::ostream* out) {
    *out << c.name;
}

class Desktop : public testing::TestWithParam<DesktopCase> {};

TEST_P(Desktop, SpeaksTheLanguageTheEnvironmentAsksFor) {
    const auto& environment = GetParam().environment;
    // Takes the place of the process environment, so the locale of the machine running the tests
    // can't change a result. An unset variable gives nullopt and an empty one gives an empty
    // string, which EmptyAllIsUnset depends on.
    const auto lookup = [&environment](const char* name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        return found == environment.end() ? std::nullopt : std::optional(found->second);
    };
    EXPECT_EQ(DesktopLanguage(lookup), GetParam().language);
}

// Together the cases fix the precedence: LC_ALL, then LC_MESSAGES, then LANG. LANGUAGE is a
// colon-separated list that goes before LANG, except when LANG is C. In LanguageListFirstKnown,
// pt_BR is not among the carried languages, de is, so German wins and fr plays no part. The last
// argument makes test names from the case names, so these must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Environments, Desktop,
    testing::Values(
        DesktopCase{"Nothing", {}, "English"}, DesktopCase{"PlainC", {{"LANG", "C"}}, "English"},
        DesktopCase{"LangFrench", {{"LANG", "fr_FR.UTF-8"}}, "French"},
        DesktopCase{"GermanInAustriaWithModifier", {{"LANG", "de_AT.UTF-8@euro"}}, "German"},
        DesktopCase{"BareCode", {{"LANG", "it"}}, "Italian"},
        DesktopCase{"MessagesBeforeLang",
                    {{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}},
                    "Japanese"},
        DesktopCase{"AllBeforeMessages",
                    {{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}},
                    "Spanish"},
        DesktopCase{"EmptyAllIsUnset", {{"LC_ALL", ""}, {"LANG", "ko_KR.UTF-8"}}, "Korean"},
        DesktopCase{"LanguageListFirstKnown",
                    {{"LANGUAGE", "pt_BR:de:fr"}, {"LANG", "pt_BR.UTF-8"}},
                    "German"},
        DesktopCase{"LanguageListIgnoredUnderC", {{"LANGUAGE", "de"}, {"LANG", "C"}}, "English"},
        DesktopCase{
            "LanguageListWithoutKnown", {{"LANGUAGE", "pt:nl"}, {"LANG", "fr_FR.UTF-8"}}, "French"},
        DesktopCase{"ChinaSimplified", {{"LANG", "zh_CN.UTF-8"}}, "Simplified Chinese"},
        DesktopCase{"TaiwanTraditional", {{"LANG", "zh_TW.UTF-8"}}, "Traditional Chinese"},
        DesktopCase{"HongKongTraditional", {{"LANG", "zh_HK.UTF-8"}}, "Traditional Chinese"},
        DesktopCase{"UnknownLanguage", {{"LANG", "pt_BR.UTF-8"}}, "English"},
        DesktopCase{"LookalikePrefix", {{"LANG", "fil_PH.UTF-8"}}, "English"}),
    [](const auto& info) { return std::string(info.param.name); });

// A lookup that finds nothing gives an empty string, not the key or an error. MSG_CONNECT is the
// beginning of MSG_CONNECT_CAMERA, so a prefix comparison would wrongly return a text for it.
// Language does exist as a key in the files, but under [Setting], so a search that ignored
// sections would find it.
TEST(BuiltInTexts, ComeFromTheLanguagesOwnFile) {
    const struct {
        const char* language;
        const char* key;
        const char* text;
    } cases[] = {
        {"English", "MSG_QUIT", "Quit"},
        {"French", "MSG_QUIT", "Quitter"},
        {"German", "MSG_CONNECT_CAMERA", "Schließen Sie Ihre Kamera an"},
        {"Traditional Chinese", "MSG_OPEN", "開啟"},
        // A key from the start of the section, and the last of the file.
        {"Japanese", "IDD102_Title", "vorn"},
        {"Korean", "MSG_CONNECT_CAMERA_HELP",
         "USB 케이블로 카메라를 이 컴퓨터에 연결하고 전원을 켜십시오. 드라이브가 마운트되면 바로 "
         "여기에 설정이 열립니다."},
        // A language the program doesn't carry speaks English.
        {"Klingon", "MSG_OPEN", "Open"},
        // No key is found by its beginning or in the [Setting] section.
        {"English", "MSG_CONNECT", ""},
        {"English", "Language", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuiltInText(c.language, c.key), c.text) << c.language << " " << c.key;
}

// The last row passes no language name at all and expects the same order as English, month first.
TEST(DateOrders, DayFirstInEuropeYearFirstInEastAsia) {
    const std::pair<const char*, DateOrder> cases[] = {
        {"English", DateOrder::MonthDayYear},
        {"French", DateOrder::DayMonthYear},
        {"German", DateOrder::DayMonthYear},
        {"Italian", DateOrder::DayMonthYear},
        {"Spanish", DateOrder::DayMonthYear},
        {"Japanese", DateOrder::YearMonthDay},
        {"Korean", DateOrder::YearMonthDay},
        {"Simplified Chinese", DateOrder::YearMonthDay},
        {"Traditional Chinese", DateOrder::YearMonthDay},
        {"", DateOrder::MonthDayYear},
    };
    for (const auto& [language, order] : cases)
        EXPECT_EQ(DateOrderOfLanguage(language), order) << language;
}

} // namespace
