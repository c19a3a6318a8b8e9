// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MessageBoxes.h"

#include "platform/MessageBox.h"
#include "platform/forms/Form.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {
namespace {

// InstallWindowMessageBoxes registers ShowWindowMessageBox as the presenter, which blocks until
// its box is closed. The owner is looked up for each box, so one shown over an open dialog belongs
// to that dialog.
QWidget* MessageBoxOwner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return Form::MainWindow();
}

void ShowWindowMessageBox(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok, MessageBoxOwner());
    box.exec();
}

} // namespace

void InstallWindowMessageBoxes() {
    SetMessageBoxPresenter(ShowWindowMessageBox);
}

} // namespace platform
