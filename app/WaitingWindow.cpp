// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WaitingWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

WaitingWindow::WaitingWindow(platform::VolumeLister volumes, int periodMs, QWidget* parent)
    : QDialog(parent), watch(
                           std::move(volumes),
                           [this](std::vector<platform::MountedVolume> found) {
                               cameras = std::move(found);
                               // Accepted from the event loop: the first look runs inside
                               // showEvent.
                               QTimer::singleShot(0, this, &QDialog::accept);
                           },
                           periodMs) {
    setWindowTitle(QStringLiteral("Action Companion"));
    auto* heading = new QLabel(QStringLiteral("<b>Connect your camera</b>"), this);
    auto* explanation = new QLabel(
        QStringLiteral("Connect the camera to this computer with its USB cable and switch it on. "
                       "Its settings open here as soon as its drive is mounted."),
        this);
    explanation->setWordWrap(true);
    explanation->setMinimumWidth(360);

    auto* buttons = new QDialogButtonBox(this);
    quitButton = buttons->addButton(QStringLiteral("Quit"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(explanation);
    layout->addWidget(buttons);
}

void WaitingWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    watch.start();
}

void WaitingWindow::hideEvent(QHideEvent* event) {
    watch.stop();
    QDialog::hideEvent(event);
}
