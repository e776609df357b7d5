// The stream cell's mouse and wheel: selection in the main grid, the time-bar
// exclusion, digital zoom and pan, PTZ by mouse and the fisheye virtual PTZ
// view. GUI thread; every redraw only tries processingMutex.

#include "devices/model/Device.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QStreamOverlayView.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/IStreamCellServices.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/stream/controllers/QStreamCtrlViewPresenter.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/NamedStreamDevice.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>

namespace
{
// Digital and fisheye zoom, in percent.
constexpr int DigitalZoomStep = 14;
// Zoom 100 is the unzoomed picture, and the code tests for exactly this value. Steps of 14 taken
// up and down from 100 land on it again: 100, 114, 128 and back.
constexpr int ZoomMin = 100;
// The limit is tested before the step is added, so the last step may pass it: 786 is still allowed
// and becomes 800, an eightfold zoom, where zooming in stops.
constexpr int ZoomMax = 799;
// Camera zoom of one wheel step.
constexpr int WheelCameraZoom = 20;
// Highlight mode of the cell taking part in the area search.
constexpr int ActiveCellMode = 1;

// Shared by every cell and not owned here. While it is null, showInputCritical falls back to a
// default presenter.
std::atomic<QStreamCtrlViewPresenter *> g_presenter{nullptr};

// The context must stay the same as in the QT_TRANSLATE_NOOP marks around the literals, otherwise
// the lookup misses the translation and the source text is shown.
QString inputText(const char *text)
{
    return QCoreApplication::translate("QStreamViewController", text);
}

// Null when the window is null or is not a QWindowMain, so callers test the result before touching
// the selection.
QMediaGridView *mainGridView(QMainWindow *window)
{
    auto *main = qobject_cast<QWindowMain *>(window);
    return main ? main->getMediaGridView() : nullptr;
}

IStreamCellServices *cellServices()
{
    return IStreamCellServices::get();
}

void stopCycle()
{
    if (IStreamCellServices *services = cellServices())
        services->stopCycle();
}

bool ptzByMouse()
{
    IStreamCellPTZ *ptz = IStreamCellPTZ::get();
    return ptz && ptz->isPTZByMouseEnabled();
}
} // namespace

// The pointer is stored without taking ownership: the caller keeps the presenter alive for as long
// as it is set, and passes null to go back to the default one.
void QStreamViewController::setPresenter(QStreamCtrlViewPresenter *presenter)
{
    g_presenter.store(presenter);
}

// The fallback presenter lives on the stack, so it must not be needed after showCritical returns.
// The title is fixed, and the text carries the particular message.
void QStreamViewController::showInputCritical(const QString &text)
{
    QStreamCtrlViewPresenter defaultPresenter;
    QStreamCtrlViewPresenter *presenter = g_presenter.load();
    (presenter ? presenter : &defaultPresenter)
        ->showCritical(getWindowMain(), inputText(QT_TRANSLATE_NOOP("QStreamViewController", "Not in live mode")),
                       text);
}

// A cell without a grid controller counts as outside the main grid, whatever its index. Grid index
// 0 is the main grid.
bool QStreamViewController::isInMainGrid() const
{
    return getGridViewController() && getGridIndex() == 0;
}

bool QStreamViewController::isActiveCell() const
{
    QStreamView *view = m_view.data();
    return view && view->getHighlightMode() == ActiveCellMode;
}

bool QStreamViewController::isDigitallyZoomed()
{
    StateLocker locker(this);
    return !isFisheyePtzView() && m_renderParams.zoom != ZoomMin;
}

// Analysis overlays are hidden while zoomed. Back at 100 percent they return for the cell active
// in the area search and stay hidden for the others.
void QStreamViewController::applyViewZoomState(bool zoomed)
{
    QStreamView *view = m_view.data();
    if (!view)
        return;
    if (zoomed) {
        view->setDigitalZoomOn();
        view->setAnalysisOverlaysVisible(false);
    } else {
        view->setDigitalZoomOff();
        view->setAnalysisOverlaysVisible(isActiveCell());
    }
}

// Hands this cell's own mode to the control bar, so that the bar follows a newly selected cell.
void QStreamViewController::activateTransformationOnBar()
{
    if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
        bar->activateVideoTransformation(m_videoTransformationMode);
}

