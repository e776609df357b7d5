#include "gui/config/QConfigGeneralController.h"

// The start-up item list: the media items the program can show when it starts.

void QConfigGeneralController::fillStartupItemModel() {}

QMediaItemsIdentifier QConfigGeneralController::getSelectedStartupItem() const
{
    return QMediaItemsIdentifier();
}

void QConfigGeneralController::selectStartupItem(const QMediaItemsIdentifier &) {}
