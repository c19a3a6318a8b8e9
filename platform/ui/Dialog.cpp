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

std::vector<Dialog*>& liveDialogs() {
    static std::vector<Dialog*> dialogs;
    return dialogs;
}

Dialog* mainWindow = nullptr;

const char* const controlIdProperty = "controlId";

// The framework's text for an error raised while a message was handled.
constexpr const char* improperArgumentText = "Encountered an improper argument.";

// Windows' dialog base units: the average width of the letters, rounded, and the cell height.
QPoint baseUnitsOf(const QFont& font) {
    const QFontMetricsF metrics(font);
    const double letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int averageWidth = (static_cast<int>(letters) / 26 + 1) / 2;
    const int height = static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
    return {averageWidth, height};
}

QString TemplateText(const ControlTemplate& control) {
    return QString::fromUtf8(control.text.data(), static_cast<qsizetype>(control.text.size()));
}

int mulDiv(int value, int multiplier, int divisor) {
    return static_cast<int>(std::lround(static_cast<double>(value) * multiplier / divisor));
}

} // namespace

Dialog::Dialog(int number) : templateNumber(number), dialogTemplate(findDialogTemplate(number)) {
    if (!dialogTemplate)
        throw std::logic_error("no dialog template " + std::to_string(number));
    font = dialogFont(std::string(dialogTemplate->fontFace), dialogTemplate->fontPoints);
    baseUnits = baseUnitsOf(font);
    setFont(withLanguageFaces(font));
    hide();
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
}
Dialog* Dialog::MainWindow() {
    return mainWindow;
}

QRect Dialog::DialogUnitsToPixels(int x, int y, int width, int height) const {
    return {mulDiv(x, baseUnits.x(), 4), mulDiv(y, baseUnits.y(), 8),
            mulDiv(width, baseUnits.x(), 4), mulDiv(height, baseUnits.y(), 8)};
}

bool Dialog::Create(QWidget* parent) {
    const DialogTemplate& t = *dialogTemplate;
    const QRect place = DialogUnitsToPixels(t.x, t.y, t.width, t.height);
    switch (t.kind) {
    case WindowKind::Child:
        setParent(parent, Qt::Widget);
        move(place.topLeft());
        break;
    case WindowKind::TopLevel:
        setParent(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::CustomizeWindowHint);
        break;
    case WindowKind::Popup: {
        QWidget* owner = parent ? parent : mainWindow;
        // A transient child of its owner, centred on the owner's client area: the window system
        // then keeps it in front of the owner and in place on every desktop (a compositor that
        // places windows itself, as on Wayland, centres it on its owner too).
        setParent(owner, Qt::Dialog | Qt::FramelessWindowHint);
        if (owner) {
            const QRect ownerArea(owner->mapToGlobal(QPoint(0, 0)), owner->size());
            move(ownerArea.center() - QRect(QPoint(0, 0), place.size()).center());
        } else {
            move(place.topLeft());
        }
        break;
    }
    }
    setFixedSize(place.size());
    setWindowTitle(QString::fromUtf8(t.caption.data(), static_cast<qsizetype>(t.caption.size())));
    setFont(withLanguageFaces(font));
    // Controls outlive a destroyed window; a window created again keeps them and their binding.
    if (controls.empty()) {
        CreateControls();
        DoDataExchange();
    }
    created = true;
    RunReported([this] { OnInitDialog(); });
    if (t.kind != WindowKind::Child)
        OrderTabStops();
    if (t.visible)
        show();
    return true;
}