// Turns a view position into picture units with (0, 0) in the centre, y pointing up and the
// picture's edges at 0.5 and -0.5. In an 800x600 view with an 800x450 picture, the point (600,
// 150) gives x = 0.25 and y = 0.33. A point beside the picture goes past 0.5: the top edge of that
// view gives y = 0.67. On false, x and y are left untouched.
bool QStreamViewController::toPTZCoordinates(const QPoint &point, float *x, float *y)
{
    QStreamView *view = m_view.data();
    TkCore::Rect picture;
    {
        StateLocker locker(this);
        picture = m_videoRect;
    }
    // Before the first picture and after an error there is no picture to aim at:
    // dividing by its size would send infinities to the camera.
    if (!view || view->width() <= 0 || view->height() <= 0 || picture.width <= 0 || picture.height <= 0)
        return false;
    // Kept as doubles, since dividing the integer position by an integer size would drop the
    // fraction.
    const double w = view->width();
    const double h = view->height();
    *x = float((point.x() / w - 0.5) * w / picture.width);
    *y = float((0.5 - point.y() / h) * h / picture.height);
    return true;
}

// The pointer half is also written by wheel zooming, which leaves the drag origin alone, so after
// a wheel step the two points need not belong to one gesture.
QPair<QPoint, QPoint> QStreamViewController::getLastDrag()
{
    StateLocker locker(this);
    return {QPoint(m_renderParams.dragOriginX, m_renderParams.dragOriginY),
            QPoint(m_renderParams.pointerX, m_renderParams.pointerY)};
}

int QStreamViewController::getFisheyeZoom()
{
    StateLocker locker(this);
    return m_fisheyeZoom;
}

int QStreamViewController::getDigitalZoomPercent()
{
    StateLocker locker(this);
    return m_renderParams.zoom;
}

// The casts cut towards zero, as do those that pass the offset to the overlay, so both give the
// same whole pixels.
QPoint QStreamViewController::getViewOrigin()
{
    StateLocker locker(this);
    return QPoint(int(m_viewRect.offset().x), int(m_viewRect.offset().y));
}

bool QStreamViewController::isZoomOverlayVisible()
{
    StateLocker locker(this);
    return m_renderParams.showZoomOverview;
}

// Empty unless a right-button area drag is in progress: handlePTZRelease clears it.
QRect QStreamViewController::getPTZAreaRect()
{
    StateLocker locker(this);
    return m_renderParams.selection;
}

// Handler operations -----------------------------------------------------------

