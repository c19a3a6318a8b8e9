// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/Fonts.h"

#include "platform/desktop/LanguageLocale.h"

#include <QStringList>

#include <map>

namespace platform {
namespace {

const QString skinFace = QStringLiteral("Arial Unicode MS");

QString& CurrentCjkFace() {
    static QString face;
    return face;
}

} // namespace

void InstallFontSubstitutes() {
    QFont::insertSubstitutions(skinFace,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("Noto Sans CJK SC")});
}

QString CjkFaceForLanguage(const std::string& languageName) {
    static const std::map<std::string, QString> faces = {
        {"Japanese", QStringLiteral("Noto Sans CJK JP")},
        {"Korean", QStringLiteral("Noto Sans CJK KR")},
        {"Simplified Chinese", QStringLiteral("Noto Sans CJK SC")},
        {"Traditional Chinese", QStringLiteral("Noto Sans CJK TC")},
    };
    const auto found = faces.find(languageName);
    return found == faces.end() ? QString() : found->second;
}

void ChooseLanguageFaces(const std::string& languageName) {
    SetLanguageInUse(languageName);
    CurrentCjkFace() = CjkFaceForLanguage(languageName);
}

QFont WithLanguageFaces(const QFont& font) {
    // A fallback face for ideographs is chosen by the font system for the script, not the
    // language; only a face of its own makes the choice ours.
    if (CurrentCjkFace().isEmpty() || font.family() != skinFace)
        return font;
    QFont faced = font;
    faced.setFamilies({CurrentCjkFace()});
    // Heavy text is the regular face made bold, not the bold collection: that is a second
    // 20 MB file whose pages and font engine a window would hold for its headings alone.
    if (font.weight() > QFont::Normal)
        faced.setStyleName(QStringLiteral("Regular"));
    return faced;
}

QFont DialogFont(const std::string& face, int points) {
    QFont font(QString::fromStdString(face));
    font.setPointSize(points);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont HeavyLabelFont(int pixelHeight) {
    QFont font(skinFace);
    // A cell height includes the internal leading; for Arial metrics the em is 0.9 of it.
    font.setPixelSize(pixelHeight * 9 / 10);
    font.setWeight(QFont::Black);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace platform
