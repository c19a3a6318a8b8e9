// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CameraChooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

CameraChooser::CameraChooser(std::vector<platform::MountedVolume> found, QWidget* parent)
    : QDialog(parent), cameras(std::move(found)), list(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Action Companion"));
    auto* heading = new QLabel(QStringLiteral("Several cameras are connected. Which one do you "
                                              "want to set up?"),
                               this);
    heading->setWordWrap(true);
    for (const platform::MountedVolume& camera : cameras)
        list->addItem(Describe(camera));
    list->setCurrentRow(0);
    list->setMinimumWidth(420);

    auto* buttons = new QDialogButtonBox(this);
    openButton = buttons->addButton(QStringLiteral("Open"), QDialogButtonBox::AcceptRole);
    quitButton = buttons->addButton(QStringLiteral("Quit"), QDialogButtonBox::RejectRole);
    openButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list, &QListWidget::itemActivated, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(list);
    layout->addWidget(buttons);
}

std::optional<platform::MountedVolume> CameraChooser::ChosenCamera() const {
    const int row = list->currentRow();
    if (result() != QDialog::Accepted || row < 0 || row >= static_cast<int>(cameras.size()))
        return std::nullopt;
    return cameras[static_cast<std::size_t>(row)];
}

QString CameraChooser::Describe(const platform::MountedVolume& camera) {
    const QString label =
        camera.label.empty() ? QStringLiteral("Camera") : QString::fromStdString(camera.label);
    QString line =
        label + QStringLiteral(" \u2014 ") + QString::fromStdString(camera.root.string());
    if (camera.bytesFree >= 0)
        line +=
            QStringLiteral(" \u2014 %1 free").arg(QLocale().formattedDataSize(camera.bytesFree));
    return line;
}
