// The stream control bar controller: captured image files and snapshots of
// the main grid's cells.
#include "gui/stream/controllers/QStreamCtrlViewController.h"

#include "acquisition/frames/Frame.h"
#include "acquisition/frames/FrameHandler.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/stream/QAbstractMediaView.h"
#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/stream/QImageCaptureDialog.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/controllers/ConfiguredStreamPicture.h"
#include "gui/stream/controllers/IMediaControlServices.h"
#include "gui/stream/controllers/QStreamCtrlViewPresenter.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "support/QError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QSaveFile>

#include <functional>
#include <memory>

namespace
{
// Saves the pictures shown in the main grid as image files, either through a dialog
// (captureCurrentImage) or at once into the capture folder (getStreamshot). Both gather sources
// with collectCaptureSources, pass them to writeCaptures with their own rule for naming files, and
// end in reportCaptures. saveCapturedImage does the decoding, stamping and writing for all of
// them. CaptureRun carries the folder, stamp and quality on to reportCaptures, which may save
// second files from the configured streams with the same settings.
constexpr int StreamViewType = 1;
constexpr int MapViewType = 2;
constexpr int MainGrid = 0;
} // namespace

// ---- captured image files

QString QStreamCtrlViewController::getCaptureDirectory() const
{
    // A default QDir is the current working directory, so that is the folder returned when there
    // are no preferences.
    QDir directory;
    if (const QSharedPointer<Preferences> preferences = getPreferences()) {
        preferences->lockForRead();
        directory = preferences->getExportsDirectory();
        preferences->unlock();
    }
    const QString path = directory.absolutePath();
    // A folder that cannot be created is only logged. The path is returned all the same, and the
    // failure reaches the operator when a file is saved into it.
    if (!QDir(path).exists() && !QDir().mkpath(path))
        qWarning("[QStreamCtrlViewController] Cannot create the capture folder %s", path.toLocal8Bit().constData());
    return path;
}

QString QStreamCtrlViewController::makeCaptureFileName(const TkCore::Timeval &time) const
{
    return CapturedImage::makeFileName(time);
}

CapturedImage::SaveResult QStreamCtrlViewController::saveCapturedImage(const CaptureSource &source, QFile &file,
                                                                       bool stamp, const TkCore::Timeval &time,
                                                                       int quality, QError &error)
{
    using CapturedImage::SaveResult;
    // The caption is built even when no stamp is wanted; the flag matters only where the image is
    // drawn on.
    const QString timeText = CapturedImage::makeTimeText(time, tr(CapturedImage::StampTimeFormat));
    QString caption;
    QImage image;
    if (source.isStream()) {
        caption = QStringLiteral("%0 - %1").arg(TsHelper::getStreamTitle(source.sourceStream), timeText);
        const QSharedPointer<Frame> frame = source.sourceFrame->frame();
        if (!frame) {
            error = tr("Error when saving the current image");
            return SaveResult::Failed;
        }
        // A JPEG frame is decoded directly. Any other type first goes through FrameHandler, and
        // the buffer it yields is decoded in the same way, so both paths end with a QImage that
        // can be stamped.
        if (frame->dataType() == DataType::video(DataType::VideoJPEG)) {
            image = QImage::fromData(frame->data(), frame->size());
        } else {
            FrameHandler handler(QStringLiteral("capture-image"));
            FrameBuffer *jpeg = nullptr;
            if (!handler.transformFrame(source.sourceFrame, &jpeg)) {
                qWarning("[QStreamCtrlViewController] Cannot re-encode the frame of stream %u",
                         source.sourceStream->getId());
                error = tr("Error when saving the current image");
                return SaveResult::Failed;
            }
            // The buffer comes back as a raw pointer that this method has to free, so it is owned
            // at once. If the handler succeeds without handing one over, the frame's own bytes are
            // decoded instead.
            std::unique_ptr<FrameBuffer> owned(jpeg);
            if (owned)
                image = QImage::fromData(owned->data(), owned->size());
            else
                image = QImage::fromData(frame->data(), frame->size());
        }
    } else if (source.isMap()) {
        caption = QStringLiteral("%0 - %1").arg(TsHelper::getMapImageTitle(source.sourceMapImage), timeText);
        // A deep copy, so that the stamp is drawn on this image and not on the one the source
        // still holds.
        image = source.sourceImage->copy();
    } else {
        return SaveResult::Failed;
    }

    if (stamp)
        CapturedImage::stampImage(image, caption);

    if (file.exists()) {
        const QString question =
            QStringLiteral("%0 \n %1").arg(tr("Do you want to overwrite the existing file?"), file.fileName());
        // A refusal is not a failure: Skipped lets writeCaptures go on with the next source, and
        // the file is neither counted nor reported.
        if (!presenter->askQuestion(view, tr("File already exists"), question))
            return SaveResult::Skipped;
    }

    // Written beside and renamed over the target, so a failed save keeps the file that was there.
    QSaveFile output(file.fileName());
    // The file name's suffix selects the image format, so "x.jpg" is written as "jpg". The callers
    // here build their paths with that suffix.
    const QByteArray format = QFileInfo(file.fileName()).suffix().toLatin1();
    // The order matters: bytes that could not be decoded leave a null image, which is caught
    // before the output is opened. Only the final commit replaces the target, so leaving after any
    // earlier step discards the partial output. A quality of -1 asks Qt for its default.
    if (image.isNull() || !output.open(QIODevice::WriteOnly) || !image.save(&output, format.constData(), quality) ||
        !output.commit()) {
        qWarning("[QStreamCtrlViewController] Cannot save the captured image %s",
                 file.fileName().toLocal8Bit().constData());
        error = tr("Error when saving the current image");
        return SaveResult::Failed;
    }
    return SaveResult::Written;
}

