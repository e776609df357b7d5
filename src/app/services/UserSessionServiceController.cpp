#include "app/services/UserSessionServiceController.h"

#include "support/QError.h"
#include "support/TkQtConversions.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/Url.h"

#include <QCoreApplication>
#include <QtGlobal>

UserSessionServiceController::UserSessionServiceController(const QUrl &server) : server(server) {}

UserSessionServiceController::~UserSessionServiceController() = default;

bool UserSessionServiceController::saveConfig(QError *error)
{
    qCritical("[UserSessionServiceController] Saving the configuration is not available");
    if (error)
        error->setMessage(
            QCoreApplication::translate("UserSessionServiceController", "Saving the configuration is not available."));
    return false;
}

bool UserSessionServiceController::checkService(QError *error)
{
    QUrl url;
    url.setScheme(server.scheme());
    url.setHost(server.host());
    url.setPort(server.port());
    const TkCore::Url address = tkUrlFromQUrl(url);
    qInfo("[UserSessionServiceController] Initiating connection to %s", address.toString(TkCore::Url::ForLog).c_str());
    url.setPath(QString::fromLatin1(StatusPath));
    TkCore::HttpRequest request(tkUrlFromQUrl(url), TkCore::HttpRequest::MethodGet);
    request.setTimeout(RequestTimeoutMs);
    TkCore::HttpResponse response;
    const int code = TkCore::IHttpConnector::performDefault(&request, &response);
    if (code == 200) {
        const QByteArray answer(reinterpret_cast<const char *>(response.constBody().constData()),
                                qsizetype(response.constBody().size()));
        if (answer.contains(ServiceMarker))
            return true;
    } else {
        qCritical("[UserSessionServiceController] Error for authenticate user %s (error=%d)",
                  address.toString(TkCore::Url::ForLog).c_str(), code);
    }
    QString message;
    switch (code) {
    case 200:
    case 404:
        message = QCoreApplication::translate("UserSessionServiceController",
                                              "No user session service found on this server.");
        break;
    case 500:
        message = QCoreApplication::translate("UserSessionServiceController", "Server is unavailable, maybe starting.");
        break;
    case -1:
        message = QCoreApplication::translate("UserSessionServiceController",
                                              "Server is unreachable. Maybe a problem with your connection.");
        break;
    default:
        message = QCoreApplication::translate("UserSessionServiceController",
                                              "Unknown error during authentication of user (response code: %0)")
                      .replace(QStringLiteral("%0"), QString::number(code));
        break;
    }
    if (error)
        error->setMessage(message);
    return false;
}
