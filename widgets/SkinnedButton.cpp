// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/SkinnedButton.h"

#include "widgets/PageSkin.h"

#include "platform/desktop/Fonts.h"
#include "platform/desktop/ResourceImages.h"
#include "resources/Artwork.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

namespace {

// The skin's accent, the colour of the chosen tab: it shows on the white and yellow faces and
// on the dark strip alike.

QPixmap LoadBitmapResource(int number) {
    return QPixmap::fromImage(platform::LoadImageResource("BITMAP", number));
}

} // namespace

// All three state colours start as the system's button text colour, so a caption looks the same in
// every state until SetStateColor changes one.
SkinnedButton::SkinnedButton(QWidget* parent)
    : QAbstractButton(parent), overTextColor(SystemColors::buttonText),
      awayTextColor(SystemColors::buttonText), focusTextColor(SystemColors::buttonText) {
    // Without tracking, moves would arrive only while a mouse button is held, and mouseMoveEvent
    // could not light the button up after an entry that enterEvent passed over.
    setMouseTracking(true);
}

// The away image is kept only beside an over image: a null `over` clears both, whatever `away`
// holds.
void SkinnedButton::SetImages(const QPixmap& over, const QPixmap& away) {
    overImage = over;
    awayImage = over.isNull() ? QPixmap() : away;
    AnnounceChosenFace();
    update();
}

// Tells assistive technology that the checked state changed, but only when it differs from the
// state last announced, so callers may run this after any change.
void SkinnedButton::AnnounceChosenFace() {
    if (ShowsChosenFace() == announcedChosen)
        return;
    announcedChosen = ShowsChosenFace();
    QAccessible::State changed;
    // In a state change event this flag marks which state changed, not its new value; a listener
    // asks the button for that.
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

// Repeating the current value sends no event, so a caller may set every tab of a row and only
// those that really change are announced.
void SkinnedButton::SelectAsTab(bool selected) {
    if (selected == selectedTab)
        return;
    selectedTab = selected;
    QAccessibleEvent event(this,
                           selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&event);
}

// Number 0 stands for no image, and an `overBitmap` of 0 therefore drops the away image too.
void SkinnedButton::SetImagesById(int overBitmap, int awayBitmap) {
    SetImages(overBitmap ? LoadBitmapResource(overBitmap) : QPixmap(),
              awayBitmap ? LoadBitmapResource(awayBitmap) : QPixmap());
}

void SkinnedButton::SizeToImage() {
    if (overImage.isNull())
        return;
    resize(overImage.size());
    // The template's place takes the new size as well, since FitText measures from it and would
    // otherwise bring back the old size.
    if (templatePlace.isValid())
        templatePlace.setSize(overImage.size());
}

TextBox SkinnedButton::Layout() {
    // The frame and the offset of a pressed caption stay clear of the text.
    return {Qt::TextWordWrap | Qt::AlignHCenter | Qt::TextShowMnemonic, QSize(4, 4)};
}

// A font found by FitText wins; until there is one, the caption font with the language's faces is
// used, the same font FitText starts from.
QFont SkinnedButton::TextFont() {
    return fittedFont.value_or(platform::WithLanguageFaces(CaptionFont()));
}

// Each fit starts from the template's place and the unfitted font, not from the current geometry,
// so repeated fits do not build on each other. A button without a valid template place keeps its
// geometry.
void SkinnedButton::FitText() {
    if (!templatePlace.isValid())
        return;
    const FittedText fitted = FitTextToRoom(*this, templatePlace, text(),
                                            platform::WithLanguageFaces(CaptionFont()), Layout());
    fittedFont = fitted.font;
    setGeometry(fitted.place);
}

void SkinnedButton::UseParentBackground(bool on) {
    transparentBackground = on;
    backgroundCopy = QPixmap();
    update();
}

void SkinnedButton::SetBackdrop(const QBrush& windowBackground) {
    backdrop = windowBackground;
    // The old copy shows the previous brush; the next paint makes a new one, if the button shows
    // its parent's background at all.
    backgroundCopy = QPixmap();
    update();
}

void SkinnedButton::SetCaptionFont(const QFont& font) {
    captionFont = font;
    // Cleared first because FitText returns early without a template place, and TextFont would
    // then go on using the font fitted for the old one.
    fittedFont.reset();
    FitText();
    update();
}

void SkinnedButton::SetStateColor(TextColor which, const QColor& color) {
    switch (which) {
    case TextColor::Over:
        overTextColor = color;
        break;
    case TextColor::Away:
        awayTextColor = color;
        break;
    case TextColor::Focus:
        focusTextColor = color;
        break;
    }
    update();
}

// Without an over image there is no face, whichever flags are set; with one, the plain face goes
// before the chosen face.
SkinnedButton::Face SkinnedButton::CurrentFace() const {
    if (overImage.isNull())
        return Face::None;
    if (plainFace)
        return Face::Plain;
    return chosenFace ? Face::Chosen : Face::None;
}

// A raised border shows only under the pointer and turns sunken while pressed; any other border is
// sunken all the time.
SkinnedButton::Frame SkinnedButton::CurrentFrame() const {
    if (!borderOn)
        return Frame::None;
    if (raisedBorder && !isDown())
        return pointerOver ? Frame::Raised : Frame::None;
    return Frame::Sunken;
}

// The first match decides: disabled, then lit or pressed, then focused, then away. A focused
// button under the pointer thus takes the over colour.
QColor SkinnedButton::CurrentTextColor() const {
    if (!isEnabled())
        return SystemColors::buttonShadow;
    if (pointerOver || isDown())
        return overTextColor;
    return hasFocus() ? focusTextColor : awayTextColor;
}

QFont SkinnedButton::CaptionFont() {
    return captionFont.value_or(font());
}

// Painted from back to front: background, frame, face, caption, focus frame. The face fills the
// whole button, so it goes over the frame. When its picture cannot be loaded, painting stops
// there, without caption or focus frame.
void SkinnedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect item = rect();
    if (transparentBackground)
        CopyParentBackground(painter);
    DrawFrame(painter, item);
    if (!DrawFace(painter, item))
        return;
    const QString caption = text();
    if (!caption.isEmpty())
        DrawCaption(painter, caption, item);
    if (hasFocus())
        DrawFocusFrame(painter, item);
}