// ---- snapshots

QList<QSharedPointer<CaptureSource>> QStreamCtrlViewController::collectCaptureSources(TkCore::Timeval &time)
{
    QList<QSharedPointer<CaptureSource>> sources;
    // Cycling stops first, so that the cells are read from a grid that is no longer switching its
    // contents.
    stopCycle();
    IMediaControlServices *manager = mediaControl();
    if (!manager)
        return sources;
    bool timeSet = false;
    const QList<QSharedPointer<QAbstractMediaViewController>> cells = manager->getMediaViewControllers(MainGrid);
    for (const QSharedPointer<QAbstractMediaViewController> &cell : cells) {
        QWidget *widget = cell ? cell->getWidget() : nullptr;
        // Hidden cells are left out, since only what is on screen is to be captured.
        if (!widget || !widget->isVisible())
            continue;
        if (cell->getViewType() == StreamViewType) {
            auto *streamCell = qobject_cast<QStreamViewController *>(cell.data());
            if (!streamCell)
                continue;
            const QSharedPointer<FrameObject> frame = streamCell->getCurrentFrame();
            // A stream cell that has not received a picture yet is passed over without an error.
            // If every cell is like that the list stays empty, and the callers report that no
            // stream is playing.
            if (!frame || !frame->frame())
                continue;
            auto source = QSharedPointer<CaptureSource>::create();
            source->sourceFrame = frame;
            source->sourceStream = streamCell->getNamedStreamDevice();
            // Remembered so that smallerVariantNote can later tell whether the cell shows a
            // smaller picture than the camera's configured stream.
            source->configuredSize = streamCell->configuredStreamSize();
            sources << source;
            // The first stream frame found gives the time for the whole run, so all its files
            // share one time in their names and captions even though their frames may differ
            // slightly.
            if (!timeSet) {
                time = frame->frame()->frameTime();
                timeSet = true;
            }
        } else if (cell->getViewType() == MapViewType) {
            // A cell without its map would end the run without a word: it gives nothing.
            const QSharedPointer<MediaItemAtomic> &item = cell->getMediaItem();
            if (!item || !item->mapImage)
                continue;
            // Maps are painted by Qt, so a grab of the widget is what the screen shows.
            auto source = QSharedPointer<CaptureSource>::create();
            // A width and height of -1 make grab take the whole widget.
            source->sourceImage = QSharedPointer<QImage>::create(widget->grab(QRect(0, 0, -1, -1)).toImage());
            source->sourceMapImage = item->mapImage;
            sources << source;
        }
    }
    return sources;
}

