#pragma once
// Continuous PTZ moves posted faster than the task thread runs them: only the
// latest one still pending is sent. The poster counts a request before posting
// it; the thread asks and counts it done under the same mutex.

#include <QMutex>

class PtzPendingRequests
{
public:
    void requestPosted();
    // True when exactly one request is pending: the one being handled is the latest.
    bool isLatestRequest() const;
    void requestDone();
    // Counts the handled request done and tells whether it was the latest, in one step.
    bool takeRequest();
    int count() const;

private:
    mutable QMutex mutex;
    int pending = 0;
};
