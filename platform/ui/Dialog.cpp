// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/Dialog.h"

#include "platform/MessageBox.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/StaticControl.h"
#include "platform/ui/TextFit.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEventLoop>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

// Runs dialogs built from numbered templates, turning Qt signals, keys, timers and close requests
// into handler calls. Create makes the form, connects its controls and exchanges data before
// OnInitDialog runs; later signals go through Dispatch, which finds the handler by message,
// control number and code. RunReported turns a standard exception from a handler into a message
// box, so it doesn't travel into Qt's event loop. DoModal waits in a nested loop until EndDialog
// quits it, then calls DestroyWindow, which hides the window but keeps the form and controls for
// another Create.
std::vector<Dialog*>& liveDialogs() {
    static std::vector<Dialog*> dialogs;
    return dialogs;
}

// Not owned; the destructor clears it when that window goes.
Dialog* mainWindow = nullptr;

// The framework's text for an error raised while a message was handled.
constexpr const char* improperArgumentText = "Encountered an improper argument.";

// Windows' dialog base units: the average width of the letters, rounded, and the cell height.
QPoint baseUnitsOf(const QFont& font) {
    const QFontMetricsF metrics(font);
    const double letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The 52 letters divided by 26 give twice the average, so adding 1 and halving rounds it. A
    // width of 390 gives 15, then 16 / 2 = 8, for an average of 7.5.
    const int averageWidth = (static_cast<int>(letters) / 26 + 1) / 2;
    // Each part is rounded up on its own: 12.2 and 3.1 give 13 + 4 = 17, not 16.
    const int height = static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
    return {averageWidth, height};
}

int mulDiv(int value, int multiplier, int divisor) {
    // The product is formed in double, so it can't overflow an int; halves round away from zero.
    return static_cast<int>(std::lround(static_cast<double>(value) * multiplier / divisor));
}

} // namespace

Dialog::Dialog(int number) : templateNumber(number), dialogTemplate(findDialogTemplate(number)) {
    if (!dialogTemplate)
        throw std::logic_error("no dialog template " + std::to_string(number));
    font = dialogFont(std::string(dialogTemplate->fontFace), dialogTemplate->fontPoints);
    // Measured before withLanguageFaces is applied, so the layout depends on the template's font
    // alone.
    baseUnits = baseUnitsOf(font);
    setFont(withLanguageFaces(font));
    hide();
    // Comes after the check that may throw: a failed constructor runs no destructor, and an
    // earlier entry would be left dangling.
    liveDialogs().push_back(this);
}

Dialog::~Dialog() {
    auto& dialogs = liveDialogs();
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), this), dialogs.end());
    if (mainWindow == this)
        mainWindow = nullptr;
}

const std::vector<Dialog*>& Dialog::All() {
    return liveDialogs();
}
void Dialog::SetMainWindow(Dialog* window) {
    mainWindow = window;
    Form::SetMainWindow(window);
}
Dialog* Dialog::MainWindow() {
    return mainWindow;
}

QRect Dialog::DialogUnitsToPixels(int x, int y, int width, int height) const {
    // A horizontal unit is a quarter of the average letter width, a vertical one an eighth of the
    // height. With base units of 7 by 16, a width of 50 becomes 87.5, rounded to 88, and a height
    // of 14 becomes 28.
    return {mulDiv(x, baseUnits.x(), 4), mulDiv(y, baseUnits.y(), 8),
            mulDiv(width, baseUnits.x(), 4), mulDiv(height, baseUnits.y(), 8)};
}

bool Dialog::Create(QWidget* parent) {
    MakeForm();
    form->Place(parent);
    // Set before OnInitDialog, so that an EndDialog or DestroyWindow called there finds a created
    // window.
    created = true;
    RunReported([this] { OnInitDialog(); });
    // Waits for OnInitDialog, which may still add or replace controls.
    if (dialogTemplate->kind != WindowKind::Child)
        OrderTabStops(*this);
    if (dialogTemplate->visible)
        show();
    return true;
}

void Dialog::MakeForm() {
    // Controls outlive a destroyed window; a window created again keeps them and their binding.
    if (form)
        return;
    form = std::make_unique<Form>(*this, *dialogTemplate);
    for (QWidget* control : form->Controls())
        ConnectNotifications(control, ControlId(control));
    // Needs form to be set already, because BindControl uses it without a check.
    DoDataExchange();
}

