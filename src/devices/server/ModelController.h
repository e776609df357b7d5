#pragma once
// The program-wide holder of the configured devices and client of the
// recording server's services. Device creation by category lives here with
// the server device; the list and the server calls are defined in
// devices/server/client, above the configuration model and the records.
//
// Every server call is one blocking HTTP GET in the caller's thread (a local
// event loop runs while it waits), made through QFileDownloader: certificates
// verified, the program's HTTP security policy for the server's host:port.

#include "toolkit/core/Block8.h"
#include "toolkit/core/Boolean.h"
#include "toolkit/core/Frequency.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Timeval.h"

#include <QList>
#include <QMutex>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>

class QByteArray;
class QObject;
class QSize;
class QError;
class NamedDevice;
class NamedDeviceList;
class NamedStreamDevice;
class MosaicMedia;
class MediaItemAtomicList;
class DeviceAction;
class DeviceActionList;
class RecordingStreamDataList;
class RecordingExportList;
class EventLogList;
class CashEvent;
class SearchEvent;
class IRecordingEventHandler;
class ICashEventHandler;

namespace TkDevice
{
class Device;
class IVideoCodecList;
} // namespace TkDevice

// Filters of a recorded-event search; each is sent only when set (see
// ModelController::getRecordingEvents).
class RecordingEventQuery
{
public:
    QList<uint> streamIds;
    TkCore::Timeval begin;
    TkCore::Timeval end;
    int mergeSeconds = 0;
    bool mergeStreams = false;
    TkCore::Block8 blocks;
    unsigned durationMin = 0;
    int eventTypes = 0;
    QString sourceId;
    int nativeEventMode = 0;
    bool linkerStream = false;
    QString licensePlateNumbers;
    int licensePlateMode = 0;
    int licensePlateTolerance = 0;
    int virtualEventCode = -1;
    QString virtualEventTextData;
    TkCore::Boolean temperatureAbnormal;
    TkCore::Boolean maskPresent;
    int personMode = -1;
    QString personName;
};

// One page of the server's own event journal.
class EventsLogQuery
{
public:
    int eventType = 0;
    QString userName;
    TkCore::Timeval begin;
    TkCore::Timeval end;
    int page = 1;
};

class CashEventQuery
{
public:
    QList<uint> streamIds;
    TkCore::Timeval begin;
    TkCore::Timeval end;
    int detail = 0;
    int eventType = 0;
    QString query;
};

class ModelController
{
public:
    // Device categories as configured devices store them.
    static constexpr unsigned CategoryNone = 0;
    static constexpr unsigned CategoryServer = 1;
    static constexpr unsigned CategoryCamera = 2;
    static constexpr unsigned CategoryGenericStream = 3;
    static constexpr unsigned CategoryVideoEncoder = 4;
    static constexpr unsigned CategoryStreamCapture = 6;
    static constexpr unsigned CategoryJoystick = 7;
    static constexpr unsigned CategorySpeaker = 8;

    // The calls have no time-out of their own: the caller's stop or progress
    // dialog ends a long search. These only keep a server that never answers
    // from holding a thread for ever; 0 turns a timer off.
    static constexpr int DefaultCallConnectTimeoutMs = 10 * 60 * 1000;
    static constexpr int DefaultCallIdleTimeoutMs = 10 * 60 * 1000;
    // The small overview picture asked from a recording server.
    static constexpr int OverviewMiniWidth = 192;
    static constexpr int OverviewMiniHeight = 120;

    class CreateExportParams
    {
    public:
        CreateExportParams() = default;
        CreateExportParams(const CreateExportParams &) = default;
        CreateExportParams &operator=(const CreateExportParams &) = default;
        virtual ~CreateExportParams();

        QList<QString> streamIds;
        // Seconds since 1970-01-01 UTC.
        int64_t beginTime = 0;
        int64_t endTime = 0;
        QString label;
        bool withLogo = false;
        bool withTimecode = false;
        TkCore::Frequency frameRate;
        QString videoCodec;
        bool allowSound = false;
        int16_t securityLevel = 1;
        QString securityPassword;
    };

    virtual ~ModelController();

    // The driver of a category; null when the category has none or the
    // factory makes none. Categories 1 and 3 ignore the product id.
    static QSharedPointer<TkDevice::Device> createDevice(unsigned category, int productId);

    // The application's allowed input formats, given at start-up; every
    // server device created afterwards sends them.
    static void setSupportedFormats(const QStringList &videoFormats, const QStringList &audioFormats);
    // Each name followed by ";"; null for an empty list.
    static TkCore::String supportedVideoFormatsText();
    static TkCore::String supportedAudioFormatsText();

    // --- The program's device list ---

    static ModelController *instance();
    // The mutex is not recursive. Callers of devices(), findDevice() and
    // maxStreamId() take it around their walks; findDeviceAction(),
    // getStreamImage() and setDevices() take it themselves and must not be
    // called with it held.
    void lock();
    void unlock();
    // A copy of a server for a call from another thread, taken under the lock
    // (which the caller does not hold): Save changes the server's driver and
    // access settings in the GUI thread under it. Null for null.
    static QSharedPointer<NamedDevice> lockedCopy(const QSharedPointer<NamedDevice> &device);
    // The same for a stream: its copy calls a copy of its device, both taken
    // under one hold of the lock (Save also replaces the stream's context).
    static QSharedPointer<NamedStreamDevice> lockedCopy(const QSharedPointer<NamedStreamDevice> &stream);
    QSharedPointer<NamedDeviceList> &devices();
    void setDevices(const QSharedPointer<NamedDeviceList> &list);
    QSharedPointer<NamedDevice> findDevice(int id) const;
    unsigned maxStreamId() const;

