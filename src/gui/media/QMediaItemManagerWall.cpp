// The manager's side of the adaptive wall: what the wall asks of the cells,
// answered from the grids and the plays, and the cells' reports passed on.

#include "gui/media/QMediaItemManagerWall.h"

#include "acquisition/AcquisitionThread.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include <algorithm>

namespace
{

// Null both for a null cell and for a cell of another class, so the callers below need a single
// test before they use the view.
QStreamViewController *viewOf(QObject *cell)
{
    return qobject_cast<QStreamViewController *>(cell);
}

} // namespace

void QMediaItemManager::setSwitchClock(const QSharedPointer<AdaptiveSwitchClock> &clock)
{
    wall->setClock(clock);
}

// The wall knows a cell by its stream view controller. Any other kind of media view reaches it as
// null, here and in cellSwitch().
bool QMediaItemManager::isCellSwitching(QAbstractMediaViewController *cell) const
{
    return wall->isSwitching(qobject_cast<QStreamViewController *>(cell));
}

const CellStreamSwitch *QMediaItemManager::cellSwitch(QAbstractMediaViewController *cell) const
{
    return wall->unit(qobject_cast<QStreamViewController *>(cell));
}

// Runs each time a cell is bound and each time a hold is taken, so the same view passes here many
// times. The unique connections keep one delivery per signal; with plain ones a cell bound three
// times would report each result three times.
void QMediaItemManager::watchCellSwitch(QStreamViewController *view)
{
    connect(view, &QStreamViewController::switchShown, this, &QMediaItemManager::onCellSwitchShown,
            Qt::UniqueConnection);
    connect(view, &QStreamViewController::switchFailed, this, &QMediaItemManager::onCellSwitchFailed,
            Qt::UniqueConnection);
    connect(view, &QStreamViewController::picturesUndecoded, this, &QMediaItemManager::onCellPicturesUndecoded,
            Qt::UniqueConnection);
}

// Tells the wall what a cell now plays. A cell that is not a stream view is not reported at all,
// while a stream view without an item still is, with the camera flag off.
void QMediaItemManager::bindCellSwitch(QAbstractMediaViewController *cell, const CellStreamChoice &choice,
                                       const QSharedPointer<AcquisitionThread> &thread, uint64_t play, quint64 watch)
{
    QStreamViewController *view = qobject_cast<QStreamViewController *>(cell);
    if (!view)
        return;
    watchCellSwitch(view);
    const QSharedPointer<MediaItemAtomic> item = cell->getMediaItem();
    // True only for a stream that does not come from a recording server. An empty cell and a
    // recording server's stream both give false.
    const bool camera = item && item->stream && !isRecordingServerStream(item->stream);
    wall->bound(view, choice, thread, play, camera, watch);
}

// The cell is taken from sender(), so this has to run as a slot of the view's own signal. The hold
// number goes on unchanged, with no check here that it is still the current one.
void QMediaItemManager::onCellSwitchShown(quint64 hold)
{
    wall->cellShown(sender(), hold);
}

void QMediaItemManager::onCellSwitchFailed(quint64 hold, int code)
{
    // Two codes have a meaning of their own. Every other value falls to Error, so a code added to
    // the view needs a branch here if the wall is to tell it apart.
    const AdaptiveWall::CellFailure failure =
        code == StreamCell::SwitchUndecodedCode  ? AdaptiveWall::CellFailure::Undecoded
        : code == StreamCell::SwitchNoAnswerCode ? AdaptiveWall::CellFailure::NoAnswer
                                                 : AdaptiveWall::CellFailure::Error;
    wall->cellFailed(sender(), hold, failure);
}

void QMediaItemManager::onCellPicturesUndecoded()
{
    // Posted: a cell bound to another play since says nothing of it any more.
    const QStreamViewController *view = viewOf(sender());
    // The signal carries no hold number to compare, so the view's present state is read again at
    // delivery and that decides whether the wall is told.
    const QStreamView *shown = view ? view->getStreamView() : nullptr;
    if (shown && shown->arePicturesUndecoded())
        wall->cellStoppedDecoding(sender());
}

bool QMediaItemManager::WallHost::adaptivePreference() const
{
    return m_manager.adaptivePreference();
}

// The second argument is left unnamed because the answer does not depend on it. All conditions
// must hold together: a running acquisition, a visible view, no failed acquisition and a stream
// that is not a recording server's.
bool QMediaItemManager::WallHost::mayHold(QObject *cell, bool) const
{
    QStreamViewController *view = viewOf(cell);
    if (!view || !view->hasAcquisition() || !view->isViewVisible() || m_manager.hasFailedAcquisition(view))
        return false;
    // A held picture would hide any other restart's error (a recording server's stream sized anew).
    const QSharedPointer<MediaItemAtomic> item = view->getMediaItem();
    return item && item->stream && !isRecordingServerStream(item->stream);
}

