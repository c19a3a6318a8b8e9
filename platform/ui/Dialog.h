// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/ControlColors.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

#include <QBasicTimer>
#include <QDate>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

class QEventLoop;

namespace platform {

// A window built from a dialog template, with handlers keyed by message, control ID and
// notification code. Windows of the program derive from it and read like their descriptions:
// OnInitDialog sets them up, the message map routes clicks and selection changes, OnCtlColor
// skins the controls.
class Dialog : public QWidget {
public:
    explicit Dialog(int templateNumber);
    ~Dialog() override;

    int TemplateNumber() const { return templateNumber; }
    const DialogTemplate& Template() const { return *dialogTemplate; }

    // Builds the window and its controls, binds the program's own controls (DoDataExchange) and
    // runs OnInitDialog. A child page goes inside `parent`; a top-level or pop-up window is
    // owned by `parent`, or by the main window when none is given.
    bool Create(QWidget* parent = nullptr);
    // Creates the window, shows it and runs its own event loop until EndDialog.
    int DoModal();
    void EndDialog(int result);
    // Destroys the window (not the object); a later Create builds it anew.
    virtual void DestroyWindow();
    bool IsCreated() const { return created; }
    bool IsModalRunning() const { return modalLoop != nullptr; }

    // Controls in template order, then those added at run time.
    const std::vector<QWidget*>& Controls() const;
    // Its form, from the moment the form starts making the controls.
    const Form& TheForm() const { return *Form::Of(this); }
    QWidget* GetDlgItem(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    void ShowDlgItem(int id, bool show);
    // Adds a control made at run time.
    void AddControl(QWidget* control, int id);

    // The dialog's font and its dialog-unit conversion.
    const QFont& DialogFont() const { return font; }
    QRect DialogUnitsToPixels(int x, int y, int width, int height) const;

    // Fills `area` (in this window's coordinates) with the window's own background.
    void PaintBackground(QPainter& painter, const QRect& area);
    // Asks the control-colour handler, as a control does before it paints.
    ControlColors ControlColorsFor(QWidget* control) { return OnCtlColor(control); }

    // Every existing dialog, oldest first (for the driver and tests).
    static const std::vector<Dialog*>& All();
    // The program's main window: owner of windows created without a parent.
    static void SetMainWindow(Dialog* window);
    static Dialog* MainWindow();

    // Routes a message to its handler as the window system would; false when none is mapped.
    bool Dispatch(int message, int controlId, int code);

protected:
    using Handler = std::function<void()>;
    void MapCommand(int controlId, Handler handler);
    void MapNotification(int message, int controlId, int code, Handler handler);

    // Replaces the template's control `id` by the program's own widget, which takes over its
    // place, size, text, visibility and order.
    void BindControl(int id, QWidget& control);

    virtual void DoDataExchange() {}
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    virtual void OnClose() { OnCancel(); }
    virtual void OnTimer(int /*timerId*/) {}
    // The default: the system face colour for the window and its plain controls.
    virtual ControlColors OnCtlColor(QWidget* control);

    void SetTimer(int timerId, int milliseconds);
    void KillTimer(int timerId);

    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void MakeForm();
    void ConnectNotifications(QWidget* control, int id);
    // Runs a handler as the framework does: an error it raises is reported and the rest of the
    // handling abandoned.
    void RunReported(const Handler& handler);

    int templateNumber;
    const DialogTemplate* dialogTemplate;
    QFont font;
    QPoint baseUnits;
    bool created = false;
    std::unique_ptr<Form> form;
    std::map<std::tuple<int, int, int>, Handler> messageMap;
    std::map<int, QBasicTimer> timers;
    QEventLoop* modalLoop = nullptr;
    int modalResult = 0;
    bool endRequested = false;
};

} // namespace platform
