#include "gui/main/QGUIEventFilter.h"

#include "app/events/StreamEvents.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "model/MediaItemAtomic.h"
#include "support/QUserEvent.h"

#include <QAction>
#include <QCoreApplication>

QGUIEventFilter::QGUIEventFilter(QObject *parent) : QObject(parent)
{
    m_detector.setHandler(this);
}

QGUIEventFilter::~QGUIEventFilter() = default;

bool QGUIEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    const int type = static_cast<int>(event->type());
    if (type == WindowMainConstants::ConstructedMarkerEventType && watched == m_window) {
        m_received << type;
        return false;
    }
    if (watched != QCoreApplication::instance())
        return false;
    switch (type) {
    case QUserEvent::StreamPlay: {
        auto *play = static_cast<QStreamPlayEvent *>(event);
        m_received << type;
        m_played << play->items.toString();
        qDebug("[QGUIEventFilter] Event received: %d", type);
        playMediaItemsIdentifier(play);
        return true;
    }
    case QUserEvent::StreamStartupFullscreen:
        m_received << type;
        qDebug("[QGUIEventFilter] Event received: %d", type);
        return true;
    default:
        return false;
    }
}

bool QGUIEventFilter::keySequenceDetected(int, int, int, int, bool, const char *)
{
    return false;
}

void QGUIEventFilter::keySequenceRejected(bool) {}

void QGUIEventFilter::executeDeviceAction(const QSharedPointer<DeviceAction> &) {}

void QGUIEventFilter::playMediaItemsIdentifier(QStreamPlayEvent *play)
{
    // Identifiers, streams, mosaics and window groups (the start-up items among them) wait for the real filter.
    if (!play->items.isEmpty() || play->stream || play->mosaic || play->windowGroup || !play->mediaList ||
        play->mediaList->isEmpty())
        return;
    QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager();
    if (!manager) {
        qWarning("[QGUIEventFilter] No media item manager: media list not played");
        return;
    }
    QPlayStreamsParams request(false, false);
    const bool mainGrid = play->gridId < 0 || play->gridId == QMediaItemManager::MainGrid;
    if (play->gridId >= 0)
        request.setGridIdentifier(play->gridId);
    request.setPatternId(play->patternId);
    request.setMediaItemsIdentifier(play->items);
    request.setNewStreams(true);
    ++m_mediaListPlays;
    manager->playMediaItems(play->mediaList, request);
    if (mainGrid && m_window) {
        m_window->getApplicationActions()->getActionViewVideo()->setChecked(true);
        m_window->setViewMode(ViewMode::Video);
    }
}
