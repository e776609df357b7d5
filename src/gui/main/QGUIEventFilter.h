#pragma once
// The application event filter. For now it takes the start-up events posted to
// the application object (1201 play, 1203 full screen), logs and records them,
// and plays a 1201 that carries a media list through the media item manager
// (grid -1 is the main grid); a play of identifiers waits for the real filter.
// Other events pass on.

#include "gui/main/views/QWindowMain.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QStreamPlayEvent;

class QGUIEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit QGUIEventFilter(QObject *parent = nullptr);
    ~QGUIEventFilter() override;

    void setWindowMain(QWindowMain *window) { m_window = window; }
    QWindowMain *windowMain() const { return m_window; }

    // Types of the events taken, and of the window's construction marker, in order of arrival.
    QList<int> receivedTypes() const { return m_received; }
    // Start-up play events: their items' text.
    QStringList playedItems() const { return m_played; }
    // Media lists handed to the manager.
    int mediaListPlays() const { return m_mediaListPlays; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void playMediaList(const QStreamPlayEvent *play);

    QPointer<QWindowMain> m_window;
    QList<int> m_received;
    QStringList m_played;
    int m_mediaListPlays = 0;
};
