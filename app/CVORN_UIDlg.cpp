// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CVORN_UIDlg.h"

#include "app/ApplyDialogTexts.h"
#include "app/CameraChooser.h"
#include "app/CameraTitle.h"

#include "config/CFileClass.h"
#include "firmware/CheckDlg.h"
#include "i18n/LanguageFiles.h"
#include "i18n/LanguageNumbers.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextLookup.h"
#include "pages/SettingDlg.h"
#include "pages/SettingsModel.h"
#include "platform/CameraDiscovery.h"
#include "platform/VolumeLabel.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/SafeFile.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/Shell.h"
#include "platform/ui/StaticControl.h"
#include "resources/Artwork.h"
#include "resources/dialogs/MainWindow.h"
#include "widgets/CPicture.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QShortcut>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>

namespace {
constexpr int connectionWatchTimer = 1;
constexpr int connectionWatchPeriodMs = 100;
// Changes by other programs show within half a second.
constexpr int cardChangeTicks = 5;
constexpr const char* clockWarning = "Please disconnect your camera from PC immediately to ensure "
                                     "the date & time is set correctly !";

QIcon LoadIcon(int number) {
    return QIcon(QPixmap::fromImage(platform::LoadImageResource("ICON", number)));
}
} // namespace

CVORN_UIDlg::CVORN_UIDlg() : Dialog(MainWindow::Number), icon(LoadIcon(383)) {
    MapCommand(MainWindow::BrowseFiles, [this] { BrowseFiles(); });
    MapCommand(MainWindow::SettingTab, [this] { ShowSettingsPage(); });
    MapCommand(MainWindow::FirmwareTab, [this] { ShowFirmwarePage(); });
    MapNotification(platform::WM_COMMAND, MainWindow::LanguageList, platform::CBN_SELCHANGE,
                    [this] { OnLanguageListChanged(); });
}