void QStreamViewController::streamViewMousePressed(QMouseEvent *event)
{
    // Comes before every early return, so a press stops the cycle even when PTZ or a zoom drag
    // takes it.
    stopCycle();
    QStreamView *view = m_view.data();
    if (!view)
        return;
    // Must be read before selectMediaView changes it. The rest of the press and the release use it
    // to tell a click on an already selected cell from the click that selected it.
    m_selectedAtPress = view->isSelected();
    QMediaGridView *mainGrid = mainGridView(getWindowMain());
    const bool inMainGrid = isInMainGrid();
    // Runs before PTZ or zoom can consume the press, so aiming a camera or starting a pan also
    // selects the cell. A right click leaves the selection alone.
    if (inMainGrid && !m_selectedAtPress && event->button() != Qt::RightButton && mainGrid)
        mainGrid->selectMediaView(view);
    if (streamBlocksMousePressed(event))
        return;
    if (!inMainGrid)
        return;

    // Without a search service the cell behaves as in no search mode.
    ISearchModeServices *search = QApplicationGUIManagers::getSearchModeServices();
    const int mode = search ? search->getSearchMode() : ISearchModeServices::ModeNone;
    // A second click unselects, but not in the area search, where clicks pick blocks, nor in the
    // fisheye view, where a drag may follow and the release decides. A single cell, or one shown
    // while others are hidden, stays selected.
    if (event->button() != Qt::RightButton && mode != ISearchModeServices::ModeArea && !isFisheyePtzView() &&
        mainGrid && mainGrid->getCellCount() > 1 && mainGrid->areAllCellsVisible() && m_selectedAtPress)
        mainGrid->unselectMediaView(view);

    bool refresh = false;
    if (mode == ISearchModeServices::ModeNone || mode == ISearchModeServices::ModeDoubtRemoval) {
        if (event->button() == Qt::RightButton) {
            if (mode == ISearchModeServices::ModeDoubtRemoval) {
                // Each right click flips the exclusion: the first takes the cell out of the time
                // bar, the next brings it back.
                m_excludedFromTimeBar.store(!m_excludedFromTimeBar.load());
                if (IStreamCellServices *services = cellServices())
                    services->updateTimeBarExclusions(0);
                refresh = true;
            }
        } else if (!m_selectedAtPress) {
            activateTransformationOnBar();
        }
    } else if (mode == ISearchModeServices::ModeArea) {
        // The active cell is switched first, so that this same press already starts the block
        // selection in the new cell.
        if (!isActiveCell() && mainGrid)
            mainGrid->setActiveCell(view, ActiveCellMode);
        // Asked again instead of assumed, because without a main grid the cell has not been made
        // active.
        if (isActiveCell())
            if (QStreamOverlayView *overlay = view->getOverlayView())
                overlay->processBlocksMousePress(event);
        if (!m_selectedAtPress)
            activateTransformationOnBar();
    } else if (!m_selectedAtPress) {
        activateTransformationOnBar();
    }

    bool showOverlay = false;
    {
        // The canvas and m_qtRendering change together under the lock, so that a reader holding it
        // sees them agree. Showing the overlay and refreshing wait until the lock is released.
        StateLocker locker(this);
        if (view->getHighlightMode() != 0 && view->isViewOverlayNeeded()) {
            if (QImageCanvas *canvas = view->getImageCanvas())
                canvas->setQtRendering(true);
            m_qtRendering.store(true);
            showOverlay = true;
        }
    }
    // One refresh serves both reasons: an overlay that needs Qt rendering, or a changed time-bar
    // exclusion.
    if (showOverlay) {
        if (QStreamOverlayView *overlay = view->getOverlayView(); overlay && overlay->isHidden())
            overlay->show();
        refreshVideoOutput(true);
    } else if (refresh) {
        refreshVideoOutput(true);
    }
}

// Returns true when the press belongs to the camera or to a pan of the zoomed picture; the caller
// then skips the search handling.
bool QStreamViewController::streamBlocksMousePressed(QMouseEvent *event)
{
    m_mouseDown = true;
    if (handlePTZPress(event))
        return true;
    StateLocker locker(this);
    if (!isFisheyePtzView() && m_renderParams.zoom != ZoomMin) {
        m_dragPending = true;
        m_pressPosition = event->position().toPoint();
        return true;
    }
    return false;
}

// The press state is recorded before PTZ is asked about, because ordinary drags and the click test
// on release rely on it even when this returns false.
bool QStreamViewController::handlePTZPress(QMouseEvent *event)
{
    m_mouseDown = true;
    m_dragPending = true;
    m_pressPosition = event->position().toPoint();
    IStreamCellPTZ *ptz = IStreamCellPTZ::get();
    if (!ptz || !ptz->isPTZByMouseEnabled())
        return false;
    // Control is lost outside live mode: the user is told once and mouse PTZ is switched off, so
    // the next press works as an ordinary one. This press is still consumed.
    if (!ptz->isControlAvailable()) {
        showInputCritical(
            inputText(QT_TRANSLATE_NOOP("QStreamViewController", "You have to use PTZ capacity in live mode !")));
        ptz->setPTZByMouseEnabled(false);
        return true;
    }
    const QSharedPointer<NamedStreamDevice> stream = getNamedStreamDevice();
    if (event->button() == Qt::LeftButton) {
        float x = 0;
        float y = 0;
        // A camera without point moves ignores the click, yet the press stays consumed so that it
        // does not fall through to the search handling.
        if (stream && stream->ptzCapabilities(TkDevice::Device::PtzMovePoint)) {
            if (toPTZCoordinates(m_pressPosition, &x, &y))
                ptz->movePoint(x, y);
            else
                qWarning("[GUI] No picture to aim the camera at, point move ignored");
        }
        return true;
    }
    if (event->button() == Qt::RightButton) {
        if (stream && stream->ptzCapabilities(TkDevice::Device::PtzAreaZoom)) {
            // Both ends start at the press point, so the area is empty until updateDrag moves its
            // end.
            StateLocker locker(this);
            m_ptzAreaStart = m_pressPosition;
            m_ptzAreaEnd = m_pressPosition;
            m_ptzAreaActive = true;
        }
        return true;
    }
    return true;
}

