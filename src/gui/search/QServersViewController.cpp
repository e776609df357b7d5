/*
 * Drives the servers page: picking a server or switching tabs fetches its exports, recorded
 * streams or events log and fills the models behind the lists. Each fetch goes through
 * retrieveServerInfos, which lets one run at a time, opens a progress box for interactive calls
 * and hands over to importExports or importEventsLog. retrievedFlags records what is loaded for
 * the current server, so a tab is fetched again only after its bit is cleared. A single-shot timer
 * repeats the exports fetch quietly, merging the answer into the rows instead of rebuilding them.
 * init must run first, since it creates the models and stores the views that the other methods
 * use.
 */
#include "gui/search/QServersViewController.h"

#include "app/controller/ApplicationController.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "devices/server/ModelController.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QEventLogItem.h"
#include "gui/models/QEventsLogProxyModel.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/models/QRecordingExportItem.h"
#include "gui/models/QRecordingExportProxyModel.h"
#include "gui/models/QRecordingStreamDataItem.h"
#include "gui/models/QRecordingStreamDataProxyModel.h"
#include "gui/search/ServersViewConstants.h"
#include "gui/search/views/QExportsListView.h"
#include "gui/search/views/QServersView.h"
#include "gui/stream/QFrameOverview.h"
#include "gui/widgets/QExtendedTreeView.h"
#include "gui/widgets/QIconLineEdit.h"
#include "gui/widgets/QSelectionDialogs.h"
#include "gui/widgets/QSplitDateTimeEdit.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "records/EventLog.h"
#include "records/RecordingExport.h"
#include "records/RecordingStreamData.h"
#include "services/threads/TaskThread.h"
#include "services/workers/LoadingWorkers.h"
#include "support/QError.h"
#include "support/QStoppable.h"
#include "support/QWorkerThread.h"
#include "toolkit/core/BytesTool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QMutexLocker>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>

#include <algorithm>
#include <optional>

using namespace ServersViewConstants;

namespace
{

// Sample texts of the exports lists' columns, measured in the header's font.
const char *const ColumnSamples[] = {
    "BAA",
    "BAAAA/AA/AA AA:AAB",
    "BAAAAAAAAAAAAAAAAAAAAB",
    "BAAAAAAAAAAAAB",
    "BAAAA/AA/AA AA:AA",
    "BAAAA/AA/AA AA:AA",
    "AA_AA_AA_B",
    "BAAAAAAAAAAA (000,00 %)B",
};
// The last column has two samples because its content differs by list: the short one fits a single
// size, the long one a pair of sizes separated by a slash.
constexpr const char ShortSizeSample[] = "B0000 AAAB";
constexpr const char LongSizeSample[] = "B0000 AAA / 0000 AAAB";

// The figure in the largest decimal unit it reaches.
QString sizeText(int64_t bytes)
{
    // A negative count is shown as zero. Cast directly to unsigned, -1 would become the largest
    // 64-bit value and be shown as an enormous size.
    const uint64_t count = bytes < 0 ? 0 : static_cast<uint64_t>(bytes);
    // The unit is chosen from the whole count, then the conversion is done in floating point so
    // that the fraction survives: 1500000 bytes come out as 1.5 of the million-byte unit, not as
    // 1.
    const int unit = TkCore::BytesTool::bestUnit(count, TkCore::BytesTool::UnitBytes, TkCore::BytesTool::Family1000);
    return TsHelper::getByteSizeText(
        TkCore::BytesTool::convertUnit(static_cast<double>(count), TkCore::BytesTool::UnitBytes, unit), unit);
}

// Gives a model's columns their titles, from the first column on.
void setColumnTitles(QAbstractItemModel *model, const QStringList &titles)
{
    for (int column = 0; column < titles.size(); ++column)
        model->setHeaderData(column, Qt::Horizontal, titles[column], Qt::DisplayRole);
}

// The look the view's lists share: flat rows, several selectable, centred
// column titles. Gives the header for what is particular to the list.
QHeaderView *setUpListTree(QTreeView *tree, bool stretchLastSection, QHeaderView::ResizeMode resizeMode)
{
    // Without indentation the rows start at the left edge, as suits lists whose rows have no
    // children to show.
    tree->setIndentation(0);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QHeaderView *header = tree->header();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setStretchLastSection(stretchLastSection);
    // Called without a section number, this sets the mode of all the columns at once. A caller
    // that wants another mode for one column must set it afterwards, on the header returned here,
    // or it would be overwritten.
    header->setSectionResizeMode(resizeMode);
    return header;
}

// Adds a row to one of the view's lists, with the flags every row has.
void appendListRow(QStandardItemModel *model, QStandardItem *item)
{
    // The flags are set while the item still belongs to no model, so no change signal is sent for
    // them. From appendRow on, the model owns the item and deletes it with its row.
    item->setFlags(Qt::ItemFlags(RowFlags));
    model->appendRow(item);
}

// Moves the progress window of a retrieval (when there is one) to value.
void setProgress(QObject *notifier, int value)
{
    // A quiet refresh passes a notifier of another class, for which the cast gives null, so import
    // code can report progress without knowing whether a box is open.
    if (auto *progress = qobject_cast<QProgressDialogStoppableNotifier *>(notifier))
        progress->setValue(value);
}

// Fills list from the server with a worker of the given kind; false, with the
// failure written into error, when the worker did not succeed.
template <typename Worker, typename List>
bool loadFromServer(const QSharedPointer<NamedDevice> &device, const QSharedPointer<List> &list, QObject *notifier,
                    const QString &failure, QError *error)
{
    // The box's Cancel must reach its notifier during the wait: input goes
    // through then, to the box alone (the retrieval's gate keeps it there).
    auto *progress = qobject_cast<QProgressDialogStoppableNotifier *>(notifier);
    // A retrieval makes several requests in turn. If Cancel was pressed between two of them, the
    // next worker is not started at all and the caller gets the same failure as for an
    // unsuccessful request.
    if (progress && progress->wasCanceled()) {
        if (error)
            *error = failure;
        return false;
    }
    // The worker lives on this stack frame and fills list in place, so execWorker has to be done
    // with it before the function returns. The second argument is true only when there is no
    // progress box.
    Worker worker(device, list, notifier);
    QWorkerThread::execWorker(&worker, progress == nullptr);
    if (worker.status())
        return true;
    if (error)
        *error = failure;
    return false;
}

// The export record of a row of an exports list, through its proxy.
QRecordingExportItem *exportItemAt(const QRecordingExportProxyModel *proxy, const QStandardItemModel *model,
                                   const QModelIndex &proxyIndex)
{
    // The index comes from the view and so counts rows as the proxy sorts and filters them; it has
    // to be mapped before the model can be asked. An index outside the list, or a row of another
    // item class, gives null.
    const QModelIndex source = proxy->mapToSource(proxyIndex);
    return source.isValid() ? dynamic_cast<QRecordingExportItem *>(model->itemFromIndex(source)) : nullptr;
}

} // namespace

