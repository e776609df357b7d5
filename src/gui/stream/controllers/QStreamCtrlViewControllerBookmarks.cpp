// Bookmarks: the dialog's lists, the registration and the categories.
#include "gui/stream/controllers/QStreamCtrlViewController.h"

#include "app/controller/ApplicationController.h"
#include "app/texts/TsHelper.h"
#include "devices/model/DeviceContext.h"
#include "devices/model/DeviceEvent.h"
#include "devices/model/DeviceEventType.h"
#include "devices/model/DeviceProperties.h"
#include "gui/main/views/QBookMarkDialog.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/controllers/ISearchEventServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/ISearchPanelServices.h"
#include "gui/stream/controllers/QStreamCtrlViewPresenter.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "services/workers/SessionWorkers.h"
#include "support/QError.h"
#include "support/QWorkerThread.h"
#include "support/TkQtConversions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace
{

// Item data of the "-- Select --" row. Real rows hold the stream id as an unsigned value, so both
// readers of the box test for this value before they use the data as an id.
constexpr int NoStreamData = -1;
constexpr int CategoryReloadSections = 32759;
constexpr int CategoryReloadFlags = 3;

// QT_TRANSLATE_NOOP at the call sites only marks the literal for extraction; the lookup happens
// here at run time. Both must name the same context, or the text stays untranslated.
QString bookmarkText(const char *text)
{
    return QCoreApplication::translate("QStreamCtrlViewController", text);
}

// Compares ids, not pointers, because getDisplayedStreams() hands out clones: the same stream is a
// different object after each call. A null list and null entries are tolerated, and the first
// match wins.
QSharedPointer<NamedStreamDevice> streamWithId(const QSharedPointer<NamedStreamDeviceList> &streams, uint id)
{
    if (!streams)
        return nullptr;
    for (const QSharedPointer<NamedStreamDevice> &stream : std::as_const(*streams))
        if (stream && stream->getId() == id)
            return stream;
    return nullptr;
}

// The selected stream of the dialog among the displayed ones; null for "-- Select --".
QSharedPointer<NamedStreamDevice> selectedStream(QBookMarkDialog *dialog,
                                                 const QSharedPointer<NamedStreamDeviceList> &displayed)
{
    const QVariant current = dialog->getSelectionComboBox()->currentData();
    // Tested before toUInt(), which would turn the placeholder into an unsigned number and look it
    // up as an id.
    if (current.toInt() == NoStreamData)
        return nullptr;
    return streamWithId(displayed, current.toUInt());
}

// The dialog, for a category change: null without one, and when no stream is
// chosen (after saying so).
QBookMarkDialog *categoryDialog(QWindowMain *window, QStreamCtrlViewPresenter *presenter)
{
    // Null has two causes here, no dialog (silent) and no stream chosen (already reported), so
    // callers just return without a message of their own.
    QBookMarkDialog *dialog = window ? window->getBookMarkDialog() : nullptr;
    if (dialog && dialog->getSelectionComboBox()->currentData().toInt() == NoStreamData) {
        presenter->showCritical(
            window, bookmarkText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Error")),
            bookmarkText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Please select a valid stream")));
        return nullptr;
    }
    return dialog;
}

} // namespace

// Rebuilds the stream and category boxes and sets the enabled state of the bookmark buttons in the
// dialog, the image control bar and the search panel. It also works without a dialog: the streams
// are still scanned, because the bar and the panel depend on the result.
void QStreamCtrlViewController::updateBookMarkDialog(const QSharedPointer<NamedStreamDeviceList> &streams,
                                                     const QSharedPointer<NamedStreamDevice> &preselected)
{
    QBookMarkDialog *dialog = mainWindow ? mainWindow->getBookMarkDialog() : nullptr;
    QSharedPointer<NamedStreamDevice> selected = preselected;
    // A lone stream needs no choice, so it is selected at once.
    if (!selected && streams && streams->size() == 1)
        selected = streams->first();
    // The streams whose categories are offered, as opposed to those listed in the stream box. With
    // three streams and none selected, the box gets four rows and the categories of all three are
    // merged; with one selected, the box still gets four rows but the categories come from that
    // stream alone.
    QList<QSharedPointer<NamedStreamDevice>> sources;
    if (selected)
        sources.append(selected);
    else if (streams)
        sources = *streams;

    bool hasCategories = false;
    bool mayCreate = false;
    QComboBox *streamBox = dialog ? dialog->getSelectionComboBox() : nullptr;
    QComboBox *categoryBox = dialog ? dialog->getCategoryComboBox() : nullptr;
    if (streamBox) {
        streamBox->clear();
        streamBox->addItem(QCoreApplication::translate("QBookMarkDialog", "-- Select --"), NoStreamData);
        if (streams)
            for (const QSharedPointer<NamedStreamDevice> &stream : std::as_const(*streams))
                if (stream)
                    streamBox->addItem(TsHelper::getStreamTitle(stream), uint(stream->getId()));
        if (selected) {
            // The id is wrapped as uint, the type it was stored with, so that the variants compare
            // equal. A selected stream that is not in the list gives -1, and the placeholder row
            // stays current.
            const int index = streamBox->findData(uint(selected->getId()));
            if (index >= 0)
                streamBox->setCurrentIndex(index);
        }
    }
    if (categoryBox)
        categoryBox->clear();
    for (const QSharedPointer<NamedStreamDevice> &source : std::as_const(sources)) {
        if (!source)
            continue;
        if (source->supportsEventType(TkDevice::DeviceEventType::VirtualEvent, TkCore::String())) {
            // The caller owns the returned vector, hence the unique_ptr. It may be null, which
            // counts as no categories.
            std::unique_ptr<TkCore::Vector<TkDevice::DeviceEvent>> events(source->events(true));
            if (events && events->size() > 0)
                hasCategories = true;
            for (int i = 0; events && i < int(events->size()); ++i) {
                const TkDevice::DeviceEvent &event = (*events)[i];
                // Categories are identified by code. If two streams both offer code 5, only one
                // row is added, with the label of the first stream.
                if (categoryBox && categoryBox->findData(event.code()) < 0)
                    categoryBox->addItem(qStringFromTkString(event.label()), event.code());
            }
        }
        if (source->canCreateVirtualEventType())
            mayCreate = true;
    }
    // Bookmarks are usable when a category exists or one can be created. A stream with two
    // categories but no right to create any enables the bookmark buttons, while Add and Delete
    // below stay disabled.
    const bool bookmarks = hasCategories || mayCreate;
    if (QStreamCtrlImageCtrlBar *bar = getImageCtrlBar())
        bar->getBookMarkButton()->setEnabled(bookmarks);
    if (ISearchPanelServices *panel = searchPanel())
        panel->setBookmarkButtonsEnabled(bookmarks);
    if (dialog) {
        dialog->getAddButton()->setEnabled(mayCreate);
        dialog->getDeleteButton()->setEnabled(mayCreate);
    }
}

void QStreamCtrlViewController::bookMarkDialogAccepted()
{
    QBookMarkDialog *dialog = mainWindow ? mainWindow->getBookMarkDialog() : nullptr;
    if (!dialog)
        return;
    QError error;
    // The worker reports through the pointer to error, so error is declared first and outlives it.
    // Both are on the stack and are read right after execWorker().
    VirtualEventWorker worker(VirtualEventWorker::RegisterEvent, nullptr, &error);
    worker.setStream(selectedStream(dialog, getDisplayedStreams()));
    worker.setCode(dialog->getCategoryComboBox()->currentData().toInt());
    // 64-bit seconds, so that a time after 2038 keeps its value.
    worker.setEventTime(qint64(bookMarkTime.seconds()), qint64(bookMarkTime.microseconds()));
    worker.setData(dialog->getMessageTextEdit()->toPlainText());
    QWorkerThread::execWorker(&worker, false);
    // A failure without a text gets a general one, so that the message alone decides between
    // failure and success from here on.
    if (!worker.status() && error.message().isEmpty())
        error.setMessage(bookmarkText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "An error occurs")));
    if (!error.message().isEmpty()) {
        presenter->showCritical(mainWindow, bookmarkText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Error")),
                                error.message());
        // Offers the dialog again after a failure. The message text is cleared further down, on
        // the success path only.
        showBookMarkDialog();
        return;
    }
    dialog->getMessageTextEdit()->clear();
    // Only a search in bookmark mode is started again, since its results may now include the new
    // bookmark.
    ISearchModeServices *modes = searchMode();
    if (modes && modes->getSearchMode() == ISearchModeServices::ModeBookmarks)
        if (ISearchEventServices *search = searchEvents())
            search->scheduleStartEventSearch(0);
    presenter->showInformation(
        mainWindow, bookmarkText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Success")),
        bookmarkText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "This bookmark was successfully registered.")));
}

