#include "support/QStoppable.h"

#include <QCoreApplication>

QStoppable::QStoppable() : stopNotifier(new QStoppableNotifier(this, nullptr))
{
    processEventsTimer.start();
    lastProcessEvents = nowMsecs();
}

QStoppable::~QStoppable()
{
    delete stopNotifier;
    stopNotifier = nullptr;
}

void QStoppable::resetMustStop()
{
    stopFlag.store(false);
}

void QStoppable::setMustStop()
{
    if (!stopMessage.isEmpty())
        qDebug("%s", stopMessage.toLocal8Bit().constData());
    stopFlag.store(true);
}

bool QStoppable::mustStop()
{
    return stopFlag.load();
}

bool QStoppable::mustStopProcessEvents(int intervalMsecs)
{
    if (intervalMsecs == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else if (nowMsecs() - lastProcessEvents > intervalMsecs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        lastProcessEvents = nowMsecs();
    }
    return stopFlag.load();
}

void QStoppable::setStopMessage(const QString &message)
{
    stopMessage = message;
}

void QStoppable::setClock(ClockFunction nowMsecs)
{
    clock = std::move(nowMsecs);
    lastProcessEvents = this->nowMsecs();
}

qint64 QStoppable::nowMsecs() const
{
    return clock ? clock() : processEventsTimer.elapsed();
}

QObject *QStoppable::notifier() const
{
    return stopNotifier;
}

QStoppableNotifier::QStoppableNotifier(QStoppable *stoppable, QObject *parent) : QObject(parent), stoppable(stoppable)
{
}

QStoppableNotifier::~QStoppableNotifier() = default;

void QStoppableNotifier::setMustStop()
{
    if (stoppable)
        stoppable->setMustStop();
    Q_EMIT aboutToStop();
}

QStoppableProgress::~QStoppableProgress() = default;

void QStoppableProgress::setProgress(int, int) {}

QStoppableThread::QStoppableThread(QObject *parent) : QThread(parent) {}

QStoppableThread::~QStoppableThread() = default;
