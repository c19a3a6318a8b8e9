#include "platform/ui/Fonts.h"

#include <QStringList>

namespace platform {

void installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("Arial Unicode MS"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("Noto Sans CJK SC")});
}

QFont dialogFont(const std::string& face, int points) {
    QFont font(QString::fromStdString(face));
    font.setPointSize(points);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont heavyLabelFont(int pixelHeight) {
    QFont font(QStringLiteral("Arial Unicode MS"));
    // A cell height includes the internal leading; for Arial metrics the em is 0.9 of it.
    font.setPixelSize(pixelHeight * 9 / 10);
    font.setWeight(QFont::Black);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace platform
