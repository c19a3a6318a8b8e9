// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ControlMakers.h"

#include "platform/desktop/ResourceImages.h"
#include "widgets/DateControls.h"
#include "widgets/PlainButton.h"
#include "widgets/StaticControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <utility>

namespace {

// Turns a template row into a widget for the window. ControlsOfKind builds the function a form
// calls for a row: it asks the window's own maker first and falls back on MakeControlOfKind.
// Static controls and edit fields take their starting text from the row here; push buttons and
// drop-down lists are made without it.
QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

StaticControl* MakeStatic(const platform::ControlTemplate& control, QWidget& window) {
    auto* label = new StaticControl(&window);
    label->SetText(std::string(control.text));
    // Zero means the row has no picture; one that fails to load leaves the label with its text
    // alone.
    if (control.bitmap) {
        const QImage bitmap = platform::LoadImageResource("BITMAP", control.bitmap);
        if (!bitmap.isNull())
            label->SetBitmap(QPixmap::fromImage(bitmap));
    }
    return label;
}

} // namespace

QWidget* MakeControlOfKind(const platform::ControlTemplate& control, QWidget& window) {
    using Kind = platform::ControlKind;
    switch (control.kind) {
    case Kind::PushButton:
    case Kind::DefaultPushButton:
        return new QPushButton(&window);
    case Kind::PlainPushButton:
        return new PlainButton(&window);
    case Kind::Label:
    case Kind::BitmapLabel:
        return MakeStatic(control, window);
    case Kind::ComboBox:
        return new QComboBox(&window);
    case Kind::Edit:
        return new QLineEdit(Utf8(control.text), &window);
    case Kind::MultiLineEdit: {
        auto* edit = new QPlainTextEdit(Utf8(control.text), &window);
        edit->setReadOnly(true);
        return edit;
    }
    case Kind::MonthCalendar:
        return CreateMonthCalendar(&window);
    case Kind::TimePicker:
        return CreateTimePicker(&window);
    case Kind::ProgressBar:
        return new QProgressBar(&window);
    }
    return nullptr;
}

platform::Form::ControlMaker ControlsOfKind(QWidget& window, platform::Form::ControlMaker own) {
    // The window is held by reference, so the returned function must not be called once the window
    // is gone; `own` is moved in and lives with it.
    return [&window, own = std::move(own)](const platform::ControlTemplate& control) {
        // An empty `own`, the default argument, is not called.
        QWidget* made = own ? own(control) : nullptr;
        return made ? made : MakeControlOfKind(control, window);
    };
}
