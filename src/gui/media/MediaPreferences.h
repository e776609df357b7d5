#pragma once
// The preferences as the media grids and the media list read and change them.

#include "app/paths/ProgramObjects.h"
#include "model/Preferences.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"

#include <QEvent>
#include <QObject>

namespace MediaPreferences
{

// Whether the detached windows and the main grid share one time bar. Read and
// released at once: the lock is never held across the plays, which read the
// preferences again while the task thread may wait to write them.
inline bool readTimeBarCommon()
{
    bool common = false;
    if (const QSharedPointer<Preferences> &preferences = getPreferences()) {
        preferences->lockForRead();
        common = preferences->isTimebarCommon();
        preferences->unlock();
    }
    return common;
}

// Takes the event to store: to receiver (tests put one in place) or else to
// the fast task thread. False when there is neither: the event is deleted.
inline bool postChange(QObject *receiver, QEvent *event)
{
    QSharedPointer<TaskThread> fastTask;
    if (!receiver) {
        fastTask = getFastTaskThread();
        receiver = fastTask.data();
    }
    if (!receiver) {
        delete event;
        return false;
    }
    postHandedOverEvent(receiver, event);
    return true;
}

} // namespace MediaPreferences
