#pragma once
// Waits on the GUI thread for a condition, running its events (deferred
// deletions included) meanwhile.

#include <QElapsedTimer>
#include <QTest>

#include <functional>

namespace TvTest
{

// False when msecs pass first.
inline bool eventually(const std::function<bool()> &condition, int msecs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > msecs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

} // namespace TvTest