// The timer fires once per start, and a successful retrieval starts it again at its end. The
// interval therefore counts from the end of one fetch to the beginning of the next, and a slow
// server cannot make refreshes pile up.
QServersViewController::QServersViewController()
{
    refreshTimer.setSingleShot(true);
    refreshTimer.setInterval(RefreshIntervalMs);
}

QServersViewController::~QServersViewController()
{
    refreshTimer.stop();
}

// True from the moment a retrieval is accepted until its box and any error message are closed.
// Event loops run in between, so other code can well be called while this is true.
bool QServersViewController::isBusy()
{
    QMutexLocker locker(&mutex);
    return busy;
}

// Columns 0 to 7 take their text from the table, and column 8 takes one of the two size samples:
// with downloadSize set it is the long one. Another column number gives an empty text, whose width
// is 0.
QString QServersViewController::exportColumnSample(int column, bool downloadSize)
{
    if (column >= 0 && column < 8)
        return QString::fromLatin1(ColumnSamples[column]);
    if (column == 8)
        return QString::fromLatin1(downloadSize ? LongSizeSample : ShortSizeSample);
    return QString();
}

void QServersViewController::resizeExportColumn(QHeaderView *header, int column, bool downloadSize)
{
    if (!header)
        return;
    // Measuring in the header's own font makes the widths follow the font and scaling of the
    // desktop, which fixed pixel values would not.
    const QFontMetrics metrics(header->font());
    header->resizeSection(column, metrics.horizontalAdvance(exportColumnSample(column, downloadSize)));
}

// To be called once, since a second call would connect every signal again. The view and models are
// stored before the set-up steps that read them, and showExportsDirectory comes after
// setUpExportLists because it writes to the list view found there.
void QServersViewController::init(QServersView *view, QApplicationGUIModels *models, QWindowMain *window)
{
    mainWindow = window;
    serversView = view;
    guiModels = models;
    // The timer leads to the quiet refresh, which opens no box and reports no failure.
    connect(&refreshTimer, &QTimer::timeout, this, &QServersViewController::updateCurrentServerInfos);
    connect(serversView, &QServersView::showView, this, &QServersViewController::enterView);
    connect(serversView, &QServersView::hideView, this, &QServersViewController::leaveView);

    setUpServersList();
    setUpExportLists();
    setUpCreateExportPage();
    showExportsDirectory();
    setUpEventsLogPage();
}

// The servers list: the recording servers of the media model, filtered, and the tabs.
void QServersViewController::setUpServersList()
{
    serversProxyModel = new QDeviceSortFilterProxyModel(ServerKindMask, this);
    QTreeView *serversTree = serversView->getServersTreeView();
    serversTree->setIndentation(0);
    serversProxyModel->setSourceModel(guiModels->getMediaModel());
    serversProxyModel->setDynamicSortFilter(true);
    // Column -1 makes the filter look at all the columns, so a server is kept when the typed text
    // matches any of them.
    serversProxyModel->setFilterKeyColumn(-1);
    serversView->setServersModel(serversProxyModel);
    connect(serversView->getFilterEdit(), &QLineEdit::textChanged, this,
            &QServersViewController::updateDevicesFilterChanged);
    // A tree gets a new selection model whenever a model is installed on it. The connection
    // therefore follows setServersModel; made earlier, it would stay on the replaced selection
    // model and picking a server would fetch nothing.
    connect(serversTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &QServersViewController::updateServerInfos);
    connect(serversView, &QServersView::currentTabChanged, this, &QServersViewController::switchTab);
}

