// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CameraChooser.h"

#include "i18n/BuiltInTexts.h"
#include "i18n/DesktopLanguage.h"
#include "platform/desktop/LanguageLocale.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a dialog with one text line per camera and, once it has closed, maps the selected line
// back to its camera. The constructor adds the lines in the order of the cameras vector, and
// ChosenCamera uses the row number as an index into it, so the two must stay in step. Describe
// makes each line from label, folder and free space.
CameraChooser::CameraChooser(std::vector<platform::MountedVolume> found, QWidget* parent,
                             Purpose purpose)
    : QDialog(parent), cameras(std::move(found)), list(new QListWidget(this)) {
    const bool switching = purpose == Purpose::Switch;
    // No camera is open yet, so no language file on a card: the desktop's language decides.
    const std::string language = DesktopLanguage();
    const auto text = [&language](const char* key) {
        return QString::fromStdString(BuiltInText(language, key));
    };
    setWindowTitle(QStringLiteral("Action Companion"));
    auto* heading = new QLabel(text("MSG_CHOOSE_CAMERA"), this);
    heading->setWordWrap(true);
    heading->setBuddy(list);
    list->setAccessibleName(text("MSG_CAMERAS"));
    // Goes through the member, since the parameter's contents have been moved into it.
    for (const platform::MountedVolume& camera : cameras)
        list->addItem(Describe(camera, language));
    // With a row selected from the start, Open has a camera to return even if the user never
    // touches the list.
    list->setCurrentRow(0);
    list->setMinimumWidth(420);

    auto* buttons = new QDialogButtonBox(this);
    openButton = buttons->addButton(text("MSG_OPEN"), QDialogButtonBox::AcceptRole);
    quitButton = buttons->addButton(text(switching ? "ID_RESET_CANCEL" : "MSG_QUIT"),
                                    QDialogButtonBox::RejectRole);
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
    // The result is tested as well as the row, because a row stays selected after the dialog is
    // rejected.
    if (result() != QDialog::Accepted || row < 0 || row >= static_cast<int>(cameras.size()))
        return std::nullopt;
    return cameras[static_cast<std::size_t>(row)];
}

QString CameraChooser::Describe(const platform::MountedVolume& camera,
                                const std::string& language) {
    const QString label = camera.label.empty()
                              ? QString::fromStdString(BuiltInText(language, "MSG_CAMERA"))
                              : QString::fromStdString(camera.label);
    QString line =
        label + QStringLiteral(" \u2014 ") + QString::fromStdString(camera.root.string());
    // A negative count leaves the free space out of the line, while 0 is still shown as a size.
    if (camera.bytesFree >= 0) {
        const QString size =
            platform::LocaleForLanguage(language).formattedDataSize(camera.bytesFree);
        // arg() applies to the free-space text alone, before the joining, so a "%1" in a volume
        // label is left as it is.
        line += QStringLiteral(" \u2014 ") +
                QString::fromStdString(BuiltInText(language, "MSG_FREE_SPACE")).arg(size);
    }
    return line;
}
