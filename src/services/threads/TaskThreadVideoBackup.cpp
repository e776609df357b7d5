// The video backup task of the long task thread: a screencast session
// folder's pictures become one AVI file. A picture is removed only once it is
// inside a finished, renamed AVI file (or was never readable), so that a
// failed backup can be tried again with every picture.

#include "app/events/CommandServiceEvents.h"
#include "app/events/GuiEvents.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "media/modules/IMuxModule.h"
#include "media/modules/ModulesController.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "services/threads/CommandServiceThread.h"
#include "services/threads/TaskThread.h"
#include "services/threads/VideoBackup.h"
#include "support/QEventHandOver.h"
#include "support/TkQtConversions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <memory>

namespace
{

std::atomic<uint64_t> sizeLimit{VideoBackup::DefaultMaxBytes};

QString backupStartText(const QString &folderName, qsizetype count)
{
    QString text =
        QCoreApplication::translate("TaskThread", "Starting video compression for %0 (%n files)", nullptr, int(count));
    return text.replace(QLatin1String("%0"), folderName);
}

QString backupEndText(const QString &folderName)
{
    QString text = QCoreApplication::translate("TaskThread", "End of video compression for %0");
    return text.replace(QLatin1String("%0"), folderName);
}

// Pictures only: a link could bring a file from outside the session into the
// video (and on to the partner's server).
QStringList listBackupPictures(const QDir &folder)
{
    return folder.entryList(QStringList{QString::fromLatin1(VideoBackup::PictureFilter)},
                            QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
}

int32_t readPictureNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

void postBackupBuilt(const QString &folderName, bool result)
{
    if (QSharedPointer<CommandServiceThread> service = getCommandServiceThread())
        postHandedOverEvent(service.get(), new QKorvidTLSVideoBackupBuiltEvent(folderName, result));
    else
        qWarning("[Task] No command service to report the video backup of %s", qPrintable(folderName));
}

} // namespace

namespace VideoBackup
{

uint64_t maxBytes()
{
    return sizeLimit.load();
}

void setMaxBytes(uint64_t bytes)
{
    sizeLimit = bytes;
}

bool isPlainFolderName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.toUtf8().size() > MaxFolderNameBytes)
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

QString resultFileName(const QString &folderName)
{
    return QStringLiteral("%1.avi").arg(folderName);
}

void pictureTime(const QString &fileName, int32_t *seconds, int32_t *microseconds)
{
    *seconds = readPictureNumber(fileName.left(10));
    *microseconds = readPictureNumber(fileName.mid(11, 6));
}

} // namespace VideoBackup

void TaskThread::removeFiles(const QDir &folder, const QStringList &fileNames)
{
    for (const QString &name : fileNames)
        QFile::remove(folder.filePath(name));
}

void TaskThread::createVideoBackup(const QString &folderName)
{
    const QSharedPointer<IMuxModule> module = ModulesController::instance()->findMuxModule(ContainerKind::AVI);

    const QDir screencast = getScreencastDirectory();
    const QDir folder(screencast.filePath(folderName));
    // The name comes from the partner system: it must name a folder of the
    // screencast folder itself, not a link to somewhere else.
    if (!VideoBackup::isPlainFolderName(folderName) || !folder.exists() ||
        QFileInfo(screencast.filePath(folderName)).isSymLink()) {
        qWarning("[Task] Screencast directory doesn't exists");
        postBackupBuilt(folderName, false);
        return;
    }

    const QStringList pictures = listBackupPictures(folder);
    bool result = true;
    postSysTrayMessage(backupStartText(folderName, pictures.size()));

    const QString workingPath = folder.filePath(QString::fromLatin1(VideoBackup::WorkingFileName));
    const QString resultPath = folder.filePath(VideoBackup::resultFileName(folderName));
    std::unique_ptr<IMuxModuleContext> context;
    QStringList processed;

    // The working file is complete: it becomes the result file, and only then
    // are its pictures removed.
    auto finishFile = [&]() {
        const bool ended = context->end();
        context.reset();
        if (!ended) {
            qCritical("[Task] Cannot end mux");
            QFile::remove(workingPath);
            return false;
        }
        if (!QFile::rename(workingPath, resultPath)) {
            qCritical("[Task] Cannot rename video backup to %s", qPrintable(resultPath));
            return false;
        }
        removeFiles(folder, processed);
        processed.clear();
        return true;
    };

    for (const QString &picture : pictures) {
        const bool wasOpen = static_cast<bool>(context);
        if (!context) {
            if (module)
                context.reset(module->createContext(TkCore::String(workingPath.toLocal8Bit().constData())));
            if (context) {
                context->setMetadata(TkCore::String(MuxKeys::Title), tkStringFromUtf8(folderName));
                context->setSubtitlesEnabled(false);
                context->setDataType(DataType::video(DataType::VideoMJPG));
                context->setAudioEnabled(false);
                context->setMetadataEnabled(false);
                context->setOption(TkCore::String(MuxKeys::AviNoCsetChunk), TkCore::String("true"));
                result = context->begin();
            } else {
                result = false;
            }
            if (!result) {
                qWarning("[Task] Cannot start muxer");
                context.reset();
                QFile::remove(workingPath);
                break;
            }
        }

        if (wasOpen && uint64_t(std::max<int64_t>(context->currentSize(), 0)) > VideoBackup::maxBytes()) {
            qWarning("[Task] Maximum size reached");
            result = finishFile();
            break;
        }

        int32_t seconds = 0;
        int32_t microseconds = 0;
        VideoBackup::pictureTime(picture, &seconds, &microseconds);
        QFile file(folder.filePath(picture));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            file.close();
            FrameBuffer frame(FrameBuffer::wrap, DataType::video(DataType::VideoJPEG), int32_t(bytes.size()),
                              bytes.constData());
            frame.setTimestamp(seconds, microseconds);
            FrameMeta meta;
            meta.setTimestamp(seconds, microseconds);
            meta.setFrameSize(TkCore::Size(VideoBackup::PictureWidth, VideoBackup::PictureHeight));
            result = context->write(&frame, &meta);
        }
        if (!result) {
            // The half-written file is of no use; its pictures wait for the next backup.
            qWarning("[Task] Cannot write picture %s into the video backup", qPrintable(picture));
            context->close();
            context.reset();
            QFile::remove(workingPath);
            break;
        }
        processed.append(picture);
    }

    if (context && result)
        result = finishFile();
    context.reset();

    // What is left after a successful pass arrived late or lies beyond the
    // size limit; after a failure the pictures stay for the next attempt.
    const QStringList left = listBackupPictures(folder);
    if (!left.isEmpty()) {
        if (result) {
            qWarning("[Task] Ignoring %d files in video backup", int(left.size()));
            removeFiles(folder, left);
        } else {
            qWarning("[Task] Keeping %d files of %s for a later video backup", int(left.size()),
                     qPrintable(folderName));
        }
    }

    postSysTrayMessage(backupEndText(folderName));
    postBackupBuilt(folderName, result);
}