void QStreamCtrlViewController::bookMarkNewTypeButtonClicked()
{
    QBookMarkDialog *dialog = categoryDialog(mainWindow, presenter);
    if (!dialog)
        return;
    QString name;
    // Cancelling the prompt ends the command silently, whereas confirming an empty name is
    // reported as an error.
    if (!presenter->getText(dialog, bookmarkText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "New category")),
                            bookmarkText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Name:")), &name))
        return;
    if (name.isEmpty()) {
        presenter->showCritical(mainWindow, bookmarkText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Error")),
                                bookmarkText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Field name is empty")));
        return;
    }
    // Looked up after the prompt has closed, among the streams displayed at that moment. The same
    // object then serves the worker and the reload in runCategoryOperation().
    const QSharedPointer<NamedStreamDevice> stream = selectedStream(dialog, getDisplayedStreams());
    QError error;
    VirtualEventWorker worker(VirtualEventWorker::AddEventType, nullptr, &error);
    worker.setStream(stream);
    // Sent as typed: a name of spaces is a name.
    worker.setLabel(name);
    runCategoryOperation(
        &worker, &error, stream,
        bookmarkText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "This category was successfully created.")));
}

// Takes the category code from the dialog's current row. The row itself disappears when
// runCategoryOperation() refills the boxes from the reloaded properties, not here.
void QStreamCtrlViewController::bookMarkDeleteTypeButtonClicked()
{
    QBookMarkDialog *dialog = categoryDialog(mainWindow, presenter);
    if (!dialog)
        return;
    const QSharedPointer<NamedStreamDevice> stream = selectedStream(dialog, getDisplayedStreams());
    QError error;
    VirtualEventWorker worker(VirtualEventWorker::RemoveEventType, nullptr, &error);
    worker.setStream(stream);
    worker.setCode(dialog->getCategoryComboBox()->currentData().toInt());
    runCategoryOperation(
        &worker, &error, stream,
        bookmarkText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "This category was successfully deleted.")));
}