namespace
{
// The name part of a capture's file: the stream's or the map's name.
QString captureName(const CaptureSource &source)
{
    // The stream is tested first, so a source with both would be named after its stream. Different
    // cells can end up with the same name, which the callers have to handle when they build paths.
    if (source.sourceStream)
        return CapturedImage::reduceName(source.sourceStream->getName());
    if (source.sourceMapImage)
        return CapturedImage::reduceName(source.sourceMapImage->getName());
    return QString();
}

// What the box says of a capture written from a cell on a smaller variant of
// its stream: the picture saved is the one shown, not the camera's full one.
QString smallerVariantNote(const CaptureSource &source, const QString &path)
{
    // The configured size has three cases. An invalid one, such as a default QSize, means there is
    // nothing to say. A valid but empty one, such as 0x0, means that the larger size is not known,
    // so the note gives no figures for it. Otherwise both sizes are named, for example saved at
    // 640x360 with a configured stream of 1920x1080.
    if (!source.isStream() || !source.configuredSize.isValid())
        return QString();
    // Read back from the written file, so the note states the size that was really saved.
    const QSize saved = QImageReader(path).size();
    const QString name = TsHelper::getStreamTitle(source.sourceStream);
    if (source.configuredSize.isEmpty())
        return QStreamCtrlViewController::tr("%1: saved at %2x%3, the size shown in its cell; the camera's configured "
                                             "stream is larger.")
            .arg(name)
            .arg(saved.width())
            .arg(saved.height());
    return QStreamCtrlViewController::tr("%1: saved at %2x%3, the size shown in its cell; the camera's configured "
                                         "stream is %4x%5.")
        .arg(name)
        .arg(saved.width())
        .arg(saved.height())
        .arg(source.configuredSize.width())
        .arg(source.configuredSize.height());
}

// A name for a snapshot file in directory that names no existing file: the
// base, then the base with a suffix; empty when none is free inside it.
QString freeSnapshotPath(const QString &directory, const QString &fileName, const QString &name)
{
    // The suffix starts at 2, since the plain name counts as the first: with a_Door.jpg and
    // a_Door_2.jpg present, the result is a_Door_3.jpg. Nothing is reserved, so the name is free
    // only at the moment of the test.
    QString path = QStringLiteral("%0/%1_%2.jpg").arg(directory, fileName, name);
    for (int suffix = 2; QFileInfo::exists(path) && suffix <= CapturedImage::MaxUniqueSuffix; ++suffix)
        path = QStringLiteral("%0/%1_%2_%3.jpg").arg(directory, fileName, name).arg(suffix);
    // The loop also ends when the suffixes run out, with the last path still taken, so existence
    // is tested once more. Callers must treat the empty result as a failure.
    if (!QFileInfo::exists(path) && CapturedImage::isInsideFolder(directory, path))
        return path;
    qWarning("[QStreamCtrlViewController] No free snapshot name inside %s for %s", directory.toLocal8Bit().constData(),
             path.toLocal8Bit().constData());
    return QString();
}

// Where the run's captures went, and how they were written: the second files
// of the configured streams go there too.
struct CaptureRun {
    QString directory;
    // These defaults match what getStreamshot passes to saveCapturedImage, a stamp and a quality
    // of -1, because it sets only the directory. Changing one side without the other would make
    // the second files differ from the first.
    bool stamp = true;
    int quality = -1;
    // The sources written from cells that show a smaller variant of their stream.
    QList<QSharedPointer<CaptureSource>> smaller;
};

// Writes one file per source until one fails; pathFor returns an empty path
// (with the error set) when a source has no place to go. The count of files
// written, and in notes what the box says of some of them.
int writeCaptures(const QList<QSharedPointer<CaptureSource>> &sources, QError &error,
                  const std::function<QString(const CaptureSource &, QError &)> &pathFor,
                  const std::function<CapturedImage::SaveResult(const CaptureSource &, QFile &, QError &)> &save,
                  QStringList *notes, CaptureRun *run)
{
    int count = 0;
    for (const QSharedPointer<CaptureSource> &source : sources) {
        const QString path = pathFor(*source, error);
        // An empty path ends the run just as a failed save does. Files already written stay on
        // disk.
        if (path.isEmpty())
            break;
        QFile file(path);
        const CapturedImage::SaveResult result = save(*source, file, error);
        if (result == CapturedImage::SaveResult::Written) {
            ++count;
            // The note is made only after a successful write, because it reads the size from the
            // file. The source is remembered along with it, so notes and smaller grow together.
            const QString note = smallerVariantNote(*source, path);
            if (!note.isEmpty()) {
                notes->append(note);
                run->smaller.append(source);
            }
        } else if (result == CapturedImage::SaveResult::Failed) {
            break;
        }
    }
    return count;
}

// The configured stream's next key picture of a camera whose cell shows a
// smaller variant, saved as a second file named by that picture's own time;
// what the box says of it.
QString saveConfiguredPicture(QStreamCtrlViewController &control, const CaptureSource &shown,
                              const QSharedPointer<FrameObject> &picture, const CaptureRun &run)
{
    const QString name = TsHelper::getStreamTitle(shown.sourceStream);
    // A missing picture gives a line of text and not an error, so the other cameras' second files
    // are still saved and reported.
    if (!picture || !picture->frame())
        return QStreamCtrlViewController::tr("%1: the configured stream sent no key picture in time; only the picture "
                                             "shown was saved.")
            .arg(name);
    // The second file takes its own frame's time for both name and caption, since this picture is
    // later than the one shown.
    const TkCore::Timeval time = picture->frame()->frameTime();
    const QString path = freeSnapshotPath(run.directory, control.makeCaptureFileName(time), captureName(shown));
    QError error;
    CapturedImage::SaveResult result = CapturedImage::SaveResult::Failed;
    if (!path.isEmpty()) {
        // The configured size is left at its default here: this source is the configured stream
        // itself, so the first source's size does not apply.
        CaptureSource second;
        second.sourceFrame = picture;
        second.sourceStream = shown.sourceStream;
        QFile file(path);
        result = control.saveCapturedImage(second, file, run.stamp, time, run.quality, error);
    }
    // The result starts as Failed, so the case without a free path, where nothing was tried, also
    // ends here. It leaves the error empty, and the general text is used instead.
    if (result != CapturedImage::SaveResult::Written)
        return QStringLiteral("%1: %2").arg(
            name,
            error.hasError() ? error.message() : QStreamCtrlViewController::tr("Error when saving the current image"));
    const QSize saved = QImageReader(path).size();
    return QStreamCtrlViewController::tr("%1: the configured stream's next key picture saved at %2x%3 as %4.")
        .arg(name)
        .arg(saved.width())
        .arg(saved.height())
        .arg(QFileInfo(path).fileName());
}

void reportCaptures(QStreamCtrlViewController &control, QStreamCtrlViewPresenter &presenter, QWidget *parent, int count,
                    const QError &error, const QStringList &notes, const CaptureRun &run)
{
    // An error hides the count and the notes, even when some files were written before it. With no
    // error and no file, for example after every overwrite was refused, no box appears.
    if (error.hasError()) {
        presenter.showCritical(parent, TsHelper::getErrorDialogTitle(), error.message());
    } else if (count > 0) {
        QString text = QStreamCtrlViewController::tr("%n image(s) saved.", nullptr, count);
        for (const QString &note : notes)
            text += QLatin1Char('\n') + note;
        // Without smaller variants the text is only information. Otherwise the same text becomes a
        // question, so the operator sees one box and not two.
        if (run.smaller.isEmpty()) {
            presenter.showInformation(parent, QStreamCtrlViewController::tr("Image capture"), text);
            return;
        }
        // The pictures saved stay as they are; the configured streams' come as second files.
        text += QStringLiteral("\n\n") +
                QStreamCtrlViewController::tr("Also save the configured stream's next key picture as a second file?");
        if (!presenter.askQuestion(parent, QStreamCtrlViewController::tr("Image capture"), text))
            return;
        // Every camera's picture is asked for at once: one after another they took a key interval each.
        QList<QSharedPointer<NamedStreamDevice>> streams;
        // Each source adds one entry, even if two share a stream, because the pictures are matched
        // to the sources by position below.
        for (const QSharedPointer<CaptureSource> &source : run.smaller)
            streams << source->sourceStream;
        const QList<QSharedPointer<FrameObject>> pictures = ConfiguredStreamPicture::fetchNextKeyPictures(streams);
        QStringList lines;
        // value(i) gives a null pointer when the list of pictures is shorter than the list of
        // sources, and that is reported as a picture that did not arrive.
        for (int i = 0; i < run.smaller.size(); ++i)
            lines << saveConfiguredPicture(control, *run.smaller.at(i), pictures.value(i), run);
        presenter.showInformation(parent, QStreamCtrlViewController::tr("Image capture"),
                                  lines.join(QLatin1Char('\n')));
    }
}
} // namespace

