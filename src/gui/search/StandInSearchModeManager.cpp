#include "gui/search/StandInSearchModeManager.h"

StandInSearchModeManager::StandInSearchModeManager(QObject *parent) : QObject(parent) {}

StandInSearchModeManager::~StandInSearchModeManager() = default;
