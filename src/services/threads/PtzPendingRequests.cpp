#include "services/threads/PtzPendingRequests.h"

#include <QMutexLocker>

PtzPendingRequests *PtzPendingRequests::instance()
{
    static PtzPendingRequests requests;
    return &requests;
}

void PtzPendingRequests::requestPosted()
{
    QMutexLocker locker(&mutex);
    ++pending;
}

bool PtzPendingRequests::isLatestRequest() const
{
    QMutexLocker locker(&mutex);
    return pending == 1;
}

void PtzPendingRequests::requestDone()
{
    QMutexLocker locker(&mutex);
    // A stray done never drives the count below zero, where no request would ever be the latest again.
    if (pending > 0)
        --pending;
}

bool PtzPendingRequests::takeRequest()
{
    QMutexLocker locker(&mutex);
    const bool latest = pending == 1;
    if (pending > 0)
        --pending;
    return latest;
}

int PtzPendingRequests::count() const
{
    QMutexLocker locker(&mutex);
    return pending;
}
