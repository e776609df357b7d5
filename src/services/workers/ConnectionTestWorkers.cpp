#include "services/workers/ConnectionTestWorkers.h"

#include "acquisition/AccessStart.h"
#include "app/services/HarnelServiceController.h"
#include "app/services/UserSessionServiceController.h"
#include "media/access/AccessFailureReason.h"
#include "media/modules/IAccessModule.h"
#include "media/modules/ModulesController.h"
#include "services/workers/HttpStatusText.h"
#include "support/QError.h"
#include "support/TkQtConversions.h"
#include "toolkit/system/Http.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/Url.h"

#include <QCoreApplication>

#include <memory>

namespace
{

QString withArgument(QString text, const QString &value)
{
    return text.replace(QStringLiteral("%0"), value);
}

// The test reads only the start's result and the status: the data is dropped.
// The last error the module reported tells the operator why a start failed.
class DiscardingHandler : public IAccessModuleHandler
{
public:
    bool onContentType(IAccessModuleContext *, int32_t, int32_t) override { return true; }
    void onError(const ModuleError &error) override { lastError = error; }
    bool onAccessData(IAccessModuleContext *, const uint8_t *, uint32_t, int32_t *, IModuleDataInfos *) override
    {
        return true;
    }

    ModuleError lastError;
};

// A typed address with its password and secret query values masked as the
// URL texts of the logs have them; it need not parse as a URL.
QString maskedTypedUrl(const QString &typed)
{
    const QString mask = QStringLiteral("********");
    QString text = typed.trimmed();
    const qsizetype schemeEnd = text.indexOf(QLatin1String("://"));
    const qsizetype authorityStart = schemeEnd < 0 ? 0 : schemeEnd + 3;
    qsizetype authorityEnd = text.size();
    for (QChar end : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = text.indexOf(end, authorityStart);
        if (at >= 0 && at < authorityEnd)
            authorityEnd = at;
    }
    const qsizetype userInfoEnd = text.lastIndexOf(QLatin1Char('@'), authorityEnd - 1);
    if (schemeEnd >= 0 && userInfoEnd >= authorityStart) {
        const qsizetype colon = text.indexOf(QLatin1Char(':'), authorityStart);
        if (colon >= 0 && colon < userInfoEnd)
            text.replace(colon + 1, userInfoEnd - colon - 1, mask);
    }
    const qsizetype queryStart = text.indexOf(QLatin1Char('?'));
    if (queryStart < 0)
        return text;
    const qsizetype fragment = text.indexOf(QLatin1Char('#'), queryStart);
    const qsizetype queryEnd = fragment < 0 ? text.size() : fragment;
    QStringList items = text.mid(queryStart + 1, queryEnd - queryStart - 1).split(QLatin1Char('&'));
    for (QString &item : items) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals > 0 && TkCore::QueryItems::isSecretKey(tkStringFromUtf8(item.left(equals))))
            item = item.left(equals + 1) + mask;
    }
    return text.left(queryStart + 1) + items.join(QLatin1Char('&')) + text.mid(queryEnd);
}

} // namespace

TestFTPWorker::TestFTPWorker(QError *error) : QWorkerObjectWithStatusError(error)
{
    disableAutoFinish();
    setStatus(false);
}

TestFTPWorker::~TestFTPWorker() = default;

void TestFTPWorker::setServer(const QString &host, int port)
{
    this->host = host;
    this->port = port;
}

void TestFTPWorker::setCredentials(const QString &user, const QString &password)
{
    this->user = user;
    this->password = password;
}

void TestFTPWorker::setDirectory(const QString &directory)
{
    this->directory = directory;
}

int TestFTPWorker::queue(QFtp::Command command, int id)
{
    commands.insert(id, command);
    return id;
}

void TestFTPWorker::work()
{
    connect(&ftp, &QFtp::commandFinished, this, &TestFTPWorker::commandFinished);
    queue(QFtp::ConnectToHost, ftp.connectToHost(host, quint16(port)));
    queue(QFtp::Login, ftp.login(user, password));
}

void TestFTPWorker::finish()
{
    if (finishedSent)
        return;
    finishedSent = true;
    emitFinished();
}

void TestFTPWorker::commandFinished(int id, bool failed)
{
    const QFtp::Command command = commands.take(id);
    if (failed) {
        qWarning("[Worker] FTP test: command %d failed: %s", int(command), qPrintable(ftp.errorString()));
        // The session is closed in the background; the test does not wait for it.
        if (connected && command != QFtp::Close) {
            qInfo("[Worker] FTP test: closing the session after the failure");
            queue(QFtp::Close, ftp.close());
        }
        connected = false;
        setStatus(false);
        if (error)
            error->setMessage(tr("Error during FTP connection."));
        finish();
        return;
    }
    switch (command) {
    case QFtp::ConnectToHost:
        connected = true;
        break;
    case QFtp::Login:
        queue(QFtp::Cd, ftp.cd(directory));
        break;
    case QFtp::Cd:
        queue(QFtp::Put, ftp.put(QByteArray(TestFileContent),
                                 QCoreApplication::applicationName() + QLatin1String(TestFileSuffix)));
        break;
    case QFtp::Put:
        queue(QFtp::Remove, ftp.remove(QCoreApplication::applicationName() + QLatin1String(TestFileSuffix)));
        break;
    case QFtp::Remove:
        queue(QFtp::Close, ftp.close());
        setStatus(true);
        break;
    case QFtp::Close:
        finish();
        break;
    default:
        break;
    }
}