const std::vector<QWidget*>& Dialog::Controls() const {
    static const std::vector<QWidget*> none;
    return form ? form->Controls() : none;
}

void Dialog::AddControl(QWidget* control, int id) {
    // Stays empty for a control the template doesn't describe.
    std::string_view name;
    for (const ControlTemplate& described : dialogTemplate->controls)
        if (described.id == id)
            name = described.name;
    // Lets a control be added before Create; an existing form is left as it is.
    MakeForm();
    form->Add(*control, name, id);
    ConnectNotifications(control, id);
}

void Dialog::BindControl(int id, QWidget& control) {
    if (!form->ControlNumbered(id))
        throw std::logic_error("template " + std::to_string(templateNumber) + " has no control " +
                               std::to_string(id));
    form->Replace(id, control);
    // The replacement is a different object, so the connections made for the template's control
    // don't cover it.
    ConnectNotifications(&control, id);
}

void Dialog::ConnectNotifications(QWidget* control, int id) {
    if (auto* button = dynamic_cast<QAbstractButton*>(control)) {
        QObject::connect(button, &QAbstractButton::clicked, this,
                         [this, id] { Dispatch(WM_COMMAND, id, BN_CLICKED); });
    } else if (auto* combo = dynamic_cast<QComboBox*>(control)) {
        // Qt emits activated for a user's choice only, even of the item already shown; setting the
        // index from code doesn't emit it.
        QObject::connect(combo, &QComboBox::activated, this,
                         [this, id] { Dispatch(WM_COMMAND, id, CBN_SELCHANGE); });
    } else if (auto* calendar = dynamic_cast<QCalendarWidget*>(control)) {
        // The program's own settings are made with the signals blocked, so only a user's
        // change gets here.
        QObject::connect(calendar, &QCalendarWidget::selectionChanged, this,
                         [this, id] { Dispatch(WM_NOTIFY, id, MCN_SELCHANGE); });
        // Enter on a day picks it; the calendar keeps the key, so the dialog stays open.
        QObject::connect(calendar, &QCalendarWidget::activated, this,
                         [this, id] { Dispatch(WM_NOTIFY, id, MCN_SELCHANGE); });
    } else if (auto* picker = dynamic_cast<QDateTimeEdit*>(control)) {
        // Qt emits this for changes from code too, so SetPickerDateTime has to block signals.
        QObject::connect(picker, &QDateTimeEdit::dateTimeChanged, this,
                         [this, id] { Dispatch(WM_NOTIFY, id, DTN_DATETIMECHANGE); });
    }
}

QWidget* Dialog::GetDlgItem(int id) const {
    // Null before the form exists, which makes the text and visibility calls below do nothing.
    return form ? form->ControlNumbered(id) : nullptr;
}

void Dialog::SetDlgItemText(int id, const std::string& text) {
    if (QWidget* control = GetDlgItem(id))
        SetWindowText(control, text);
}

std::string Dialog::GetDlgItemText(int id) const {
    const QWidget* control = GetDlgItem(id);
    return control ? WindowText(control) : std::string();
}

void Dialog::ShowDlgItem(int id, bool show) {
    if (QWidget* control = GetDlgItem(id))
        control->setVisible(show);
}

void Dialog::MapCommand(int controlId, Handler handler) {
    MapNotification(WM_COMMAND, controlId, BN_CLICKED, std::move(handler));
}

void Dialog::MapNotification(int message, int controlId, int code, Handler handler) {
    // A second handler for the same message, control and code replaces the first.
    messageMap[{message, controlId, code}] = std::move(handler);
}

bool Dialog::Dispatch(int message, int controlId, int code) {
    const auto found = messageMap.find({message, controlId, code});
    if (found == messageMap.end())
        return false;
    // A copy: the handler may replace the map entry or end this window while it runs.
    const Handler handler = found->second;
    RunReported(handler);
    // Tells that a handler was found, not that it succeeded.
    return true;
}

void Dialog::RunReported(const Handler& handler) {
    try {
        handler();
    } catch (const std::exception&) {
        // The caller carries on after the message: when OnInitDialog fails, Create still orders
        // the tab stops and shows the window.
        showMessageBox(improperArgumentText, applicationName);
    }
}

