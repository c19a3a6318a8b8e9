// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

// The text interface of a control a reader should hear by what it shows (a list's item, the
// time field's time, the camera's date): that text, read only, without caret or selection. A
// reader asking for the word, line or sentence at any offset gets the whole text, so a date such
// as " 07 - 04 - 2014" is always heard whole.
class ShownTextInterface : public QAccessibleTextInterface {
public:
    virtual QString Shown() const = 0;

    QString text(int startOffset, int endOffset) const override {
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        const QString shown = Shown();
        *startOffset = *endOffset = -1;
        if (offset == -2)
            offset = 0;
        if (offset < 0 || offset > shown.size() || shown.isEmpty())
            return {};
        if (boundary == QAccessible::CharBoundary) {
            if (offset == shown.size())
                return {};
            *startOffset = offset;
            *endOffset = offset + 1;
            return shown.mid(offset, 1);
        }
        *startOffset = 0;
        *endOffset = static_cast<int>(shown.size());
        return shown;
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        if (boundary == QAccessible::CharBoundary && offset > 0)
            return textAtOffset(offset - 1, boundary, startOffset, endOffset);
        *startOffset = *endOffset = -1;
        return {};
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        if (boundary == QAccessible::CharBoundary && offset >= 0)
            return textAtOffset(offset + 1, boundary, startOffset, endOffset);
        *startOffset = *endOffset = -1;
        return {};
    }
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
};

// A widget a reader hears by what it shows: the text interface above, and that text as its value.
class ShownTextAccessible : public QAccessibleWidget, public ShownTextInterface {
public:
    ShownTextAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    using ShownTextInterface::text;
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return Shown();
        return QAccessibleWidget::text(t);
    }
};