TestServiceConnectionWorker::TestServiceConnectionWorker(QError *error, const QUrl &url)
    : QWorkerObjectWithStatusError(error), url(url)
{
}

TestServiceConnectionWorker::~TestServiceConnectionWorker() = default;

void TestServiceConnectionWorker::work()
{
    setStatus(false);
    HarnelServiceController service;
    service.setHostname(url.host());
    service.setPort(url.port(0));
    service.setUsername(url.userName());
    service.setPassword(url.password());
    if (service.authenticate()) {
        setStatus(true);
        return;
    }
    if (error)
        error->setMessage(withArgument(tr("Unable to connect to service (Return code: %0)"),
                                       QString::number(service.getLastResponseCode())));
}

TestUserSessionServiceConnectionWorker::TestUserSessionServiceConnectionWorker(QError *error, int protocol,
                                                                               const QString &host, int port)
    : QWorkerObjectWithStatusError(error), protocol(protocol), host(host), port(port)
{
}

TestUserSessionServiceConnectionWorker::~TestUserSessionServiceConnectionWorker() = default;

void TestUserSessionServiceConnectionWorker::work()
{
    setStatus(false);
    QUrl url;
    url.setScheme(qStringFromTkString(IAccessProtocol::name(protocol)));
    url.setHost(host);
    url.setPort(port);
    UserSessionServiceController service(url);
    if (service.checkService(error))
        setStatus(true);
}

TestUrlConnectionWorker::TestUrlConnectionWorker(QError *error, const QUrl &url, const QString &typed)
    : QWorkerObjectWithStatusError(error), url(url), typed(typed)
{
}

TestUrlConnectionWorker::~TestUrlConnectionWorker() = default;

QString TestUrlConnectionWorker::unreachedText(int result, const TkCore::Url &tried, const ModuleError &reported)
{
    // Why the address was not reached (refused, a name that does not resolve, TLS) in the operator's words; a
    // module's own text only where it has none.
    const AccessFailureReason::Reason known = AccessFailureReason::of(reported);
    QString reason = known.text ? withArgument(QCoreApplication::translate(AccessFailureReason::Context, known.text),
                                               QString::number(known.code))
                                : QString();
    if (reason.isEmpty() && reported.code() == ModuleError::Timeout)
        reason = tr("no answer before the time-out");
    if (reason.isEmpty())
        reason = qStringFromTkString(reported.message()).trimmed();
    const int port = tried.port(IAccessProtocol::defaultPort(tried.scheme()));
    QString text = withArgument(tr("Unable to connect to device (result: %0)"), QString::number(result));
    text += QLatin1Char('\n');
    // Both at once: a host may hold a "%1" of its own (an IPv6 zone, "fe80::1%1").
    text += tr("Address tried: %0, port %1")
                .arg(qStringFromTkString(tried.host()), port > 0 ? QString::number(port) : QStringLiteral("-"));
    if (!reason.isEmpty()) {
        text += QLatin1Char('\n');
        text += withArgument(tr("Reason: %0"), reason);
    }
    return text;
}

void TestUrlConnectionWorker::work()
{
    setStatus(false);
    TkCore::Url tkUrl = tkUrlFromQUrl(url);
    if (!url.isValid()) {
        const QString shown = typed.trimmed().isEmpty() ? qStringFromTkString(tkUrl.toString(TkCore::Url::MaskPassword))
                                                        : maskedTypedUrl(typed);
        if (error)
            error->setMessage(shown.isEmpty() ? tr("The URL is empty")
                                              : withArgument(tr("The URL is not valid (%0)"), shown));
        return;
    }
    // The request a stream of this address sends (GenericStream), query
    // included: rebuilt from decoded items, "%2B" or "%25" would go out as
    // another request.
    tkUrl.setPath(tkRequestUriFromQUrl(url));
    tkUrl.clearQueryItems();
    ModulesController *modules = ModulesController::instance();
    std::unique_ptr<IAccessModuleContext> context(modules ? modules->createAccessContext(tkUrl, 0) : nullptr);
    if (!context) {
        if (error)
            error->setMessage(tr("Unable to connect to device for this protocol"));
        return;
    }
    DiscardingHandler handler;
    TkCore::HttpRequest request(tkUrl);
    request.setTimeout(RequestTimeoutMs);
    context->setHandler(&handler);
    context->setRequestMode(true);
    // The module takes its one-shot request (and its time-out) from here.
    context->setRequest(&request);
    int32_t flags = TestStartFlags;
    const int result = startAccessWithRetry(context.get(), tkUrl, &flags);
    const int status = context->statusCode();
    context.reset();
    if (result != 0) {
        // A refusal (a wrong password, path or right, of an RTSP camera among others) is named by its status.
        const QString refusal = status >= 400 ? getHttpStatusText(status) : QString();
        if (error)
            error->setMessage(refusal.isEmpty() ? unreachedText(result, tkUrl, handler.lastError)
                                                : withArgument(tr("Unable to connect to device: \n%0"), refusal));
        return;
    }
    if (status >= 200 && status <= 399) {
        setStatus(true);
        return;
    }
    if (error)
        error->setMessage(withArgument(tr("Unable to connect to device: \n%0"), getHttpStatusText(status)));
}
