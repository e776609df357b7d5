#include "gui/config/QConfigGeneralController.h"

#include "app/controller/ApplicationController.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "gui/config/views/QConfigGeneral.h"
#include "gui/media/QAlarmSound.h"
#include "model/Preferences.h"
#include "support/QError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

// The alarm sound: its path, its import into the sound folder and its test.
// During a user session the sound folder is the user's own, and its files are
// enciphered as every per-user file is.

namespace
{
namespace GeneralSounds
{

constexpr int kModeDefault = 0;
constexpr int kModeCustom = 1;
// An imported sound is read whole before it is enciphered: larger files are refused.
constexpr qint64 kMaxSoundFileSize = 64 * 1024 * 1024;

} // namespace GeneralSounds

bool isSameFile(const QString &a, const QString &b)
{
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

} // namespace

QString QConfigGeneralController::getSoundFilePath(int mode, const QString &name)
{
    if (!name.isEmpty())
        m_soundFilePath = name;
    if (mode == GeneralSounds::kModeDefault)
        return getDefaultAlarmSoundFilePath();
    if (mode == GeneralSounds::kModeCustom && !m_soundFilePath.isEmpty()) {
        if (QFileInfo(m_soundFilePath).isAbsolute())
            return m_soundFilePath;
        return getSoundDirectory().absoluteFilePath(m_soundFilePath);
    }
    return QString();
}

// The copy never replaces a file of that name. During a user session the
// bytes are written enciphered with the session's file key.
bool QConfigGeneralController::copySoundFile(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        return false;
    if (!isUserSessionActive())
        return QFile::copy(source, target);
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly) || file.size() > GeneralSounds::kMaxSoundFileSize)
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        return false;
    QError error;
    if (!ApplicationController::writePictureFile(bytes, target, error)) {
        qWarning("[QConfigGeneralController] %s", qUtf8Printable(error.message()));
        return false;
    }
    return true;
}

void QConfigGeneralController::importSoundFile()
{
    const QString chosen =
        QFileDialog::getOpenFileName(m_view, tr("Import sound file"), QString(), tr("Sound file (*.wav)"));
    if (chosen.isEmpty() || !QFileInfo::exists(chosen))
        return;

    QString error;
    QDir folder = getSoundDirectory();
    if (!folder.exists() && !folder.mkpath(QStringLiteral("."))) {
        qWarning("[QConfigGeneralController] Cannot create the sound folder %s", qUtf8Printable(folder.path()));
        error = tr("Cannot create sound directory.");
    } else {
        m_soundFilePath = QFileInfo(chosen).fileName();
        const QString target = folder.absoluteFilePath(m_soundFilePath);
        if (isSameFile(chosen, target) || copySoundFile(chosen, target)) {
            if (m_view)
                m_view->setSoundFilePath(target);
        } else {
            qWarning("[QConfigGeneralController] Cannot copy the sound file %s", qUtf8Printable(m_soundFilePath));
            error = tr("Cannot copy the sound file");
        }
    }
    if (!error.isEmpty())
        QMessageBox::critical(m_view, tr("Error"), error, QMessageBox::Ok);
}

void QConfigGeneralController::testSoundFile()
{
    if (!m_view)
        return;
    const QString path = getSoundFilePath(m_view->soundFileType(), QString());
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        QMessageBox::critical(m_view, tr("Error"), tr("Sound file not found"), QMessageBox::Ok);
        return;
    }
    // One player, made again when the file or its content changed, so that a
    // second press does not cut the sound still playing.
    const bool enciphered = QAlarmSound::isEnciphered(path);
    const qint64 modified = QFileInfo(path).lastModified().toMSecsSinceEpoch();
    if (!m_alarmSound || m_alarmSound->fileName() != path || m_alarmSoundModified != modified ||
        m_alarmSoundEnciphered != enciphered) {
        delete m_alarmSound;
        m_alarmSound = new QAlarmSound(path, this);
        m_alarmSoundModified = modified;
        m_alarmSoundEnciphered = enciphered;
    }
    m_alarmSound->play();
}

void QConfigGeneralController::updateSoundMode()
{
    if (!m_view)
        return;
    const int mode = m_view->soundFileType();
    if (mode == GeneralSounds::kModeDefault) {
        m_view->soundImportButton()->setEnabled(false);
        m_view->setSoundFilePath(getDefaultAlarmSoundFilePath());
    } else if (mode == GeneralSounds::kModeCustom) {
        const QSharedPointer<Preferences> preferences = getPreferences();
        const QString storedName = preferences ? preferences->getAlarmSoundFilename() : QString();
        const int storedMode = preferences ? preferences->getAlarmSoundMode() : GeneralSounds::kModeDefault;
        m_soundFilePath = getSoundFilePath(storedMode, storedName);
        if (m_soundFilePath.isEmpty())
            m_soundFilePath = tr("No sound imported");
        m_view->soundImportButton()->setEnabled(true);
        m_view->setSoundFilePath(m_soundFilePath);
    }
    m_view->notifyFormChanged();
}
