// Recorded-event and cash-register searches, the server's event log, one
// cash event in detail, and the event commands.

#include "devices/server/ModelController.h"
#include "devices/server/client/ServerCall.h"

#include "model/NamedDevice.h"
#include "records/CashEvent.h"
#include "records/CashEventListParser.h"
#include "records/DataHandlers.h"
#include "records/EventLog.h"
#include "records/IncrementalImport.h"
#include "records/ServerListParsers.h"
#include "support/QError.h"
#include "support/TkQtConversions.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <memory>

using ServerCall::addItem;
using ServerCall::addUnsignedItem;
using ServerCall::callUrl;
using ServerCall::Cancel;
using ServerCall::kDownloadLog;

namespace
{

constexpr int kLicensePlateType = 128;

void addTime(QUrl &url, const char *key, const TkCore::Timeval &time)
{
    if (!time.isNull())
        addItem(url, key, qStringFromTkString(time.toString()));
}

void addFlag(QUrl &url, const char *key, const TkCore::Boolean &flag)
{
    if (!flag.isNull())
        addItem(url, key, flag.value() ? QStringLiteral("true") : QStringLiteral("false"));
}

// The four commands: true when the server took it; 401 and 403 give the caller the permission text.
bool command(const QUrl &url, QObject *stopNotifier, QError *error)
{
    const ServerCall::Result result = ServerCall::get(url, kDownloadLog, stopNotifier, Cancel::StopNotifier);
    if (result.ok())
        return true;
    if (!ServerCall::stoppedByCaller(result))
        qCritical("[Model] Error to download the file (%d)", result.httpStatus);
    if ((result.httpStatus == 401 || result.httpStatus == 403) && error)
        error->setMessage(QCoreApplication::translate("TsHelper", "You do not have permissions to do this action."));
    return false;
}

// Streams an event list answer into import, which hands each record to
// handler; an answer stopped at the cap is a partial success. what names the
// records in the log lines.
template <typename Import>
bool importEventList(const QUrl &url, Import &import, ICountedHandler *handler, QObject *stopNotifier, bool *partial,
                     const char *what, const char *finalizeError)
{
    handler->resetCount();
    import.initialize();
    const ServerCall::Result result = ServerCall::get(url, kDownloadLog, stopNotifier, Cancel::StopNotifier, &import);
    if (import.isPartial()) {
        qWarning("[Model] Partial result: %d %ss kept", handler->getCount(), what);
        if (partial)
            *partial = true;
        return true;
    }
    if (!result.ok()) {
        if (!ServerCall::stoppedByCaller(result))
            qCritical("[Model] Error to download the file");
        return false;
    }
    if (!import.finalize()) {
        qCritical("%s", finalizeError);
        return false;
    }
    if (handler->getCount() > 0)
        qDebug("[Model] Number of %s retrieved is %d", what, handler->getCount());
    else
        qDebug("[Model] No %s retrieved", what);
    return true;
}

} // namespace

bool ModelController::getRecordingEvents(const QSharedPointer<NamedDevice> &device, const RecordingEventQuery &query,
                                         IRecordingEventHandler *handler, QObject *stopNotifier, bool *partial)
{
    if (partial)
        *partial = false;
    const QSharedPointer<NamedDevice> server = device;
    if (!server || !handler)
        return false;
    QUrl url = callUrl(server, "/service/list_recording_events");
    if (!query.streamIds.isEmpty())
        addItem(url, "stream_id", ServerCall::joinedIds(query.streamIds));
    addTime(url, "date_begin", query.begin);
    addTime(url, "date_end", query.end);
    if (query.mergeSeconds > 0)
        addItem(url, "merge_sec", static_cast<qint64>(query.mergeSeconds));
    if (query.mergeStreams)
        addItem(url, "merge_stream", QString());
    if (query.blocks.hasAnyBit()) {
        addItem(url, "blocks_count", static_cast<qint64>(query.blocks.bitCount()));
        const std::unique_ptr<char, decltype(&free)> hex(query.blocks.toHex(), &free);
        addItem(url, "blocks", QString::fromLatin1(hex ? hex.get() : ""));
    }
    if (query.durationMin != 0)
        addUnsignedItem(url, "duration_min", query.durationMin);
    if (query.eventTypes > 0) {
        addItem(url, "type_event", static_cast<qint64>(query.eventTypes));
        if (query.eventTypes & kLicensePlateType) {
            addItem(url, "licenseplate_numbers", query.licensePlateNumbers);
            addItem(url, "licenseplate_mode", static_cast<qint64>(query.licensePlateMode));
            addItem(url, "licenseplate_tolerance", static_cast<qint64>(query.licensePlateTolerance));
        }
    }
    if (!query.sourceId.isEmpty())
        addItem(url, "source_id", query.sourceId);
    if (query.nativeEventMode > 0)
        addItem(url, "native_event_mode", static_cast<qint64>(query.nativeEventMode));
    if (query.linkerStream)
        addItem(url, "linker_stream", QStringLiteral("true"));
    if (query.virtualEventCode != -1)
        addItem(url, "virtual_event_code", static_cast<qint64>(query.virtualEventCode));
    if (!query.virtualEventTextData.isEmpty())
        addItem(url, "virtual_event_textdata", query.virtualEventTextData);
    addFlag(url, "temperature_abnormal", query.temperatureAbnormal);
    addFlag(url, "mask_present", query.maskPresent);
    if (query.personMode != -1)
        addItem(url, "person_mode", static_cast<qint64>(query.personMode));
    if (!query.personName.isEmpty())
        addItem(url, "person_name", query.personName);

    IncrementalImportRecordingEventList import(server, handler);
    return importEventList(url, import, handler, stopNotifier, partial, "recording event",
                           "[Model] Error to finalize recording events importing");
}