CVORN_UIDlg::~CVORN_UIDlg() {
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

void CVORN_UIDlg::DoDataExchange() {
    BindControl(MainWindow::BrowseFiles, browseButton);
    BindControl(MainWindow::SettingTab, settingButton);
    BindControl(MainWindow::FirmwareTab, firmwareButton);
    BindControl(MainWindow::Web, webButton);
    BindControl(MainWindow::Cloud, cloudButton);
    BindControl(MainWindow::Social, socialButton);
    BindControl(MainWindow::SecondSocial, socialButton2);
    // A new language rewrites files on the card: it is taken only when picked or confirmed.
    BindControl(MainWindow::LanguageList, languageList);
}

QComboBox* CVORN_UIDlg::LanguageList() const {
    return static_cast<QComboBox*>(GetDlgItem(MainWindow::LanguageList));
}

bool CVORN_UIDlg::OnInitDialog() {
    theMainWindow = this;
    setWindowIcon(icon);
    background = PatternBrush(Bitmaps::HeaderTile);

    // One model of the card's settings for every page, tidied and saved once before they show.
    model = std::make_unique<SettingsModel>(
        std::make_shared<CFileClass>(CameraFolder() / "ActionConfig"));
    model->Load();
    // The language list follows a camera language that another program set.
    QObject::connect(model.get(), &SettingsModel::generalChanged, this, [this] {
        if (model->LanguageIndex() >= 0)
            LanguageList()->setCurrentIndex(model->LanguageIndex());
    });
    settingPage = std::make_unique<SettingDlg>(*model);
    settingPage->Create(this);
    firmwarePage = std::make_unique<CheckDlg>(model->SharedStore());
    firmwarePage->Create(this);

    // The header picture goes through a private temporary folder, never through the card: the
    // card may be write-protected, and "tmp.bmp" there may be a file of the user's.
    QTemporaryDir scratch;
    const QString pictureFile = scratch.filePath(QStringLiteral("tmp.bmp"));
    if (!scratch.isValid() || !PreparePicture(pictureFile.toStdString()))
        return false;

    for (const std::string_view name : LanguageNumbers)
        LanguageList()->addItem(
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    FitLanguageList();
    NameLanguageList();
    LanguageList()->setCurrentIndex(model->LanguageIndex());

    pictureBitmap.load(pictureFile, "BMP");
    pictureControl = new platform::StaticControl(this);
    pictureControl->move(20, 7);
    pictureControl->SetBitmap(pictureBitmap);
    AddControl(pictureControl, MainWindow::Picture);

    shownPage = 1;
    settingPage->show();
    firmwarePage->hide();
    // The list sits over the header, in front of the page below it.
    LanguageList()->raise();

    SetTimer(connectionWatchTimer, connectionWatchPeriodMs);
    ApplyDialogTexts(*this, MainWindow::Number);
    setWindowTitle(CameraWindowTitle(CameraFolder(), platform::labelOfMountedFolder(CameraFolder())));
    auto* chooseCamera = new QShortcut(QKeySequence::Open, this);
    connect(chooseCamera, &QShortcut::activated, this, [this] { ChooseAnotherCamera(); });
    FocusFirstTab();
    return true;
}

void CVORN_UIDlg::FocusFirstTab() {
    const std::vector<int> tabs = ControlsWithRole(*settingPage, platform::ControlRole::Tab);
    if (QWidget* first = tabs.empty() ? nullptr : settingPage->GetDlgItem(tabs.front()))
        first->setFocus(Qt::OtherFocusReason);
}

void CVORN_UIDlg::NameLanguageList() {
    ShowTemplateTexts(*this);
}

void CVORN_UIDlg::FitLanguageList() {
    // The longest name shows whole: the list grows to the right, into the header's free end.
    QComboBox& list = *LanguageList();
    list.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int wanted = std::max(list.width(), list.sizeHint().width());
    list.resize(std::min(wanted, width() - list.x()), list.height());
}

bool CVORN_UIDlg::PreparePicture(const std::string& pictureFile) {
    CPicture picture;
    return picture.Load(262, "ttc") && picture.SaveAsBitmap(pictureFile);
}

void CVORN_UIDlg::BrowseFiles() {
    const std::filesystem::path folder = CameraFolder() / "DCIM";
    platform::OpenFolderInFileManager(folder.string());
}

void CVORN_UIDlg::ShowSettingsPage() {
    if (shownPage == 1)
        return;
    shownPage = 1;
    settingPage->show();
    firmwarePage->hide();
}

void CVORN_UIDlg::ShowFirmwarePage() {
    if (shownPage == 2)
        return;
    shownPage = 2;
    settingPage->hide();
    firmwarePage->show();
}

void CVORN_UIDlg::OnLanguageListChanged() {
    const std::string name = LanguageList()->currentText().toStdString();
    model->StoreLanguageNumber(LanguageList()->currentIndex() + 1);
    ChangeLanguage(name);
}

void CVORN_UIDlg::ChangeLanguage(const std::string& languageName) {
    InitLanguage(languageName);
    platform::useLanguageFaces(languageName);
    NameLanguageList();
    settingPage->RefreshTexts();
    if (firmwarePage)
        firmwarePage->RefreshCheckCaption();
}

void CVORN_UIDlg::ShowLanguageInList(int index) {
    LanguageList()->setCurrentIndex(index);
}

void CVORN_UIDlg::OnTimer(int) {
    // The camera is gone once its configuration file can't be opened, by the same rule the
    // store loads it with; the file is only opened and closed at once, never held.
    if (!platform::canOpenForReading(CameraFolder() / "ActionConfig")) {
        OnCancel();
        return;
    }
    if (++watchTicks % cardChangeTicks == 0)
        model->NoticeCardChange();
}

void CVORN_UIDlg::ChooseAnotherCamera() {
    CameraChooser chooser(platform::mountedCameras(platform::listMountedVolumes), this,
                          CameraChooser::Purpose::Switch);
    chooser.exec();
    const auto chosen = chooser.ChosenCamera();
    std::error_code ignored;
    if (!chosen || std::filesystem::equivalent(chosen->root, CameraFolder(), ignored))
        return;
    nextCamera = chosen->root;
    OnClose();
}

void CVORN_UIDlg::OnClose() {
    FirmwarePageCleanup();
    if (clockChanged != 0)
        platform::showMessageBox(clockWarning, "Exit");
    Dialog::OnClose();
}

void CVORN_UIDlg::keyPressEvent(QKeyEvent* event) {
    // Escape leaves through the closing sequence, so its warning is never skipped; Enter must not
    // end the program from inside the language list.
    if (event->key() == Qt::Key_Escape)
        OnClose();
    else if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        Dialog::keyPressEvent(event);
}

void CVORN_UIDlg::DestroyWindow() {
    if (IsCreated())
        StoreLanguage();
    Dialog::DestroyWindow();
}

void CVORN_UIDlg::StoreLanguage() {
    // A camera language another program set shows in the list before the list is read.
    if (model)
        model->NoticeCardChange();
    // A language shown but never confirmed is not the one in use.
    const auto number =
        LanguageNumberForName(languageList.itemText(languageList.ConfirmedIndex()).toStdString());
    if (number && model)
        model->StoreLanguageNumber(*number);
}

platform::ControlColors CVORN_UIDlg::OnCtlColor(QWidget* control) {
    platform::ControlColors colors = Dialog::OnCtlColor(control);
    if (control == this)
        colors.brush = background;
    return colors;
}
