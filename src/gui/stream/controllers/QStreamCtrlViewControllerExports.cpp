// Exports of a period of the main grid's recordings from the control bar.
#include "gui/stream/controllers/QStreamCtrlViewController.h"

#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "devices/model/DeviceContext.h"
#include "devices/model/DeviceProperties.h"
#include "devices/model/VideoTypes.h"
#include "devices/server/ModelController.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/search/views/QExportCreationOptionsDialog.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/controllers/IMediaControlServices.h"
#include "gui/stream/controllers/QStreamCtrlViewPresenter.h"
#include "gui/widgets/QSelectionDialogs.h"
#include "gui/widgets/QSplitDateTimeEdit.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "records/RecordingExport.h"
#include "support/QError.h"
#include "support/TkQtConversions.h"
#include "toolkit/core/Log.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QProgressDialog>

namespace
{

// Lets the operator choose a period on the time bar or in two date edits and creates one server
// export per chosen stream for it. showExportForm opens the form; from then on the time bar's
// selection and the edits mirror each other through updateDtExport and the four update methods,
// with syncingExportRange stopping the echo. saveExportSelection calls runExports, which reads the
// period from the edits, checks it, asks for streams and options, and then sends the requests one
// after another. Messages go through the presenter, and the form closes only after a full success.
constexpr const char *ExportsVersionKey = "device.global.api.exports.version";
constexpr const char *SecurityLevelKey = "device.export.security.level";
constexpr const char *AdvancedOptionsKey = "settings.gui.exportationcreationsoptions.advancedoptions.visible";
constexpr int EncryptingExportsVersion = 3;
constexpr int HighestSecurityLevel = 3;

QString exportText(const char *text)
{
    return QCoreApplication::translate("QStreamCtrlViewController", text);
}

// Device properties are text, so the value is parsed here: "3" gives 3, while text that is not a
// whole number gives the caller's fallback instead of the 0 that toInt returns on failure.
int propertyInt(const QSharedPointer<NamedDevice> &device, const char *key, int missing)
{
    const TkCore::String text = device->getDeviceProperties().value(TkCore::String(key));
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : missing;
}

QDateTime editDateTime(QSplitDateTimeEdit *edit)
{
    return edit ? edit->getDateTime() : QDateTime();
}

} // namespace

// The shown flag is set before the widgets are looked up, so switchExportForm keeps toggling
// correctly when a widget is absent. Hiding also drops the selection, so the next opening starts
// afresh from the cursor.
void QStreamCtrlViewController::showExportForm(bool show)
{
    exportFormShown = show;
    QTimeBar *timeBar = getTimeBar();
    QStreamCtrlImageCtrlBar *bar = getImageCtrlBar();
    if (!show) {
        if (bar)
            bar->setExportMode(false);
        if (timeBar) {
            timeBar->setSelectionMode(false);
            timeBar->clearSelection();
        }
        return;
    }
    if (bar)
        bar->setExportMode(true);
    // The default period needs both widgets: the time bar gives the cursor and the scale, and the
    // bar holds the edits that receive them.
    if (!timeBar || !bar)
        return;
    timeBar->setSelectionMode(true);
    timeBar->startSelection();
    // The first period offered is a quarter of a scale unit, counted in seconds from the cursor: a
    // unit of 3600 gives 900 s. A unit below 4 would divide to 0 and give an empty period, hence
    // the minimum of 1.
    const int quarter = qMax(1, timeBar->getScaleUnit() / 4);
    const QDateTime begin = timeBar->getCursorDateTime();
    // Setting an edit can announce a change, which would come back through the update methods and
    // rewrite the selection while only one edit holds its new value. The flag stays set until both
    // are done.
    syncingExportRange = true;
    bar->getExportBeginEdit()->setDateTime(begin);
    TkCore::logDebug("[QStreamCtrlViewController:showExportForm] Export begins at %s",
                     qPrintable(begin.toString(Qt::ISODate)));
    const QDateTime end = begin.addSecs(quarter);
    TkCore::logDebug("[QStreamCtrlViewController:showExportForm] Export ends at %s",
                     qPrintable(end.toString(Qt::ISODate)));
    bar->getExportEndEdit()->setDateTime(end);
    syncingExportRange = false;
}

void QStreamCtrlViewController::switchExportForm()
{
    showExportForm(!exportFormShown);
}

// The way from the time bar to the edits. The flag is tested as well as set here, so a selection
// announced while the edits are being filled is ignored, and a range with an invalid end or begin
// leaves the edits untouched.
void QStreamCtrlViewController::updateDtExport(const QTimeBarRange &range)
{
    QStreamCtrlImageCtrlBar *bar = getImageCtrlBar();
    if (syncingExportRange || !bar || !range.begin.isValid() || !range.end.isValid())
        return;
    syncingExportRange = true;
    bar->getExportBeginEdit()->setDateTime(range.begin);
    bar->getExportEndEdit()->setDateTime(range.end);
    syncingExportRange = false;
}

