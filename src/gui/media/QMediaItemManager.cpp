#include "gui/media/QMediaItemManager.h"

QMediaItemManager::QMediaItemManager(QObject *parent) : QObject(parent) {}

QMediaItemManager::~QMediaItemManager() = default;

void QMediaItemManager::stopStreams(bool keepGrids)
{
    Q_UNUSED(keepGrids);
    ++m_stopCount;
}
