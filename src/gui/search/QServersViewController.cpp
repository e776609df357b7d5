#include "gui/search/QServersViewController.h"

#include "app/paths/ProgramObjects.h"
#include "services/threads/TaskThread.h"

QServersViewController::QServersViewController(QObject *parent) : QObject(parent) {}

QServersViewController::~QServersViewController() = default;

void QServersViewController::connectLongTaskThread()
{
    const QSharedPointer<TaskThread> thread = getLongTaskThread();
    if (thread)
        connect(thread.data(), &TaskThread::taskUpdated, this, &QServersViewController::refreshRemoteExportAction);
}

void QServersViewController::refreshRemoteExportAction()
{
    ++m_refreshCount;
}
