#include "app/events/AppEvents.h"

#include "model/MosaicMedia.h"
#include "records/SearchEvent.h"
#include "support/QEventHandOver.h"

#include <QCoreApplication>

// Service events.

QRecordingExportEvent::QRecordingExportEvent(int type, const QSharedPointer<RecordingExport> &recordingExport)
    : QUserEvent(type), recordingExport(recordingExport)
{
}
QRecordingExportEvent::~QRecordingExportEvent() = default;

QDownloadRecordingExportEvent::QDownloadRecordingExportEvent(const QSharedPointer<RecordingExport> &recordingExport)
    : QRecordingExportEvent(QUserEvent::DownloadRecordingExport, recordingExport)
{
}
QDownloadRecordingExportEvent::~QDownloadRecordingExportEvent() = default;

QPreferencesEvent::QPreferencesEvent() : QUserEvent(QUserEvent::Preferences) {}
QPreferencesEvent::~QPreferencesEvent() = default;

QPurgeLogEvent::QPurgeLogEvent() : QUserEvent(QUserEvent::PurgeLog) {}
QPurgeLogEvent::~QPurgeLogEvent() = default;

// Server events.

QServerEvent::QServerEvent(int type) : QUserEvent(type) {}
QServerEvent::~QServerEvent() = default;

QServerRecordingStreamDataEvent::QServerRecordingStreamDataEvent(
    const QSharedPointer<RecordingStreamDataList> &recordings, bool allStreams)
    : QServerEvent(QUserEvent::ServerRecordingStreamData), recordings(recordings), allStreams(allStreams)
{
}
QServerRecordingStreamDataEvent::~QServerRecordingStreamDataEvent() = default;

QServerSyncProgressEvent::QServerSyncProgressEvent(int state)
    : QServerEvent(QUserEvent::ServerSyncProgress), state(state)
{
}
QServerSyncProgressEvent::~QServerSyncProgressEvent() = default;

QServerDataFrameEvent::QServerDataFrameEvent(const QByteArray &data, const QSharedPointer<NamedStreamDevice> &stream)
    : QServerEvent(QUserEvent::ServerDataFrame), data(data), stream(stream)
{
}
QServerDataFrameEvent::~QServerDataFrameEvent() = default;

QServerPlateFrameEvent::QServerPlateFrameEvent(const QSharedPointer<TkImage::PicturePixmap> &picture)
    : QServerEvent(QUserEvent::ServerPlateFrame), picture(picture)
{
}
QServerPlateFrameEvent::~QServerPlateFrameEvent() = default;

// Stream events.

QStreamEvent::QStreamEvent(int type) : QUserEvent(type) {}
QStreamEvent::~QStreamEvent() = default;

QStreamRestartEvent::QStreamRestartEvent() : QStreamEvent(QUserEvent::StreamRestart) {}
QStreamRestartEvent::~QStreamRestartEvent() = default;

QStreamPlayEvent::QStreamPlayEvent(const QMediaItemsIdentifier &items)
    : QStreamEvent(QUserEvent::StreamPlay), items(items)
{
}
QStreamPlayEvent::QStreamPlayEvent(const QSharedPointer<NamedStreamDevice> &stream)
    : QStreamEvent(QUserEvent::StreamPlay), stream(stream)
{
}
QStreamPlayEvent::QStreamPlayEvent(const QSharedPointer<MosaicMedia> &mosaic)
    : QStreamEvent(QUserEvent::StreamPlay), mosaic(mosaic), patternId(mosaic ? mosaic->getPatternId() : 0)
{
}
QStreamPlayEvent::QStreamPlayEvent(const QSharedPointer<WindowGroup> &windowGroup)
    : QStreamEvent(QUserEvent::StreamPlay), windowGroup(windowGroup)
{
}
QStreamPlayEvent::QStreamPlayEvent(const QSharedPointer<MediaItemAtomicList> &mediaList)
    : QStreamEvent(QUserEvent::StreamPlay), mediaList(mediaList)
{
}
QStreamPlayEvent::~QStreamPlayEvent() = default;

QStreamOverviewEvent::QStreamOverviewEvent(const QSharedPointer<NamedStreamDevice> &stream,
                                           const QSharedPointer<Frame> &frame, bool overwrite)
    : QStreamEvent(QUserEvent::StreamOverview), stream(stream), frame(frame), overwrite(overwrite)
{
}
QStreamOverviewEvent::~QStreamOverviewEvent() = default;

QStreamStartupFullscreenEvent::QStreamStartupFullscreenEvent() : QStreamEvent(QUserEvent::StreamStartupFullscreen) {}
QStreamStartupFullscreenEvent::~QStreamStartupFullscreenEvent() = default;

QStreamLinesComputedEvent::QStreamLinesComputedEvent(QObject *view, const StreamLineList &lines)
    : QStreamEvent(QUserEvent::StreamLinesComputed), view(view), lines(lines)
{
}
QStreamLinesComputedEvent::~QStreamLinesComputedEvent() = default;