void QStreamViewController::streamViewMouseMoved(QMouseEvent *event)
{
    if (streamBlocksMouseMoved(event))
        return;
    QStreamView *view = m_view.data();
    if (!view)
        return;
    // With blocks highlighted, moves extend the block selection. The fisheye view is excepted,
    // since a drag there steers the virtual camera.
    if (view->isBlocksHighlight() && !isFisheyePtzView()) {
        if (QStreamOverlayView *overlay = view->getOverlayView())
            overlay->processBlocksMouseMove(event);
    } else if (m_mouseDown) {
        // True for the first move after a press. Clearing the flag also marks the gesture as a
        // drag, so the release no longer takes it for a click.
        const bool first = m_dragPending;
        m_dragPending = false;
        updateDrag(first, m_pressPosition, event->position().toPoint());
    }
    bool zoomed = false;
    {
        StateLocker locker(this);
        zoomed = !isFisheyePtzView() && m_renderParams.zoom != ZoomMin;
        if (zoomed)
            m_renderParams.showZoomOverview = true;
    }
    // A drag of the zoomed picture has already been consumed by handleZoomDrag, so this is the
    // pointer moving with no button held: it brings the zoom overview back and restarts its
    // time-out.
    if (zoomed) {
        m_zoomOverlayTimer.start();
        redraw(false);
    }
}

// While mouse PTZ is on every move is consumed, even with no button down, so neither the blocks
// nor the zoom overview react to it.
bool QStreamViewController::streamBlocksMouseMoved(QMouseEvent *event)
{
    if (ptzByMouse()) {
        if (m_mouseDown) {
            const bool first = m_dragPending;
            m_dragPending = false;
            updateDrag(first, m_pressPosition, event->position().toPoint());
        }
        return true;
    }
    return handleZoomDrag(event);
}

// Consumes a move only when the picture is digitally zoomed and a button is held. The lock is
// released before updateDrag, which takes it itself.
bool QStreamViewController::handleZoomDrag(QMouseEvent *event)
{
    {
        StateLocker locker(this);
        if (isFisheyePtzView() || m_renderParams.zoom == ZoomMin)
            return false;
    }
    if (event->buttons() == Qt::NoButton)
        return false;
    const bool first = m_dragPending;
    m_dragPending = false;
    updateDrag(first, m_pressPosition, event->position().toPoint());
    m_zoomOverlayTimer.start();
    {
        StateLocker locker(this);
        m_renderParams.showZoomOverview = true;
    }
    redraw(false);
    return true;
}

void QStreamViewController::streamViewMouseReleased(QMouseEvent *event)
{
    if (streamBlocksMouseReleased(event))
        return;
    QStreamView *view = m_view.data();
    if (!view)
        return;
    // Past this block only the fisheye view remains: other cells return here, with highlighted
    // blocks first getting their release.
    if (view->isBlocksHighlight()) {
        if (!isFisheyePtzView()) {
            if (QStreamOverlayView *overlay = view->getOverlayView())
                overlay->processBlocksMouseRelease(event);
            return;
        }
    } else if (!isFisheyePtzView()) {
        return;
    }
    // Ends the virtual camera's drag: zeros replace the pointer position, the zoom stays as it is,
    // and the last flag is true where updateDrag passes false.
    if (IStreamCellPTZ *ptz = IStreamCellPTZ::get())
        ptz->updateFisheyeView(0, 0, getFisheyeZoom(), true, true);
    // A click without move on the cell that was already selected unselects it.
    if (m_dragPending && m_selectedAtPress && view->isSelected() && isInMainGrid())
        if (QMediaGridView *mainGrid = mainGridView(getWindowMain()))
            mainGrid->unselectMediaView(view);
}

// A zoomed picture consumes the release just as it consumed the press, so the block overlay gets
// neither half of a pan.
bool QStreamViewController::streamBlocksMouseReleased(QMouseEvent *event)
{
    bool consumed = handlePTZRelease(event);
    if (!consumed)
        consumed = isDigitallyZoomed();
    m_mouseDown = false;
    return consumed;
}