// The server's and the retrieved exports lists: models, columns, buttons and first actions.
void QServersViewController::setUpExportLists()
{
    serverExportsListView = serversView->getServerExportsListView();
    localExportsListView = serversView->getLocalExportsListView();

    // The retrieved exports come from the application's shared model, while the server's exports
    // are kept in a model of this controller that is emptied and refilled for each server. Both
    // pass through the same proxy class, so the two lists share columns and titles.
    localExportsProxyModel = new QRecordingExportProxyModel(this);
    localExportsProxyModel->setSourceModel(guiModels->getRecordingExportModel());
    remoteExportsModel = new QStandardItemModel(this);
    remoteExportsProxyModel = new QRecordingExportProxyModel(this);
    remoteExportsProxyModel->setSourceModel(remoteExportsModel);
    // The first title is empty because that column is drawn by the icon delegate. The order must
    // match the proxy's columns and the samples used for the widths.
    const QStringList headers = {
        QString(),      tr("Date"),     tr("Label"),  tr("Stream"), tr("Start date"),
        tr("End date"), tr("Duration"), tr("Status"), tr("Size"),
    };
    static_assert(QRecordingExportProxyModel::ColumnCount == 9, "one title a column");
    for (QRecordingExportProxyModel *proxy : {localExportsProxyModel, remoteExportsProxyModel})
        setColumnTitles(proxy, headers);
    serverExportsListView->setModel(remoteExportsProxyModel);
    localExportsListView->setModel(localExportsProxyModel);

    for (QExportsListView *list : {serverExportsListView, localExportsListView}) {
        QTreeView *tree = list->getTreeView();
        // The delegate is given the tree as its parent, which deletes it; the tree itself does not
        // take ownership of a delegate set on it.
        tree->setItemDelegateForColumn(0, new QIconItemDelegate(tree));
        QHeaderView *header = setUpListTree(tree, true, QHeaderView::Interactive);
        for (int column = 0; column < QRecordingExportProxyModel::ColumnCount; ++column)
            resizeExportColumn(header, column, list == localExportsListView);
    }

    connect(serverExportsListView, &QExportsListView::exportSelectionChanged, this,
            &QServersViewController::refreshRemoteExportAction);
    connect(serverExportsListView->getDownloadButton(), &QPushButton::clicked, this,
            &QServersViewController::downloadExport);
    connect(serverExportsListView->getStopDownloadButton(), &QPushButton::clicked, this,
            &QServersViewController::downloadStopExport);
    connect(serverExportsListView->getRenameButton(), &QPushButton::clicked, this,
            &QServersViewController::renameRemoteExport);
    connect(serverExportsListView->getDeleteButton(), &QPushButton::clicked, this,
            &QServersViewController::deleteRemoteExport);

    connect(localExportsListView, &QExportsListView::exportSelectionChanged, this,
            &QServersViewController::refreshLocalExportAction);
    connect(localExportsListView->getPlayButton(), &QPushButton::clicked, this,
            &QServersViewController::openRecordingExport);
    connect(localExportsListView->getOpenFolderButton(), &QPushButton::clicked, this,
            &QServersViewController::openFolderRecordingExport);
    connect(localExportsListView->getRenameButton(), &QPushButton::clicked, this,
            &QServersViewController::renameLocalExport);
    connect(localExportsListView->getDeleteButton(), &QPushButton::clicked, this,
            &QServersViewController::deleteLocalExport);
    connect(localExportsListView->getCopyWithPlayerButton(), &QPushButton::clicked, this,
            &QServersViewController::packageLocalExport);

    // In setActions the second argument shows or hides the buttons of the mask and the third
    // enables or disables them. Nothing is selected yet, so the server's buttons start visible but
    // disabled, and locally only the enabled group can be used.
    serverExportsListView->setActions(ServerInitialActions, true, false);
    localExportsListView->setActions(LocalInitialEnabledActions, true, true);
    localExportsListView->setActions(LocalInitialDisabledActions, true, false);
}

// The create-export page: the server's recorded streams and their overview on hover.
void QServersViewController::setUpCreateExportPage()
{
    createExportView = serversView->getCreateExportView();
    streamsModel = new QStandardItemModel(this);
    streamsProxyModel = new QRecordingStreamDataProxyModel(this);
    streamsProxyModel->setSourceModel(streamsModel);
    createExportView->setModel(streamsProxyModel);
    setColumnTitles(streamsProxyModel, {tr("Stream"), tr("Period start"), tr("Period end")});
    QExtendedTreeView *streamsTree = createExportView->getStreamsTreeView();
    // The first column takes the width that the others leave. Its mode is set after setUpListTree,
    // which has just given every column ResizeToContents.
    setUpListTree(streamsTree, false, QHeaderView::ResizeToContents)->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(createExportView->getCreateButton(), &QPushButton::clicked, this,
            &QServersViewController::createRecordingExport);
    connect(streamsTree, &QExtendedTreeView::itemHovered, this, &QServersViewController::showOverview);
    // The overview frame is optional. Where it exists, one hover signal both loads the picture and
    // moves the frame; slots run in the order they were connected, so showOverview comes before
    // the move. Leaving the tree hides the frame.
    if (QFrameOverview *overview = serversView->getFrameOverview()) {
        connect(streamsTree, &QExtendedTreeView::itemHovered, overview, &QFrameOverview::moveFrame);
        connect(streamsTree, &QExtendedTreeView::mouseLeaved, overview, &QWidget::hide);
    }
}

