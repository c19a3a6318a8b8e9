// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ConfirmedList.h"

#include "platform/desktop/SkinPalette.h"
#include "widgets/PageSkin.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

// A combo box that keeps two positions: the item on show (currentIndex) and the confirmed one.
// Keys go through ShowPending, which raises movingPending while it moves the index, so the
// currentIndexChanged handler leaves `confirmed` alone; a move made without the flag confirms
// itself. Enter makes the shown item the confirmed one by emitting activated, while Escape or lost
// focus goes back through ShowConfirmed. Code that acts on a choice has to listen to activated,
// since currentIndexChanged also fires for pending moves.
ConfirmedList::ConfirmedList(QWidget* parent) : QComboBox(parent) {
    // The skin's light list whatever the desktop's palette; the open list too.
    setPalette(platform::SkinPalette());
    view()->setPalette(platform::SkinPalette());
    // What the program sets, and what the user picks from the open list, is the confirmed item.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!movingPending)
            confirmed = index;
    });
    connect(this, &QComboBox::activated, this, [this](int index) { confirmed = index; });
    // A screen reader hears each item the list comes to show, as the text that replaced the last.
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // The signal carries only the new text, so announcedText keeps the previous one for the
        // event.
        QAccessibleTextUpdateEvent event(this, 0, announcedText, text);
        QAccessible::updateAccessibility(&event);
        announcedText = text;
    });
}

void ConfirmedList::ShowPending(int index) {
    if (index < 0 || index >= count() || index == currentIndex())
        return;
    movingPending = true;
    // currentIndexChanged is handled inside this call, so the flag must be up before it and down
    // after; left up, later changes by the program would not be confirmed.
    setCurrentIndex(index);
    movingPending = false;
}

// Tries the shown item last, so repeating a letter walks through its matches: with 5 items and
// item 3 shown the order is 4, 0, 1, 2, 3. An empty list skips the loop, and the modulo by zero
// with it, and gives -1, which ShowPending ignores.
int ConfirmedList::NextStartingWith(const QString& typed) const {
    for (int step = 1; step <= count(); ++step) {
        const int index = (std::max(currentIndex(), 0) + step) % count();
        if (itemText(index).startsWith(typed, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}

void ConfirmedList::ShowConfirmed() {
    if (currentIndex() != confirmed)
        setCurrentIndex(confirmed);
}

void ConfirmedList::keyPressEvent(QKeyEvent* event) {
    // With Alt or Ctrl held the key becomes Key_unknown and goes to the base class.
    const bool plain = !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
    const int last = count() - 1;
    switch (plain ? event->key() : Qt::Key_unknown) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        ShowPending(std::max(currentIndex() - 1, 0));
        return;
    case Qt::Key_Down:
    case Qt::Key_Right:
        ShowPending(std::min(currentIndex() + 1, last));
        return;
    case Qt::Key_Home:
    case Qt::Key_PageUp:
        ShowPending(0);
        return;
    case Qt::Key_End:
    case Qt::Key_PageDown:
        ShowPending(last);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The constructor's handler for activated sets `confirmed`, so a second Enter on the same
        // item emits nothing; the key is consumed either way.
        if (currentIndex() != confirmed && currentIndex() >= 0)
            emit activated(currentIndex());
        return;
    case Qt::Key_Escape:
        if (currentIndex() != confirmed) {
            ShowConfirmed();
            return;
        }
        break;
    default:
        if (plain && !event->text().isEmpty() && event->text().at(0).isLetterOrNumber()) {
            ShowPending(NextStartingWith(event->text()));
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

void ConfirmedList::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

void ConfirmedList::focusOutEvent(QFocusEvent* event) {
    // The open list takes the focus while the user picks from it; that is no leaving.
    if (!view()->isVisible())
        ShowConfirmed();
    QComboBox::focusOutEvent(event);
}

void ConfirmedList::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    DrawSkinFocusFrame(painter, rect());
}

void GrowToLongestItem(QComboBox& list) {
    list.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int wanted = std::max(list.width(), list.sizeHint().width());
    // The parent's right edge wins over the wanted width: at x 200 in a parent 350 wide, a list
    // that wants 180 gets 150.
    const int room = list.parentWidget() ? list.parentWidget()->width() - list.x() : wanted;
    list.resize(std::min(wanted, room), list.height());
}
