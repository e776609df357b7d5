#pragma once
// Posting an event to another thread's object so that the thread checker of
// the sanitizer builds sees the order the event queue gives: the queue's lock
// lies inside Qt, where the checker cannot see. The poster marks the event it
// hands over, the receiver takes the mark first thing in its handler. Plain
// postEvent in other builds.

class QEvent;
class QObject;

void postHandedOverEvent(QObject *receiver, QEvent *event);
// First call of the receiver's handler for an event posted from another thread.
void takeHandedOverEvent(QEvent *event);
