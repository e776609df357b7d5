/*
 * Picks the receiver of a preferences event and hands the event over, or deletes it when there is
 * none.
 */
#include "gui/main/PreferencesPost.h"

#include "app/paths/ProgramObjects.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"

#include <QEvent>
#include <QPointer>

namespace
{
// Becomes null when the receiver is destroyed, so posting falls back to the fast task thread.
QPointer<QObject> g_receiver;
} // namespace

void setPreferencesEventReceiver(QObject *receiver)
{
    g_receiver = receiver;
}

void postPreferencesEvent(QEvent *event)
{
    QObject *receiver = g_receiver.data();
    // Declared out here so that the thread object stays alive until the event is handed over.
    QSharedPointer<TaskThread> fastTask;
    if (!receiver) {
        fastTask = getFastTaskThread();
        receiver = fastTask.data();
    }
    if (!receiver) {
        qWarning("[GUI] No fast task thread: preference change not stored");
        delete event;
        return;
    }
    postHandedOverEvent(receiver, event);
}
