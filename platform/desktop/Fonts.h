// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

#include <string>

namespace platform {

// Maps the skin's font "Arial Unicode MS" onto installed fonts: an Arial-metric sans for Latin
// scripts with a CJK sans behind it, so all nine languages render. Call once at start.
void InstallFontSubstitutes();

// The face the skin font takes for a language: Japanese, Korean, Simplified and Traditional
// Chinese each have their own CJK face, so that shared ideographs take the shapes readers of that
// language expect; empty for the other languages, which keep the Latin mapping above.
QString CjkFaceForLanguage(const std::string& languageName);

// Makes the faces of `languageName` the ones the skin fonts are drawn with from now on; it is
// then the language in use (LanguageInUse). The windows already shown keep their fonts: the
// form builder's UseLanguageFaces gives them the new ones too.
void ChooseLanguageFaces(const std::string& languageName);

// `font` as drawn in the language in use: in a CJK language a skin font becomes that language's
// CJK face (which also carries Latin letters), so no ideograph falls back to another language's
// shapes; a heavy weight is drawn as that face made bold. Other fonts, and every font in the
// other languages, are returned as they are.
QFont WithLanguageFaces(const QFont& font);

// A template font: face and size in points. Window layout is measured with it in every language.
QFont DialogFont(const std::string& face, int points);

// The heavy label font: cell height in pixels, weight 900, Swiss family.
QFont HeavyLabelFont(int pixelHeight);

} // namespace platform
