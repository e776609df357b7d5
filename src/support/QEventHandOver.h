#pragma once
// Posting an event to another thread's object so that the thread checker of
// the sanitizer builds sees the order the event queue gives: the queue's lock
// lies inside Qt, where the checker cannot see. The poster marks the event it
// hands over, the receiver takes the mark first thing in its handler. Plain
// postEvent in other builds.

#include <functional>

class QEvent;
class QObject;

void postHandedOverEvent(QObject *receiver, QEvent *event);
// First call of the receiver's handler for an event posted from another thread.
void takeHandedOverEvent(QEvent *event);

// Runs the function in the context object's thread, queued like
// QMetaObject::invokeMethod with Qt::QueuedConnection, and with the order the
// thread checker needs: the function and what it holds were made in the
// calling thread. Nothing runs once the context is gone.
void invokeHandedOver(QObject *context, std::function<void()> function);
