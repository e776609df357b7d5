/*
 * Loads one sound in the constructor and plays it on demand, straight from its file or, when
 * enciphered, from a deciphered temporary copy. The effect is created as the last step of a
 * successful load, so after a failed one play() does nothing and isLoaded() stays false.
 */
#include "gui/media/QAlarmSound.h"

#include "app/paths/AppPaths.h"
#include "gui/media/QMediaViewHelper.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QUrl>

QAlarmSound::QAlarmSound(const QString &fileName, QObject *parent) : QObject(parent), m_fileName(fileName)
{
    if (fileName.isEmpty())
        return;
    if (!isEnciphered(fileName)) {
        if (!QFileInfo(fileName).isReadable()) {
            qWarning("[QAlarmSound] Cannot read the sound file %s", qPrintable(QFileInfo(fileName).fileName()));
            return;
        }
        m_effect = new QSoundEffect(this);
        m_effect->setSource(QUrl::fromLocalFile(fileName));
        return;
    }
    const QByteArray bytes = QMediaViewHelper::readMapImageFile(fileName);
    if (bytes.isEmpty()) {
        qWarning("[QAlarmSound] Cannot read the sound file %s", qPrintable(QFileInfo(fileName).fileName()));
        return;
    }
    // Owner-only, removed with this object.
    m_copy = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("alarm-XXXXXX.wav")));
    // The effect opens the copy by name, through a handle of its own, so bytes still in this
    // object's write buffer would be missing without the flush. A short write counts as a failure.
    if (!m_copy->open() || m_copy->write(bytes) != bytes.size() || !m_copy->flush()) {
        qWarning("[QAlarmSound] Cannot write the sound's copy");
        m_copy.reset();
        return;
    }
    m_effect = new QSoundEffect(this);
    m_effect->setSource(QUrl::fromLocalFile(m_copy->fileName()));
}

// Defined here because the header only declares QTemporaryFile, and the unique_ptr needs the
// complete type to delete it.
QAlarmSound::~QAlarmSound() = default;

bool QAlarmSound::isEnciphered(const QString &fileName)
{
    return isUserSessionActive() &&
           QFileInfo(fileName).absoluteDir().absolutePath() != getDefaultSoundDirectory().absolutePath();
}

void QAlarmSound::play()
{
    if (m_effect)
        m_effect->play();
}
