#include "gui/stream/controllers/PTZScheduler.h"

#include <QPointer>
#include <QTimer>

PTZScheduler::~PTZScheduler() = default;

int PTZScheduler::singleShot(int ms, QObject *context, std::function<void()> call)
{
    const int shot = m_nextShot++;
    m_pending.insert(shot);
    QPointer<QObject> guard(context);
    QTimer::singleShot(ms, context, [this, shot, guard, call = std::move(call)]() {
        if (!m_pending.remove(shot) || !guard)
            return;
        call();
    });
    return shot;
}

void PTZScheduler::cancel(int shot)
{
    m_pending.remove(shot);
}