void Dialog::OrderTabStops() {
    struct Stop {
        QWidget* control;
        QPoint centre;
    };
    std::vector<Stop> stops;
    for (Dialog* dialog : liveDialogs()) {
        if (dialog != this &&
            (dialog->Template().kind != WindowKind::Child || !isAncestorOf(dialog)))
            continue;
        for (QWidget* control : dialog->Controls())
            if (control->focusPolicy() & Qt::TabFocus)
                stops.push_back({control, control->mapTo(this, control->rect().center())});
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.centre.y() < b.centre.y(); });
    // A row: controls whose centres lie within half a line of the row's first one.
    const int rowTolerance = QFontMetrics(font).height() / 2 + 1;
    for (auto row = stops.begin(); row != stops.end();) {
        const int top = row->centre.y();
        const auto rowEnd = std::find_if(
            row, stops.end(), [&](const Stop& s) { return s.centre.y() - top > rowTolerance; });
        std::stable_sort(row, rowEnd,
                         [](const Stop& a, const Stop& b) { return a.centre.x() < b.centre.x(); });
        row = rowEnd;
    }
    for (std::size_t i = 1; i < stops.size(); ++i)
        setTabOrder(stops[i - 1].control, stops[i].control);
}

void Dialog::CreateControls() {
    for (const ControlTemplate& control : dialogTemplate->controls) {
        QWidget* widget = CreateControl(control);
        if (!widget)
            continue;
        const QRect place =
            DialogUnitsToPixels(control.x, control.y, control.width, control.height);
        widget->setGeometry(place);
        if (auto* fitting = dynamic_cast<TextFitting*>(widget)) {
            fitting->SetTemplatePlace(place);
            fitting->FitText();
        }
        if (auto* bitmapLabel = dynamic_cast<StaticControl*>(widget);
            bitmapLabel && control.bitmap) {
            const QImage bitmap = LoadImageResource("BITMAP", control.bitmap);
            if (!bitmap.isNull())
                bitmapLabel->SetBitmap(QPixmap::fromImage(bitmap));
        }
        if (auto* combo = dynamic_cast<QComboBox*>(widget))
            widget->resize(place.width(), combo->sizeHint().height());
        widget->setHidden(!control.visible);
        widget->setEnabled(control.enabled);
        AddControl(widget, control.id);
    }
}

QWidget* Dialog::CreateControl(const ControlTemplate& control) {
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(TemplateText(control), this);
        button->setProperty("defaultButton", control.kind == ControlKind::DefaultPushButton);
        return button;
    }
    case ControlKind::Label:
    case ControlKind::BitmapLabel: {
        auto* label = new StaticControl(this);
        label->SetText(std::string(control.text));
        return label;
    }
    case ControlKind::ComboBox:
        return new QComboBox(this);
    case ControlKind::Edit:
        return new QLineEdit(TemplateText(control), this);
    case ControlKind::MultiLineEdit: {
        auto* edit = new QPlainTextEdit(TemplateText(control), this);
        edit->setReadOnly(true);
        return edit;
    }
    case ControlKind::MonthCalendar:
        return CreateMonthCalendar(this);
    case ControlKind::TimePicker:
        return CreateTimePicker(this);
    case ControlKind::Custom:
        break;
    }
    return nullptr;
}

void Dialog::AddControl(QWidget* control, int id) {
    control->setProperty(controlIdProperty, id);
    if (control->parentWidget() != this)
        control->setParent(this);
    controls.push_back(control);
    ConnectNotifications(control, id);
}

void Dialog::BindControl(int id, QWidget& control) {
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [id](QWidget* c) { return ControlId(c) == id; });
    if (found == controls.end())
        throw std::logic_error("template " + std::to_string(templateNumber) + " has no control " +
                               std::to_string(id));
    QWidget* placeholder = *found;
    control.setParent(this);
    control.setProperty(controlIdProperty, id);
    control.setProperty("defaultButton", placeholder->property("defaultButton"));
    control.setGeometry(placeholder->geometry());
    if (auto* fitting = dynamic_cast<TextFitting*>(&control))
        fitting->SetTemplatePlace(placeholder->geometry());
    control.setHidden(placeholder->isHidden());
    control.setEnabled(placeholder->isEnabled());
    SetWindowText(&control, WindowText(placeholder));
    control.stackUnder(placeholder);
    *found = &control;
    delete placeholder;
    ConnectNotifications(&control, id);
}

