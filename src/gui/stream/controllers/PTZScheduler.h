#pragma once
// The PTZ manager's clock: its throttle, resend and fisheye refresh steps are
// single shots taken from here, so tests replace real time with steps of
// their own.

#include <QObject>
#include <QSet>

#include <functional>

class PTZScheduler
{
public:
    virtual ~PTZScheduler();
    // Calls 'call' once after 'ms' unless cancelled or 'context' is gone; the
    // answer names the shot for cancel().
    virtual int singleShot(int ms, QObject *context, std::function<void()> call);
    virtual void cancel(int shot);

private:
    int m_nextShot = 1;
    QSet<int> m_pending;
};
