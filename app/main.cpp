#include "app/CVORN_UIApp.h"
#include "platform/MessageBox.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBoxes.h"
#include "widgets/AccessibleControls.h"

#include <QApplication>

#include <exception>
#include <string>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    platform::installFontSubstitutes();
    platform::installWindowMessageBoxes();
    installAccessibleControls();
    CVORN_UIApp app;
    try {
        app.InitInstance();
    } catch (const std::exception& error) {
        // Whatever a file on the card did, the user gets a message instead of an abort.
        platform::showMessageBox(std::string("The program had to stop: ") + error.what(),
                                 platform::applicationName);
        return 1;
    }
    return 0;
}
