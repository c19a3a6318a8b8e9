// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include "app/ApplyDialogTexts.h"
#include "app/CameraChooser.h"
#include "app/CameraTitle.h"
#include "app/LaterStart.h"

#include "config/ActionConfigFile.h"
#include "config/SettingCatalogue.h"
#include "firmware/FirmwarePage.h"
#include "footage/FootagePlaces.h"
#include "i18n/BuiltInTexts.h"
#include "i18n/LanguageFileCache.h"
#include "i18n/LanguageFiles.h"
#include "i18n/LanguageNumbers.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextLookup.h"
#include "pages/ImportDialog.h"
#include "pages/OptionButtons.h"
#include "pages/SettingsHost.h"
#include "pages/SettingsModel.h"
#include "platform/CameraDiscovery.h"
#include "platform/ConnectionWatch.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/VolumeLabel.h"
#include "platform/desktop/Fonts.h"
#include "platform/desktop/ResourceImages.h"
#include "platform/desktop/Shell.h"
#include "platform/forms/LanguageFaces.h"
#include "resources/Artwork.h"
#include "resources/dialogs/MainWindowTable.h"
#include "widgets/ConfirmedList.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/ControlMakers.h"
#include "widgets/PageSkin.h"
#include "widgets/ResourcePicture.h"
#include "widgets/SkinnedButton.h"
#include "widgets/StaticControl.h"
#include "widgets/Veil.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <filesystem>

namespace {

// The one-pixel picture at the left of the header, resource "ttc" 262.
constexpr int headerPictureNumber = 262;
// The program's icon, resource "ICON" 383.
constexpr int programIconNumber = 383;

} // namespace

MainWindow::MainWindow(std::filesystem::path folder)
    : background(PatternBrush(Bitmaps::HeaderTile)), cameraFolder(std::move(folder)),
      form(*this, dialogs::MainWindow::Template,
           ControlsOfKind(*this, [this](const platform::ControlTemplate& control) {
               return MakeControl(control);
           })) {
    form.Place(nullptr);
    // Pop-ups and message boxes without an owner of their own belong to this window.
    platform::Form::SetMainWindow(this);
    const auto clicked = [this](int id, void (MainWindow::*handler)()) {
        connect(static_cast<SkinnedButton*>(form.ControlNumbered(id)), &SkinnedButton::clicked,
                this, handler);
    };
    clicked(dialogs::MainWindow::BrowseFiles, &MainWindow::BrowseFiles);
    clicked(dialogs::MainWindow::ImportFootage, &MainWindow::ImportFootage);
    SkinPushButton(
        *static_cast<SkinnedButton*>(form.ControlNumbered(dialogs::MainWindow::ImportFootage)));
    clicked(dialogs::MainWindow::SettingTab, &MainWindow::ShowSettingsPage);
    clicked(dialogs::MainWindow::FirmwareTab, &MainWindow::ShowFirmwarePage);
    connect(languageList, &QComboBox::activated, this, &MainWindow::OnLanguageListChanged);
    SetUp();
}

