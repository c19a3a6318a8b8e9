// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/DesktopLanguage.h"

#include <cstdlib>
#include <string_view>

namespace {

// The language of one locale name ("de_AT.UTF-8@euro"), or nothing when it is none of the nine.
std::optional<std::string> LanguageOfLocale(std::string_view locale) {
    // "de_AT.UTF-8@euro" is cut to "de_AT", then to "de". Without a separator the search gives
    // npos and substr keeps the whole text.
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view code = name.substr(0, name.find_first_of("_-"));
    if (code == "zh") {
        // What follows the code, such as "_TW" or "-Hant-TW", decides the script; a bare "zh" has
        // nothing left and gives Simplified Chinese.
        const std::string_view rest = name.substr(code.size());
        const bool traditional = rest.find("TW") != std::string_view::npos ||
                                 rest.find("HK") != std::string_view::npos ||
                                 rest.find("MO") != std::string_view::npos ||
                                 rest.find("Hant") != std::string_view::npos;
        return traditional ? "Traditional Chinese" : "Simplified Chinese";
    }
    static constexpr std::pair<std::string_view, std::string_view> languages[] = {
        {"en", "English"},  {"fr", "French"},  {"de", "German"}, {"it", "Italian"},
        {"ja", "Japanese"}, {"es", "Spanish"}, {"ko", "Korean"},
    };
    // The whole code must match, so "eng" is not taken for English.
    for (const auto& [prefix, language] : languages)
        if (code == prefix)
            return std::string(language);
    return std::nullopt;
}

} // namespace

std::string DesktopLanguage(const EnvironmentLookup& environment) {
    const auto set = [&](const char* name) {
        // A variable set to an empty text counts as unset, so the next one is asked.
        auto value = environment(name);
        return value && !value->empty() ? value : std::nullopt;
    };
    std::optional<std::string> locale = set("LC_ALL");
    if (!locale)
        locale = set("LC_MESSAGES");
    if (!locale)
        locale = set("LANG");
    // With no locale set, LANGUAGE is ignored too. Only these exact names count as plain: under
    // "C.UTF-8" the list is still read.
    const bool plain = !locale || *locale == "C" || *locale == "POSIX";
    if (const auto preferences = set("LANGUAGE"); preferences && !plain) {
        std::string_view list = *preferences;
        while (!list.empty()) {
            const size_t colon = list.find(':');
            // Entries outside the nine languages are skipped: "nl:fr" gives French.
            if (auto language = LanguageOfLocale(list.substr(0, colon)))
                return *language;
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    // Only the first variable set is tried: LC_ALL "nl_NL" gives English even when LANG is
    // "fr_FR".
    if (locale)
        if (auto language = LanguageOfLocale(*locale))
            return *language;
    return "English";
}

std::string DesktopLanguage() {
    return DesktopLanguage([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // A null pointer must not reach the string constructor, so an unset variable becomes
        // nullopt.
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
}
