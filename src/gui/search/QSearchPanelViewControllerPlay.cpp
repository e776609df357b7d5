// Playing a found recording event in the panel's own player (grid 1).
#include "gui/search/QSearchPanelViewController.h"

#include "devices/model/DeviceContext.h"
#include "devices/server/ModelController.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/RecordingEvent.h"
#include "records/SearchEvent.h"

#include <algorithm>

namespace
{
// Plays the recording behind a found event in the panel's own player grid, and stops it again on a
// still image. Playing and stopping both go through playEventInPlayer, which unpacks the event,
// and playRecordingEvent, which finds device and stream and builds the request. Continuous
// playback also starts m_playStateTimer with the length of the event. The one-image request sent
// by stopSelectedEvent leaves the timer off, so stopping does not set up another stop.
constexpr int kSearchPlayerGrid = 1;
constexpr int kAnalysisTypeOverlay = 2;
} // namespace

// Turns the span of an event into a timer interval in whole seconds: from second 10 to second 25
// gives 15000. A missing time or an end not after the start gives 0.
int QSearchPanelViewController::playStateIntervalMs(const TkCore::Timeval &first, const TkCore::Timeval &last)
{
    if (last.isNull() || first.isNull())
        return 0;
    // 64 bits: a span of years must neither wrap nor turn negative.
    const int64_t seconds = last.seconds() - first.seconds();
    if (seconds <= 0)
        return 0;
    // The limit is applied in seconds, before the multiplication, so the product stays within
    // MaxPlayStateIntervalMs when it is narrowed to int.
    return int(std::min<int64_t>(seconds, MaxPlayStateIntervalMs / 1000) * 1000);
}

void QSearchPanelViewController::playSelectedEvent()
{
    const QSharedPointer<SearchEvent> event = getSelectedEvent();
    // Results without a recording, such as a plain cash event, change neither the status text nor
    // the player.
    if (!event || !event->getRecordingEvent())
        return;
    if (m_view)
        m_view->setPlayStatusText(tr("Play"));
    playEventInPlayer(event, QPlayStreamsParams::PlayModeContinuous, true);
}

void QSearchPanelViewController::stopSelectedEvent()
{
    // The timer goes first, so that a pending timeout cannot trigger a second stop after this one.
    m_playStateTimer.stop();
    if (QMediaItemManager *media = QApplicationGUIManagers::getMediaItemManager())
        media->stopStreams(kSearchPlayerGrid);
    if (m_view)
        m_view->setPlayStatusText(tr("Stop"));
    // Asks for one image of the same event, so the stopped player shows a picture of it.
    if (const QSharedPointer<SearchEvent> event = getSelectedEvent())
        playEventInPlayer(event, QPlayStreamsParams::PlayModeOneImage, true);
}

// The end of the event takes the same path as a stop on request: timer off, grid stopped, still
// image.
void QSearchPanelViewController::refreshPlayStateTimeout()
{
    stopSelectedEvent();
}

void QSearchPanelViewController::playEventInPlayer(const QSharedPointer<SearchEvent> &event, int playMode,
                                                   bool updatePlayingCell)
{
    const QSharedPointer<RecordingEvent> recording = event ? event->getRecordingEvent() : nullptr;
    if (!recording)
        return;
    playRecordingEvent(recording->getDeviceId(), int(recording->getOverviewStreamId()),
                       int(recording->getOriginStreamId()), recording->getProviderType(),
                       recording->getFirstFrameTime(), recording->getLastFrameTime(), playMode, updatePlayingCell);
}

// Ids are plain numbers here, so the device and its stream are looked up afresh for each playback.
// If either is missing, nothing is played and the timer is not started.
void QSearchPanelViewController::playRecordingEvent(int deviceId, int overviewStreamId, int originStreamId,
                                                    int providerType, const TkCore::Timeval &first,
                                                    const TkCore::Timeval &last, int playMode, bool updatePlayingCell)
{
    QPlayStreamsParams request(false, false);
    const QSharedPointer<NamedStreamDeviceList> streams = NamedStreamDeviceList::create();

    QSharedPointer<NamedDevice> device;
    if (ModelController *model = ModelController::instance()) {
        // The model is locked only while the device is found and cloned. The rest works on the
        // copy, so the lock is not held while the player is being set up.
        model->lock();
        if (const QSharedPointer<NamedDevice> found = model->findDevice(deviceId))
            device = found->clone();
        model->unlock();
    }
    request.setPlayMode(playMode);
    request.setStartTime(first);
    request.setEndTime(last);
    if (!device) {
        qCritical("[RecordingEventViewController] Cannot find device #%d", deviceId);
        return;
    }
    // 0 is an event without an overview stream: nothing to play, nothing wrong.
    if (overviewStreamId == 0) {
        qDebug("[RecordingEventViewController] No overview stream for the event of device #%d", deviceId);
        return;
    }
    // Streams are looked up by the text of their channel id: the overview stream 12 is searched as
    // "12".
    const QSharedPointer<NamedStreamDevice> stream =
        device->getImportedStreamByChannelId(TkCore::String::number(overviewStreamId));
    if (!stream) {
        qCritical("[RecordingEventViewController] Cannot find stream #%d in device #%d", overviewStreamId, deviceId);
        return;
    }
    QMediaItemManager *media = QApplicationGUIManagers::getMediaItemManager();
    // Offers the stream to the playing cell first. This does not replace the call further down:
    // the same request goes out again, then marked as new streams.
    if (updatePlayingCell && media) {
        request.setNewStreams(false);
        media->replayStream(stream, request);
    }
    request.setNewStreams(true);
    // The device copy shares the configured streams: the overlay goes on a
    // copy of the stream of this playback only.
    QSharedPointer<NamedStreamDevice> played = stream;
    if (providerType == AnalysisProviderType) {
        played = stream->clone();
        // The context is changed on the clone; the stream passed to replayStream above is left
        // without the overlay. The overlay refers to the origin stream, while the picture comes
        // from the overview stream.
        if (const QSharedPointer<TkDevice::DeviceContext> context = played->getDeviceContext()) {
            context->setAnalyzeType(kAnalysisTypeOverlay);
            context->setAnalyzeStreamId(originStreamId);
        }
    }
    streams->append(played);
    request.setGridIdentifier(kSearchPlayerGrid);
    if (media)
        media->playStreamList(streams, request);
    // Only continuous playback needs an end; a single image has nothing to time.
    if (playMode == QPlayStreamsParams::PlayModeContinuous) {
        m_playStateTimer.setInterval(playStateIntervalMs(first, last));
        m_playStateTimer.start();
    }
}