// Returns the number of the hold, or 0 when the cell is not a stream view and nothing was held.
quint64 QMediaItemManager::WallHost::hold(QObject *cell)
{
    QStreamViewController *view = viewOf(cell);
    if (!view)
        return 0;
    // Connected before the hold begins, so that a result the view reports at once still reaches
    // the manager.
    m_manager.watchCellSwitch(view);
    return view->holdForSwitch();
}

bool QMediaItemManager::WallHost::isHolding(QObject *cell) const
{
    const QStreamViewController *view = viewOf(cell);
    return view && view->isHoldingForSwitch();
}

bool QMediaItemManager::WallHost::awaitsPicture(QObject *cell) const
{
    const QStreamViewController *view = viewOf(cell);
    return view && view->awaitsFirstPicture();
}

// Ends the hold with the general acquisition error, whatever the cause the wall had for giving up.
void QMediaItemManager::WallHost::showError(QObject *cell)
{
    if (QStreamViewController *view = viewOf(cell))
        view->endHoldWithError(StreamCell::AcquisitionErrorCode);
}

bool QMediaItemManager::WallHost::isErrorShown(QObject *cell) const
{
    const QStreamViewController *view = viewOf(cell);
    return view && view->isErrorShown();
}

void QMediaItemManager::WallHost::dropPicture(QObject *cell)
{
    if (QStreamViewController *view = viewOf(cell))
        view->clearPicture();
}

bool QMediaItemManager::WallHost::hasAcquisition(QObject *cell) const
{
    const QStreamViewController *view = viewOf(cell);
    return view && view->hasAcquisition();
}

// Compares identity only; the acquisition is never dereferenced. Without the test for null, a cell
// that has no acquisition would match a null argument.
bool QMediaItemManager::WallHost::playsAcquisition(QObject *cell, const QObject *acquisition) const
{
    const QStreamViewController *view = viewOf(cell);
    return view && acquisition && view->getAcquisition().data() == acquisition;
}

// Asks, without stopping or starting anything here, whether a replay of the cell would pick
// another stream. A cell that is in no grid answers false.
bool QMediaItemManager::WallHost::choiceChanges(QObject *cell, bool automatic)
{
    QStreamViewController *view = viewOf(cell);
    int position = 0;
    QMediaGridViewController *controller = view ? m_manager.findGridOfViewController(view, &position) : nullptr;
    if (!controller)
        return false;
    // Built by the same steps as the request in replay(), so that the answer is about the replay
    // that may follow. A change to one of the two belongs in the other as well.
    QPlayStreamsParams request(false, false);
    request.setNewStreams(false);
    request.setGridIdentifier(controller->getGridIndex());
    m_manager.applyPlayState(request);
    return m_manager.cellStreamChanges(view, request, automatic, false);
}

// Restarts one cell by way of its grid: the stop names the single view, the request that follows
// names the grid. A cell that is in no grid any more is left as it is.
void QMediaItemManager::WallHost::replay(QObject *cell)
{
    QStreamViewController *view = viewOf(cell);
    int position = 0;
    QMediaGridViewController *controller = view ? m_manager.findGridOfViewController(view, &position) : nullptr;
    if (!controller)
        return;
    const int id = controller->getGridIndex();
    QPlayStreamsParams request(false, false);
    request.setNewStreams(false);
    request.setGridIdentifier(id);
    m_manager.applyPlayState(request);
    // Through the queue of a play of that grid when one runs.
    m_manager.stopGrid(KeepContents | KeepOthers, view, id);
    m_manager.replayGrid(request);
}

// Two tests in a row, because a stream view controller can be without a stream view.
void QMediaItemManager::WallHost::setCameraSilent(QObject *cell, bool silent)
{
    if (QStreamViewController *view = viewOf(cell))
        if (QStreamView *shown = view->getStreamView())
            shown->setCameraSilent(silent);
}

// Same as replay(), but the cell's next start is put off by the pause that its lost acquisition
// asks for.
void QMediaItemManager::WallHost::replayAfterPause(QObject *cell)
{
    QStreamViewController *view = viewOf(cell);
    const QSharedPointer<AcquisitionThread> lost = view ? view->getAcquisition() : QSharedPointer<AcquisitionThread>();
    // Noted before replay(), which stops the cell. The delay is filed under the view, and a cell
    // without an acquisition adds no entry and is simply replayed.
    if (lost)
        m_manager.cellStartDelays[view] = lost->pauseMs();
    replay(cell);
}