// Shared end of both category commands: runs the prepared worker, reloads the properties of the
// stream's device, then refills the lists. The worker must already have its stream and its label
// or code, and must report into the same error object that is passed here.
void QStreamCtrlViewController::runCategoryOperation(VirtualEventWorker *worker, QError *error,
                                                     const QSharedPointer<NamedStreamDevice> &stream,
                                                     const QString &successText)
{
    // The null button text leaves the dialog without a cancel button, so the user cannot interrupt
    // the job from it. The three steps are the job, the reload and the refill.
    QProgressDialog progress(
        bookmarkText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Updating device informations...")), QString(), 0,
        3, mainWindow);
    // With a modal progress dialog, setValue() processes pending events. Other handlers can
    // therefore run at each step below, and the displayed streams may change in between.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    QWorkerThread::execWorker(worker, false);
    progress.setValue(1);
    if (!worker->status() && error->message().isEmpty())
        error->setMessage(bookmarkText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "An error occurs")));
    if (!error->message().isEmpty()) {
        // Closed first, so that the window-modal progress does not stay open behind the error
        // message.
        progress.close();
        presenter->showCritical(mainWindow, bookmarkText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Error")),
                                error->message());
        return;
    }
    TkDevice::DevicePropertiesLoadOptions options(CategoryReloadSections, CategoryReloadFlags);
    // Narrows the reload to the channel of this stream; without a context the options keep no
    // particular stream.
    if (const TkDevice::DeviceContext *context = stream ? stream->context() : nullptr)
        options.setStreamId(context->channelId());
    QError reloadError;
    // The checks run from left to right, so the reload is attempted only with a stream that has a
    // device.
    const bool reloaded = stream && stream->getNamedDevice() &&
                          ApplicationController::updateDeviceProperties(stream->getNamedDevice(), options, reloadError);
    progress.setValue(2);
    if (reloaded) {
        // Fetched again after the reload instead of reusing stream, which is a clone taken before
        // it. If the stream has left the grid meanwhile, selected is null and the dialog falls
        // back to its choice for an unselected list.
        const QSharedPointer<NamedStreamDeviceList> displayed = getDisplayedStreams();
        const QSharedPointer<NamedStreamDevice> selected = streamWithId(displayed, stream->getId());
        updateBookMarkDialog(displayed, selected);
        if (ISearchPanelServices *panel = searchPanel())
            panel->updateFilterChoices(displayed, selected);
    }
    // Reaching the maximum resets and hides the progress dialog by Qt's default, so it is gone
    // before the success message appears.
    progress.setValue(3);
    if (reloaded)
        presenter->showInformation(mainWindow, bookmarkText(QT_TRANSLATE_NOOP("QStreamCtrlViewController", "Success")),
                                   successText);
    progress.close();
}
