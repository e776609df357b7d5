#include "services/workers/SearchWorkers.h"

#include "devices/server/ModelController.h"
#include "devices/server/client/ServerCall.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/IncrementalImport.h"
#include "records/SearchEventHandler.h"
#include "services/workers/FileAnalysis.h"
#include "support/QError.h"
#include "support/QStoppable.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/Timeval.h"

namespace
{

constexpr int EndMicroseconds = 999999;

bool stopRequested(QStoppable *stoppable)
{
    return stoppable && stoppable->mustStop();
}

TkCore::String firstChannelId(const QSharedPointer<NamedStreamDevice> &stream)
{
    const QSharedPointer<TkDevice::DeviceContext> context = stream ? stream->getDeviceContext() : nullptr;
    return context ? context->channelId() : TkCore::String("");
}

// The server knows a stream by its first channel id; one that is no number is asked for as -1.
uint streamIdOf(const QSharedPointer<NamedStreamDevice> &stream)
{
    bool ok = false;
    const int id = firstChannelId(stream).toInt(&ok, 10);
    return static_cast<uint>(ok ? id : -1);
}

// The distinct recording servers of the streams, in order of first appearance.
void appendServer(const QSharedPointer<NamedDeviceList> &servers, const QSharedPointer<NamedStreamDevice> &stream)
{
    const QSharedPointer<NamedDevice> &device = stream->getNamedDevice();
    if (device && device->getCategory() == NamedDevice::CategoryRecordingServer && !servers->contains(device))
        servers->append(device);
}

} // namespace

// --- Recorded events ---

RecordingEventSearchWorker::RecordingEventSearchWorker(QStoppable *stoppable, QError *error)
    : QWorkerObjectWithStatusError(error), stoppable(stoppable)
{
}

RecordingEventSearchWorker::~RecordingEventSearchWorker() = default;

void RecordingEventSearchWorker::setSearchEventHandler(ISearchEventHandler *handler)
{
    this->handler = handler;
}

void RecordingEventSearchWorker::setTimeRange(const QDateTime &start, const QDateTime &end, int mergeSeconds)
{
    this->start = start;
    this->end = end;
    this->mergeSeconds = mergeSeconds;
}

void RecordingEventSearchWorker::setStreams(const QSharedPointer<NamedStreamDeviceList> &streams)
{
    this->streams = streams;
    serverList = NamedDeviceList::create();
    fileStreamList = NamedStreamDeviceList::create();
    if (!streams)
        return;
    for (const QSharedPointer<NamedStreamDevice> &stream : *streams) {
        if (!stream || !stream->getNamedDevice())
            continue;
        if (stream->getNamedDevice()->getCategory() == NamedDevice::CategoryRecordingServer)
            appendServer(serverList, stream);
        else if (stream->getNamedDevice()->getCategory() == NamedDevice::CategoryGenericStream && stream->isLocalFile())
            fileStreamList->append(stream);
    }
}

void RecordingEventSearchWorker::setEventTypes(int eventTypes)
{
    this->eventTypes = eventTypes;
}

void RecordingEventSearchWorker::setSourceId(const QString &sourceId)
{
    this->sourceId = sourceId;
}

void RecordingEventSearchWorker::setVirtualEventCode(int code)
{
    virtualEventCode = code;
}

void RecordingEventSearchWorker::setVirtualEventText(const QString &text)
{
    virtualEventText = text;
}

void RecordingEventSearchWorker::setNativeEventMode(bool on)
{
    nativeEventMode = on;
}

void RecordingEventSearchWorker::setArea(const TkCore::Block8 &area, bool areaSearch, int minimalDuration)
{
    this->area = area;
    this->areaSearch = areaSearch;
    this->minimalDuration = static_cast<unsigned>(minimalDuration);
}

void RecordingEventSearchWorker::setLicensePlate(int mode, int tolerance, const QString &numbers)
{
    licensePlateMode = mode;
    licensePlateTolerance = tolerance;
    licensePlateNumbers = numbers;
}

void RecordingEventSearchWorker::setTemperatureAbnormal(bool abnormal)
{
    temperatureAbnormal.setValue(abnormal);
}

