#include "support/QStoppable.h"

#include <QCoreApplication>

QStoppable::QStoppable() : stopNotifier(new QStoppableNotifier(this, nullptr))
{
    processEventsTimer.start();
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
    } else if (processEventsTimer.elapsed() > intervalMsecs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        processEventsTimer.restart();
    }
    return stopFlag.load();
}

void QStoppable::setStopMessage(const QString &message)
{
    stopMessage = message;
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