QStreamMovePTZContinuousEvent::QStreamMovePTZContinuousEvent(const QSharedPointer<NamedStreamDevice> &stream,
                                                             int32_t panSpeed, int32_t tiltSpeed, int32_t zoomSpeed)
    : QStreamEvent(QUserEvent::StreamMovePTZContinuous), stream(stream), panSpeed(panSpeed), tiltSpeed(tiltSpeed),
      zoomSpeed(zoomSpeed)
{
}
QStreamMovePTZContinuousEvent::~QStreamMovePTZContinuousEvent() = default;

QStreamMovePTZRelEvent::QStreamMovePTZRelEvent(const QSharedPointer<NamedStreamDevice> &stream, int32_t pan,
                                               int32_t tilt, int32_t zoom)
    : QStreamEvent(QUserEvent::StreamMovePTZRel), stream(stream), pan(pan), tilt(tilt), zoom(zoom)
{
}
QStreamMovePTZRelEvent::~QStreamMovePTZRelEvent() = default;

QStreamMovePTZPointEvent::QStreamMovePTZPointEvent(const QSharedPointer<NamedStreamDevice> &stream, float x, float y)
    : QStreamEvent(QUserEvent::StreamMovePTZPoint), stream(stream), x(x), y(y)
{
}
QStreamMovePTZPointEvent::~QStreamMovePTZPointEvent() = default;

QStreamMovePTZAreaEvent::QStreamMovePTZAreaEvent(const QSharedPointer<NamedStreamDevice> &stream, float x1, float y1,
                                                 float x2, float y2)
    : QStreamEvent(QUserEvent::StreamMovePTZArea), stream(stream), x1(x1), y1(y1), x2(x2), y2(y2)
{
}
QStreamMovePTZAreaEvent::~QStreamMovePTZAreaEvent() = default;

QStreamUpdateContentInfosEvent::QStreamUpdateContentInfosEvent() : QStreamEvent(QUserEvent::StreamUpdateContentInfos) {}
QStreamUpdateContentInfosEvent::~QStreamUpdateContentInfosEvent() = default;

QStreamCheckSignatureEvent::QStreamCheckSignatureEvent(const TkCore::String &file, const TkCore::String &signature)
    : QStreamEvent(QUserEvent::StreamCheckSignature), file(file), signature(signature)
{
}
QStreamCheckSignatureEvent::~QStreamCheckSignatureEvent() = default;

QStreamUpdateSignatureStateEvent::QStreamUpdateSignatureStateEvent(int state)
    : QStreamEvent(QUserEvent::StreamUpdateSignatureState), state(state)
{
}
QStreamUpdateSignatureStateEvent::~QStreamUpdateSignatureStateEvent() = default;

QStreamUpdateFisheyePTZEvent::QStreamUpdateFisheyePTZEvent(IFisheyeViewController *viewController, bool showPosition,
                                                           bool force)
    : QStreamEvent(QUserEvent::StreamUpdateFisheyePTZ), viewController(viewController), showPosition(showPosition),
      force(force)
{
}
QStreamUpdateFisheyePTZEvent::~QStreamUpdateFisheyePTZEvent() = default;

QStreamIOPortActivateEvent::QStreamIOPortActivateEvent(const QSharedPointer<NamedStreamDevice> &stream, int32_t value)
    : QStreamEvent(QUserEvent::StreamIOPortActivate), stream(stream), value(value)
{
}
QStreamIOPortActivateEvent::~QStreamIOPortActivateEvent() = default;

QStreamIOPortDeactivateEvent::QStreamIOPortDeactivateEvent(const QSharedPointer<NamedStreamDevice> &stream,
                                                           int32_t value)
    : QStreamEvent(QUserEvent::StreamIOPortDeactivate), stream(stream), value(value)
{
}
QStreamIOPortDeactivateEvent::~QStreamIOPortDeactivateEvent() = default;

QStreamPTZPresetEvent::QStreamPTZPresetEvent(const QSharedPointer<NamedStreamDevice> &stream, Action action,
                                             const TkCore::String &preset)
    : QStreamEvent(QUserEvent::StreamPTZPreset), stream(stream), action(action), preset(preset)
{
}
QStreamPTZPresetEvent::~QStreamPTZPresetEvent() = default;

// Database events.

QDatabaseEvent::QDatabaseEvent(int type) : QUserEvent(type) {}
QDatabaseEvent::~QDatabaseEvent() = default;

QDatabasePreferencesEvent::QDatabasePreferencesEvent(int changeMask)
    : QDatabaseEvent(QUserEvent::DatabasePreferences), changeMask(changeMask)
{
}
QDatabasePreferencesEvent::~QDatabasePreferencesEvent() = default;

QDatabaseDataLoadEvent::QDatabaseDataLoadEvent(const QSharedPointer<NamedDeviceList> &devices,
                                               const QSharedPointer<MosaicMediaList> &mosaics)
    : QDatabaseEvent(QUserEvent::DatabaseDataLoad), devices(devices), mosaics(mosaics)
{
}
QDatabaseDataLoadEvent::~QDatabaseDataLoadEvent() = default;