    // --- Model operations ---

    // A generic-stream device of its own playing the local file.
    static QSharedPointer<NamedStreamDevice> createFileStream(const QString &path);
    static QSharedPointer<MediaItemAtomicList> mosaicMediaItems(const QSharedPointer<MosaicMedia> &mosaic);
    // With a source text, only actions of the device whose access input is that text.
    static QSharedPointer<DeviceAction> findDeviceAction(const QSharedPointer<DeviceActionList> &actions,
                                                         const QString &eventId, const char *source);
    // Probes "/service/version" through the driver, which records the address that answered.
    static bool getServerVersion(const QSharedPointer<NamedDevice> &device);
    // The base of every server call: the address the driver last reached
    // (probed once when not yet known). Carries the server's credentials.
    static QUrl getServerUrl(const QSharedPointer<NamedDevice> &device);
    static void mergeDeviceCodecs(TkDevice::IVideoCodecList *codecs, const QSharedPointer<NamedDevice> &device,
                                  bool restrictToDevice);

    // Time-outs of every later call (milliseconds, 0 for none).
    static void setCallTimeouts(int connectMs, int idleMs);
    static int callConnectTimeout();
    static int callIdleTimeout();

    // --- Server calls ---
    // The first argument is the server; stopNotifier is a QStoppable's
    // notifier (its aboutToStop() aborts the call, a stop already requested
    // sends nothing); progressDialog is a QProgressDialog (canceled() and
    // finished(int) abort). Both may be null. False on any failure, with a
    // log line.

    static bool getRecordings(const QSharedPointer<NamedDevice> &device, QSharedPointer<RecordingStreamDataList> *list,
                              QObject *stopNotifier);
    static bool getExports(const QSharedPointer<NamedDevice> &device, QSharedPointer<RecordingExportList> &list,
                           QObject *stopNotifier);
    // A 507 answer puts the insufficient-storage text into the error.
    static bool createExport(const QSharedPointer<NamedDevice> &device, const CreateExportParams &params,
                             QSharedPointer<RecordingExportList> &list, QError *error, QObject *progressDialog);
    static bool editExport(const QSharedPointer<NamedDevice> &device, uint exportId, const QString &label,
                           QObject *progressDialog);
    // The ids of the exports the answer lists go to deletedIds.
    static bool deleteExport(const QSharedPointer<NamedDevice> &device, const QList<uint> &ids, QList<uint> *deletedIds,
                             QObject *progressDialog);
    // True without a request when the stream has no overview to fetch.
    static bool getDeviceStreamOverview(const QSharedPointer<NamedStreamDevice> &stream, QByteArray *picture,
                                        QObject *stopNotifier, bool small);
    // Builds, does not fetch. The URL carries the server's user name and
    // password: hand it only to a downloader, log it only masked.
    static QUrl getStreamImage(const QSharedPointer<SearchEvent> &event, const QSize &size);

    // Records reach the handler while the answer downloads. An answer stopped at its cap (size or count)
    // keeps the records handed over: true, with *partial set (false for a whole answer).
    static bool getRecordingEvents(const QSharedPointer<NamedDevice> &device, const RecordingEventQuery &query,
                                   IRecordingEventHandler *handler, QObject *stopNotifier, bool *partial = nullptr);
    static bool getEventsLog(const QSharedPointer<NamedDevice> &device, const EventsLogQuery &query,
                             QSharedPointer<EventLogList> &list, QObject *stopNotifier);
    static bool getCashEvents(const QSharedPointer<NamedDevice> &device, const CashEventQuery &query,
                              ICashEventHandler *handler, QObject *stopNotifier, bool *partial = nullptr);
    // Leaves the caller's pointer as it was when the answer holds no event.
    static bool getCashEvent(const QSharedPointer<NamedDevice> &device, QSharedPointer<CashEvent> *event, int eventId,
                             int eventType, QObject *stopNotifier);
    // The four event commands put the permission text into the error for 401 and 403.
    static bool registerEvent(const QSharedPointer<NamedDevice> &device, int code, uint streamId, const QString &data,
                              const int64_t &seconds, const int64_t &microseconds, QObject *stopNotifier,
                              QError *error);
    static bool removeEvent(const QSharedPointer<NamedDevice> &device, uint eventId, QObject *stopNotifier,
                            QError *error);
    static bool addVirtualEventType(const QSharedPointer<NamedDevice> &device, const QString &label,
                                    QObject *stopNotifier, QError *error);
    static bool removeVirtualEventType(const QSharedPointer<NamedDevice> &device, int code, QObject *stopNotifier,
                                       QError *error);

private:
    ModelController();
    ModelController(const ModelController &) = delete;
    ModelController &operator=(const ModelController &) = delete;

    QSharedPointer<NamedDeviceList> m_devices;
    mutable QMutex m_mutex;
};

// The model lock for a scope; nothing without a model controller. The
// devices page changes the servers' stream lists in the GUI thread while
// other threads read them: both sides hold it.
class ModelLockGuard
{
public:
    explicit ModelLockGuard(ModelController *model = ModelController::instance()) : m_model(model)
    {
        if (m_model)
            m_model->lock();
    }
    ~ModelLockGuard()
    {
        if (m_model)
            m_model->unlock();
    }
    ModelLockGuard(const ModelLockGuard &) = delete;
    ModelLockGuard &operator=(const ModelLockGuard &) = delete;

private:
    ModelController *m_model;
};
