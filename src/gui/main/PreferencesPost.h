#pragma once
// Where the actions controller and the application event filter send the
// preference changes to store: the fast task thread, or a receiver that
// tests put in its place.

class QEvent;
class QObject;

// Takes the event; without a receiver it is dropped with a warning.
void postPreferencesEvent(QEvent *event);
// Null: the fast task thread of the run.
void setPreferencesEventReceiver(QObject *receiver);