// Command-service events.

QCommandServiceEvent::QCommandServiceEvent(int type) : QUserEvent(type) {}
QCommandServiceEvent::~QCommandServiceEvent() = default;

QCommandServiceRestartEvent::QCommandServiceRestartEvent() : QCommandServiceEvent(QUserEvent::CommandServiceRestart) {}
QCommandServiceRestartEvent::~QCommandServiceRestartEvent() = default;

QKorvidTLSEndSessionEvent::QKorvidTLSEndSessionEvent(bool sendSession)
    : QCommandServiceEvent(QUserEvent::KorvidTLSEndSession), sendSession(sendSession)
{
}
QKorvidTLSEndSessionEvent::~QKorvidTLSEndSessionEvent() = default;

QKorvidTLSProcessPendingScreenCastEvent::QKorvidTLSProcessPendingScreenCastEvent()
    : QCommandServiceEvent(QUserEvent::KorvidTLSProcessPendingScreenCast)
{
}
QKorvidTLSProcessPendingScreenCastEvent::~QKorvidTLSProcessPendingScreenCastEvent() = default;

QKorvidTLSVideoBackupCreateEvent::QKorvidTLSVideoBackupCreateEvent(const QString &folder)
    : QCommandServiceEvent(QUserEvent::KorvidTLSVideoBackupCreate), folder(folder)
{
}
QKorvidTLSVideoBackupCreateEvent::~QKorvidTLSVideoBackupCreateEvent() = default;

QKorvidTLSVideoBackupBuiltEvent::QKorvidTLSVideoBackupBuiltEvent(const QString &folder, bool success)
    : QCommandServiceEvent(QUserEvent::KorvidTLSVideoBackupBuilt), folder(folder), success(success)
{
}
QKorvidTLSVideoBackupBuiltEvent::~QKorvidTLSVideoBackupBuiltEvent() = default;

// GUI and action events.

QGuiEvent::QGuiEvent(int type) : QUserEvent(type) {}
QGuiEvent::~QGuiEvent() = default;

QGuiSysTrayMessageEvent::QGuiSysTrayMessageEvent(const QString &message, bool warning, bool endsWarning)
    : QGuiEvent(QUserEvent::GuiSysTrayMessage), message(message), warning(warning), endsWarning(endsWarning)
{
}
QGuiSysTrayMessageEvent::~QGuiSysTrayMessageEvent() = default;

void postSysTrayMessage(const QString &message, bool warning, bool endsWarning)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        postHandedOverEvent(application, new QGuiSysTrayMessageEvent(message, warning, endsWarning));
}

QCustomIdentifierCallEvent::QCustomIdentifierCallEvent(const QString &identifier)
    : QUserEvent(QUserEvent::CustomIdentifierCall), identifier(identifier)
{
}
QCustomIdentifierCallEvent::~QCustomIdentifierCallEvent() = default;

QDeviceActionEvent::QDeviceActionEvent(const QSharedPointer<::DeviceAction> &action)
    : QUserEvent(QUserEvent::DeviceAction), action(action)
{
}
QDeviceActionEvent::~QDeviceActionEvent() = default;

// Search events.

QSearchEventProgressEvent::QSearchEventProgressEvent(int state)
    : QUserEvent(QUserEvent::SearchEventProgress), state(state)
{
}
QSearchEventProgressEvent::QSearchEventProgressEvent(int begin, int end, int current)
    : QUserEvent(QUserEvent::SearchEventProgress), state(Progress), begin(begin), end(end), current(current)
{
}
QSearchEventProgressEvent::~QSearchEventProgressEvent() = default;

QSearchEventRestartEvent::QSearchEventRestartEvent() : QUserEvent(QUserEvent::SearchEventRestart) {}
QSearchEventRestartEvent::~QSearchEventRestartEvent() = default;

QSearchEventListEvent::QSearchEventListEvent(const SearchEventSharedList &list, bool finished)
    : QUserEvent(QUserEvent::SearchEventList), list(list), finished(finished)
{
}
QSearchEventListEvent::~QSearchEventListEvent() = default;

void QSearchEventListEvent::setSequence(Counter newest, uint64_t sequence)
{
    m_newest = std::move(newest);
    m_sequence = sequence;
}

bool QSearchEventListEvent::isSuperseded() const
{
    return m_newest && m_newest->load() != m_sequence;
}

QSearchEventLiveEvent::QSearchEventLiveEvent(const SearchEventSharedList &list)
    : QUserEvent(QUserEvent::SearchEventLive), list(list)
{
}
QSearchEventLiveEvent::QSearchEventLiveEvent(const QSharedPointer<SearchEvent> &item)
    : QUserEvent(QUserEvent::SearchEventLive), list(SearchEvent::createList())
{
    list->append(item);
}
QSearchEventLiveEvent::~QSearchEventLiveEvent() = default;
