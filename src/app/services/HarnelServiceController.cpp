#include "app/services/HarnelServiceController.h"

#include "support/TkQtConversions.h"
#include "toolkit/system/HttpConnector.h"

#include <QRegularExpression>
#include <QUrl>

HarnelServiceController::HarnelServiceController() = default;

HarnelServiceController::~HarnelServiceController() = default;

void HarnelServiceController::unauthenticate()
{
    token.clear();
}

bool HarnelServiceController::authenticate()
{
    if (!token.isEmpty())
        unauthenticate();

    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    if (port != 0)
        url.setPort(port);
    url.setPath(QString::fromLatin1(AuthenticatePath));

    // Every byte outside the unreserved set is encoded, so that "&", "=" and
    // "+" in a password stay inside their item.
    const QByteArray form =
        "username=" + QUrl::toPercentEncoding(username) + "&password=" + QUrl::toPercentEncoding(password);
    TkCore::HttpRequest request(tkUrlFromQUrl(url), TkCore::HttpRequest::MethodPost);
    request.setTimeout(RequestTimeoutMs);
    request.setHeader(TkCore::String("Accept"), TkCore::String("application/xml"));
    request.setHeader(TkCore::String("Content-Type"), TkCore::String("application/x-www-form-urlencoded"));
    request.setBody(form.constData(), uint32_t(form.size()));
    TkCore::HttpResponse response;
    lastResponseCode = TkCore::IHttpConnector::performDefault(&request, &response);
    if (lastResponseCode != 200) {
        qWarning("[HarnelServiceController] Authentication failed (code %d)", lastResponseCode);
        return false;
    }
    const QString answer = QString::fromUtf8(reinterpret_cast<const char *>(response.constBody().constData()),
                                             qsizetype(response.constBody().size()));
    static const QRegularExpression tokenElement(QStringLiteral("<token>(.*?)</token>"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = tokenElement.match(answer);
    if (!match.hasMatch()) {
        qWarning("[HarnelServiceController] Authentication answer without token");
        return false;
    }
    token = match.captured(1);
    return true;
}
