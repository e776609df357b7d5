#include "gui/media/QMediaItemManagerCellServices.h"

#include "gui/media/QMediaItemManager.h"

QMediaItemManagerCellServices::QMediaItemManagerCellServices(QMediaItemManager *manager) : m_manager(manager) {}

QMediaItemManagerCellServices::~QMediaItemManagerCellServices()
{
    if (IStreamCellServices::get() == this)
        IStreamCellServices::set(nullptr);
}

bool QMediaItemManagerCellServices::isLiveMode() const
{
    return m_manager && m_manager->isLiveMode();
}

bool QMediaItemManagerCellServices::isPlaying() const
{
    return m_manager && m_manager->isPlaying();
}

void QMediaItemManagerCellServices::stopCycle()
{
    if (m_manager)
        m_manager->stopCycle();
}

void QMediaItemManagerCellServices::updateTimeBarExclusions(int grid)
{
    if (m_manager)
        m_manager->updateTimeBarExclusions(grid);
}

bool QMediaItemManagerCellServices::isSmartStreamEnabled(const QSharedPointer<NamedStreamDevice> &stream) const
{
    return m_manager && m_manager->isSmartStreamEnabled(stream);
}

void QMediaItemManagerCellServices::toggleMaximizedCell(QAbstractMediaViewController *cell, bool toggle,
                                                        const QPlayStreamsParams &request)
{
    if (m_manager)
        m_manager->toggleMaximizedCell(cell, toggle, request);
}

void QMediaItemManagerCellServices::stopForCellRestart(QAbstractMediaViewController *cell)
{
    if (m_manager)
        m_manager->stopForCellRestart(cell);
}

void QMediaItemManagerCellServices::replayGrid(const QPlayStreamsParams &request)
{
    if (m_manager)
        m_manager->replayGrid(request);
}

bool QMediaItemManagerCellServices::cellStreamChanges(QAbstractMediaViewController *cell,
                                                      const QPlayStreamsParams &request)
{
    return !m_manager || m_manager->isCellStreamChanging(cell, request);
}