void RecordingEventSearchWorker::setMaskPresent(bool present)
{
    maskPresent.setValue(present);
}

void RecordingEventSearchWorker::setPersonMode(int mode)
{
    personMode = mode;
}

void RecordingEventSearchWorker::setPersonName(const QString &name)
{
    personName = name;
}

bool RecordingEventSearchWorker::checkSearchSettings()
{
    if (start.isNull() || end.isNull()) {
        if (error)
            error->setMessage(tr("The date range must be valid."));
        setStatus(false);
        return false;
    }
    const qsizetype selected = streams ? streams->size() : 0;
    if (area.hasAnyBit() && selected != 1) {
        if (error)
            error->setMessage(tr("Area search must be done over only one stream."));
        setStatus(false);
        return false;
    }
    if (!handler) {
        qCritical("[Search] Recorded-event search without a result handler");
        setStatus(false);
        return false;
    }
    return true;
}

QSharedPointer<NamedDevice> RecordingEventSearchWorker::selectServerStreams(const QSharedPointer<NamedDevice> &server,
                                                                            RecordingEventQuery &query) const
{
    // The devices page changes the servers and their streams in the GUI thread under the model lock: they
    // are read under it, and the call goes to a copy of the server taken with them.
    QSharedPointer<NamedDevice> settings;
    {
        ModelLockGuard guard;
        settings = server->clone();
        const QSharedPointer<NamedStreamDeviceList> serverStreams = server->getStreams();
        if (area.hasAnyBit()) {
            query.streamIds.append(streamIdOf(streams->first()));
        } else if (!areaSearch) {
            for (const QSharedPointer<NamedStreamDevice> &stream : *streams) {
                if (!stream || !stream->getNamedDevice() || !serverStreams)
                    continue;
                if (serverStreams->containsDeviceChannel(stream->getNamedDevice()->getId(), firstChannelId(stream)))
                    query.streamIds.append(streamIdOf(stream));
            }
        }
    }
    return settings;
}

void RecordingEventSearchWorker::fillQueryFilters(RecordingEventQuery &query, qint64 beginSeconds,
                                                  qint64 endSeconds) const
{
    query.begin = TkCore::Timeval(beginSeconds, 0);
    query.end = TkCore::Timeval(endSeconds, EndMicroseconds);
    query.mergeSeconds = (eventTypes & MotionEventType) && !nativeEventMode ? mergeSeconds : 0;
    query.mergeStreams = true;
    query.blocks = area;
    query.durationMin = minimalDuration;
    query.eventTypes = eventTypes;
    query.sourceId = sourceId;
    query.nativeEventMode = nativeEventMode ? NativeEventModeOn : 0;
    query.linkerStream = true;
    query.licensePlateNumbers = licensePlateNumbers;
    query.licensePlateMode = licensePlateMode;
    query.licensePlateTolerance = licensePlateTolerance;
    query.virtualEventCode = virtualEventCode;
    query.virtualEventTextData = virtualEventText;
    query.temperatureAbnormal = temperatureAbnormal;
    query.maskPresent = maskPresent;
    query.personMode = personMode;
    query.personName = personName;
}

bool RecordingEventSearchWorker::searchServers(qint64 beginSeconds, qint64 endSeconds, bool *result)
{
    for (const QSharedPointer<NamedDevice> &server : *serverList) {
        if (stopRequested(stoppable)) {
            qDebug("[Search] Search stopped: no further server is asked");
            return true;
        }
        RecordingEventQuery query;
        const QSharedPointer<NamedDevice> settings = selectServerStreams(server, query);
        if (query.streamIds.isEmpty())
            continue;
        fillQueryFilters(query, beginSeconds, endSeconds);
        bool partial = false;
        if (!ModelController::getRecordingEvents(settings, query, handler, stoppable ? stoppable->notifier() : nullptr,
                                                 &partial))
            *result = false;
        if (partial)
            handler->setPartial(true);
    }
    return false;
}

