/*
 * Talks to a site directory over HTTP: it obtains a token, uses it to fetch a site list as XML,
 * and turns that list into devices. Every request gets its address from urlOf and goes through
 * perform, which records the status for getLastResponseCode. The token is the state that links the
 * calls, so authenticate or setToken has to come before loadSites. The object has no locking, and
 * each call overwrites the previous status.
 */
#include "app/services/HarnelServiceController.h"

#include "devices/model/DeviceFactory.h"
#include "model/NamedDevice.h"
#include "records/SiteListParser.h"
#include "support/TkQtConversions.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"
#include "toolkit/system/Url.h"

#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

namespace
{

// The recording-server driver given to every listed site.
uint32_t siteProductId()
{
    // The first row of the server model table decides the product for all sites, so the order of
    // that table matters here. An empty or absent table gives 0.
    const TkDevice::ProductEntry *rows = nullptr;
    if (TkDevice::serverModelTable(&rows) <= 0 || !rows)
        return 0;
    return rows[0].productId;
}

// A query value encoded here: the address writer escapes only what its own
// structure needs, so "+", "%", "=" and bytes beyond ASCII would reach the
// server as something else.
TkCore::String queryValue(const QString &value)
{
    // For example a password "a+b%" becomes "a%2Bb%25" and arrives as typed.
    return TkCore::String(QUrl::toPercentEncoding(value).constData());
}

void setXmlHeaders(TkCore::HttpRequest *request)
{
    request->setHeader(TkCore::String("Accept"), TkCore::String("application/xml"));
}

} // namespace

HarnelServiceController::HarnelServiceController() = default;

HarnelServiceController::~HarnelServiceController() = default;

// Builds the address without any query; callers append credentials or the token afterwards, which
// lets authenticate log the address before the password is in it.
TkCore::Url HarnelServiceController::urlOf(const char *path) const
{
    TkCore::Url url;
    url.setScheme(TkCore::String("http"));
    url.setHost(tkStringFromUtf8(host));
    if (port != 0)
        url.setPort(port);
    url.setPath(TkCore::String(path));
    return url;
}

// Returns the status and also stores it. Only 200 counts as success: on any other status body is
// left as it was, so callers must test the result before reading it. A null body means the caller
// needs the status alone.
int HarnelServiceController::perform(TkCore::HttpRequest *request, QByteArray *body)
{
    request->setTimeout(RequestTimeoutMs);
    TkCore::HttpResponse response;
    lastResponseCode = TkCore::IHttpConnector::performDefault(request, &response);
    if (lastResponseCode != 200) {
        qWarning("[HarnelServiceController] %s answered %d", request->url().toString(TkCore::Url::ForLog).c_str(),
                 lastResponseCode);
        return lastResponseCode;
    }
    if (body) {
        // The answer is text up to its first NUL (the connector may end the buffer with one).
        *body = QByteArray(reinterpret_cast<const char *>(response.constBody().constData()),
                           qsizetype(response.constBody().size()));
        const qsizetype end = body->indexOf('\0');
        if (end >= 0)
            body->truncate(end);
    }
    return lastResponseCode;
}

bool HarnelServiceController::authenticate()
{
    // Still without username and password at this point; the policy check and its warning work on
    // this bare address.
    TkCore::Url url = urlOf(AuthenticatePath);
    // The password travels in clear in the query: without the operator's
    // allowance for this host:port nothing is sent, and the refusal is noted
    // so that the caller can ask and try again.
    TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
    // The policy is keyed by host and port, so a port of 0 has to be resolved to the real one
    // first, and the same value serves both the check and the refusal.
    const int peerPort = TkNetwork::HttpSecurityPolicy::effectivePort(url);
    if (!policy.isBasicOverPlainHttpAllowed(url.host(), peerPort)) {
        policy.noteRefusal(url.host(), peerPort, TkNetwork::HttpSecurityPolicy::Refusal::OnlyBasicOverPlainHttp);
        lastResponseCode = -1;
        qWarning("[HarnelServiceController] Sending the password unencrypted to %s is not allowed",
                 url.toString(TkCore::Url::ForLog).c_str());
        return false;
    }
    // Comes after the policy check, so a refused attempt leaves the held token signed in. The
    // result is ignored: a failed sign-out does not stop the new sign-in, whose status then
    // replaces it.
    if (!token.isEmpty())
        unauthenticate();

    url.appendQueryItem(TkCore::String("username"), queryValue(username));
    url.appendQueryItem(TkCore::String("password"), queryValue(password));
    TkCore::HttpRequest request(url, TkCore::HttpRequest::MethodGet);
    setXmlHeaders(&request);
    request.setHeader(TkCore::String("Content-Type"), TkCore::String("application/x-www-form-urlencoded"));
    QByteArray body;
    if (perform(&request, &body) != 200)
        return false;

    if (!readToken(body, &token)) {
        qWarning("[HarnelServiceController] Sign-in answer without an accepted token");
        return false;
    }
    return true;
}

bool HarnelServiceController::readToken(const QByteArray &answer, QString *token)
{
    static const QRegularExpression tokenElement(QStringLiteral("<token>(.*)</token>"));
    const QRegularExpressionMatch match = tokenElement.match(QString::fromUtf8(answer));
    // capturedStart is the offset of the whole match. An answer that begins with the element gives
    // 0 and is refused; with a three-character tag in front it gives 3 and is accepted. The dot
    // does not match a line break, so a token split over lines is not found. The output is written
    // only on success.
    if (!match.hasMatch() || match.capturedStart() <= 0)
        return false;
    *token = match.captured(1);
    return true;
}

bool HarnelServiceController::loadSites(const QSharedPointer<NamedDeviceList> &devices)
{
    TkCore::Url url = urlOf(SitesPath);
    url.appendQueryItem(TkCore::String("token"), queryValue(token));
    TkCore::HttpRequest request(url, TkCore::HttpRequest::MethodGet);
    setXmlHeaders(&request);
    request.setHeader(TkCore::String("Accept-Charset"), TkCore::String("utf-8"));
    request.setHeader(TkCore::String("Content-Type"), TkCore::String("application/x-www-form-urlencoded"));
    QByteArray body;
    if (perform(&request, &body) != 200)
        return false;
    // Handled before parsing, because an XML reader treats an empty document as an error and the
    // call would then fail.
    if (body.isEmpty())
        return true;
    QXmlStreamReader reader(body);
    SiteListParser parser(devices, siteProductId());
    if (!parser.parse(&reader)) {
        qWarning("%s", ParseWarning);
        return false;
    }
    return true;
}

bool HarnelServiceController::unauthenticate()
{
    TkCore::Url url = urlOf(UnauthenticatePath);
    url.appendQueryItem(TkCore::String("token"), queryValue(token));
    TkCore::HttpRequest request(url, TkCore::HttpRequest::MethodGet);
    // Passes no body buffer, since the status alone decides.
    return perform(&request, nullptr) == 200;
}