// The exports folder of the preferences, shown above the retrieved exports.
void QServersViewController::showExportsDirectory()
{
    if (const QSharedPointer<Preferences> preferences = getPreferences()) {
        // The read lock covers only the copy of the path. It is released before the widget is
        // updated, so that a thread waiting to write the preferences is not held up by the
        // interface.
        preferences->lockForRead();
        const QString directory = preferences->getExportsDirectory().absolutePath();
        preferences->unlock();
        localExportsListView->setExportsDirectory(directory);
    }
}

// The events-log page: its list, the event types to choose from and its buttons.
void QServersViewController::setUpEventsLogPage()
{
    eventsLogView = serversView->getEventsLogView();
    eventsLogModel = new QStandardItemModel(this);
    eventsLogProxyModel = new QEventsLogProxyModel(this);
    eventsLogProxyModel->setSourceModel(eventsLogModel);
    setColumnTitles(eventsLogProxyModel,
                    {tr("Date"), tr("Event"), tr("User"), tr("Client"), tr("Stream"), tr("End"), tr("Comments")});
    QTreeView *eventsTree = eventsLogView->getTreeView();
    eventsTree->setAlternatingRowColors(true);
    eventsLogView->setModel(eventsLogProxyModel);
    // Section 6 is the comments column, the last of the seven titles above. It takes the remaining
    // width while the others fit their content.
    setUpListTree(eventsTree, true, QHeaderView::ResizeToContents)->setSectionResizeMode(6, QHeaderView::Stretch);

    QComboBox *types = eventsLogView->getEventTypeComboBox();
    // The entry for all types carries 0 as its data, the same value importEventsLog uses when no
    // entry is selected.
    types->addItem(QIcon(), tr(" -- All --"), 0);
    int typeCount = 0;
    // getTypes returns the array and writes its length into typeCount, which is why the count is
    // declared first and read only after the call.
    const int *typeList = EventLog::getTypes(typeCount);
    for (int i = 0; i < typeCount; ++i)
        types->addItem(QIcon(), TsHelper::getEventLogTypeName(typeList[i]), typeList[i]);

    connect(eventsLogView->getSearchButton(), &QPushButton::clicked, this, &QServersViewController::updateEventsLog);
    connect(eventsLogView->getPreviousButton(), &QPushButton::clicked, this,
            &QServersViewController::updatePreviousEventsLog);
    connect(eventsLogView->getNextButton(), &QPushButton::clicked, this, &QServersViewController::updateNextEventsLog);
}

// Progress of a download changes which buttons make sense even when the selection stays the same,
// so each task update works them out again. Without a task thread nothing is connected; each
// further call would add another connection.
void QServersViewController::connectTaskThread()
{
    const QSharedPointer<TaskThread> thread = getLongTaskThread();
    if (thread)
        connect(thread.data(), &TaskThread::taskUpdated, this, &QServersViewController::refreshRemoteExportAction);
}

QModelIndex QServersViewController::currentServerIndex() const
{
    return serversView ? serversView->getServersTreeView()->currentIndex() : QModelIndex();
}

// Follows the index from the filtered tree to the media model, then to the item and its device.
// The result is null for an invalid index, before init, and for a row that is not a media stream
// item, so callers have to test it.
QSharedPointer<NamedDevice> QServersViewController::serverAt(const QModelIndex &serverIndex) const
{
    const QModelIndex index = serversProxyModel ? serversProxyModel->mapToSource(serverIndex) : QModelIndex();
    if (!index.isValid())
        return {};
    auto *item = dynamic_cast<QMediaStreamItem *>(guiModels->getMediaModel()->itemFromIndex(index));
    return item ? item->getNamedDevice() : QSharedPointer<NamedDevice>();
}

// Callers that pass no error object still learn of the failure from the null result.
QSharedPointer<NamedDevice> QServersViewController::findCurrentServer(QError *error) const
{
    const QSharedPointer<NamedDevice> device = serverAt(currentServerIndex());
    if (!device && error)
        *error = tr("Problem to find the current item.");
    return device;
}

// The tab number is not used, because retrieveServerInfos asks the view for the current tab. A tab
// that is already loaded returns there at once, so going back and forth costs no request.
void QServersViewController::switchTab(int)
{
    retrieveServerInfos(currentServerIndex(), false, true);
}

void QServersViewController::enterView()
{
    // With a single server there is nothing to choose, so it is selected for the operator. If that
    // changes the current row, currentChanged has already fetched the data and the call below
    // finds the bit set and returns. If the row was current before, the call fetches whatever is
    // still missing.
    if (serversProxyModel->rowCount() == 1) {
        const QModelIndex first = serversProxyModel->index(0, 0);
        QTreeView *tree = serversView->getServersTreeView();
        tree->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
        retrieveServerInfos(first, true, true);
    }
    // A retrieval that ends while the view is hidden does not restart the timer, so the refresh
    // has to be resumed here. It is resumed only once there are exports to keep up to date.
    if (retrievedFlags & RetrievedExports)
        refreshTimer.start(RefreshIntervalMs);
}