int Dialog::DoModal() {
    modalResult = 0;
    // Cleared before Create, because OnInitDialog may already end the dialog.
    endRequested = false;
    if (!created)
        Create(nullptr);
    // A dialog ended in OnInitDialog must not enter the loop: modalLoop was still null then, so
    // nothing would quit it.
    if (!endRequested) {
        setWindowModality(Qt::ApplicationModal);
        show();
        QEventLoop loop;
        modalLoop = &loop;
        loop.exec();
        modalLoop = nullptr;
    }
    DestroyWindow();
    return modalResult;
}

void Dialog::EndDialog(int result) {
    modalResult = result;
    endRequested = true;
    // In a modal run, hiding is left to DoModal, which continues once the loop returns. Otherwise
    // a created window is hidden here but still counts as created, and a child window only records
    // the result.
    if (modalLoop)
        modalLoop->quit();
    else if (created && Template().kind != WindowKind::Child)
        hide();
}

void Dialog::DestroyWindow() {
    if (!created)
        return;
    // Stopped here so that a hidden window gets no more OnTimer calls.
    for (auto& [id, timer] : timers)
        timer.stop();
    timers.clear();
    hide();
    created = false;
}

ControlColors Dialog::OnCtlColor(QWidget* control) {
    ControlColors colors;
    const QPalette& system = palette();
    if (control == this) {
        colors.brush = system.window();
        return colors;
    }
    if (dynamic_cast<QLineEdit*>(control) || dynamic_cast<QPlainTextEdit*>(control)) {
        colors.brush = system.base();
        colors.textColor = system.text().color();
        return colors;
    }
    // Such a control gets neither a fill nor a text colour, so its text keeps the default.
    if (control->property("hollowControlColors").toBool()) {
        colors.brush = QBrush(Qt::NoBrush);
        return colors;
    }
    colors.brush = system.window();
    colors.textColor = system.windowText().color();
    return colors;
}

void Dialog::PaintBackground(QPainter& painter, const QRect& area) {
    const ControlColors colors = OnCtlColor(this);
    painter.save();
    // A pattern brush repeats from the window's own top-left corner.
    painter.setBrushOrigin(0, 0);
    painter.fillRect(area, colors.brush);
    painter.restore();
}

void Dialog::SetTimer(int timerId, int milliseconds) {
    // Using a number again restarts that timer with the new interval.
    timers[timerId].start(milliseconds, this);
}

void Dialog::KillTimer(int timerId) {
    timers.erase(timerId);
}

void Dialog::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Each part to repaint on its own: a small repaint then stays on this thread instead of
    // filling the whole window through the clip with the painter's helper threads.
    for (const QRect& part : event->region())
        PaintBackground(painter, part);
}

void Dialog::closeEvent(QCloseEvent* event) {
    // Keeps Qt from closing the window by itself; OnClose decides what happens.
    event->ignore();
    RunReported([this] { OnClose(); });
}

void Dialog::keyPressEvent(QKeyEvent* event) {
    if (Template().kind == WindowKind::Child) {
        // The base class leaves the key unaccepted, so it travels on to the parent, where the
        // enclosing dialog can handle Enter and Escape.
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        RunReported([this] { OnCancel(); });
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A push button with the focus is the default one while it keeps the focus.
        const std::vector<QWidget*>& controls = Controls();
        // When the focus is on something other than a button, such as a text field, the search
        // falls back to the control marked defaultButton.
        auto defaultButton = std::find(controls.begin(), controls.end(), focusWidget());
        if (defaultButton == controls.end() || !dynamic_cast<QAbstractButton*>(*defaultButton))
            defaultButton = std::find_if(controls.begin(), controls.end(), [](QWidget* c) {
                return c->property("defaultButton").toBool();
            });
        // OnOK runs only when neither search finds a button; otherwise Enter acts as a click on
        // the one found.
        if (defaultButton == controls.end())
            RunReported([this] { OnOK(); });
        else
            Dispatch(WM_COMMAND, ControlId(*defaultButton), BN_CLICKED);
        return;
    }
    default:
        QWidget::keyPressEvent(event);
    }
}

void Dialog::timerEvent(QTimerEvent* event) {
    for (auto& [id, timer] : timers) {
        if (timer.timerId() == event->timerId()) {
            // The number is copied and the loop left right after the call, because OnTimer may
            // call KillTimer, which erases the entry that id refers to.
            const int timerId = id;
            RunReported([this, timerId] { OnTimer(timerId); });
            return;
        }
    }
    QWidget::timerEvent(event);
}

} // namespace platform
