#include "gui/main/QPreferencesManager.h"

#include "gui/main/views/QWindowMain.h"

QPreferencesManager::QPreferencesManager(QObject *parent) : QObject(parent) {}

QPreferencesManager::~QPreferencesManager() = default;

void QPreferencesManager::init(QWindowMain *window)
{
    mainWindow = window;
}