// Sends the area zoom at the end of a right-button drag. With mouse PTZ on, the release is
// consumed whether or not a command goes out.
bool QStreamViewController::handlePTZRelease(QMouseEvent *event)
{
    bool consumed = false;
    IStreamCellPTZ *ptz = IStreamCellPTZ::get();
    if (ptz && ptz->isPTZByMouseEnabled()) {
        consumed = true;
        const QSharedPointer<NamedStreamDevice> stream = getNamedStreamDevice();
        if (ptz->isControlAvailable() && event->button() == Qt::RightButton && stream &&
            stream->ptzCapabilities(TkDevice::Device::PtzAreaZoom)) {
            QPoint start;
            QPoint end;
            {
                // Copied out first, because toPTZCoordinates takes the same lock.
                StateLocker locker(this);
                start = m_ptzAreaStart;
                end = m_ptzAreaEnd;
            }
            float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            if (toPTZCoordinates(start, &x1, &y1) && toPTZCoordinates(end, &x2, &y2))
                ptz->moveArea(x1, y1, x2, y2);
            else
                qWarning("[GUI] No picture to aim the camera at, area zoom ignored");
        }
    }
    m_mouseDown = false;
    StateLocker locker(this);
    // Done for any release, even if mouse PTZ was switched off during the drag; otherwise the
    // rubber band would stay on the picture.
    if (m_ptzAreaActive) {
        m_ptzAreaActive = false;
        m_ptzAreaStart = QPoint(0, 0);
        m_ptzAreaEnd = QPoint(0, 0);
        m_renderParams.selection = QRect();
    }
    return consumed;
}

void QStreamViewController::streamViewDoubleClicked(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || ptzByMouse())
        return;
    // The toggle comes before the selection part, so areAllCellsVisible below is asked about the
    // grid as the toggle left it.
    if (IStreamCellServices *services = cellServices())
        services->toggleMaximizedCell(this, true, QPlayStreamsParams(false, false));
    QStreamView *view = m_view.data();
    QMediaGridView *mainGrid = mainGridView(getWindowMain());
    if (!view || !mainGrid)
        return;
    // A selected cell keeps its selection while other cells are hidden; an unselected one becomes
    // selected and gives its transformation to the bar.
    if (view->isSelected()) {
        if (mainGrid->areAllCellsVisible())
            mainGrid->unselectMediaView(view);
    } else {
        mainGrid->selectMediaView(view);
        activateTransformationOnBar();
    }
}

void QStreamViewController::streamViewWheelMoved(QWheelEvent *event)
{
    // One wheel event is one zoom step, whatever the size of its delta.
    updateZoom(event->angleDelta().y() > 0, event->position().toPoint());
    stopCycle();
}

void QStreamViewController::streamViewEntered(QEvent *)
{
    QStreamView *view = m_view.data();
    if (!view)
        return;
    {
        // Rendering is switched to Qt before the overlay is shown. Nothing changes for a cell
        // without highlight or whose view needs no overlay.
        StateLocker locker(this);
        if (view->getHighlightMode() == 0 || !view->isViewOverlayNeeded())
            return;
        if (QImageCanvas *canvas = view->getImageCanvas())
            canvas->setQtRendering(true);
        m_qtRendering.store(true);
    }
    if (QStreamOverlayView *overlay = view->getOverlayView(); overlay && overlay->isHidden())
        overlay->show();
    refreshVideoOutput(true);
}

void QStreamViewController::streamViewLeft(QEvent *)
{
    QStreamView *view = m_view.data();
    if (!view)
        return;
    QStreamOverlayView *overlay = view->getOverlayView();
    {
        StateLocker locker(this);
        if (!overlay || !overlay->isVisible())
            return;
        // Undoes the switch made on entering: with acceleration kind 0 the cell goes on rendering
        // with Qt, any other kind takes the canvas back.
        const bool qt = m_hwAccelKind == 0;
        m_qtRendering.store(qt);
        if (QImageCanvas *canvas = view->getImageCanvas())
            canvas->setQtRendering(qt);
    }
    overlay->hide();
    refreshVideoOutput(true);
}

