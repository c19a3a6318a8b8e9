#include "app/CVORN_UIApp.h"

int main() {
    CVORN_UIApp app;
    app.InitInstance();
    return 0;
}