void SkinnedButton::DrawFocusFrame(QPainter& painter, const QRect& rect) {
    DrawSkinFocusFrame(painter, rect);
}

void SkinnedButton::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused button as Space does, in every window.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled() &&
        !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void SkinnedButton::CopyParentBackground(QPainter& painter) {
    // Taken once and reused, as the background under a button does not change.
    if (backgroundCopy.isNull()) {
        backgroundCopy = QPixmap(size());
        // A new pixmap's pixels are undefined, so it is cleared before anything is painted that
        // may leave parts of it uncovered.
        backgroundCopy.fill(Qt::transparent);
        if (backdrop) {
            QPainter copy(&backgroundCopy);
            // Shifts the pattern so that it runs on from the parent's corner: for a button at (30,
            // 40) the origin is (-30, -40), and the button's first pixel shows the pattern's pixel
            // (30, 40).
            copy.setBrushOrigin(-pos());
            copy.fillRect(rect(), *backdrop);
        } else if (QWidget* parent = parentWidget()) {
            // What the parent paints under the button, without its other controls.
            parent->render(&backgroundCopy, QPoint(), QRegion(geometry()),
                           QWidget::DrawWindowBackground);
        }
    }
    painter.drawPixmap(0, 0, backgroundCopy);
}

void SkinnedButton::DrawFrame(QPainter& painter, const QRect& rect) {
    const Frame frame = CurrentFrame();
    if (frame == Frame::None)
        return;
    const QColor topLeft =
        frame == Frame::Raised ? SystemColors::buttonHighlight : SystemColors::buttonShadow;
    const QColor bottomRight =
        frame == Frame::Raised ? SystemColors::buttonShadow : SystemColors::buttonHighlight;
    // QRect's right and bottom are the last pixel row and column already.
    const QRect& r = rect;
    painter.setPen(topLeft);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, so the bottom-left and top-right corner pixels take this colour.
    painter.setPen(bottomRight);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

// False only when a face is due and its picture is missing; having no face to draw counts as
// success.
bool SkinnedButton::DrawFace(QPainter& painter, const QRect& rect) {
    const Face face = CurrentFace();
    if (face == Face::None)
        return true;
    // Decoded once for the whole program and shared by every button.
    const int number = face == Face::Plain ? Pngs::PlainFace : Pngs::ChosenFace;
    const QImage picture = platform::LoadImageResource("PNG", number);
    if (picture.isNull())
        return false;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, rect.right() + 1, rect.bottom() + 1), picture);
    painter.restore();
    return true;
}

