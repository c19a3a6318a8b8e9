// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of start-up for a window with text: the main window's first paint made of plain Qt
// widgets, with the same pictures, texts and fonts (the header, the tab strip, the general
// page's headings and options, the language list) and nothing else: no card, no settings, no
// language file, no text fit.

#include "i18n/LanguageNumbers.h"
#include "resources/Artwork.h"
#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/MainWindowTable.h"
#include "resources/dialogs/SettingsHostTable.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

namespace {

// A window's place in pixels from dialog units of its template font, as the program places it.
struct Units {
    // Pixels of the font's average character width and height: four horizontal dialog units make
    // one x, eight vertical units one y.
    int x;
    int y;
    // Multiplies before dividing, so that only the final result is rounded down: 10 units at an x
    // of 7 give 70 / 4 = 17 pixels, where dividing first would give 14. The origin is already in
    // pixels.
    QRect Of(const platform::ControlTemplate& control, QPoint origin) const {
        return {origin.x() + control.x * x / 4, origin.y() + control.y * y / 8,
                control.width * x / 4, control.height * y / 8};
    }
};

Units UnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    return {metrics.averageCharWidth(), metrics.height()};
}

// The face's length is passed along with its data, so the name needs no terminating null.
QFont FontOf(const platform::DialogTemplate& window) {
    QFont font{
        QString::fromUtf8(window.fontFace.data(), static_cast<qsizetype>(window.fontFace.size()))};
    font.setPointSize(window.fontPoints);
    return font;
}

QString TextOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).replace("&&", "&");
}

// A background that repeats one picture over its whole area. The picture is loaded once in the
// constructor, and each paint only fills from it.
class Page : public QWidget {
public:
    // In the initialiser, the tile given to arg() is the number passed in, which hides the member
    // of the same name.
    Page(QWidget* parent, const QRect& place, int tile)
        : QWidget(parent), tile(QPixmap(QStringLiteral(":/BITMAP/%1").arg(tile))) {
        setGeometry(place);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QBrush(tile)); }

private:
    QPixmap tile;
};

// Turns one table into child widgets of the window, measured in that table's own font. The window
// owns them, so nothing here deletes them, and several tables can share one window through
// different origins.
void AddControls(QWidget& window, const platform::DialogTemplate& table, QPoint origin) {
    const QFont font = FontOf(table);
    const Units units = UnitsOf(font);
    const QPixmap face(QStringLiteral(":/PNG/%1").arg(Pngs::PlainFace));
    for (const platform::ControlTemplate& control : table.controls) {
        // Hidden controls are skipped before a widget is made, so they add nothing to the measured
        // start.
        if (!control.visible)
            continue;
        QWidget* widget = nullptr;
        switch (control.kind) {
        case platform::ControlKind::PushButton: {
            auto* button = new QPushButton(TextOf(control.text), &window);
            button->setIcon(face);
            widget = button;
            break;
        }
        case platform::ControlKind::ComboBox: {
            auto* list = new QComboBox(&window);
            for (const std::string_view name : LanguageNumbers)
                list->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
            widget = list;
            break;
        }
        case platform::ControlKind::BitmapLabel: {
            auto* picture = new QLabel(&window);
            picture->setPixmap(QPixmap(QStringLiteral(":/BITMAP/%1").arg(control.bitmap)));
            widget = picture;
            break;
        }
        // Every other kind becomes a plain text label, so widget is never null below the switch.
        default:
            widget = new QLabel(TextOf(control.text), &window);
        }
        widget->setFont(font);
        widget->setGeometry(units.Of(control, origin));
    }
}

} // namespace

int main(int argc, char** argv) {
    // Must come first: Qt needs the application object before fonts are measured or pixmaps and
    // widgets are made.
    QApplication application(argc, argv);
    // The program's faces for its skin's font.
    QFont::insertSubstitutions(QStringLiteral("Arial Unicode MS"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("Noto Sans CJK SC")});
    // Declared after the application, so it and its children are destroyed before it.
    QWidget window;
    window.resize(522, 429);
    const Units mainUnits = UnitsOf(FontOf(dialogs::MainWindow::Template));
    // The host's corner in pixels, from dialog units of the main window's font. It also sets where
    // the header background ends and the page background begins.
    const QPoint host(dialogs::SettingsHost::Template.x * mainUnits.x / 4,
                      dialogs::SettingsHost::Template.y * mainUnits.y / 8);
    // Both backgrounds are made before the other children because later siblings are stacked above
    // earlier ones; made last, they would cover the controls. Their heights add up to the window's
    // 429.
    new Page(&window, QRect(0, 0, 522, host.y()), Bitmaps::HeaderTile);
    new Page(&window, QRect(host, QSize(522, 429 - host.y())), Bitmaps::PageTile);
    auto* header = new QLabel(&window);
    header->setPixmap(QPixmap(QStringLiteral(":/ttc/262")));
    header->move(20, 7);
    AddControls(window, dialogs::MainWindow::Template, {});
    AddControls(window, dialogs::SettingsHost::Template, host);
    // The general page is placed inside the host, so its offset is converted with the host's font
    // and added to the host's corner, while its controls are measured in its own font.
    const Units hostUnits = UnitsOf(FontOf(dialogs::SettingsHost::Template));
    AddControls(window, dialogs::GeneralPage::Template,
                host + QPoint(dialogs::GeneralPage::Template.x * hostUnits.x / 4,
                              dialogs::GeneralPage::Template.y * hostUnits.y / 8));
    // Shown only once all children exist: they appear together with the window, whereas a child
    // added later would need its own show.
    window.show();
    return application.exec();
}
