#pragma once
// Continuous PTZ moves posted faster than the task thread runs them: only the
// latest one still pending is sent. The poster counts a request before posting
// it; the thread asks and counts it done under the same mutex.

#include <QMutex>

#include <atomic>

class PtzPendingRequests
{
public:
    // The program's count, shared by the PTZ manager and the fast task thread.
    static PtzPendingRequests *instance();

    void requestPosted();
    // True when exactly one request is pending: the one being handled is the latest.
    bool isLatestRequest() const;
    void requestDone();
    // Counts the handled request done and tells whether it was the latest, in one step.
    bool takeRequest();
    int count() const;

    // Whether the PTZ manager's periodic fisheye refresh runs: its refresh
    // events then update the cell even without their own force flag.
    bool isFisheyeRefreshEnabled() const { return fisheyeRefresh.load(); }
    void setFisheyeRefreshEnabled(bool enabled) { fisheyeRefresh = enabled; }

private:
    std::atomic<bool> fisheyeRefresh{false};
    mutable QMutex mutex;
    int pending = 0;
};
