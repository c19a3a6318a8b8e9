// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of start-up: an empty Qt dialog of the main window's size, nothing else.

#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.resize(522, 429);
    return dialog.exec();
}
