// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WaitingWindow.h"

#include "i18n/BuiltInTexts.h"
#include "i18n/DesktopLanguage.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Waits in a dialog until a camera is mounted. Showing the dialog starts the watch and hiding it
// stops it. When the watch reports volumes, they are stored before the acceptance is queued, so
// FoundCameras is filled by the time the dialog ends accepted; Quit rejects without touching the
// list.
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
    // No camera is open yet, so no language file on a card: the desktop's language decides.
    const std::string language = DesktopLanguage();
    // Holds the language by reference, so it may be used only within this constructor.
    const auto text = [&language](const char* key) {
        return QString::fromStdString(BuiltInText(language, key));
    };
    setWindowTitle(QStringLiteral("Action Companion"));
    auto* heading = new QLabel(text("MSG_CONNECT_CAMERA"), this);
    // Plain text keeps Qt from reading markup characters in a translation as rich text.
    heading->setTextFormat(Qt::PlainText);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* explanation = new QLabel(text("MSG_CONNECT_CAMERA_HELP"), this);
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);
    explanation->setMinimumWidth(360);

    auto* buttons = new QDialogButtonBox(this);
    quitButton = buttons->addButton(text("MSG_QUIT"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(explanation);
    layout->addWidget(buttons);
}

void WaitingWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    watch.Start();
}

void WaitingWindow::hideEvent(QHideEvent* event) {
    // Accepting and rejecting both hide the dialog, so the watch stops here whichever way it ends.
    watch.Stop();
    QDialog::hideEvent(event);
}
