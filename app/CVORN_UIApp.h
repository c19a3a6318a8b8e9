#pragma once

#include <memory>

class CVORN_UIDlg;

// The application object: runs start-up once and, between its steps, the main window's modal
// run, which is the program's whole interactive life.
class CVORN_UIApp {
public:
    CVORN_UIApp();
    virtual ~CVORN_UIApp();

    CVORN_UIApp(const CVORN_UIApp&) = delete;
    CVORN_UIApp& operator=(const CVORN_UIApp&) = delete;

    // Prepares the settings and language files, makes sure this is the only running copy and
    // runs the main window. Always returns false: the program ends when it returns.
    virtual bool InitInstance();

protected:
    // The main window's modal run, between the single-instance check and shutdown.
    virtual void RunMainWindow();

private:
    std::unique_ptr<CVORN_UIDlg> mainWindow;
};
