/*
 * Supplies the defaults that cell controllers inherit and override where their kind differs. The
 * view is held through a guarded pointer, so queries about it still answer after the widget is
 * deleted, while the media item is shared.
 */
#include "gui/stream/QAbstractMediaViewController.h"

#include "acquisition/AcquisitionThread.h"
#include "gui/stream/IMediaGridIndex.h"
#include "gui/stream/QAbstractMediaView.h"
#include "model/MediaItemAtomic.h"

QAbstractMediaViewController::QAbstractMediaViewController(QAbstractMediaView *view, QMainWindow *windowMain)
    : QObject(nullptr), m_windowMain(windowMain), m_view(view)
{
}

QAbstractMediaViewController::~QAbstractMediaViewController() = default;

QAbstractMediaView *QAbstractMediaViewController::getMediaView() const
{
    return m_view.data();
}

QWidget *QAbstractMediaViewController::getWidget() const
{
    return m_view.data();
}

int QAbstractMediaViewController::getViewType() const
{
    return m_view ? m_view->getViewType() : 0;
}

bool QAbstractMediaViewController::isViewVisible() const
{
    return m_view && m_view->isVisible();
}

void QAbstractMediaViewController::setMediaItem(const QSharedPointer<MediaItemAtomic> &item)
{
    m_mediaItem = item;
}

int QAbstractMediaViewController::getGridIndex() const
{
    return m_gridController->getGridIndex();
}

void QAbstractMediaViewController::releaseMediaItem()
{
    // Drops this controller's reference only; the item lives on while another holder shares it.
    m_mediaItem.reset();
}

void QAbstractMediaViewController::detachStreamHandler()
{
    m_mediaItem.reset();
}

QSharedPointer<AcquisitionThread> QAbstractMediaViewController::getAcquisition() const
{
    return {};
}

void QAbstractMediaViewController::updateVideoOutput(bool) {}

void QAbstractMediaViewController::refreshVideoOutput(bool bWaitRendering)
{
    // Both overloads end in the virtual updateVideoOutput(), the one place a subclass overrides.
    updateVideoOutput(bWaitRendering);
}

void QAbstractMediaViewController::refreshVideoOutput()
{
    updateVideoOutput(false);
}