void SkinnedButton::DrawCaption(QPainter& painter, const QString& caption, const QRect& rect) {
    QRect area = rect;
    if (isDown())
        area.translate(pressedOffset);
    painter.setFont(TextFont());
    const int flags = Layout().flags;
    QRect box = painter.fontMetrics().boundingRect(area, flags, caption);
    // The flags centre each line only across, so the measured box is centred both ways here. In a
    // 75 x 24 area, a 41 x 16 box lands 17 from the left and 4 from the top.
    box.moveTo(area.left() + (area.width() - box.width()) / 2,
               area.top() + (area.height() - box.height()) / 2);
    if (!isEnabled()) {
        DrawEngraved(painter, box, flags, caption);
        return;
    }
    painter.setPen(CurrentTextColor());
    painter.drawText(box, flags, caption);
}

void SkinnedButton::DrawEngraved(QPainter& painter, const QRect& box, int flags,
                                 const QString& caption) {
    // The light copy goes one pixel down and right, and first, so that the dark text lies over it.
    painter.setPen(SystemColors::buttonHighlight);
    painter.drawText(box.translated(1, 1), flags, caption);
    painter.setPen(SystemColors::buttonShadow);
    painter.drawText(box, flags, caption);
}

// Puts the light out for every event that ends it, and repaints only if it was on.
void SkinnedButton::LeavePointerOver() {
    if (!pointerOver)
        return;
    pointerOver = false;
    update();
}

void SkinnedButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    // A button entered with the left button held down does not light up.
    if (!(QApplication::mouseButtons() & Qt::LeftButton) && !pointerOver) {
        pointerOver = true;
        update();
    }
}

void SkinnedButton::mouseMoveEvent(QMouseEvent* event) {
    QAbstractButton::mouseMoveEvent(event);
    // Lights a button the pointer is already on, such as after a press that began elsewhere was
    // released over it. The position is checked because moves also arrive from outside while a
    // mouse button holds the grab.
    if (!pointerOver && !(event->buttons() & Qt::LeftButton) &&
        rect().contains(event->position().toPoint())) {
        pointerOver = true;
        update();
    }
}

void SkinnedButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    LeavePointerOver();
}

void SkinnedButton::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    LeavePointerOver();
}

void SkinnedButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // The copy has the button's old size, so the next paint takes it anew.
    backgroundCopy = QPixmap();
}

void SkinnedButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        if (hasFocus())
            focusNextChild();
        LeavePointerOver();
    } else if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        // The pointer may still be over the button when its window loses activation, so no leave
        // event can be relied on to put the light out.
        LeavePointerOver();
    } else if (event->type() == QEvent::PaletteChange) {
        // The system's colours changed (no window of the program sets a palette of its own): a
        // fresh background copy and the system text colour for every state, until the page sets
        // its own again.
        backgroundCopy = QPixmap();
        overTextColor = awayTextColor = focusTextColor = SystemColors::buttonText;
        update();
    }
}