// The timer needs no stop here: it fires at most once more while the view is hidden, because
// retrieveServerInfos starts it again only for a visible view.
void QServersViewController::leaveView() {}

void QServersViewController::updateDevicesFilterChanged(const QString &text)
{
    // The text is read as a pattern, not literally: "cam.1" also finds "CAM-1".
    serversProxyModel->setFilterRegularExpression(QRegularExpression(text, QRegularExpression::CaseInsensitiveOption));
    QTreeView *tree = serversView->getServersTreeView();
    // A match may sit below a collapsed row, so the tree is opened while a filter is typed and
    // closed again when the field is emptied.
    if (!text.isEmpty())
        tree->expandAll();
    else
        tree->collapseAll();
}

void QServersViewController::updateServerInfos(const QModelIndex &index)
{
    // Another server makes everything loaded so far outdated. Both bits are cleared, so the hidden
    // tab is fetched too when it is next shown, and the log starts again from page 1.
    retrievedFlags = 0;
    eventsLogPage = 1;
    retrieveServerInfos(index, false, true);
}

void QServersViewController::updateCurrentServerInfos()
{
    // Only the exports bit is cleared; otherwise the early return would end the refresh. When the
    // events log is on screen and loaded, nothing is fetched now and the timer stays stopped, but
    // the cleared bit makes the next switch to the exports tab fetch them.
    retrievedFlags &= ~RetrievedExports;
    retrieveServerInfos(currentServerIndex(), true, false);
}

void QServersViewController::showEventsLogPage(int page)
{
    // Clearing the bit forces a new request even when the page number is unchanged, which is how a
    // search with other criteria gets through.
    retrievedFlags &= ~RetrievedEventsLog;
    eventsLogPage = page;
    retrieveServerInfos(currentServerIndex(), false, true);
}

void QServersViewController::updateEventsLog()
{
    showEventsLogPage(eventsLogPage);
}

void QServersViewController::updatePreviousEventsLog()
{
    // Pages count from 1. On page 1 the number stays as it is, and that page is requested again.
    showEventsLogPage(eventsLogPage > 1 ? eventsLogPage - 1 : eventsLogPage);
}

void QServersViewController::updateNextEventsLog()
{
    showEventsLogPage(eventsLogPage + 1);
}

void QServersViewController::refreshRemoteExportAction()
{
    refreshExportActions(false);
}

void QServersViewController::refreshLocalExportAction()
{
    refreshExportActions(true);
}

// Fetches what the current tab shows. periodic merges exports into the existing rows instead of
// replacing them, while interactive opens the progress box and reports failures. The two are
// independent: enterView, for one, asks for both. Without a device nothing is requested and the
// call counts as successful.
void QServersViewController::retrieveServerInfos(const QModelIndex &serverIndex, bool periodic, bool interactive)
{
    // Data already loaded ends the call before the timer is touched, so a refresh that is pending
    // stays scheduled.
    const int tab = serversView->getCurrentTab();
    if (tab == TabExports && (retrievedFlags & RetrievedExports))
        return;
    if (tab == TabEventsLog && (retrievedFlags & RetrievedEventsLog))
        return;
    {
        // The mutex guards only the busy flag and is released before the fetch. Event loops run
        // during the fetch and can call this method again on the same thread; with the mutex still
        // held, that call would block for good. With busy set, it simply returns.
        QMutexLocker locker(&mutex);
        refreshTimer.stop();
        if (busy)
            return;
        busy = true;
    }

    QProgressDialog *dialog = nullptr;
    QProgressDialogStoppableNotifier *notifier = nullptr;
    std::optional<QBoxInputGate> gate;
    // A quiet refresh takes its stop signal from this local object, an interactive one from the
    // progress box. The time limit uses the notifier as its context, so Qt drops the pending call
    // once the notifier is destroyed.
    QStoppable refreshStop;
    QObject *stopNotifier = refreshStop.notifier();
    if (interactive) {
        dialog = openProgressDialog(serversView, tr("Retrieving server infos..."), RetrievalProgressMaximum);
        notifier = new QProgressDialogStoppableNotifier(dialog);
        stopNotifier = notifier;
        // While the gate exists, input reaches the box alone, so Cancel works but the lists and
        // tabs behind it cannot be used halfway through a fetch.
        gate.emplace(dialog);
    } else {
        // Nothing on screen can cancel a quiet refresh: it gives up on its own.
        QTimer::singleShot(RefreshLimitMs, stopNotifier,
                           [stop = qobject_cast<QStoppableNotifier *>(stopNotifier)] { stop->setMustStop(); });
    }

    QError error;
    bool ok = true;
    const QSharedPointer<NamedDevice> device = serverAt(serverIndex);
    if (device) {
        if (tab == TabExports) {
            ok = importExports(device, periodic, stopNotifier, &error);
            // The buttons are worked out again even after a failure, because importExports may
            // have emptied the list before its request failed and the earlier selection would be
            // gone.
            refreshExportActions(false);
            refreshExportActions(true);
        } else {
            ok = importEventsLog(device, eventsLogPage, stopNotifier, &error);
        }
    }
    // The order of the clean-up matters. The notifier goes before the dialog it was built on.
    // setValue on a modal box processes events, so the gate is still in place then, and it is
    // removed before the dialog it refers to is deleted.
    delete notifier;
    if (dialog) {
        dialog->setValue(RetrievalProgressMaximum);
        gate.reset();
        delete dialog;
    }
    // The message box runs an event loop of its own. busy is still true here, so nothing started
    // from it can begin a second retrieval.
    if (!ok && interactive)
        showError(error);

    QMutexLocker locker(&mutex);
    busy = false;
    // After a failure the timer stays stopped, so an unreachable server is not asked again and
    // again. A later successful retrieval, or entering the view with exports loaded, starts it
    // again.
    if (ok && serversView->isVisible())
        refreshTimer.start(RefreshIntervalMs);
}