void QStreamViewController::streamViewResized(QResizeEvent *event)
{
    TkCore::PointF origin;
    {
        StateLocker locker(this);
        // The first resize event has no valid old size. Passing the new size twice then gives the
        // rectangle its size without scaling from an invalid one.
        m_viewRect.resize(event->oldSize().isValid() ? event->oldSize() : event->size(), event->size());
        origin = m_viewRect.offset();
    }
    if (QStreamView *view = m_view.data())
        if (QStreamOverlayView *overlay = view->getOverlayView())
            overlay->setBlocksOffset(int(origin.x), int(origin.y));
}

// Zoom and drag ----------------------------------------------------------------

void QStreamViewController::updateZoom(bool zoomIn, QPoint position)
{
    // The wheel has three targets, tried in order: the real camera under mouse PTZ, the fisheye
    // view's own zoom, and last the digital zoom. The first that applies takes the step.
    IStreamCellPTZ *ptz = IStreamCellPTZ::get();
    if (ptz && ptz->isPTZByMouseEnabled()) {
        if (ptz->isControlAvailable()) {
            const QSharedPointer<NamedStreamDevice> stream = getNamedStreamDevice();
            if (stream && stream->hasVideoCapability(TkDevice::Device::VideoCapabilityOpticalPtz))
                ptz->moveRelative(0, 0, zoomIn ? WheelCameraZoom : -WheelCameraZoom);
        } else {
            showInputCritical(
                inputText(QT_TRANSLATE_NOOP("QStreamViewController", "You can use PTZ control only in live mode.")));
        }
        return;
    }

    if (isFisheyePtzView()) {
        bool leave = false;
        int zoom = 0;
        {
            StateLocker locker(this);
            if (zoomIn) {
                // Zooming out first returns to 100 and stays in the fisheye view; another step out
                // from there leaves it. So from 114 it takes two steps: one to 100, one to leave.
                if (m_fisheyeZoom <= ZoomMax) {
                    m_fisheyeZoom += DigitalZoomStep;
                    m_hwAccelKind = 0;
                }
            } else if (m_fisheyeZoom <= ZoomMin) {
                // Restores the configured acceleration, which zooming inside the fisheye view had
                // set to 0.
                m_hwAccelKind = m_configuredHwAccelKind;
                leave = true;
            } else {
                m_fisheyeZoom -= DigitalZoomStep;
                m_hwAccelKind = 0;
            }
            zoom = m_fisheyeZoom;
        }
        applyViewZoomState(zoom != ZoomMin);
        if (leave) {
            if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
                bar->askVideoTransformation(TkCore::VideoTransformation::ModeNone);
        } else if (ptz) {
            ptz->updateFisheyeView(0, 0, zoom, true, true);
        }
        return;
    }

    m_zoomOverlayTimer.start();
    bool switching = false;
    float z = 1.0f;
    TkCore::PointF origin;
    {
        StateLocker locker(this);
        m_renderParams.showZoomOverview = true;
        // Before any resize the rectangle has no size, and zoomAt needs one to work on, so it is
        // taken from the view.
        if (m_viewRect.width() <= 0)
            if (QStreamView *view = m_view.data())
                m_viewRect.resize(view->size(), view->size());
        if (zoomIn) {
            if (m_renderParams.zoom <= ZoomMax) {
                m_renderParams.pointerX = position.x();
                m_renderParams.pointerY = position.y();
                // On an untransformed fisheye image the first step in raises no zoom: it asks for
                // the fisheye PTZ mode instead, and later steps act on m_fisheyeZoom.
                if (m_fisheyeImage && m_videoTransformationMode == TkCore::VideoTransformation::ModeNone) {
                    m_hwAccelKind = 0;
                    switching = true;
                } else {
                    m_renderParams.zoom += DigitalZoomStep;
                }
            }
        } else {
            m_renderParams.pointerX = position.x();
            m_renderParams.pointerY = position.y();
            if (m_renderParams.zoom > ZoomMin)
                m_renderParams.zoom -= DigitalZoomStep;
        }
        z = float(m_renderParams.zoom) / 100.0f;
        if (m_renderParams.zoom != ZoomMin) {
            // The factor is absolute, not relative to the last step: zoom 128 gives 1.28, applied
            // around the pointer.
            m_viewRect.zoomAt(z, m_renderParams.pointerX, m_renderParams.pointerY);
        } else {
            // Back at 100 percent the offset is cleared outright, so nothing of an earlier pan
            // shifts the full picture.
            m_viewRect.setZoom(1.0f);
            m_viewRect.setOffset(0, 0);
        }
        origin = m_viewRect.offset();
    }
    // The exact float comparison holds, because 100 / 100.0f is exactly 1.
    applyViewZoomState(z != 1.0f);
    if (switching) {
        if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
            bar->askVideoTransformation(StreamCell::FisheyePtzMode);
    } else {
        redraw(false);
    }
    if (QStreamView *view = m_view.data()) {
        if (QStreamOverlayView *overlay = view->getOverlayView()) {
            // Blocks must be drawn with the zoom and offset of the picture, so both come from the
            // values computed under the lock.
            overlay->setBlocksZoom(z);
            overlay->setBlocksOffset(int(origin.x), int(origin.y));
        }
    }
    IStreamCellServices *services = cellServices();
    // Makes refreshSmartStream restart the cell even when the stream itself would not change.
    if (switching)
        m_smartStreamSwitch = true;
    // Each wheel step starts the timer again, so a quick series of steps leads to one stream check
    // after the last.
    if (switching || (services && services->isSmartStreamEnabled(getNamedStreamDevice())))
        m_smartStreamTimer.start();
}