namespace
{
// The selection with one part of it replaced, set back on the time bar,
// which announces it to updateDtExport; edits that updateDtExport sets
// (syncing) do not come back here.
void changeSelection(QTimeBar *timeBar, bool syncing, const std::function<void(QTimeBarRange &)> &change)
{
    if (syncing || !timeBar)
        return;
    QTimeBarRange range = timeBar->getSelection();
    change(range);
    timeBar->setSelection(range);
}
} // namespace

void QStreamCtrlViewController::updateDateRangeBegin(const QDate &date)
{
    // Only the date is replaced; the time of day and the end come from the current selection, so
    // changing one edit cannot lose what another has set.
    changeSelection(getTimeBar(), syncingExportRange, [&](QTimeBarRange &range) { range.begin.setDate(date); });
}

void QStreamCtrlViewController::updateTimeRangeBegin(const QTime &time)
{
    changeSelection(getTimeBar(), syncingExportRange, [&](QTimeBarRange &range) { range.begin.setTime(time); });
}

void QStreamCtrlViewController::updateDateRangeEnd(const QDate &date)
{
    changeSelection(getTimeBar(), syncingExportRange, [&](QTimeBarRange &range) { range.end.setDate(date); });
}

void QStreamCtrlViewController::updateTimeRangeEnd(const QTime &time)
{
    changeSelection(getTimeBar(), syncingExportRange, [&](QTimeBarRange &range) {
        // Through the end edit a period never exceeds 24 hours.
        QDate date = range.begin.date();
        // The end's date is derived from the begin, not from the old end: with a begin at 22:00,
        // an end time of 01:00 falls on the next day and gives 3 hours, while 23:00 stays on the
        // same day and gives 1 hour.
        if (time < range.begin.time())
            date = date.addDays(1);
        range.end = QDateTime(date, time);
    });
}

void QStreamCtrlViewController::saveExportSelection()
{
    QString error;
    // A false result with an empty error means that the operator declined a question or dialog, so
    // nothing is shown. After any failure or refusal the form and its selection stay, and the
    // operator can adjust them and try again.
    const bool done = runExports(&error);
    QWidget *parent = getMainWindow();
    if (done) {
        if (QTimeBar *timeBar = getTimeBar())
            timeBar->clearSelection();
        presenter->showInformation(
            parent, exportText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Information dialog")),
            exportText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "All exports have been created.")));
        showExportForm(false);
    } else if (!error.isEmpty()) {
        presenter->showCritical(parent, TsHelper::getErrorDialogTitle(), error);
    }
}