bool ModelController::getEventsLog(const QSharedPointer<NamedDevice> &device, const EventsLogQuery &query,
                                   QSharedPointer<EventLogList> &list, QObject *stopNotifier)
{
    const QSharedPointer<NamedDevice> server = device;
    if (!server)
        return false;
    QUrl url = callUrl(server, "/service/events_log");
    if (query.page > 1)
        addItem(url, "page", static_cast<qint64>(query.page));
    if (query.eventType > 0)
        addItem(url, "event_type", static_cast<qint64>(query.eventType));
    if (!query.userName.isEmpty())
        addItem(url, "event_username", query.userName);
    addTime(url, "timeval_begin", query.begin);
    addTime(url, "timeval_end", query.end);
    const ServerCall::Result result = ServerCall::get(url, kDownloadLog, stopNotifier, Cancel::StopNotifier);
    if (!result.ok()) {
        if (!ServerCall::stoppedByCaller(result))
            qCritical("[Model] Error to download the file");
        return false;
    }
    QXmlStreamReader reader(result.body);
    EventLogListParser parser(list);
    if (!parser.parse(&reader)) {
        qCritical("[Model] Error to parse the content");
        return false;
    }
    if (list)
        qDebug("[Model] Number of event log retrieved is %d", static_cast<int>(list->size()));
    else
        qDebug("[Model] No event log retrieved");
    return true;
}

bool ModelController::getCashEvents(const QSharedPointer<NamedDevice> &device, const CashEventQuery &query,
                                    ICashEventHandler *handler, QObject *stopNotifier, bool *partial)
{
    if (partial)
        *partial = false;
    const QSharedPointer<NamedDevice> server = device;
    if (!server || !handler)
        return false;
    QUrl url = callUrl(server, "/service/cash/list_events");
    addItem(url, "detail", static_cast<qint64>(query.detail));
    if (!query.streamIds.isEmpty())
        addItem(url, "stream_id", ServerCall::joinedIds(query.streamIds));
    addTime(url, "date_begin", query.begin);
    addTime(url, "date_end", query.end);
    if (query.eventType != 0)
        addItem(url, "type_event", static_cast<qint64>(query.eventType));
    if (!query.query.isEmpty())
        addItem(url, "query", query.query);

    IncrementalImportCashEventList import(server, handler);
    return importEventList(url, import, handler, stopNotifier, partial, "cash event",
                           "[Model] Error to download the file");
}

bool ModelController::getCashEvent(const QSharedPointer<NamedDevice> &device, QSharedPointer<CashEvent> *event,
                                   int eventId, int eventType, QObject *stopNotifier)
{
    const QSharedPointer<NamedDevice> server = device;
    if (!server || !event)
        return false;
    const QSharedPointer<CashEventList> list = CashEventList::create();
    QUrl url = callUrl(server, "/service/cash/show_event");
    addItem(url, "event_id", static_cast<qint64>(eventId));
    addItem(url, "type_event", static_cast<qint64>(eventType));
    const ServerCall::Result result = ServerCall::get(url, kDownloadLog, stopNotifier, Cancel::StopNotifier);
    if (!result.ok()) {
        if (!ServerCall::stoppedByCaller(result))
            qCritical("[Model] Error to download the file");
        return false;
    }
    QXmlStreamReader reader(result.body);
    CashEventListParser parser(server);
    parser.setCashEventList(list);
    if (!parser.parse(&reader)) {
        qCritical("[Model] Error to parse the content");
        return false;
    }
    if (list->isEmpty()) {
        qDebug("[Model] No cash event detail retrieved");
        return true;
    }
    qDebug("[Model] Cash event detail retrieved");
    *event = list->first();
    return true;
}

bool ModelController::registerEvent(const QSharedPointer<NamedDevice> &device, int code, uint streamId,
                                    const QString &data, const int64_t &seconds, const int64_t &microseconds,
                                    QObject *stopNotifier, QError *error)
{
    const QSharedPointer<NamedDevice> server = device;
    if (!server)
        return false;
    QUrl url = callUrl(server, "/service/events/register_event");
    addItem(url, "interface", QStringLiteral("virtualevent"));
    addItem(url, "code", static_cast<qint64>(code));
    addUnsignedItem(url, "stream_id", streamId);
    addItem(url, "data", data);
    addItem(url, "eventtime",
            QStringLiteral("%1,%2").arg(static_cast<qint64>(seconds)).arg(static_cast<qint64>(microseconds)));
    return command(url, stopNotifier, error);
}

bool ModelController::removeEvent(const QSharedPointer<NamedDevice> &device, uint eventId, QObject *stopNotifier,
                                  QError *error)
{
    const QSharedPointer<NamedDevice> server = device;
    if (!server)
        return false;
    QUrl url = callUrl(server, "/service/events/remove");
    addUnsignedItem(url, "id", eventId);
    return command(url, stopNotifier, error);
}

bool ModelController::addVirtualEventType(const QSharedPointer<NamedDevice> &device, const QString &label,
                                          QObject *stopNotifier, QError *error)
{
    const QSharedPointer<NamedDevice> server = device;
    if (!server)
        return false;
    QUrl url = callUrl(server, "/service/events/add_virtual_event_type");
    addItem(url, "label", label);
    addItem(url, "flags", static_cast<qint64>(1));
    return command(url, stopNotifier, error);
}

bool ModelController::removeVirtualEventType(const QSharedPointer<NamedDevice> &device, int code, QObject *stopNotifier,
                                             QError *error)
{
    const QSharedPointer<NamedDevice> server = device;
    if (!server)
        return false;
    QUrl url = callUrl(server, "/service/events/remove_virtual_event_type");
    addItem(url, "code", static_cast<qint64>(code));
    return command(url, stopNotifier, error);
}