MainWindow::~MainWindow() {
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

QWidget* MainWindow::MakeControl(const platform::ControlTemplate& control) {
    // A new language rewrites files on the card: it is taken only when picked or confirmed.
    if (control.kind == platform::ControlKind::ComboBox)
        return languageList = new ConfirmedList(this);
    if (control.kind == platform::ControlKind::PushButton)
        return new SkinnedButton(this);
    return nullptr;
}

QComboBox* MainWindow::LanguageList() const {
    return languageList;
}

bool MainWindow::SetUp() {
    theMainWindow = this;

    // One model of the card's settings for every page, tidied and saved once before they show.
    auto store = std::make_shared<ActionConfigFile>(cameraFolder / "ActionConfig");
    const bool cardRead = store->Loaded();
    // A settings file that can't be read is told once; the connection watch then ends the window.
    if (!cardRead)
        platform::ShowMessageBox(LoadText("CONNECT_VORN_FAILED_MSG"), platform::applicationName);
    model = std::make_unique<SettingsModel>(std::move(store), cameraFolder);
    model->Load();
    // The language list follows a camera language that another program set, and so do the texts.
    QObject::connect(model.get(), &SettingsModel::GeneralChanged, this, [this] {
        if (model->LanguageIndex() >= 0)
            LanguageList()->setCurrentIndex(model->LanguageIndex());
    });
    QObject::connect(model.get(), &SettingsModel::ChangedElsewhere, this,
                     [this] { FollowCardLanguage(); });
    // The pages are made in the faces of the language start-up chose, so that their texts never
    // open a second face of a CJK font collection for a moment.
    platform::UseLanguageFaces(CurrentLanguageName());
    settingPage = std::make_unique<SettingsHost>(*model, this);

    // The header picture is decoded once the window is on the screen (ShowHeaderPicture): its
    // GIF reader is a plug-in the first paint does not need. Only its presence is checked here.
    if (!platform::LoadResource("ttc", headerPictureNumber))
        return false;

    for (const std::string_view name : LanguageNumbers)
        LanguageList()->addItem(
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    FitLanguageList();
    NameLanguageList();
    LanguageList()->setCurrentIndex(model->LanguageIndex());

    pictureControl = new StaticControl(this);
    // The picture's place and size (one pixel) until it is decoded after the first paint.
    pictureControl->setGeometry(20, 7, 1, 1);
    form.Add(*pictureControl, "Picture", dialogs::MainWindow::Picture);

    shownPage = 1;
    settingPage->show();
    // The list sits over the header, in front of the page below it.
    LanguageList()->raise();
    firmwareMaker = std::make_unique<platform::WindowMaker>("FirmwarePage", [this] { Firmware(); });

    connectionWatch = std::make_unique<platform::ConnectionWatch>(
        cameraFolder, "ActionConfig",
        [this] {
            // The card is gone: nothing can be stored on it, and saying so would only contradict
            // what the last action truthfully said.
            cardGone = true;
            End();
        },
        [this] { model->NoticeCardChange(); });
    // A read that failed at start was the watch's first look.
    connectionWatch->Start(cardRead ? platform::ConnectionWatch::FirstLook::Later
                                    : platform::ConnectionWatch::FirstLook::Failed);
    ApplyDialogTexts(form);
    setWindowTitle(CameraWindowTitle(cameraFolder, platform::LabelOfMountedFolder(cameraFolder)));
    auto* chooseCamera = new QShortcut(QKeySequence::Open, this);
    connect(chooseCamera, &QShortcut::activated, this, [this] { ChooseAnotherCamera(); });
    platform::OrderTabStops(*this);
    FocusShownTab();
    return true;
}

void MainWindow::FocusShownTab() {
    const platform::Form& host = settingPage->TheForm();
    for (const int tab : ControlsWithRole(host, platform::ControlRole::Tab))
        if (auto* button = dynamic_cast<SkinnedButton*>(host.ControlNumbered(tab));
            button && button->IsSelectedTab())
            button->setFocus(Qt::OtherFocusReason);
}

void MainWindow::NameLanguageList() {
    ShowTemplateTexts(form);
}

void MainWindow::FitLanguageList() {
    // The longest name shows whole: the list grows to the right, into the header's free end.
    GrowToLongestItem(*LanguageList());
}

void MainWindow::BrowseFiles() {
    const std::filesystem::path folder = cameraFolder / "DCIM";
    platform::OpenFolderInFileManager(folder.string());
}

void MainWindow::ImportFootage() {
    std::string problem;
    const std::filesystem::path destination = footage::DestinationToUse(problem);
    if (destination.empty()) {
        platform::ShowMessageBox(problem, LoadText("IDC_IMPORT"));
        return;
    }
    Veil veil;
    veil.show();
    ImportDialog dialog(cameraFolder, platform::LabelOfMountedFolder(cameraFolder), destination);
    dialog.exec();
}

void MainWindow::ShowSettingsPage() {
    if (shownPage == 1)
        return;
    shownPage = 1;
    settingPage->show();
    if (firmwarePage)
        firmwarePage->hide();
}

void MainWindow::ShowFirmwarePage() {
    if (shownPage == 2)
        return;
    shownPage = 2;
    settingPage->hide();
    Firmware()->show();
}

FirmwarePage* MainWindow::Firmware() {
    if (!firmwarePage) {
        firmwarePage = std::make_unique<FirmwarePage>(*model, this);
        firmwarePage->setVisible(shownPage == 2);
        // Stacked where it would have been made at start: under the header picture and the list.
        if (pictureControl)
            firmwarePage->stackUnder(pictureControl);
        platform::OrderTabStops(*this);
    }
    return firmwarePage.get();
}

void MainWindow::OnLanguageListChanged() {
    const std::string name = LanguageList()->currentText().toStdString();
    // The camera's language and the program's own go to the card in one batch of writes.
    const LanguageChoice choice = ChooseLanguage(cameraFolder, name);
    model->StoreLanguageNumber(LanguageList()->currentIndex() + 1, choice.Files());
    UseLanguage(choice);
    ShowLanguage(name);
}

void MainWindow::FollowCardLanguage() {
    // Reset All's language 0 shows English in the texts and the list, as the window's own Reset
    // All does.
    const std::string name(LanguageNameForNumber(model->Value(LanguageKey)));
    if (name == CurrentLanguageName())
        return;
    ChangeLanguage(name);
    if (const auto number = LanguageNumberForName(name))
        ShowLanguageInList(*number - 1);
    // A dialog open over the window (the date and time dialog) takes the new texts too.
    for (const platform::Form* open : platform::Form::Live())
        if (open->Window().isWindow() && open->IsOpen() && &open->Window() != this)
            ShowTemplateTexts(*open);
}

void MainWindow::ChangeLanguage(const std::string& languageName) {
    InitLanguage(cameraFolder, languageName);
    ShowLanguage(languageName);
}

void MainWindow::ShowLanguage(const std::string& languageName) {
    const LanguageTextBatch oneLook;
    platform::UseLanguageFaces(languageName);
    NameLanguageList();
    settingPage->RefreshTexts();
    if (firmwarePage)
        firmwarePage->RefreshCheckCaption();
}

void MainWindow::ShowLanguageInList(int index) {
    LanguageList()->setCurrentIndex(index);
}

void MainWindow::ChooseAnotherCamera() {
    CameraChooser chooser(platform::MountedCameras(platform::ListMountedVolumes), this,
                          CameraChooser::Purpose::Switch);
    chooser.exec();
    const auto chosen = chooser.ChosenCamera();
    std::error_code ignored;
    if (!chosen || std::filesystem::equivalent(chosen->root, cameraFolder, ignored))
        return;
    nextCamera = chosen->root;
    Close();
}

void MainWindow::TakeLaterStart(const std::optional<std::filesystem::path>& folder) {
    // A question or dialog already open stays in front; it is answered first.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        BringToFront(*modal);
        return;
    }
    BringToFront(*this);
    std::error_code ignored;
    if (!folder || ended || std::filesystem::equivalent(*folder, cameraFolder, ignored))
        return;
    // From the texts the program carries, in the shown language: an older card's files lack these.
    const auto text = [](const char* key) {
        return QString::fromStdString(BuiltInText(CurrentLanguageName(), key));
    };
    QMessageBox question(
        QMessageBox::Question, QStringLiteral("Action Companion"),
        text("MSG_SWITCH_CAMERA_ASK").arg(QString::fromStdString(folder->string())),
        QMessageBox::Ok | QMessageBox::Cancel, this);
    question.button(QMessageBox::Ok)->setText(text("ID_SWITCH_CAMERA"));
    question.button(QMessageBox::Cancel)->setText(text("ID_SWITCH_CANCEL"));
    if (question.exec() == QMessageBox::Ok && !ended) {
        nextCamera = *folder;
        Close();
    }
}

void MainWindow::Close() {
    if (firmwarePage)
        firmwarePage->CleanUpOnClose();
    if (clockChanged != 0)
        // From the texts the program carries: language files an older version left on the card
        // lack these.
        platform::ShowMessageBox(BuiltInText(CurrentLanguageName(), "MSG_DISCONNECT_CAMERA"),
                                 BuiltInText(CurrentLanguageName(), "MSG_DISCONNECT_CAPTION"));
    End();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    Close();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Escape leaves through the closing sequence, so its warning is never skipped; Enter must not
    // end the program from inside the language list.
    if (event->key() == Qt::Key_Escape)
        Close();
    else if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        QWidget::keyPressEvent(event);
}

void MainWindow::Run() {
    show();
    if (ended)
        return;
    QEventLoop loop;
    running = &loop;
    loop.exec();
    running = nullptr;
}

void MainWindow::End() {
    if (ended)
        return;
    ended = true;
    if (connectionWatch)
        connectionWatch->Stop();
    if (!cardGone)
        StoreLanguage();
    hide();
    if (running)
        running->quit();
}

void MainWindow::StoreLanguage() {
    // A camera language another program set shows in the list before the list is read.
    if (model)
        model->NoticeCardChange();
    // A language shown but never confirmed is not the one in use.
    const auto number =
        LanguageNumberForName(languageList->itemText(languageList->ConfirmedIndex()).toStdString());
    if (number && model)
        model->StoreLanguageNumber(*number);
}

void MainWindow::paintEvent(QPaintEvent* event) {
    PaintBackground(*this, *event, background);
    // A first start's language files go to the card once the window is on the screen.
    if (!painted) {
        painted = true;
        // Nor does the first paint show the icon: its three pictures are decoded after it.
        QTimer::singleShot(0, this, [this] {
            WritePendingLanguageFiles();
            ShowHeaderPicture();
            setWindowIcon(platform::LoadIconResource(programIconNumber));
        });
    }
}

void MainWindow::ShowHeaderPicture() {
    // As its bitmap would show it; it never goes through a file.
    ResourcePicture picture;
    if (!picture.Load(headerPictureNumber, "ttc"))
        return;
    const QPixmap bitmap = QPixmap::fromImage(picture.AsBitmap());
    if (!bitmap.isNull() && pictureControl)
        pictureControl->SetBitmap(bitmap);
}