void Dialog::ConnectNotifications(QWidget* control, int id) {
    if (auto* button = dynamic_cast<QAbstractButton*>(control)) {
        QObject::connect(button, &QAbstractButton::clicked, this,
                         [this, id] { Dispatch(WM_COMMAND, id, BN_CLICKED); });
    } else if (auto* combo = dynamic_cast<QComboBox*>(control)) {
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
        QObject::connect(picker, &QDateTimeEdit::dateTimeChanged, this,
                         [this, id] { Dispatch(WM_NOTIFY, id, DTN_DATETIMECHANGE); });
    }
}

QWidget* Dialog::GetDlgItem(int id) const {
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [id](QWidget* c) { return ControlId(c) == id; });
    return found == controls.end() ? nullptr : *found;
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
    messageMap[{message, controlId, code}] = std::move(handler);
}

bool Dialog::Dispatch(int message, int controlId, int code) {
    const auto found = messageMap.find({message, controlId, code});
    if (found == messageMap.end())
        return false;
    // A copy: the handler may replace the map entry or end this window while it runs.
    const Handler handler = found->second;
    RunReported(handler);
    return true;
}

void Dialog::RunReported(const Handler& handler) {
    try {
        handler();
    } catch (const std::exception&) {
        showMessageBox(improperArgumentText, applicationName);
    }
}

int Dialog::DoModal() {
    modalResult = 0;
    endRequested = false;
    if (!created)
        Create(nullptr);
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
    if (modalLoop)
        modalLoop->quit();
    else if (created && Template().kind != WindowKind::Child)
        hide();
}

void Dialog::DestroyWindow() {
    if (!created)
        return;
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
    event->ignore();
    RunReported([this] { OnClose(); });
}

void Dialog::keyPressEvent(QKeyEvent* event) {
    if (Template().kind == WindowKind::Child) {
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
        auto defaultButton = std::find(controls.begin(), controls.end(), focusWidget());
        if (defaultButton == controls.end() || !dynamic_cast<QAbstractButton*>(*defaultButton))
            defaultButton = std::find_if(controls.begin(), controls.end(), [](QWidget* c) {
                return c->property("defaultButton").toBool();
            });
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
            const int timerId = id;
            RunReported([this, timerId] { OnTimer(timerId); });
            return;
        }
    }
    QWidget::timerEvent(event);
}

int ControlId(const QWidget* control) {
    const QVariant id = control ? control->property(controlIdProperty) : QVariant();
    return id.isValid() ? id.toInt() : -1;
}

std::string WindowText(const QWidget* control) {
    if (auto* button = dynamic_cast<const QAbstractButton*>(control))
        return button->text().toStdString();
    if (auto* label = dynamic_cast<const StaticControl*>(control))
        return label->Text();
    if (auto* combo = dynamic_cast<const QComboBox*>(control))
        return combo->currentText().toStdString();
    if (auto* edit = dynamic_cast<const QLineEdit*>(control))
        return edit->text().toStdString();
    if (auto* notes = dynamic_cast<const QPlainTextEdit*>(control))
        return notes->toPlainText().toStdString();
    if (auto* picker = dynamic_cast<const QDateTimeEdit*>(control))
        return picker->text().toStdString();
    return control ? control->windowTitle().toStdString() : std::string();
}

void SetWindowText(QWidget* control, const std::string& text) {
    const QString value = QString::fromStdString(text);
    if (auto* button = dynamic_cast<QAbstractButton*>(control)) {
        button->setText(value);
        if (auto* fitting = dynamic_cast<TextFitting*>(control))
            fitting->FitText();
    } else if (auto* label = dynamic_cast<StaticControl*>(control))
        label->SetText(text);
    else if (auto* combo = dynamic_cast<QComboBox*>(control))
        combo->setEditText(value);
    else if (auto* edit = dynamic_cast<QLineEdit*>(control))
        edit->setText(value);
    else if (auto* notes = dynamic_cast<QPlainTextEdit*>(control))
        notes->setPlainText(value);
    else if (dynamic_cast<QDateTimeEdit*>(control))
        return; // a picker shows its value
    else if (control)
        control->setWindowTitle(value);
}

} // namespace platform
