#include "gui/main/QWindowMainManager.h"

#include "gui/main/views/QWindowMain.h"

QWindowMainManager::QWindowMainManager(QObject *parent) : QObject(parent) {}

QWindowMainManager::~QWindowMainManager() = default;

void QWindowMainManager::setMainWindow(QWindowMain *window)
{
    mainWindow = window;
}

void QWindowMainManager::stopAll() {}