bool RecordingEventSearchWorker::searchFiles(qint64 beginSeconds, qint64 endSeconds)
{
    bool result = true;
    MetadataSearchCriteria criteria;
    criteria.begin = TkCore::Timeval(beginSeconds, 0);
    criteria.end = TkCore::Timeval(endSeconds, EndMicroseconds);
    criteria.mergeGap = (eventTypes & LicensePlateEventType) ? 0 : mergeSeconds;
    criteria.area = area;
    criteria.typeMask = eventTypes;
    criteria.text = tkStringFromUtf8(sourceId);
    for (const QSharedPointer<NamedStreamDevice> &stream : *fileStreamList) {
        if (stopRequested(stoppable)) {
            qDebug("[Search] Search stopped: no further file is analysed");
            break;
        }
        if (!FileAnalysis::analyzeFile(stream, &criteria, handler, stoppable))
            result = false;
    }
    return result;
}

void RecordingEventSearchWorker::work()
{
    if (!checkSearchSettings())
        return;
    if (!serverList)
        setStreams(streams);

    handler->setStreams(streams);
    handler->onSearchStarted();

    const qint64 beginSeconds = start.toSecsSinceEpoch();
    const qint64 endSeconds = end.toSecsSinceEpoch();
    bool result = true;
    const bool stopped = searchServers(beginSeconds, endSeconds, &result);
    if (!stopped && !fileStreamList->isEmpty() && !searchFiles(beginSeconds, endSeconds))
        result = false;

    if (!stopRequested(stoppable))
        handler->onSearchFinished();
    if (!result)
        setStatus(false);
}

// --- Cash-register events ---

CashEventSearchWorker::CashEventSearchWorker(QStoppable *stoppable, QError *error)
    : QWorkerObjectWithStatusError(error), stoppable(stoppable)
{
}

CashEventSearchWorker::~CashEventSearchWorker() = default;

void CashEventSearchWorker::setSearchEventHandler(ISearchEventHandler *handler)
{
    this->handler = handler;
}

void CashEventSearchWorker::setTimeRange(const QDateTime &start, const QDateTime &end)
{
    this->start = start;
    this->end = end;
}

void CashEventSearchWorker::setFilter(int cashEventType, const QString &query)
{
    this->cashEventType = cashEventType;
    this->query = query;
}

void CashEventSearchWorker::setStreams(const QSharedPointer<NamedStreamDeviceList> &streams)
{
    this->streams = streams;
    serverList = NamedDeviceList::create();
    if (!streams)
        return;
    for (const QSharedPointer<NamedStreamDevice> &stream : *streams) {
        if (stream)
            appendServer(serverList, stream);
    }
}

void CashEventSearchWorker::work()
{
    if (start.isNull() || end.isNull()) {
        if (error)
            error->setMessage(tr("The date range must be valid."));
        setStatus(false);
        return;
    }
    if (!handler) {
        qCritical("[Search] Cash-event search without a result handler");
        setStatus(false);
        return;
    }
    if (!serverList)
        setStreams(streams);

    handler->setStreams(streams);
    handler->onSearchStarted();

    bool result = true;
    for (const QSharedPointer<NamedDevice> &server : *serverList) {
        if (stopRequested(stoppable)) {
            qDebug("[Search] Search stopped: no further server is asked");
            break;
        }
        CashEventQuery params;
        params.detail = 0;
        params.begin = TkCore::Timeval(start.toSecsSinceEpoch(), 0);
        params.end = TkCore::Timeval(end.toSecsSinceEpoch(), EndMicroseconds);
        params.eventType = cashEventType;
        params.query = query;
        // In the server's own stream order, whatever the order of selection; under the model lock, with a copy
        // of the server for the call, as above.
        QSharedPointer<NamedDevice> settings;
        {
            ModelLockGuard guard;
            settings = server->clone();
            const QSharedPointer<NamedStreamDeviceList> &serverStreams = server->getStreams();
            if (serverStreams && streams) {
                for (const QSharedPointer<NamedStreamDevice> &serverStream : *serverStreams) {
                    if (serverStream && streams->containsChannel(server, firstChannelId(serverStream)))
                        params.streamIds.append(streamIdOf(serverStream));
                }
            }
        }
        if (params.streamIds.isEmpty())
            continue;
        bool partial = false;
        if (!ModelController::getCashEvents(settings, params, handler, stoppable ? stoppable->notifier() : nullptr,
                                            &partial))
            result = false;
        if (partial)
            handler->setPartial(true);
    }

    handler->onSearchFinished();
    // A request that fails is the search's failure; one that the operator stopped is not.
    if (!result && !stopRequested(stoppable))
        setStatus(false);
}

