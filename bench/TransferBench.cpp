// SPDX-License-Identifier: GPL-3.0-or-later
// companion-transfer download URL FILE | digest FILE: one download through the firmware page's
// worker, or one digest check of a file, each as its own process so that it is timed the same
// way as curl and sha1sum.

#include "firmware/DownloadWorker.h"
#include "firmware/FileDigest.h"

#include <QCoreApplication>

#include <cstdio>
#include <string_view>

namespace {

class QuietOwner : public TransferOwner {
public:
    void ShowProgress(const std::string&) override {}
};

} // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "download" && argc == 4) {
        QCoreApplication application(argc, argv);
        QuietOwner owner;
        return RunTransfer(argv[2], argv[3], &owner) == TransferSucceeded ? 0 : 1;
    }
    if (mode == "digest" && argc == 3) {
        const auto digests = DigestsOfFile(argv[2]);
        if (!digests)
            return 1;
        std::printf("%s\n", digests->sha1.c_str());
        return 0;
    }
    std::fprintf(stderr, "usage: %s download URL FILE | digest FILE\n", argv[0]);
    return 2;
}