// Serves three kinds of drag: the PTZ rubber band, the pan of the digital zoom and the fisheye
// virtual camera. Services are asked before locking; commands and redraws follow once the lock is
// released.
void QStreamViewController::updateDrag(bool firstMove, QPoint start, QPoint end)
{
    m_zoomOverlayTimer.start();
    IStreamCellPTZ *ptz = IStreamCellPTZ::get();
    const bool mouseControl = ptz && ptz->isPTZByMouseEnabled();
    const bool controlAvailable = mouseControl && ptz->isControlAvailable();
    const bool fisheye = isFisheyePtzView();
    bool dragged = false;
    int zoomPercent = ZoomMin;
    TkCore::PointF origin;
    int fisheyeZoom = 0;
    {
        StateLocker locker(this);
        if (mouseControl) {
            if (controlAvailable) {
                m_ptzAreaEnd = end;
                // Sorting the corners lets the drag go in any direction: from (300, 200) to (100,
                // 250) the band runs from (100, 200) to (300, 250).
                if (m_ptzAreaActive && m_ptzAreaStart != end)
                    m_renderParams.selection =
                        QRect(QPoint(std::min(m_ptzAreaStart.x(), end.x()), std::min(m_ptzAreaStart.y(), end.y())),
                              QPoint(std::max(m_ptzAreaStart.x(), end.x()), std::max(m_ptzAreaStart.y(), end.y())));
            }
        } else if (!fisheye) {
            m_renderParams.showZoomOverview = true;
            // At 100 percent the active cell of the area search is not panned, because a drag
            // there selects blocks.
            if (!isActiveCell() || m_renderParams.zoom != ZoomMin) {
                m_renderParams.dragOriginX = start.x();
                m_renderParams.dragOriginY = start.y();
                m_renderParams.pointerX = end.x();
                m_renderParams.pointerY = end.y();
                m_viewRect.pan(firstMove, start, end, true);
                origin = m_viewRect.offset();
                dragged = true;
            }
        }
        zoomPercent = m_renderParams.zoom;
        fisheyeZoom = m_fisheyeZoom;
    }
    if (mouseControl) {
        // The rubber band shows at once.
        redraw(false);
        return;
    }
    if (zoomPercent != ZoomMin && !fisheye) {
        if (QStreamView *view = m_view.data())
            if (QStreamOverlayView *overlay = view->getOverlayView())
                overlay->setBlocksOffset(dragged ? int(origin.x) : 0, dragged ? int(origin.y) : 0);
    }
    // Here the pointer position itself is sent, not the distance moved; the release later sends
    // zeros.
    if (fisheye) {
        if (ptz)
            ptz->updateFisheyeView(end.x(), end.y(), fisheyeZoom, true, false);
    } else {
        redraw(false);
    }
}

// Takes the overview off once the pointer has rested: moves over a zoomed picture, drags and
// digital zoom steps restart the timer.
void QStreamViewController::zoomOverlayTimeout()
{
    {
        StateLocker locker(this);
        m_renderParams.showZoomOverview = false;
    }
    redraw(false);
}