// --- Shape search ---

AnalyticsSearchWorker::AnalyticsSearchWorker(QStoppable *stoppable, QError *error)
    : QWorkerObjectWithStatusError(error), stoppable(stoppable)
{
}

AnalyticsSearchWorker::~AnalyticsSearchWorker() = default;

void AnalyticsSearchWorker::setSearchEventHandler(ISearchEventHandler *handler)
{
    this->handler = handler;
}

void AnalyticsSearchWorker::setTimeRange(const QDateTime &start, const QDateTime &end)
{
    this->start = start;
    this->end = end;
}

void AnalyticsSearchWorker::setObjectFilter(const QString &objectTypes, const QString &objectColors)
{
    this->objectTypes = objectTypes;
    this->objectColors = objectColors;
}

void AnalyticsSearchWorker::setStream(const QSharedPointer<NamedStreamDevice> &stream)
{
    ModelController *controller = ModelController::instance();
    controller->lock();
    this->stream = stream ? stream->clone() : QSharedPointer<NamedStreamDevice>();
    controller->unlock();
}

void AnalyticsSearchWorker::work()
{
    if (start.isNull() || end.isNull()) {
        if (error)
            error->setMessage(tr("The date range must be valid."));
        setStatus(false);
        return;
    }
    // The stream's copy shares the program's server, which Save changes in the
    // GUI thread: the search reads the server from a copy taken under the model lock.
    const QSharedPointer<NamedDevice> server =
        ModelController::lockedCopy(stream ? stream->getNamedDevice() : QSharedPointer<NamedDevice>());
    if (!server) {
        qCritical("[Search] Shape search without a stream of a recording server");
        setStatus(false);
        return;
    }
    const QSharedPointer<NamedStreamDevice> searchedStream = stream->clone();
    searchedStream->setNamedDevice(server);

    QUrl url = ServerCall::callUrl(server, "/service/analytics");
    ServerCall::addItem(url, "stream_id", qStringFromTkString(firstChannelId(searchedStream)));
    ServerCall::addItem(url, "type", QString::fromLatin1(DetectionType));
    ServerCall::addItem(url, "starttime", QStringLiteral("%1,000000").arg(start.toSecsSinceEpoch()));
    ServerCall::addItem(url, "endtime", QStringLiteral("%1,999999").arg(end.toSecsSinceEpoch()));
    if (!objectTypes.isEmpty())
        ServerCall::addItem(url, "object_types", objectTypes);
    if (!objectColors.isEmpty())
        ServerCall::addItem(url, "object_colors", objectColors);
    ServerCall::addItem(url, "progress", QStringLiteral("on"));
    ServerCall::addItem(url, "framerate", QString::fromLatin1(FrameRate));
    ServerCall::addItem(url, "on_motion", QStringLiteral("true"));

    const QSharedPointer<NamedStreamDeviceList> searched = NamedStreamDeviceList::create();
    searched->append(searchedStream);
    IncrementalImportAnalytics sink(searchedStream, handler, handler);
    if (handler) {
        handler->setStreams(searched);
        handler->onSearchStarted();
    }

    bool result = sink.initialize();
    bool stopped = false;
    if (result) {
        // The server's own time-outs of search calls, the program's HTTP policy for its address, and
        // the stop flag's notifier aborting the download.
        const ServerCall::Result download =
            ServerCall::get(url, ServerCall::kDownloadLog, stoppable ? stoppable->notifier() : nullptr,
                            ServerCall::Cancel::StopNotifier, &sink);
        // An answer stopped at its cap keeps the shapes found so far.
        if (sink.isPartial()) {
            qWarning("[Search] Partial result: the shape search answer was stopped at its cap");
            if (handler)
                handler->setPartial(true);
        }
        result = sink.isPartial() || (download.ok() && sink.finalize());
        stopped = !result && ServerCall::stoppedByCaller(download);
    }
    if (!result && !stopped)
        qCritical("[Model] Error to download the file");

    if (handler)
        handler->onSearchFinished();
    if (!result)
        setStatus(false);
}
