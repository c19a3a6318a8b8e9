#include "app/CVORN_UIApp.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBoxes.h"
#include "widgets/AccessibleControls.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    platform::installFontSubstitutes();
    platform::installWindowMessageBoxes();
    installAccessibleControls();
    CVORN_UIApp app;
    app.InitInstance();
    return 0;
}
