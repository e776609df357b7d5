// The stream cell's forced transformation, fisheye virtual PTZ command, smart
// stream restart, block selection and plate search areas.

#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QStreamBlocksView.h"
#include "gui/stream/QStreamLicensePlateView.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/IStreamCellServices.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/MediaItemAtomic.h"
#include "toolkit/core/VideoTransformation.h"

#include <cmath>
#include <utility>

namespace
{
// Equal to the lowest zoom of the wheel code, so a single step out in a freshly entered fisheye
// view leaves it.
constexpr int FisheyeZoomReset = 100;

// The grid widget that holds a cell's view.
QMediaGridView *gridViewOf(QWidget *view)
{
    // Climbs from the parent, so the view itself is not tested. The nearest grid wins; a null view
    // or one outside any grid gives null.
    for (QWidget *w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *grid = qobject_cast<QMediaGridView *>(w))
            return grid;
    return nullptr;
}
} // namespace

bool QStreamViewController::isTransformationForced()
{
    StateLocker locker(this);
    return m_transformationForced;
}

// Stores the mode for the frames to come and redraws the present ones, so the change also shows on
// a paused picture.
void QStreamViewController::forceVideoTransformation(int mode)
{
    QSharedPointer<FrameObject> pending;
    QSharedPointer<VideoFrame> last;
    {
        StateLocker locker(this);
        if (mode != TkCore::VideoTransformation::ModeNone) {
            m_transformationForced = true;
            // A mode without a name gives an empty string, not a null pointer passed on.
            const char *name = TkCore::VideoTransformation::modeName(mode);
            m_renderParams.transformation = QString::fromLatin1(name ? name : "");
        } else {
            m_transformationForced = false;
            m_renderParams.transformation.clear();
        }
        // Must be compared before the new mode is stored below. Forcing the same mode again keeps
        // the user's fisheye zoom.
        if (mode != m_videoTransformationMode)
            m_fisheyeZoom = FisheyeZoomReset;
        m_videoTransformationMode = mode;
        // The shared pointers keep both frames alive for the redraw, which runs after the lock is
        // released.
        pending = m_pendingFrame;
        last = m_lastVideoFrame;
    }
    redrawFrame(pending, last, false);
}

// Works in two kinds of call: without render it stores the values and draws nothing; with render
// it ignores pan, tilt and zoom and draws with those stored. The joystick flag is updated by both.
void QStreamViewController::updateFisheyePTZ(bool render, float pan, float tilt, float zoom, bool absolute)
{
    QSharedPointer<FrameObject> pending;
    QSharedPointer<VideoFrame> last;
    {
        StateLocker locker(this);
        m_renderParams.fisheyeJoystick = !absolute;
        if (!render) {
            // Fractions are cut towards zero, so -2.7 becomes -2 and small moves behave alike in
            // both directions.
            m_renderParams.fisheyePointerX = int32_t(std::trunc(pan));
            m_renderParams.fisheyePointerY = int32_t(std::trunc(tilt));
            m_renderParams.fisheyeZoom = int32_t(std::trunc(zoom));
            return;
        }
        pending = m_pendingFrame;
        last = m_lastVideoFrame;
    }
    // The fast task thread: never waits for the acquisition thread.
    redrawFrame(pending, last, false);
}

void QStreamViewController::refreshSmartStream()
{
    QPlayStreamsParams request(false, false);
    IStreamCellServices *services = IStreamCellServices::get();
    if (!services)
        return;
    const bool live = services->isLiveMode();
    const bool playing = services->isPlaying();
    // In playback or on pause the new stream must resume at the image on screen, so its time is
    // taken from the bar. Running live needs no start time.
    if (!live || !playing) {
        if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
            request.setStartTime(bar->getCurrentImageTime());
    }
    // A paused cell fetches a single image and stays paused.
    if (!playing)
        request.setPlayMode(QPlayStreamsParams::PlayModeOneImage);
    request.setGridIdentifier(getGridViewController() ? getGridIndex() : 0);
    // Read and cleared in one step, before the early return, so one switch forces one restart.
    const bool switching = std::exchange(m_smartStreamSwitch, false);
    // A settled zoom that leaves the stream as it is keeps the acquisition.
    if (!switching && !services->cellStreamChanges(this, request))
        return;
    // The old acquisition is stopped before the replay is asked for.
    services->stopForCellRestart(this);
    services->replayGrid(request);
}

void QStreamViewController::blocksSelectionChanged()
{
    QStreamView *view = m_view.data();
    if (!view || !view->getBlocksView())
        return;
    const TkCore::Block8 selection = view->getBlocksView()->blocks();
    QMediaGridView *grid = gridViewOf(view);
    QAbstractMediaView *current = nullptr;
    // In a grid of one cell that cell counts as current without being selected.
    if (grid)
        current = grid->getCellCount() == 1 ? grid->getFirstMediaView() : grid->getSelectedMediaView();
    // Blocks of another cell are remembered for drawing below but do not touch the event search.
    if (current == view) {
        if (ISearchEventServices *search = QApplicationGUIManagers::getSearchEventServices()) {
            bool changed = false;
            const QSharedPointer<MediaItemAtomic> &item = getMediaItem();
            // Both calls report into the same flag, so a new stream and a new area together start
            // one search. A cell without a media item selects a null stream.
            search->selectStream(item ? item->stream : QSharedPointer<NamedStreamDevice>(), &changed);
            search->setArea(selection, &changed);
            if (changed)
                search->scheduleStartEventSearch(0);
        }
    }
    StateLocker locker(this);
    m_renderParams.blockGrid = selection;
}

// Without a view or a plate view the list is empty, which clears the areas stored earlier.
void QStreamViewController::updateLicensePlateAreaSearch()
{
    QStreamView *view = m_view.data();
    QList<TkCore::RectF> areas;
    if (view && view->getLicensePlateView())
        areas = view->getLicensePlateView()->areas();
    StateLocker locker(this);
    m_plateSearchAreas = areas;
}
