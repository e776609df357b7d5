// Recordings, exports, overview pictures and stream pictures of a recording server.

#include "devices/server/ModelController.h"
#include "devices/server/client/ServerCall.h"

#include "devices/model/DeviceContext.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/RecordingExport.h"
#include "records/RecordingStreamData.h"
#include "records/SearchEvent.h"
#include "records/ServerListParsers.h"
#include "support/QError.h"
#include "support/QUrlQueryHelper.h"
#include "support/TkQtConversions.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSize>
#include <QXmlStreamReader>

using ServerCall::addItem;
using ServerCall::addUnsignedItem;
using ServerCall::callUrl;
using ServerCall::Cancel;
using ServerCall::kDownloadLog;

namespace
{

constexpr int kInsufficientStorage = 507;

// "/overview/stream_<id>.jpg" with the id as one encoded segment, so a
// channel id from the configuration cannot reach another path.
QString overviewPath(const QString &channelId, bool small)
{
    const QString id = QString::fromLatin1(QUrl::toPercentEncoding(channelId));
    return small ? QStringLiteral("/overview/stream_%1_mini.jpg").arg(id)
                 : QStringLiteral("/overview/stream_%1.jpg").arg(id);
}

// The devices page changes a server, its uuid and its streams in the GUI
// thread under the model lock: a call from another thread reads the server's
// address from a copy taken under the lock, and parses against the streams
// copied with it, so that a long answer does not hold the lock.
struct LockedServerCopy {
    explicit LockedServerCopy(const QSharedPointer<NamedDevice> &server)
    {
        ModelLockGuard guard;
        settings = server->clone();
        source = ServerListSource(server);
    }
    QSharedPointer<NamedDevice> settings;
    ServerListSource source;
};

// The export list a server answered with, read into list.
bool readExportList(const ServerListSource &server, const QByteArray &body,
                    const QSharedPointer<RecordingExportList> &list)
{
    QXmlStreamReader reader(body);
    ExportListParser parser(server, list);
    if (!parser.parse(&reader)) {
        qCritical("[Model] Error to parse the content");
        return false;
    }
    if (list)
        qDebug("[Model] Number of export retrieved is %d", static_cast<int>(list->size()));
    else
        qDebug("[Model] No export retrieved");
    return true;
}

} // namespace

bool ModelController::getRecordings(const QSharedPointer<NamedDevice> &device,
                                    QSharedPointer<RecordingStreamDataList> *list, QObject *stopNotifier)
{
    const QSharedPointer<NamedDevice> server = device;
    if (!server || !list)
        return false;
    const LockedServerCopy copy(server);
    const QUrl url = callUrl(copy.settings, "/service/list_recordings");
    const ServerCall::Result result = ServerCall::get(url, kDownloadLog, stopNotifier, Cancel::StopNotifier);
    if (!result.ok()) {
        if (!ServerCall::stoppedByCaller(result))
            qCritical("[Model] Error to download the file");
        return false;
    }
    QXmlStreamReader reader(result.body);
    RecordingsListParser parser(copy.source, *list);
    if (!parser.parse(&reader)) {
        qCritical("[Model] Error to parse the content");
        return false;
    }
    if (*list)
        qDebug("[Model] Number of stream retrieved is %d", static_cast<int>((*list)->size()));
    else
        qDebug("[Model] No stream retrieved");
    return true;
}

bool ModelController::getExports(const QSharedPointer<NamedDevice> &device, QSharedPointer<RecordingExportList> &list,
                                 QObject *stopNotifier)
{
    const QSharedPointer<NamedDevice> server = device;
    if (!server)
        return false;
    const LockedServerCopy copy(server);
    const QUrl url = callUrl(copy.settings, "/service/list_exports");
    const ServerCall::Result result = ServerCall::get(url, kDownloadLog, stopNotifier, Cancel::StopNotifier);
    if (!result.ok()) {
        if (!ServerCall::stoppedByCaller(result))
            qCritical("[Model] Error to download the file (error=%d)", result.httpStatus);
        return false;
    }
    return readExportList(copy.source, result.body, list);
}

bool ModelController::createExport(const QSharedPointer<NamedDevice> &device, const CreateExportParams &params,
                                   QSharedPointer<RecordingExportList> &list, QError *error, QObject *progressDialog)
{
    const QSharedPointer<NamedDevice> server = device;
    if (!server)
        return false;
    QUrl url = callUrl(server, "/service/create_export");
    for (const QString &streamId : params.streamIds)
        addItem(url, "stream_id", streamId);
    addItem(url, "request_begin", static_cast<qint64>(params.beginTime));
    addItem(url, "request_end", static_cast<qint64>(params.endTime));
    addItem(url, "label", params.label);
    if (params.withLogo)
        addItem(url, "with_logo", QString());
    if (params.withTimecode)
        addItem(url, "with_timecode", QString());
    if (!params.frameRate.isNull())
        addItem(url, "frame_rate", qStringFromTkString(params.frameRate.toString()));
    if (!params.videoCodec.isEmpty())
        addItem(url, "video_codec", params.videoCodec);
    if (params.allowSound)
        addItem(url, "allow_sound", QString());
    addItem(url, "security_level", static_cast<qint64>(params.securityLevel));
    // The server's API takes the export password as a query item; logs mask it.
    addItem(url, "security_password", params.securityPassword);

    const ServerCall::Result result = ServerCall::get(url, kDownloadLog, progressDialog, Cancel::ProgressDialog);
    if (!result.ok() && !ServerCall::stoppedByCaller(result))
        qCritical("[Model] Error to download the file");
    if (result.httpStatus == kInsufficientStorage && error)
        error->setMessage(
            QCoreApplication::translate("QObject", "Cannot create an export on the server: Insufficient storage."));
    if (!result.ok())
        return false;
    // Called in the GUI thread, which is the one that changes the server.
    return readExportList(ServerListSource(server), result.body, list);
}

