#include "gui/main/QGUIEventFilter.h"

#include "app/events/StreamEvents.h"
#include "gui/main/views/QWindowMain.h"
#include "support/QUserEvent.h"

#include <QCoreApplication>

QGUIEventFilter::QGUIEventFilter(QObject *parent) : QObject(parent) {}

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

bool QGUIEventFilter::keySequenceDetected(int key1, int, int, int, bool fromKeyboard, const char *deviceIdentifier)
{
    qDebug("[QGUIEventFilter] Sequence %d from %s %s: no device action yet", key1, fromKeyboard ? "keyboard" : "device",
           deviceIdentifier ? deviceIdentifier : "");
    return false;
}