// Makes two requests, first the exports and then the recorded streams, and shows the first answer
// before asking for the second. The loaded bit is set only by applyRecordings, so if the second
// request fails the exports stay visible but the next call fetches both again.
bool QServersViewController::importExports(const QSharedPointer<NamedDevice> &device, bool refresh, QObject *notifier,
                                           QError *error)
{
    // A full load empties the lists before asking, so a failure never leaves another server's rows
    // under the new one. A refresh keeps the rows, and with them the operator's selection.
    if (!refresh) {
        serverExportsListView->setRemote(true);
        serverExportsListView->setModel(remoteExportsProxyModel);
        remoteExportsModel->removeRows(0, remoteExportsModel->rowCount());
        streamsModel->removeRows(0, streamsModel->rowCount());
    }

    const QSharedPointer<RecordingExportList> exports = RecordingExportList::create();
    if (!loadFromServer<LoadRecordingExportListWorker>(device, exports, notifier,
                                                       tr("Cannot import exports for device."), error))
        return false;
    setProgress(notifier, 25);

    applyExports(device, exports, refresh);
    setProgress(notifier, 50);

    const QSharedPointer<RecordingStreamDataList> streams = RecordingStreamDataList::create();
    if (!loadFromServer<LoadRecordingListWorker>(device, streams, notifier,
                                                 tr("Cannot import recording data for streams."), error))
        return false;
    setProgress(notifier, 75);

    applyRecordings(streams, refresh);
    return true;
}

// On a refresh, each row takes its new record out of exports, and whatever is left there becomes
// new rows. With rows 4, 5, 6 and an answer of 5, 6, 7: row 4 finds nothing and is removed, 5 and
// 6 are updated in place, and 7 is appended. On a full load the list is empty, so all the records
// are appended.
void QServersViewController::applyExports(const QSharedPointer<NamedDevice> &device,
                                          const QSharedPointer<RecordingExportList> &exports, bool refresh)
{
    const int deviceId = static_cast<int>(device->getId());
    if (refresh) {
        // A removed row hands its place to the next one, which is examined next.
        int row = 0;
        while (row < remoteExportsModel->rowCount()) {
            auto *item = dynamic_cast<QRecordingExportItem *>(remoteExportsModel->item(row, 0));
            QSharedPointer<RecordingExport> found;
            if (item && item->getRecordingExport())
                found = exports->takeByRemoteId(deviceId, item->getRecordingExport()->getRemoteId());
            if (found) {
                item->setRecordingExport(found);
                ++row;
            } else {
                remoteExportsModel->removeRows(row, 1);
            }
        }
    }
    const QSharedPointer<RecordingExportList> locals = getRecordingExportList();
    for (const QSharedPointer<RecordingExport> &recordingExport : std::as_const(*exports)) {
        auto *item = new QRecordingExportItem(recordingExport, false);
        if (locals) {
            const QSharedPointer<RecordingExport> local =
                locals->getByRemoteId(deviceId, recordingExport->getRemoteId());
            // The numeric ids alone do not settle the match. The device's UUID has to agree too,
            // or the download of another device could be shown as the local copy of this export.
            if (local && local->getDeviceUuid() == device->getUuid())
                item->setDownloadExport(local);
        }
        appendListRow(remoteExportsModel, item);
    }
}

