// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/TextFitting.h"
#include "widgets/TextFit.h"

#include <QAbstractButton>
#include <QBrush>
#include <QColor>
#include <QPixmap>

#include <optional>
#include <string>

// The owner-drawn push button of every window: a copy of the parent's background, a one-pixel
// frame, optionally a PNG face (plain white or chosen yellow) stretched over the button, and the
// centred caption in the colour of its state. Pages mark chosen options with its flags. Its
// caption is fitted to the room its window leaves it (TextFitting).
class SkinnedButton : public QAbstractButton, public platform::TextFitting {
public:
    enum class TextColor { Over, Away, Focus };
    enum class Face { None, Plain, Chosen };
    enum class Frame { None, Raised, Sunken };

    explicit SkinnedButton(QWidget* parent = nullptr);

    // A tab whose page is the one shown; a screen reader hears the change.
    bool IsSelectedTab() const { return selectedTab; }
    void SelectAsTab(bool selected);
    // Shows the chosen face: for an option, its value is the held one.
    bool ShowsChosenFace() const { return chosenFace && !plainFace; }

    // Flags the pages set directly; the next repaint shows them.
    bool plainFace = true;
    bool chosenFace = false;
    bool raisedBorder = false;
    bool borderOn = true;

    // Takes the two images (either may be null); only the over image matters: while one is held
    // the button shows a face and SizeToImage gives it the image's size. The pages set the face
    // flags first and then the images, so a changed choice is told to screen readers here.
    void SetImages(const QPixmap& overImage, const QPixmap& awayImage);
    // The same with bitmap resources; 0 means no image.
    void SetImagesById(int overBitmap, int awayBitmap);
    void SizeToImage();
    // Paint over a fresh copy of the parent's background from the next drawing on.
    void UseParentBackground(bool on);
    // The window's background brush, tiled from the window's corner, that shows behind it.
    void SetBackdrop(const QBrush& windowBackground);
    // The font of its caption, chosen by its window.
    void SetCaptionFont(const QFont& font);
    void SetStateColor(TextColor which, const QColor& color);

    // What a drawing now shows: for tests, the driver and screenshots.
    Face CurrentFace() const;
    Frame CurrentFrame() const;
    QColor CurrentTextColor() const;
    bool IsPointerOver() const { return pointerOver; }

    void FitText() override;
    // The font its caption is drawn with, and how it lays the caption out.
    QFont TextFont();
    static TextBox Layout();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Drawing steps, in order.
    void CopyParentBackground(QPainter& painter);
    void DrawFrame(QPainter& painter, const QRect& rect);
    // False when the face picture can't be loaded: the drawing then ends without caption.
    bool DrawFace(QPainter& painter, const QRect& rect);
    void DrawCaption(QPainter& painter, const QString& caption, const QRect& rect);
    void DrawFocusFrame(QPainter& painter, const QRect& rect);

    // The font its window chose, else the window's own.
    QFont CaptionFont();
    void LeavePointerOver();

    QPoint pressedOffset{1, 1};
    bool pointerOver = false;

private:
    void DrawEngraved(QPainter& painter, const QRect& box, int flags, const QString& caption);
    void AnnounceChosenFace();

    bool selectedTab = false;
    bool announcedChosen = false;

    bool transparentBackground = true;
    QColor overTextColor;
    QColor awayTextColor;
    QColor focusTextColor;
    QPixmap backgroundCopy;
    std::optional<QBrush> backdrop;
    std::optional<QFont> captionFont;
    QPixmap overImage;
    QPixmap awayImage;
    std::optional<QFont> fittedFont;
};

// The system colours the skinned controls draw with.
namespace SystemColors {
inline const QColor buttonText{0, 0, 0};
inline const QColor buttonHighlight{255, 255, 255};
inline const QColor buttonShadow{160, 160, 160};
} // namespace SystemColors