// True when every export was created; otherwise the error holds the message
// to show (empty after a refusal by the operator).
bool QStreamCtrlViewController::runExports(QString *error)
{
    // A copy is taken under the read lock and used after it is released, because the dialogs below
    // can stay open for a long time and must not hold the lock meanwhile.
    QSharedPointer<Preferences> preferences;
    if (const QSharedPointer<Preferences> shared = getPreferences()) {
        shared->lockForRead();
        preferences = shared->clone();
        shared->unlock();
    }
    IMediaControlServices *manager = mediaControl();
    // A list of our own: the choice below must not change the grid's list,
    // which later exports, bookmarks and the synchronisation read.
    QSharedPointer<NamedStreamDeviceList> streams;
    if (manager) {
        // The cycle is stopped before the displayed items are read, so the streams offered are
        // those the grid stays on.
        manager->stopCycle();
        if (const QSharedPointer<MediaItemAtomicList> displayed = manager->getDisplayedMediaItems(0))
            streams = displayed->getStreams();
    }
    if (!streams)
        streams = NamedStreamDeviceList::create();
    QStreamCtrlImageCtrlBar *bar = getImageCtrlBar();
    const QDateTime begin = bar ? editDateTime(bar->getExportBeginEdit()) : QDateTime();
    const QDateTime end = bar ? editDateTime(bar->getExportEndEdit()) : QDateTime();
    // An empty or reversed period is as invalid as a missing one.
    if (!begin.isValid() || !end.isValid() || end <= begin)
        *error = exportText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Please select a valid date range."));

    QWidget *parent = getMainWindow();
    // A single stream needs no choice, so the selection dialog appears only from two streams
    // upwards.
    if (streams->size() > 1) {
        NamedStreamDevice::registerMetaType();
        QItemSelectionDialog dialog(parent);
        dialog.setCheckable(true);
        dialog.setText(
            exportText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Select the streams you want to export:")));
        for (const QSharedPointer<NamedStreamDevice> &stream : std::as_const(*streams))
            if (stream)
                dialog.addItem(TsHelper::getStreamTitle(stream), QVariant::fromValue(stream));
        if (!presenter->execSelection(dialog))
            return false;
        auto chosen = NamedStreamDeviceList::create();
        for (const QVariant &value : dialog.selectedValues())
            if (const auto stream = value.value<QSharedPointer<NamedStreamDevice>>())
                chosen->append(stream);
        // From here on the list holds only the ticked streams, and the encryption check, the codec
        // list and the progress range all follow that choice.
        streams = chosen;
    }
    // Reached with an empty grid or after a selection with nothing ticked. An error about the
    // period was set earlier and takes precedence, so it is not overwritten.
    if (streams->isEmpty() && error->isEmpty())
        *error = exportText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "The list of stream is empty."));
    if (!error->isEmpty())
        return false;

    const qint64 beginSeconds = begin.toSecsSinceEpoch();
    const qint64 endSeconds = end.toSecsSinceEpoch();
    // The comparison is strict: a period of exactly LongExportSeconds starts without the question.
    if (endSeconds - beginSeconds > LongExportSeconds &&
        !presenter->askQuestion(
            parent, exportText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Confirmation required")),
            exportText(QT_TRANSLATE_NOOP("QStreamCtrlViewController",
                                         "You will start a long export, it stops after filling the available space "
                                         "if it is not sufficient. Do you want to continue anyway?"))))
        return false;

    // The streams are surveyed before the options dialog is built, since encryption, the lowest
    // security level allowed and the codecs offered all depend on the whole set. Two flags are
    // needed to tell a mixed set from a uniform one.
    bool encryptionSupported = false;
    bool encryptionUnsupported = false;
    int highestLevel = 1;
    TkDevice::IVideoCodecList codecs;
    bool firstDevice = true;
    for (const QSharedPointer<NamedStreamDevice> &stream : std::as_const(*streams)) {
        const QSharedPointer<NamedDevice> device = stream ? stream->getNamedDevice() : nullptr;
        if (!device)
            continue;
        if (propertyInt(device, ExportsVersionKey, 1) == EncryptingExportsVersion) {
            encryptionSupported = true;
            // The strictest device decides for all. A device without a readable level counts as -1
            // and cannot lower the starting value of 1: levels of -1 and 2 give 2.
            highestLevel = qMax(highestLevel, int(int16_t(propertyInt(device, SecurityLevelKey, -1))));
        } else {
            encryptionUnsupported = true;
        }
        // The last argument is false only for the first stream that has a device. Streams skipped
        // above do not use up that first turn.
        ModelController::mergeDeviceCodecs(&codecs, device, !firstDevice);
        firstDevice = false;
    }
    if (encryptionSupported && encryptionUnsupported) {
        *error = exportText(QT_TRANSLATE_NOOP("QStreamCtrlViewController",
                                              "Export encryption is not supported by all selected streams."));
        return false;
    }

    QExportCreationOptionsDialog options(parent);
    options.setAdvancedOptionsVisible(preferences &&
                                      preferences->getBoolValue(QString::fromLatin1(AdvancedOptionsKey)));
    // The level is capped before it reaches the dialog: a device asking for 5 gives a minimum of
    // 3.
    if (encryptionSupported)
        options.setMinimumSecurityLevel(short(qMin(highestLevel, HighestSecurityLevel)));
    options.clearCompressions();
    options.addCompression(QString(), exportText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Automatic")));
    for (int i = 0; i < int(codecs.size()); ++i)
        options.addCompression(qStringFromTkString(codecs[i].id()), qStringFromTkString(codecs[i].name()));
    if (!presenter->execDialog(options))
        return false;
    ModelController::CreateExportParams params;
    params.label = options.getExportationName();
    params.withTimecode = options.isTimecodeAdded();
    params.allowSound = options.isSoundAdded();
    params.frameRate = options.getFrameRate();
    params.videoCodec = options.getCompression();
    params.withLogo = options.isLogoAdded();
    // Level and password are filled in only when the chosen devices support encryption; otherwise
    // the parameters keep their defaults.
    if (encryptionSupported) {
        params.securityLevel = int16_t(options.getSecurityLevel());
        params.securityPassword = options.getSecurityPassword();
    }
    params.beginTime = beginSeconds;
    params.endTime = endSeconds;

    QProgressDialog progress(
        exportText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Creating exports on the server(s)...")),
        exportText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Cancel")), 0, int(streams->size()), parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    // The member points at a dialog on this stack frame, so it must be reset before the method
    // returns. That is why the loop below leaves with break and not with return.
    exportProgress = &progress;
    // Lets the dialog paint before the first server request occupies this thread.
    QCoreApplication::processEvents();
    int created = 0;
    bool ok = true;
    for (const QSharedPointer<NamedStreamDevice> &stream : std::as_const(*streams)) {
        const QSharedPointer<NamedDevice> device = stream ? stream->getNamedDevice() : nullptr;
        if (!device)
            continue;
        const TkDevice::DeviceContext *context = stream->context();
        // The same parameters serve every request and only the stream id is replaced, so each
        // export covers one stream with identical options and period.
        params.streamIds = {context ? qStringFromTkString(context->channelId()) : QString()};
        QSharedPointer<RecordingExportList> exports = RecordingExportList::create();
        QError requestError;
        // The first failure ends the run. Exports created before it are not undone here, and the
        // server's own message is preferred to the general text.
        if (!ModelController::createExport(device, params, exports, &requestError, &progress)) {
            *error = requestError.message().isEmpty()
                         ? exportText(
                               QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Cannot create an export on the server."))
                         : requestError.message();
            ok = false;
            break;
        }
        progress.setValue(++created);
    }
    exportProgress = nullptr;
    progress.close();
    return ok;
}