bool ModelController::editExport(const QSharedPointer<NamedDevice> &device, uint exportId, const QString &label,
                                 QObject *progressDialog)
{
    const QSharedPointer<NamedDevice> server = device;
    if (!server)
        return false;
    QUrl url = callUrl(server, "/service/edit_export");
    addUnsignedItem(url, "id", exportId);
    addItem(url, "label", label);
    const ServerCall::Result result =
        ServerCall::get(url, "[Model] Executing the query : %s", progressDialog, Cancel::ProgressDialog);
    if (!result.ok()) {
        qCritical("[Model] Error to execute query");
        return false;
    }
    return true;
}

bool ModelController::deleteExport(const QSharedPointer<NamedDevice> &device, const QList<uint> &ids,
                                   QList<uint> *deletedIds, QObject *progressDialog)
{
    const QSharedPointer<NamedDevice> server = device;
    if (!server || !deletedIds)
        return false;
    QUrl url = callUrl(server, "/service/delete_export");
    for (uint id : ids)
        addUnsignedItem(url, "id", id);
    const ServerCall::Result result = ServerCall::get(url, kDownloadLog, progressDialog, Cancel::ProgressDialog);
    if (!result.ok()) {
        if (!ServerCall::stoppedByCaller(result))
            qCritical("[Model] Error to download the file");
        return false;
    }
    QXmlStreamReader reader(result.body);
    ExportListParser parser(server, deletedIds);
    if (!parser.parse(&reader)) {
        qCritical("[Model] Error to parse the content");
        return false;
    }
    if (!deletedIds->isEmpty())
        qDebug("[Model] Number of export retrieved is %d", static_cast<int>(deletedIds->size()));
    else
        qDebug("[Model] No export retrieved");
    return true;
}

bool ModelController::getDeviceStreamOverview(const QSharedPointer<NamedStreamDevice> &stream, QByteArray *picture,
                                              QObject *stopNotifier, bool small)
{
    if (!stream || !picture)
        return false;
    const QSharedPointer<NamedDevice> device = stream->getNamedDevice();
    if (!device)
        return false;
    const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
    const QString channelId = context ? qStringFromTkString(context->channelId()) : QString();
    const bool server = device->getCategory() == static_cast<int>(CategoryServer);

    QUrl url;
    if (stream->isOverviewAvailable()) {
        url = qUrlFromTkUrl(stream->overviewUrl());
        if (small && server) {
            addItem(url, "width", static_cast<qint64>(OverviewMiniWidth));
            addItem(url, "height", static_cast<qint64>(OverviewMiniHeight));
        }
    } else if (server) {
        url = getServerUrl(device);
        url.setPath(overviewPath(channelId, small), QUrl::StrictMode);
    }
    if (url.isEmpty())
        return true;

    const char *log = "[ModelController:getDeviceStreamOverview] Downloading the file : %s";
    ServerCall::Result result = ServerCall::get(url, log, stopNotifier, Cancel::StopNotifier);
    if (!result.ok() && !result.stopped) {
        // A second try on the server's own overview path.
        url.setPath(overviewPath(channelId, small), QUrl::StrictMode);
        result = ServerCall::get(url, log, stopNotifier, Cancel::StopNotifier);
    }
    if (!result.ok()) {
        if (!ServerCall::stoppedByCaller(result))
            qCritical("[Model] Error to download the file");
        return false;
    }
    *picture = result.body;
    return true;
}

QUrl ModelController::getStreamImage(const QSharedPointer<SearchEvent> &event, const QSize &size)
{
    if (!event)
        return QUrl();
    QSharedPointer<NamedDevice> server;
    {
        ModelController *self = instance();
        QMutexLocker locker(&self->m_mutex);
        server = self->findDevice(event->getDeviceId());
    }
    QUrl url = server ? getServerUrl(server) : QUrl();
    url.setPath(QStringLiteral("/stream/image.jpg"));
    addUnsignedItem(url, "id", event->getImageStreamId());
    addItem(url, "starttime", qStringFromTkString(event->getBeginTime().toString()));
    if (size.width() >= 0 && size.height() >= 0) {
        addItem(url, "height", static_cast<qint64>(size.height()));
        addItem(url, "width", static_cast<qint64>(size.width()));
    }
    return url;
}
