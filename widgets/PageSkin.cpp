#include "widgets/PageSkin.h"

#include "platform/Resources.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StaticControl.h"

#include <QPixmap>

QBrush PatternBrush(int number) {
    QPixmap bitmap;
    if (const auto bytes = platform::loadResource("BITMAP", number))
        bitmap.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                            static_cast<uint>(bytes->size()));
    return bitmap.isNull() ? QBrush(Qt::white) : QBrush(bitmap);
}

QFont LabelFont() {
    return platform::heavyLabelFont(19);
}

QFont TabFont() {
    return platform::heavyLabelFont(20);
}

void ApplySimpleLabelStyle(platform::Dialog& window, std::initializer_list<int> labelIds) {
    for (const int id : labelIds)
        if (auto* label = dynamic_cast<platform::StaticControl*>(window.GetDlgItem(id)))
            label->MakeSimple();
}

platform::ControlColors WhiteLabelColors(const QBrush& background, const QFont& labelFont) {
    platform::ControlColors colors;
    colors.brush = background;
    colors.transparentText = true;
    colors.font = labelFont;
    colors.textColor = QColor(255, 255, 255);
    return colors;
}
