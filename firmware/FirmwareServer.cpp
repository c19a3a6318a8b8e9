#include "firmware/FirmwareServer.h"

#include <QString>
#include <QUrl>

namespace {

std::string& server() {
    static std::string address(defaultFirmwareServer);
    return address;
}

} // namespace

bool SetFirmwareServer(std::string_view address) {
    const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
                   QUrl::StrictMode);
    const bool webScheme =
        url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    const bool hostOnly = url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment() &&
                          (url.path().isEmpty() || url.path() == QLatin1String("/"));
    if (!url.isValid() || !webScheme || url.host().isEmpty() || !hostOnly)
        return false;
    server() = url.adjusted(QUrl::RemovePath).toString(QUrl::FullyEncoded).toStdString();
    return true;
}

std::string FirmwareServer() {
    return server();
}

std::string FirmwareFolderUrl() {
    return server() + "/firmware/";
}

std::string UpdateListUrl() {
    return FirmwareFolderUrl() + "update.txt";
}

std::string ImageUrl(const std::string& folderUrl, std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..")
        return {};
    const QString name =
        QString::fromLatin1(fileName.data(), static_cast<qsizetype>(fileName.size()));
    // Every byte but letters, digits and "-._~" is encoded, "/", "?", "#", "%" and ":" included.
    return folderUrl + name.toUtf8().toPercentEncoding().toStdString();
}
