// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/FirmwareServer.h"

#include <QString>
#include <QUrl>

namespace {

// Keeps one server address for the whole process and builds the addresses of the update list and
// images from it. SetFirmwareServer stores an address only in the form ServerAddress gives back,
// without a trailing slash, and the folder and list builders append to that form.
std::string& StoredServer() {
    static std::string address(defaultFirmwareServer);
    return address;
}

bool chosen = false;

} // namespace

std::optional<std::string> ServerAddress(std::string_view address) {
    const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
                   QUrl::StrictMode);
    const bool webScheme =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    const bool hostOnly = url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment() &&
                          (url.path().isEmpty() || url.path() == QLatin1String("/"));
    if (!url.isValid() || !webScheme || url.host().isEmpty() || !hostOnly)
        return std::nullopt;
    return url.adjusted(QUrl::RemovePath).toString(QUrl::FullyEncoded).toStdString();
}

bool SetFirmwareServer(std::string_view address) {
    auto taken = ServerAddress(address);
    if (!taken)
        return false;
    StoredServer() = std::move(*taken);
    chosen = true;
    return true;
}

std::string FirmwareServer() {
    return StoredServer();
}

bool FirmwareServerChosen() {
    return chosen;
}

std::string FirmwareFolderUrlOf(const std::string& address) {
    return address + "/firmware/";
}

std::string UpdateListUrlOf(const std::string& address) {
    return FirmwareFolderUrlOf(address) + "update.txt";
}

std::string ImageUrl(const std::string& folderUrl, std::string_view fileName) {
    // Dots pass through the encoding unchanged, so these two names would still act as path steps.
    if (fileName.empty() || fileName == "." || fileName == "..")
        return {};
    // Each byte becomes one character: byte E9 ends up as "%C3%A9" in the address.
    const QString name =
        QString::fromLatin1(fileName.data(), static_cast<qsizetype>(fileName.size()));
    // Every byte but letters, digits and "-._~" is encoded, "/", "?", "#", "%" and ":" included.
    return folderUrl + name.toUtf8().toPercentEncoding().toStdString();
}