// Lists the cells that show a stream of this device and have an acquisition; a cell that has the
// item but no acquisition is left out. Cells are grouped by grid, in the order of the grid table.
QList<QObject *> QMediaItemManager::WallHost::cellsOfDevice(uint32_t deviceId) const
{
    QList<QObject *> cells;
    for (auto g = m_manager.grids.cbegin(); g != m_manager.grids.cend(); ++g) {
        const QMediaGridViewController::ControllerTable table = g.value()->getMediaViewControllers();
        QList<int> positions = table.keys();
        // Sorted so that the cells of a grid come by position whatever order the table gives its
        // keys: 3, 0, 1 is visited as 0, 1, 3.
        std::sort(positions.begin(), positions.end());
        for (int position : positions) {
            const QSharedPointer<QAbstractMediaViewController> &cell = table.value(position);
            const QSharedPointer<MediaItemAtomic> item = cell ? cell->getMediaItem() : nullptr;
            const QSharedPointer<NamedDevice> named =
                item && item->stream ? item->stream->getNamedDevice() : QSharedPointer<NamedDevice>();
            if (named && named->getId() == deviceId && viewOf(cell.data()) && cell->hasAcquisition())
                cells.append(cell.data());
        }
    }
    return cells;
}

// Goes by the record of what was last played, held by grid and then by position, and not by the
// cells' items. An entry whose grid or cell has gone is skipped, and unlike cellsOfDevice() no
// running acquisition is asked for.
QList<QObject *> QMediaItemManager::WallHost::cellsPlaying(const LearnedStreamKey &key) const
{
    QList<QObject *> cells;
    for (auto g = m_manager.playedCellStreams.cbegin(); g != m_manager.playedCellStreams.cend(); ++g) {
        QMediaGridViewController *controller = m_manager.getGridController(g.key());
        if (!controller)
            continue;
        for (auto c = g->cbegin(); c != g->cend(); ++c)
            if (c->key == key)
                if (const QSharedPointer<QAbstractMediaViewController> cell =
                        controller->getMediaViewController(c.key()))
                    cells.append(cell.data());
    }
    return cells;
}

bool QMediaItemManager::WallHost::configuredOf(const LearnedStreamKey &key, LearnedStreamKey *configured,
                                               QSize *listed) const
{
    // The configured stream of a cell playing this variant.
    for (auto g = m_manager.playedCellStreams.cbegin(); g != m_manager.playedCellStreams.cend(); ++g) {
        QMediaGridViewController *controller = m_manager.getGridController(g.key());
        for (auto c = g->cbegin(); controller && c != g->cend(); ++c) {
            // An entry played without adaptation is passed over, even when its key is the one
            // asked for.
            if (!(c->key == key) || !c->adapted)
                continue;
            const QSharedPointer<QAbstractMediaViewController> cell = controller->getMediaViewController(c.key());
            const QSharedPointer<MediaItemAtomic> item = cell ? cell->getMediaItem() : nullptr;
            if (!item || !item->stream)
                continue;
            const QSharedPointer<NamedDevice> &named = item->stream->getNamedDevice();
            const QSharedPointer<TkDevice::Device> device = named ? named->getDevice() : nullptr;
            const QSharedPointer<TkDevice::DeviceContext> context = item->stream->getDeviceContext();
            // The first adapted cell with this key and a stream settles the answer: when its
            // device or context is missing, no further cell is tried. On false, neither output has
            // been written.
            if (!device || !context)
                return false;
            // The first variant of the list is taken as the configured one. With 1920x1080 listed
            // before 640x360, a cell playing the second yields the key of the first and a listed
            // size of 1920x1080.
            const TkDevice::StreamVariantList variants = device->streamVariants(context.data());
            if (variants.empty())
                return false;
            *configured = AdaptiveStreamSelection::keyOf(item->stream, variants.front());
            *listed = QSize(variants.front().width, variants.front().height);
            return true;
        }
    }
    return false;
}

void QMediaItemManager::WallHost::setTicking(bool on)
{
    // Starting an active timer begins its interval anew. Asked every 300 ms, a timer of 1000 ms
    // would then never fire, so a running one is left alone.
    if (on && !m_manager.switchTimeouts.isActive())
        m_manager.switchTimeouts.start();
    else if (!on)
        m_manager.switchTimeouts.stop();
}

void QMediaItemManager::WallHost::setLookingAgain(bool on)
{
    // Guarded like the switch timer, for the same reason. The two timers are separate, so stopping
    // one leaves the other running.
    if (on && !m_manager.lookAgainTimer.isActive())
        m_manager.lookAgainTimer.start();
    else if (!on)
        m_manager.lookAgainTimer.stop();
}
