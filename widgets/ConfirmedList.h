// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

// A drop-down list whose change costs something (the language list rewrites files on the card):
// it reports a new item (`activated`) only when the user picks one from the open list or confirms
// the shown one with Enter. Arrow keys, Home, End, Page Up/Down and typed letters on the closed
// list only move the item shown; leaving the list or Escape shows the reported item again. The
// wheel changes nothing. Its focus frame is the skinned buttons' one.
class ConfirmedList : public QComboBox {
public:
    explicit ConfirmedList(QWidget* parent = nullptr);

    // The item last reported or set by the program; -1 for none.
    int ConfirmedIndex() const { return confirmed; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Shows item `index` without reporting it; nothing for an index outside the list.
    void ShowPending(int index);
    int NextStartingWith(const QString& typed) const;
    void ShowConfirmed();

    int confirmed = -1;
    bool movingPending = false;
    QString announcedText;
};

// Widens `list` to the right until its longest item shows whole, within its parent's width.
void GrowToLongestItem(QComboBox& list);
