#include "pages/MainWindowLink.h"

MainWindowLink* theMainWindow = nullptr;
