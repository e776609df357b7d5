#include "devices/server/client/ServerCall.h"

#include "devices/server/ModelController.h"

#include "support/QFileDownloader.h"
#include "support/QStoppable.h"
#include "support/QUrlQueryHelper.h"
#include "support/TkQtConversions.h"
#include "toolkit/system/Url.h"

#include <QVariant>

namespace ServerCall
{

namespace
{

// A stop or a cancel that came before the request: nothing is sent.
bool alreadyStopped(QObject *canceller, Cancel style)
{
    if (!canceller)
        return false;
    if (style == Cancel::StopNotifier) {
        const auto *notifier = qobject_cast<QStoppableNotifier *>(canceller);
        QStoppable *flag = notifier ? notifier->stoppableFlag() : nullptr;
        return flag && flag->mustStop();
    }
    const QVariant canceled = canceller->property("wasCanceled");
    return canceled.isValid() && canceled.toBool();
}

void connectCanceller(QObject *canceller, Cancel style, QFileDownloader *downloader)
{
    if (!canceller)
        return;
    if (style == Cancel::StopNotifier) {
        QObject::connect(canceller, SIGNAL(aboutToStop()), downloader, SLOT(abort()));
        return;
    }
    QObject::connect(canceller, SIGNAL(canceled()), downloader, SLOT(abort()));
    QObject::connect(canceller, SIGNAL(finished(int)), downloader, SLOT(abort()));
}

} // namespace

QUrl callUrl(const QSharedPointer<NamedDevice> &server, const char *path)
{
    QUrl url = ModelController::getServerUrl(server);
    url.setPath(QString::fromLatin1(path));
    return url;
}

void addItem(QUrl &url, const QString &key, const QString &value)
{
    QUrlQueryHelper query(&url);
    query.addQueryItem(key, value.isNull() ? QString(QLatin1String("")) : value);
}

void addItem(QUrl &url, const char *key, const QString &value)
{
    addItem(url, QString::fromLatin1(key), value);
}

void addItem(QUrl &url, const char *key, qint64 value)
{
    addItem(url, QString::fromLatin1(key), QString::number(value));
}

void addUnsignedItem(QUrl &url, const char *key, quint64 value)
{
    addItem(url, QString::fromLatin1(key), QString::number(value));
}

QString joinedIds(const QList<uint> &ids)
{
    QString text;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += QString::number(ids.at(i));
    }
    return text;
}

QByteArray maskedText(const QUrl &url)
{
    const TkCore::String text = tkUrlFromQUrl(url).toString(TkCore::Url::MaskPassword);
    return QByteArray(text.c_str() ? text.c_str() : "");
}

bool stoppedByCaller(const Result &result)
{
    if (!result.stopped)
        return false;
    qDebug("[Model] The download was stopped by its caller");
    return true;
}

Result get(const QUrl &url, const char *logFormat, QObject *canceller, Cancel style, QIODevice *sink)
{
    Result result;
    qDebug(logFormat, maskedText(url).constData());

    QFileDownloader downloader(url);
    downloader.setConnectTimeout(ModelController::callConnectTimeout());
    downloader.setIdleTimeout(ModelController::callIdleTimeout());
    // Connected first, then checked: a stop that comes in between still aborts.
    connectCanceller(canceller, style, &downloader);
    if (alreadyStopped(canceller, style)) {
        qDebug("[Model] Stopped before the request was sent");
        result.stopped = true;
        return result;
    }
    result.code = sink ? downloader.downloadTo(sink, 0) : downloader.download(0);
    result.httpStatus = downloader.httpStatusCode();
    result.stopped = result.code != 0 && alreadyStopped(canceller, style);
    if (!sink && result.code == 0)
        result.body = downloader.data();
    return result;
}

} // namespace ServerCall
