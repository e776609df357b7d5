#include "gui/config/QConfigGeneralController.h"

// The alarm sound: its path, its import into the sound folder and its test.

QString QConfigGeneralController::getSoundFilePath(int, const QString &)
{
    return QString();
}

void QConfigGeneralController::importSoundFile() {}
void QConfigGeneralController::testSoundFile() {}
void QConfigGeneralController::updateSoundMode() {}