// Refreshes by marking and sweeping. With streams 1 and 2 listed and 2 and 3 received, both rows
// are first marked as not updated, 2 is matched and marked, 3 is appended, and the sweep then
// removes 1. The storage figures are updated in both modes.
void QServersViewController::applyRecordings(const QSharedPointer<RecordingStreamDataList> &streams, bool refresh)
{
    // The count is taken before anything is appended, so the search and the sweep cover only the
    // old rows; the new ones lie behind it.
    int existing = streamsModel->rowCount();
    if (refresh) {
        for (int row = 0; row < existing; ++row) {
            if (auto *item = dynamic_cast<QRecordingStreamDataItem *>(streamsModel->item(row, 0)))
                item->setUpdated(false);
        }
    }
    for (const QSharedPointer<RecordingStreamData> &data : std::as_const(*streams)) {
        QRecordingStreamDataItem *match = nullptr;
        if (refresh) {
            for (int row = 0; row < existing && !match; ++row) {
                auto *item = dynamic_cast<QRecordingStreamDataItem *>(streamsModel->item(row, 0));
                if (item && item->getRecordingStreamData() &&
                    item->getRecordingStreamData()->getStreamId() == data->getStreamId())
                    match = item;
            }
        }
        if (match) {
            match->setRecordingStreamData(data);
            match->setUpdated(true);
        } else {
            appendListRow(streamsModel, new QRecordingStreamDataItem(data));
        }
    }

    const int64_t used = streams->getExportStorageUsed();
    const int64_t total = streams->getExportStorageTotal();
    // A server that reports no total gets no usage bar, which also keeps zero out of the division
    // below.
    if (total <= 0) {
        serverExportsListView->hideUsedSpace();
        createExportView->hideUsedSpace();
    } else {
        const QString text =
            tr("%0/%1").replace(QLatin1String("%0"), sizeText(used)).replace(QLatin1String("%1"), sizeText(total));
        // The cast drops the fraction: 999 used of 1000 gives 99, so the bar reaches 100 only when
        // the storage is really full.
        const int percent = static_cast<int>(static_cast<double>(used) / static_cast<double>(total) * 100.0);
        serverExportsListView->setUsedSpace(percent, text);
        createExportView->setUsedSpace(percent, text);
    }

    retrievedFlags |= RetrievedExports;
    if (refresh) {
        int row = 0;
        // After a removal the next row moves into the same position, so row stays and existing
        // shrinks. Stepping on in that case would skip a row and run into the appended ones.
        while (row < existing) {
            auto *item = dynamic_cast<QRecordingStreamDataItem *>(streamsModel->item(row, 0));
            if (item && !item->isUpdated()) {
                streamsModel->removeRows(row, 1);
                --existing;
            } else {
                ++row;
            }
        }
    } else {
        // The default period is set only on a full load; doing it on a refresh would overwrite
        // dates the operator is entering. Both ends derive from one reading of the clock, so they
        // lie exactly DefaultExportRangeSeconds apart.
        const QDateTime now = QDateTime::currentDateTime();
        createExportView->getEndDateTimeEdit()->setDateTime(now);
        createExportView->getBeginDateTimeEdit()->setDateTime(now.addSecs(-DefaultExportRangeSeconds));
    }
}

// The log is always replaced, never merged, with one page of entries for the criteria in the view.
// On failure the list stays empty and its bit unset, so the next visit to the tab asks again.
bool QServersViewController::importEventsLog(const QSharedPointer<NamedDevice> &device, int page, QObject *notifier,
                                             QError *error)
{
    eventsLogModel->removeRows(0, eventsLogModel->rowCount());
    eventsLogView->setPage(page);

    EventsLogQuery query;
    QComboBox *types = eventsLogView->getEventTypeComboBox();
    query.eventType = types->currentIndex() >= 0 ? types->currentData(Qt::UserRole).toInt() : 0;
    query.userName = eventsLogView->getUserEdit()->text();
    // With the date filter off, begin and end keep the values a new query starts with.
    if (eventsLogView->isDateFilterEnabled()) {
        // Seconds are 64-bit: the range may lie beyond 2038.
        query.begin = TkCore::Timeval(static_cast<int64_t>(eventsLogView->getBeginDateTime().toSecsSinceEpoch()), 0);
        // The begin starts at microsecond 0 and the end stops at LastMicrosecond, so events within
        // the closing second still belong to the range.
        query.end =
            TkCore::Timeval(static_cast<int64_t>(eventsLogView->getEndDateTime().toSecsSinceEpoch()), LastMicrosecond);
    }
    query.page = page;

    QSharedPointer<EventLogList> list(new EventLogList());
    if (!ModelController::getEventsLog(device, query, list, notifier)) {
        if (error)
            *error = tr("Cannot import events log for device.");
        return false;
    }
    setProgress(notifier, 50);
    for (const QSharedPointer<EventLog> &entry : std::as_const(*list))
        appendListRow(eventsLogModel, new QEventLogItem(entry));
    setProgress(notifier, 95);
    retrievedFlags |= RetrievedEventsLog;
    return true;
}

QRecordingExportItem *QServersViewController::remoteItem(const QModelIndex &proxyIndex) const
{
    return exportItemAt(remoteExportsProxyModel, remoteExportsModel, proxyIndex);
}

QRecordingExportItem *QServersViewController::localItem(const QModelIndex &proxyIndex) const
{
    return exportItemAt(localExportsProxyModel, guiModels->getRecordingExportModel(), proxyIndex);
}

// Asks for column 0 so that each selected row is given once rather than once per cell. The indexes
// returned belong to the source model, not to the view, and can be passed to itemFromIndex
// directly.
QModelIndexList QServersViewController::selectedSourceRows(bool local) const
{
    QExportsListView *list = local ? localExportsListView : serverExportsListView;
    QRecordingExportProxyModel *proxy = local ? localExportsProxyModel : remoteExportsProxyModel;
    QModelIndexList rows;
    QItemSelectionModel *selection = list->getTreeView()->selectionModel();
    if (!selection)
        return rows;
    for (const QModelIndex &index : selection->selectedRows(0))
        rows.append(proxy->mapToSource(index));
    return rows;
}

