// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into both the program and the bare dialog, so that both are timed by the same rule:
// the first paint of a top-level window, reported once that paint has been handled. Prints
// "paint <CLOCK_MONOTONIC ns>", "flushes <count>" (when FlushSeam.cpp counts them) and
// "unneeded <count>" (the libraries mapped that a first paint never needs) and ends the process
// at once, unless STAY_AFTER_PAINT is set.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

// Defined where the program's flushes are counted; the bare dialog makes none.
extern "C" long BenchFlushCount() __attribute__((weak));

namespace {

// Image plug-ins, the label prober, the signature checker, the transfer library and the import's
// catalogue and hash: each is for an action after the first paint.
long UnneededLibrariesMapped() {
    constexpr const char* unneeded[] = {"/imageformats/", "/libblkid.so",   "/libsodium.so",
                                        "/libcurl.so",    "/libsqlite3.so", "/libxxhash.so"};
    long count = 0;
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return -1;
    char previous[512] = "";
    for (char line[512]; std::fgets(line, sizeof line, maps);) {
        const char* path = std::strchr(line, '/');
        // A library has several mappings in a row: count its path once.
        if (!path || std::strcmp(path, previous) == 0)
            continue;
        std::snprintf(previous, sizeof previous, "%s", path);
        for (const char* part : unneeded)
            if (std::strstr(path, part))
                ++count;
    }
    std::fclose(maps);
    return count;
}

void ReportPaint() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[128];
    const int length =
        std::snprintf(line, sizeof line, "paint %lld\nflushes %ld\nunneeded %ld\n",
                      static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                      BenchFlushCount ? BenchFlushCount() : 0L, UnneededLibrariesMapped());
    // Nothing is left to do when the reader is gone; the probe ends either way.
    [[maybe_unused]] const ssize_t written =
        ::write(STDOUT_FILENO, line, static_cast<size_t>(length));
    if (!std::getenv("STAY_AFTER_PAINT"))
        std::_Exit(0);
}

class FirstPaintFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            seen = true;
            // Queued, so the report follows the whole paint of the window and its children.
            QMetaObject::invokeMethod(qApp, &ReportPaint, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool seen = false;
};

void InstallFirstPaintFilter() {
    auto* application = QCoreApplication::instance();
    application->installEventFilter(new FirstPaintFilter(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintFilter)