void QStreamCtrlViewController::captureCurrentImage()
{
    QError error;
    int count = 0;
    QStringList notes;
    CaptureRun run;
    TkCore::Timeval time(0, 0);
    // The sources are taken before the dialog opens, so the files show the moment of the request
    // and not whatever is playing when the operator confirms.
    const QList<QSharedPointer<CaptureSource>> sources = collectCaptureSources(time);
    if (sources.isEmpty()) {
        error = tr("No stream currently playing");
    } else {
        QImageCaptureDialog dialog;
        // The flags are passed again because setParent with a parent alone resets them, and the
        // dialog would become a plain child widget inside the view.
        if (view)
            dialog.setParent(view, dialog.windowFlags());
        dialog.setWindowTitle(tr("Image capture"));
        dialog.setDirectory(getCaptureDirectory());
        dialog.setFileName(makeCaptureFileName(time));
        // Cancelling returns before any file is written and without a report.
        if (!presenter->execDialog(dialog))
            return;
        const QString directory = dialog.getDirectory();
        const QString fileName = dialog.getFileName();
        const int quality = dialog.getQuality();
        const bool stamp = dialog.isTimestampEncrusted();
        if (directory.isEmpty())
            return;
        run.directory = directory;
        run.stamp = stamp;
        run.quality = quality;
        count = writeCaptures(
            sources, error,
            [&](const CaptureSource &source, QError &pathError) {
                // Existing files are not avoided here; saveCapturedImage asks before replacing
                // one. Two cells with the same reduced name therefore lead to that question for
                // the second cell within a single run.
                const QString path = QStringLiteral("%0/%1_%2.jpg").arg(directory, fileName, captureName(source));
                // The name comes from the dialog and could hold a path such as "../x", so the
                // finished path is checked and not the name alone.
                if (CapturedImage::isInsideFolder(directory, path))
                    return path;
                qWarning("[QStreamCtrlViewController] Capture %s is outside its folder: not written",
                         path.toLocal8Bit().constData());
                // The error must be set together with the empty path: writeCaptures only stops,
                // and reportCaptures would otherwise have nothing to show.
                pathError = tr("Error when saving the current image");
                return QString();
            },
            [&](const CaptureSource &source, QFile &file, QError &saveError) {
                return saveCapturedImage(source, file, stamp, time, quality, saveError);
            },
            &notes, &run);
    }
    reportCaptures(*this, *presenter, mainWindow, count, error, notes, run);
}

void QStreamCtrlViewController::getStreamshot()
{
    QError error;
    int count = 0;
    QStringList notes;
    CaptureRun run;
    TkCore::Timeval time(0, 0);
    const QList<QSharedPointer<CaptureSource>> sources = collectCaptureSources(time);
    if (sources.isEmpty()) {
        error = tr("No stream currently playing");
    } else {
        // No dialog here: folder and name come from the same helpers that fill in the defaults of
        // captureCurrentImage.
        const QString directory = getCaptureDirectory();
        const QString fileName = makeCaptureFileName(time);
        run.directory = directory;
        count = writeCaptures(
            sources, error,
            [&](const CaptureSource &source, QError &pathError) {
                // Unlike in captureCurrentImage, a taken name gets a suffix, so cells with equal
                // names each get their own file and the overwrite question normally does not
                // arise.
                const QString path = freeSnapshotPath(directory, fileName, captureName(source));
                if (path.isEmpty())
                    pathError = tr("Error when saving the current image");
                return path;
            },
            [&](const CaptureSource &source, QFile &file, QError &saveError) {
                return saveCapturedImage(source, file, true, time, -1, saveError);
            },
            &notes, &run);
    }
    reportCaptures(*this, *presenter, mainWindow, count, error, notes, run);
}