// Sorts the selected exports by state, then sets the buttons for none, one or several. The local
// list looks only at the number of rows; the server's list also uses the states, so that a running
// download can be stopped and a failed one started again.
void QServersViewController::refreshExportActions(bool local)
{
    QExportsListView *list = local ? localExportsListView : serverExportsListView;
    QStandardItemModel *model = local ? guiModels->getRecordingExportModel() : remoteExportsModel;
    const QModelIndexList rows = selectedSourceRows(local);
    int downloaded = 0;
    int downloading = 0;
    int failed = 0;
    int done = 0;
    for (const QModelIndex &index : rows) {
        auto *item = dynamic_cast<QRecordingExportItem *>(model->itemFromIndex(index));
        if (!item)
            continue;
        // A local copy decides by its download state alone. The server's status counts only when
        // there is no copy, so no row is counted under two states.
        const QSharedPointer<RecordingExport> localExport = item->getLocalExport();
        if (localExport) {
            switch (localExport->getDownloadStatus()) {
            case RecordingExport::DownloadDone:
                ++downloaded;
                break;
            case RecordingExport::DownloadRunning:
                ++downloading;
                break;
            case RecordingExport::DownloadError:
            case RecordingExport::DownloadStopped:
                ++failed;
                break;
            default:
                break;
            }
        } else if (item->getRecordingExport() &&
                   item->getRecordingExport()->getStatus() == RecordingExport::StatusDone) {
            ++done;
        }
    }
    const int n = static_cast<int>(rows.size());
    using A = QExportsListView;
    if (local) {
        if (n == 0) {
            list->setActions(LocalNoneSelected, true, false);
        } else if (n == 1) {
            list->setActions(LocalOneSelected, true, true);
        } else {
            // Playing and copying with the player take exactly one export, while the folder can be
            // opened for several.
            list->setActions(A::ActionPlay, true, false);
            list->setActions(A::ActionOpenFolder, true, true);
            list->setActions(A::ActionCopyWithPlayer, true, false);
        }
        return;
    }
    if (n == 0) {
        list->setActions(ServerNoneSelectedShown, true, false);
        list->setActions(ServerNoneSelectedHidden, false, false);
    } else if (n == 1) {
        // These are the defaults for one row. The branch for a running download disables Delete
        // again, so it has to come after this line.
        list->setActions(A::ActionRename | A::ActionDelete, true, true);
        if (downloaded) {
            list->setActions(A::ActionDownload, true, false);
            list->setActions(A::ActionStopDownload, false, false);
        } else if (downloading) {
            list->setActions(A::ActionDownload, false, false);
            list->setActions(A::ActionStopDownload, true, true);
            list->setActions(A::ActionDelete, true, false);
        } else if (failed || done) {
            list->setActions(A::ActionDownload, true, true);
        } else {
            list->setActions(A::ActionDownload, false, false);
        }
    } else {
        list->setActions(A::ActionDelete, true, true);
        list->setActions(A::ActionRename, true, false);
        // Several exports can be downloaded together only when each of them failed or was stopped:
        // with three selected, two failed and one running, 2 is not 3 and the button stays
        // disabled.
        list->setActions(A::ActionDownload, true, failed == n);
    }
}

// Finds the stream under the pointer and has its picture shown. Off the rows, or when the row has
// no stream, it returns and leaves the frame as it is.
void QServersViewController::showOverview(const QPoint &position, const QPoint &)
{
    const QModelIndex index = streamsProxyModel->mapToSource(createExportView->getStreamsTreeView()->indexAt(position));
    if (!index.isValid())
        return;
    // The record is held by the item in column 0, whichever column the pointer is over.
    auto *item = dynamic_cast<QRecordingStreamDataItem *>(streamsModel->item(index.row(), 0));
    if (!item || !item->getRecordingStreamData() || !item->getRecordingStreamData()->getStream())
        return;
    if (QFrameOverview *overview = serversView->getFrameOverview())
        overview->showOverviewPicture(ApplicationController::getPictureOverviewPath(
            item->getRecordingStreamData()->getStream(), OverviewWidth, OverviewHeight));
}

// The caller has to delete the dialog; the parent would do so only when it is destroyed itself.
QProgressDialog *QServersViewController::openProgressDialog(QWidget *parent, const QString &label, int maximum)
{
    auto *dialog = new QProgressDialog(label, tr("Cancel"), 0, maximum, parent);
    dialog->setWindowModality(Qt::WindowModal);
    // By default Qt waits a few seconds before showing such a box. With 0 it appears at once, and
    // setValue(0) begins the count.
    dialog->setMinimumDuration(0);
    dialog->setValue(0);
    // Shown before the request starts, without taking the operator's input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return dialog;
}

void QServersViewController::showError(const QError &error)
{
    // A retrieval can fail without leaving a message; in that case no empty box is shown.
    if (!error.hasError())
        return;
    QMessageBox box(QMessageBox::Critical, TsHelper::getErrorDialogTitle(), error.message(), QMessageBox::Ok,
                    serversView);
    // The message may hold a server's text: shown as written.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
