/*
 * Drives a panel of three linked lists: a category narrows the sources, the chosen sources narrow
 * the views, and the chosen view decides which action controls appear. Sources and views are two
 * proxies over one media model, steered by a category mask, a search expression and (type, id)
 * pairs; a clicked row is mapped back to its QMediaStreamItem. Playing gathers the chosen entries
 * into one item list, hands it to target(), brings up the video view and posts the choice as
 * startup items. init() has to come first, because it creates the proxies and connects the slots.
 * Preference changes leave as events and are not written here.
 */
#include "gui/media/QMediaSelectorViewController.h"

#include "app/events/DatabaseEvents.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "devices/server/ModelController.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QActionsView.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QCompactCategorizedListView.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/main/views/WindowMainConstants.h"
#include "gui/media/MediaPreferences.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/widgets/QGradientLines.h"
#include "gui/widgets/QWaveButton.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "model/QMediaItemsIdentifier.h"
#include "model/WindowGroup.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"
#include "support/TkQtConversions.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>

#include <algorithm>
#include <iterator>
#include <memory>

namespace
{

// QT_TRANSLATE_NOOP only marks the text for the translation tools; the lookup happens in
// trController() at each use. The context named here must equal the one used there, or the text
// stays untranslated.
const char *const kProblemTitle = QT_TRANSLATE_NOOP("QMediaSelectorViewController", "Problem for playing items");
const char *const kNothingPlayable =
    QT_TRANSLATE_NOOP("QMediaSelectorViewController", "No one of selected items can be played.");
const char *const kNotTogether =
    QT_TRANSLATE_NOOP("QMediaSelectorViewController", "These items cannot be played together.");

const char *const kTips[] = {
    QT_TRANSLATE_NOOP("QMediaSelectorViewController", "You can use the arrow keys to navigate between views."),
    QT_TRANSLATE_NOOP("QMediaSelectorViewController",
                      "In PTZ mode, holding Ctrl key and click into the view will move the device centered with the "
                      "click point."),
    QT_TRANSLATE_NOOP("QMediaSelectorViewController",
                      "Holding Ctrl key to select multiple items makes possible to create mosaic on the fly."),
};
constexpr int kTipCount = int(std::size(kTips));

// The view's own numbering of the source list's display modes.
constexpr int kViewListMode = 0;
// These differ in role from StoredListMode and StoredIconMode, the values kept in the preferences.
// init() and switchDisplayViewMode() convert between the two, so neither number may be passed on
// directly.
constexpr int kViewIconMode = 1;

QString trController(const char *text)
{
    return QCoreApplication::translate("QMediaSelectorViewController", text);
}

// Works on a copy, so the mosaic or cycle keeps its own order. The sort is stable: entries a, b
// and c with ranks 2, 1 and 1 come out as b, c, a.
template <typename Item> QList<Item> byRank(QList<Item> items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const Item &a, const Item &b) { return a.getRank() < b.getRank(); });
    return items;
}

QCompactCategorizedListView *listOf(QMediaSelectorView *view)
{
    return view ? view->getListView() : nullptr;
}

// An invalid expression matches nothing rather than everything or a warning per row.
QRegularExpression searchExpression(const QString &text)
{
    // The text is taken as a pattern, not literally: "cam.1" also finds "cam21", and a half-typed
    // "(" is invalid.
    QRegularExpression expression(text, QRegularExpression::CaseInsensitiveOption);
    if (!expression.isValid()) {
        qDebug("[QMediaSelectorViewController] Search text is not a valid expression: %s",
               qPrintable(expression.errorString()));
        // A negative lookahead for the empty pattern fails at every position, so no row matches
        // until the text becomes valid again.
        return QRegularExpression(QStringLiteral("(?!)"));
    }
    return expression;
}

} // namespace

QMediaListMessagePresenter::~QMediaListMessagePresenter() = default;

void QMediaListMessagePresenter::showProblem(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

QMediaListPlayTarget::~QMediaListPlayTarget() = default;

void QMediaListPlayTarget::playMediaItems(const QSharedPointer<MediaItemAtomicList> &items,
                                          const QPlayStreamsParams &request)
{
    // The manager is looked up at each call, and a request made while there is none is dropped.
    // The two methods below work the same way.
    if (QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager())
        manager->playMediaItems(items, request);
}

void QMediaListPlayTarget::startCycle(const QSharedPointer<CycleStreamDevice> &cycle)
{
    if (QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager())
        manager->startCycle(cycle);
}

void QMediaListPlayTarget::playWindowGroup(const QSharedPointer<WindowGroup> &group)
{
    if (QMediaItemManager *manager = QApplicationGUIManagers::getMediaItemManager())
        manager->playWindowGroup(group);
}

QMediaSelectorViewController::QMediaSelectorViewController() : QObject(nullptr)
{
    // Only the interval is set; the timer starts at the end of init().
    tipTimer.setInterval(tipInterval);
}

QMediaSelectorViewController::~QMediaSelectorViewController()
{
    tipTimer.stop();
    if (audioOutputStarted)
        stopAudioOutput();
    // The panel outlives the controller at shutdown: it must not keep pointers to the proxies.
    if (view) {
        view->setCategoryModel(nullptr);
        view->setServerModel(nullptr);
        view->setDataModel(nullptr);
    }
    // The proxies were created without a parent, so they are deleted here, and only after the
    // panel has let go of them.
    delete categoryProxyModel;
    categoryProxyModel = nullptr;
    delete mediaCategoryProxyModel;
    mediaCategoryProxyModel = nullptr;
    delete streamFilterProxyModel;
    streamFilterProxyModel = nullptr;
}

// To be called once, since each call creates new proxies and connections. Without a panel or
// models it stops early: the proxies stay null and the tip timer does not start.
void QMediaSelectorViewController::init(QMediaSelectorView *selectorView, QWindowMain *window,
                                        QApplicationGUIModels *models)
{
    guiModels = models;
    view = selectorView;
    if (!view || !guiModels) {
        qWarning("[QMediaSelectorViewController] No media list panel or models: nothing to control");
        return;
    }
    QCompactCategorizedListView *list = view->getListView();

    categoryProxyModel = new QCategoryProxyModel();
    categoryProxyModel->setSourceModel(guiModels->getCategoryModel());
    view->setCategoryModel(categoryProxyModel);

    mediaCategoryProxyModel = new QMediaCategoryProxyModel();
    // -1 has all bits set, so the mask holds back no category until one is chosen.
    mediaCategoryProxyModel->setCategoryMask(-1);
    mediaCategoryProxyModel->setSourceModel(guiModels->getMediaModel());
    view->setServerModel(mediaCategoryProxyModel);

    // A second proxy over the same media model, so that the view list can be filtered without
    // changing the source list.
    streamFilterProxyModel = new QStreamFilterProxyModel();
    streamFilterProxyModel->setCategoryMask(-1);
    streamFilterProxyModel->setSelectedItems({});
    streamFilterProxyModel->setSourceModel(guiModels->getMediaModel());
    view->setDataModel(streamFilterProxyModel);

    windowMain = window;
    playAction = new QAction(tr("Play"), this);
    connect(playAction, &QAction::triggered, this, &QMediaSelectorViewController::playSelectedItems);

    QCategoryListView *categories = list->getCategoryView();
    QCategoryListView *servers = list->getServerView();
    QDataListView *data = list->getDataView();
    using Self = QMediaSelectorViewController;
    // The view list asks for its menu; a default policy would never emit the request.
    data->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(data, &QWidget::customContextMenuRequested, this, &Self::showContextMenu);
    // The selection models are connected only after the proxies have been set, because a Qt item
    // view gets a new selection model with each setModel() and connections to the former one would
    // no longer serve.
    connect(categories->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            qOverload<const QItemSelection &, const QItemSelection &>(&Self::selectCategory));
    // A click on the row that is already selected emits no selectionChanged; this connection lets
    // it apply the category again. A click that does change the selection runs the slot twice with
    // the same result.
    connect(categories, &QAbstractItemView::clicked, this, qOverload<const QModelIndex &>(&Self::selectCategory));
    connect(servers->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            qOverload<const QItemSelection &, const QItemSelection &>(&Self::selectMedia));
    connect(servers, &QAbstractItemView::clicked, this, qOverload<const QModelIndex &>(&Self::selectMedia));
    connect(servers, &QAbstractItemView::doubleClicked, this, &Self::playMedia);
    connect(list->getServerViewModeButton(), &QPushButton::clicked, this, &Self::switchDisplayViewMode);
    connect(list->getItemSizeButton(), &QPushButton::clicked, this, &Self::switchDataItemSize);
    connect(list->getSplitter(), &QSplitter::splitterMoved, this, &Self::onDataItemAreaResized);
    connect(data->selectionModel(), &QItemSelectionModel::selectionChanged, this, &Self::selectStream);
    connect(data, &QAbstractItemView::doubleClicked, this, &Self::playSelectedItem);
    connectActions();
    connect(view->getSearchLineEdit(), &QLineEdit::textChanged, this, &Self::updateFilterText);
    connect(view, &QMediaSelectorView::filterClear, this, &Self::deselectFilter);
    connect(view, &QMediaSelectorView::paletteChanged, this, &Self::updatePalette);
    if (windowMain && windowMain->getApplicationActions())
        connect(windowMain->getApplicationActions()->getActionVideoPlay(), &QAction::triggered, this,
                &Self::playSelectedItems);
    connect(&tipTimer, &QTimer::timeout, this, &Self::refreshTip);

    // Done after the connections, so that the first selection runs through the slots and sets the
    // filters and headers.
    selectFirstEntries();

    // Read, release, then apply: the panel's setters reach slots.
    int viewMode = StoredListMode;
    // These defaults remain in force when there are no preferences.
    int itemSize = 0;
    QList<int> areaSizes;
    if (const QSharedPointer<Preferences> preferences = getPreferences()) {
        preferences->lockForRead();
        viewMode = preferences->getStreamListViewMode();
        itemSize = preferences->getStreamListItemSize();
        areaSizes = preferences->getStreamListAreaSizes();
        preferences->unlock();
    }
    // Stored values are not taken on trust: anything but StoredIconMode opens as a list, and an
    // item size outside 0 to 2, say 5, becomes 0.
    list->setServerViewMode(viewMode == StoredIconMode ? kViewIconMode : kViewListMode);
    list->setDataItemSize(itemSize == 1 || itemSize == 2 ? itemSize : 0);
    // Without stored sizes the splitter keeps its own division.
    if (!areaSizes.isEmpty())
        list->getSplitter()->setSizes(areaSizes);

    tipTimer.setSingleShot(false);
    tipTimer.start(tipInterval);
}

void QMediaSelectorViewController::setTipInterval(int milliseconds)
{
    // Kept in the member too, because init() starts the timer with it. A timer that is already
    // running is restarted, so the new length counts from now.
    tipInterval = milliseconds;
    if (tipTimer.isActive())
        tipTimer.start(tipInterval);
    else
        tipTimer.setInterval(tipInterval);
}

// The selection slots and playItem() call this, so that talk-back does not run on after another
// entry has been chosen.
void QMediaSelectorViewController::stopAudioOutput()
{
    // Sent even when no talk-back runs: the controller ignores a stop without transmission.
    if (QAudioTransmitController *transmit = QAudioTransmitController::instance())
        transmit->stop();
    if (QCompactCategorizedListView *list = listOf(view)) {
        if (QWaveButton *button = list->getAudioOutputButton())
            button->stopAnimation();
    }
    audioOutputStarted = false;
}

void QMediaSelectorViewController::selectFirstEntries()
{
    QCompactCategorizedListView *list = listOf(view);
    if (!list)
        return;
    // Setting the current index also selects the row and so runs selectCategory(), which clears
    // the source selection. That is why the source row is chosen after the category and not
    // before.
    if (categoryProxyModel)
        list->getCategoryView()->setCurrentIndex(categoryProxyModel->index(0, 0));
    if (mediaCategoryProxyModel && mediaCategoryProxyModel->rowCount() > 1)
        list->getServerView()->setCurrentIndex(mediaCategoryProxyModel->index(0, 0));
}

void QMediaSelectorViewController::selectCategory(int iRowIdx)
{
    stopAudioOutput();
    QCompactCategorizedListView *list = listOf(view);
    if (!list)
        return;
    QListView *categories = list->getCategoryView();
    if (QItemSelectionModel *selection = categories->selectionModel()) {
        // Both calls emit selectionChanged. The first arrives with nothing selected and only stops
        // the audio output; the second carries the new row to the overload that sets the filters.
        // The row number counts rows of the proxy shown in the list, not of the source model.
        selection->clearSelection();
        if (categories->model())
            selection->select(categories->model()->index(iRowIdx, 0), QItemSelectionModel::Select);
    }
    list->setActionsMode(ActionsModeTip);
}

void QMediaSelectorViewController::selectCategory(const QItemSelection &selected, const QItemSelection &deselected)
{
    Q_UNUSED(deselected);
    stopAudioOutput();
    // An emptied selection changes no filter. updateFilterText() relies on this when it clears the
    // category in order to search everywhere.
    const QModelIndexList indexes = selected.indexes();
    if (!indexes.isEmpty())
        selectCategory(indexes.first());
}

void QMediaSelectorViewController::selectCategory(const QModelIndex &index)
{
    stopAudioOutput();
    QCompactCategorizedListView *list = listOf(view);
    if (!list || !categoryProxyModel || !index.isValid())
        return;
    const QModelIndex sourceIndex = categoryProxyModel->mapToSource(index);
    // The category entry's type value is itself the mask for both proxies, so no table translates
    // between them.
    const int mask = sourceIndex.data(QMediaStreamItem::TypeRole).toInt();
    const QString name = sourceIndex.data(Qt::DisplayRole).toString();

    mediaCategoryProxyModel->setCategoryMask(mask);
    streamFilterProxyModel->setFilterRegExp(QRegularExpression());
    streamFilterProxyModel->setCategoryMask(mask);
    // The pairs belong to sources of the previous category and must not go on limiting the view
    // list.
    streamFilterProxyModel->setSelectedItems({});
    // This leads to selectMedia(), which finds no selected row and returns early, so the filters
    // set above stay as they are.
    if (QItemSelectionModel *selection = list->getServerView()->selectionModel())
        selection->clearSelection();

    list->setCategoryName(name);
    list->setServerTitle(TsHelper::getMediaCategoryTitle(mask));
    list->updateServerHeader(QString());
    list->setViewsOwnerName(name);
    list->updateViewsHeader(QString());
    list->setActionsMode(ActionsModeTip);
}

void QMediaSelectorViewController::updateFilterText(const QString &szText)
{
    QCompactCategorizedListView *list = listOf(view);
    if (!list || !mediaCategoryProxyModel)
        return;
    // A search covers all categories, so none stays highlighted and both masks go to -1 below. The
    // highlight is cleared first; the slot it triggers sees an empty selection and leaves the
    // masks alone.
    if (QItemSelectionModel *selection = list->getCategoryView()->selectionModel())
        selection->clearSelection();
    const QRegularExpression expression = searchExpression(szText);
    mediaCategoryProxyModel->setFilterRegularExpression(expression);
    mediaCategoryProxyModel->setCategoryMask(-1);
    streamFilterProxyModel->setCategoryMask(-1);
    streamFilterProxyModel->setFilterRegExp(szText.isEmpty() ? QRegularExpression() : expression);
    // With the text gone, choosing the first category again puts its mask in place of the -1 set
    // above.
    if (szText.isEmpty())
        selectFirstEntries();
}

void QMediaSelectorViewController::deselectFilter()
{
    if (!view || !streamFilterProxyModel)
        return;
    view->clearFilter();
    streamFilterProxyModel->setSelectedItems({});
    selectFirstEntries();
}

void QMediaSelectorViewController::updatePalette(const QPalette &palette)
{
    if (view)
        view->applyBackgroundColor(palette.brush(palette.currentColorGroup(), QPalette::Base).color());
}

// Callers give the event away here and must not touch it afterwards. The panel has already changed
// by the time of the call, so on failure the new setting holds on screen but is not stored.
void QMediaSelectorViewController::postPreferences(QEvent *event)
{
    if (!MediaPreferences::postChange(preferencesReceiver, event))
        qWarning("[QMediaSelectorViewController] No fast task thread: preference change not stored");
}

void QMediaSelectorViewController::switchDisplayViewMode()
{
    QCompactCategorizedListView *list = listOf(view);
    if (!list)
        return;
    auto *event = new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeStreamListViewMode);
    if (list->serverViewMode() == kViewListMode) {
        list->setServerViewMode(kViewIconMode);
        event->streamListViewMode = StoredIconMode;
    } else {
        list->setServerViewMode(kViewListMode);
        event->streamListViewMode = StoredListMode;
    }
    postPreferences(event);
}

void QMediaSelectorViewController::switchDataItemSize()
{
    QCompactCategorizedListView *list = listOf(view);
    if (!list)
        return;
    // Steps through the sizes 0, 1, 2 and back to 0, since (2 + 1) % 3 is 0.
    const int size = (list->dataItemSize() + 1) % 3;
    list->setDataItemSize(size);
    auto *event = new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeStreamListItemSize);
    event->streamListItemSize = size;
    postPreferences(event);
}

void QMediaSelectorViewController::onDataItemAreaResized(int pos, int index)
{
    Q_UNUSED(pos);
    Q_UNUSED(index);
    QCompactCategorizedListView *list = listOf(view);
    if (!list)
        return;
    auto *event = new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeAreaSizes);
    // pos and index describe just the handle that moved, so the full list of sizes is sent, in the
    // form that init() gives back to setSizes().
    event->areaSizes = list->getSplitter()->sizes();
    postPreferences(event);
}

void QMediaSelectorViewController::refreshTip()
{
    if (QCompactCategorizedListView *list = listOf(view))
        list->setTipText(trController(kTips[tipIndex]));
    // Runs 0, 1, 2, 0 with the present three tips, so the lookup above stays inside the array. The
    // index moves on even when there is no list to show the tip.
    tipIndex = (tipIndex + 1) % kTipCount;
}

QMediaStreamItem *QMediaSelectorViewController::mediaItemOf(const QModelIndex &sourceIndex) const
{
    if (!guiModels || !sourceIndex.isValid())
        return nullptr;
    // The cast gives null for a row that is not a QMediaStreamItem, so callers have to test the
    // result.
    return dynamic_cast<QMediaStreamItem *>(guiModels->getMediaModel()->itemFromIndex(sourceIndex));
}

QMediaStreamItem *QMediaSelectorViewController::sourceEntry(const QModelIndex &proxyIndex) const
{
    // A proxy can map only its own indexes. An index of another list, or an invalid one, whose
    // model() is null, ends here with null. viewEntry() makes the same test for the view list.
    if (!mediaCategoryProxyModel || proxyIndex.model() != mediaCategoryProxyModel)
        return nullptr;
    return mediaItemOf(mediaCategoryProxyModel->mapToSource(proxyIndex));
}

QMediaStreamItem *QMediaSelectorViewController::viewEntry(const QModelIndex &proxyIndex) const
{
    if (!streamFilterProxyModel || proxyIndex.model() != streamFilterProxyModel)
        return nullptr;
    return mediaItemOf(streamFilterProxyModel->mapToSource(proxyIndex));
}

void QMediaSelectorViewController::showProblem(const QString &text)
{
    qDebug("[QMediaSelectorViewController] %s", qPrintable(text));
    presenter()->showProblem(windowMain, trController(kProblemTitle), text);
}

QMediaListMessagePresenter *QMediaSelectorViewController::presenter()
{
    // The default is created at first use and lives until the program ends. A presenter held in
    // messagePresenter takes precedence and is not deleted by this controller. target() follows
    // the same pattern.
    static QMediaListMessagePresenter boxes;
    return messagePresenter ? messagePresenter : &boxes;
}

QMediaListPlayTarget *QMediaSelectorViewController::target()
{
    static QMediaListPlayTarget manager;
    return playTarget ? playTarget : &manager;
}

void QMediaSelectorViewController::showVideo()
{
    if (!windowMain)
        return;
    // setChecked() does not emit triggered, so slots on that signal do not run; the switch itself
    // is made by setViewMode() below.
    if (QApplicationActions *actions = windowMain->getApplicationActions())
        actions->getActionViewVideo()->setChecked(true);
    windowMain->setViewMode(ViewMode::Video);
}

// --- Choosing in the lists ---

void QMediaSelectorViewController::selectMedia(const QItemSelection &selected, const QItemSelection &deselected)
{
    Q_UNUSED(selected);
    Q_UNUSED(deselected);
    // The signal tells only what changed, while the filter needs all selected sources. The invalid
    // index merely picks the overload that reads the whole selection from the list.
    selectMedia(QModelIndex());
}

void QMediaSelectorViewController::selectMedia(const QModelIndex &index)
{
    Q_UNUSED(index);
    stopAudioOutput();
    QCompactCategorizedListView *list = listOf(view);
    if (!list)
        return;
    QItemSelectionModel *selection = list->getServerView()->selectionModel();
    if (!selection)
        return;
    const QModelIndexList indexes = selection->selectedIndexes();
    if (!indexes.isEmpty())
        selectMedia(indexes);
}

// Turns the chosen sources into the (type, id) pairs by which the view list is filtered. The type
// is part of the key because objects of different kinds may carry the same id, such as stream 7
// and mosaic 7.
void QMediaSelectorViewController::selectMedia(const QModelIndexList &modelIndexList)
{
    stopAudioOutput();
    QCompactCategorizedListView *list = listOf(view);
    if (!list || !streamFilterProxyModel)
        return;
    using Pair = QStreamFilterProxyModel::SelectedItem;
    QList<Pair> pairs;
    QString names;
    for (const QModelIndex &index : modelIndexList) {
        QMediaStreamItem *item = sourceEntry(index);
        if (!item)
            continue;
        if (!names.isEmpty())
            names += QStringLiteral(", ");
        names += item->text();
        // A device adds a pair for itself and one for each child row, so a device with two
        // children gives three pairs.
        if (item->getNamedDevice()) {
            pairs << Pair(item->data(QMediaStreamItem::TypeRole).toInt(), item->data(QMediaStreamItem::IdRole).toInt());
            for (int row = 0; row < item->rowCount(); ++row) {
                const QStandardItem *child = item->child(row);
                if (child)
                    pairs << Pair(child->data(QMediaStreamItem::TypeRole).toInt(),
                                  child->data(QMediaStreamItem::IdRole).toInt());
            }
        } else if (const auto mosaic = item->getMosaicMedia()) {
            // A cell counts once, by the first kind it holds in the order tested here; a cell that
            // holds none adds nothing. The branches below work alike.
            for (const MosaicMediaItem &cell : byRank(mosaic->getItems())) {
                if (cell.getStream())
                    pairs << Pair(QMediaStreamItem::MediaTypeStream, int(cell.getStream()->getId()));
                else if (cell.getProgram())
                    pairs << Pair(QMediaStreamItem::MediaTypeProgram, int(cell.getProgram()->getId()));
                else if (cell.getMapImage())
                    pairs << Pair(QMediaStreamItem::MediaTypeMapImage, int(cell.getMapImage()->getId()));
            }
        } else if (const auto cycle = item->getCycleStreamDevice()) {
            for (const CycleStreamDeviceItem &entry : byRank(cycle->getItems())) {
                if (entry.getStream())
                    pairs << Pair(QMediaStreamItem::MediaTypeStream, int(entry.getStream()->getId()));
                else if (entry.getMosaic())
                    pairs << Pair(QMediaStreamItem::MediaTypeMosaic, int(entry.getMosaic()->getId()));
            }
        } else if (const auto group = item->getWindowGroup()) {
            // Sorted as a copy, so the group keeps its own order. The elements are pointers and
            // may be null: a null counts as rank 0 in the comparison and is passed over in the
            // loop.
            WindowGroupItemList windows = group->getItems();
            std::stable_sort(windows.begin(), windows.end(), [](const auto &a, const auto &b) {
                return (a ? a->getRank() : 0) < (b ? b->getRank() : 0);
            });
            for (const auto &window : windows) {
                if (!window)
                    continue;
                if (window->getStream())
                    pairs << Pair(QMediaStreamItem::MediaTypeStream, int(window->getStream()->getId()));
                else if (window->getMosaic())
                    pairs << Pair(QMediaStreamItem::MediaTypeMosaic, int(window->getMosaic()->getId()));
                else if (window->getCycle())
                    pairs << Pair(QMediaStreamItem::MediaTypeCycle, int(window->getCycle()->getId()));
            }
        } else if (const auto map = item->getMapImage()) {
            // The map adds what is placed on it, not itself, in the order of its list. A placed
            // device has its type worked out from the device, since the pair must carry the type
            // that the device's own row has.
            if (const auto &placed = map->getItems()) {
                for (const auto &entry : *placed) {
                    if (!entry)
                        continue;
                    if (entry->getDevice())
                        pairs << Pair(QMediaStreamItem::getDeviceItemType(entry->getDevice()),
                                      int(entry->getDevice()->getId()));
                    else if (entry->getStream())
                        pairs << Pair(QMediaStreamItem::MediaTypeStream, int(entry->getStream()->getId()));
                    else if (entry->getProgram())
                        pairs << Pair(QMediaStreamItem::MediaTypeProgram, int(entry->getProgram()->getId()));
                    else if (entry->getMosaic())
                        pairs << Pair(QMediaStreamItem::MediaTypeMosaic, int(entry->getMosaic()->getId()));
                    else if (const auto linked = entry->getMapImage())
                        pairs << Pair(QMediaStreamItem::MediaTypeMapImage, int(linked->getId()));
                }
            }
        }
    }
    // The search expression is withdrawn before the pairs are set: from here on the chosen
    // sources, not the search, decide what the view list shows.
    streamFilterProxyModel->setFilterRegExp(QRegularExpression());
    streamFilterProxyModel->setSelectedItems(pairs);

    list->updateServerHeader(names);
    list->setViewsOwnerName(names);
    list->updateViewsHeader(QString());
    // Comes after the new filter on purpose. Rows that the filter removes can end the selection in
    // the view list, and selectStream() then disables the button.
    if (windowMain)
        windowMain->setPlayButtonEnabled(true);
    list->setActionsMode(ActionsModeTip);
}

void QMediaSelectorViewController::selectStream()
{
    QCompactCategorizedListView *list = listOf(view);
    if (!list)
        return;
    QItemSelectionModel *selection = list->getDataView()->selectionModel();
    if (!selection) {
        if (windowMain)
            windowMain->setPlayButtonEnabled(false);
        return;
    }
    const QModelIndexList indexes = selection->selectedIndexes();
    if (!indexes.isEmpty()) {
        stopAudioOutput();
        // With several rows selected, one of them, the last in the list, decides the header and
        // the controls.
        QMediaStreamItem *item = viewEntry(indexes.last());
        list->updateViewsHeader(item ? item->text() : QString());
        // Remains the mode for entries without controls of their own, such as a video stream or a
        // mosaic. The enabled states are set before setActionsMode(), so the controls appear in
        // their right state.
        int mode = ActionsModeTip;
        if (item) {
            if (const auto stream = item->getNamedStreamDevice()) {
                if (stream->getType() == NamedStreamDevice::TypeAudio) {
                    mode = ActionsModeSpeaker;
                    fillAudioPresets(stream);
                } else if (stream->getType() == NamedStreamDevice::TypeIOPort) {
                    // A door has its own mode; for any other port the two buttons follow what the
                    // port is able to do.
                    if (stream->isDoor()) {
                        mode = ActionsModeDoor;
                    } else {
                        list->setActivateIOPortEnabled(stream->canActivateIOOutput());
                        list->setDeactivateIOPortEnabled(stream->canDeactivateIOOutput());
                        mode = ActionsModeOutputPort;
                    }
                }
            } else if (const auto program = item->getNamedProgramDevice()) {
                list->setTriggerProgramEnabled(program->isTriggerable());
                list->setActivateProgramEnabled(program->isActivateStateChangeable());
                list->setDeactivateProgramEnabled(program->isActivateStateChangeable());
                mode = ActionsModeProgram;
            }
        }
        list->setActionsMode(mode);
    }
    // Also runs for an emptied selection, which disables the button but leaves the header and the
    // controls as they were.
    if (windowMain)
        windowMain->setPlayButtonEnabled(!indexes.isEmpty());
}

void QMediaSelectorViewController::fillAudioPresets(const QSharedPointer<NamedStreamDevice> &stream)
{
    QCompactCategorizedListView *list = listOf(view);
    if (!list)
        return;
    QComboBox *presets = list->getAudioPresetBox();
    QWaveButton *microphone = list->getAudioOutputButton();
    presets->clear();
    if (!stream) {
        microphone->setEnabled(false);
        presets->setEnabled(false);
        return;
    }
    presets->setEnabled(stream->hasAudioCapability(TkDevice::Device::AudioCapabilityOutput));
    if (!stream->hasAudioCapability(TkDevice::Device::AudioCapabilityPresets))
        return;
    // The list is owned here from now on, and the smart pointer frees it on the early return as
    // well as at the end.
    std::unique_ptr<TkDevice::IAudioPresetList> list_(stream->audioPresets());
    if (!list_ || list_->isEmpty()) {
        presets->setEnabled(false);
        return;
    }
    presets->setEnabled(true);
    // The display name is what the operator sees; the id travels as item data, so the chosen
    // preset can be found by id and not by its text.
    for (const TkDevice::IAudioPreset &preset : *list_)
        presets->addItem(qStringFromTkString(preset.displayName()), qStringFromTkString(preset.id()));
}

// --- Playing ---

void QMediaSelectorViewController::playMedia(const QModelIndex &index)
{
    // An index that does not belong to the source list, or has no media entry, is ignored without
    // a message.
    if (QMediaStreamItem *item = sourceEntry(index))
        playItem(item);
}

void QMediaSelectorViewController::playSelectedItem(const QModelIndex &index)
{
    if (QMediaStreamItem *item = viewEntry(index))
        playItem(item);
}

void QMediaSelectorViewController::playSelectedItems()
{
    QPlayStreamsParams request(true, false);
    playItems(request);
}

// Plays exactly this entry, whatever else is selected. Each branch notes the entry in identifier
// and either fills items or starts playing by itself; the steps after the branches are common to
// all kinds.
void QMediaSelectorViewController::playItem(QMediaStreamItem *item)
{
    // Held by a smart pointer because several branches return early and must free it. release() at
    // the end passes it to postPreferences().
    auto startup = std::make_unique<QDatabasePreferencesEvent>(QDatabasePreferencesEvent::ChangeStartupItems);
    QMediaItemsIdentifier identifier;
    stopAudioOutput();
    QPlayStreamsParams request(false, false);
    auto items = MediaItemAtomicList::create();
    int pattern = 0;
    bool video = false;
    if (!item) {
        showProblem(trController(kNothingPlayable));
        return;
    }

    if (const auto device = item->getNamedDevice()) {
        identifier.addDevice(int(device->getId()));
        items->addStreams(device->getStreams());
        items->addPrograms(device->getPrograms());
        video = true;
    } else if (const auto stream = item->getNamedStreamDevice()) {
        identifier.addStream(int(stream->getId()));
        // Of the streams only video can be played alone. An audio stream or a port ends here with
        // the message, and neither the video view nor the startup items change.
        if (stream->getType() != NamedStreamDevice::TypeVideo) {
            showProblem(trController(kNothingPlayable));
            return;
        }
        items->addStream(stream);
        if (stream->getNamedDevice())
            items->addPrograms(stream->getNamedDevice()->getPrograms());
        video = true;
    } else if (const auto mosaic = item->getMosaicMedia()) {
        identifier.addMosaic(int(mosaic->getId()), mosaic->getMapPositions());
        // Only a mosaic brings its own pattern; for the other kinds it stays 0.
        pattern = mosaic->getPatternId();
        if (const auto atoms = ModelController::mosaicMediaItems(mosaic))
            items->append(atoms);
        video = true;
    } else if (const auto cycle = item->getCycleStreamDevice()) {
        identifier.addCycle(int(cycle->getId()));
        target()->startCycle(cycle);
        video = true;
    } else if (const auto group = item->getWindowGroup()) {
        // A window group brings up the video view only when the time bar is common, and not at all
        // without preferences. The lock is released before playWindowGroup(), so it is not held
        // while windows are being opened.
        if (const QSharedPointer<Preferences> preferences = getPreferences()) {
            preferences->lockForRead();
            video = preferences->isTimebarCommon();
            preferences->unlock();
        }
        identifier.addWindowGroup(int(group->getId()));
        target()->playWindowGroup(group);
    } else if (const auto map = item->getMapImage()) {
        identifier.addMapImage(int(map->getId()), map->getCurrentPosition());
        items->addMapImage(map);
        items->addMapImageItems(map->getItems());
        video = true;
    } else if (const auto program = item->getNamedProgramDevice()) {
        identifier.addProgramDevice(int(program->getId()));
        items->addProgram(program);
        video = true;
    } else {
        showProblem(trController(kNothingPlayable));
        return;
    }

    // Empty for a cycle or a window group, which have been started above, so they are not played a
    // second time.
    if (!items->isEmpty()) {
        request.setMediaItemsIdentifier(identifier);
        request.setPatternId(pattern);
        target()->playMediaItems(items, request);
    }
    if (video) {
        showVideo();
        if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
            bar->resetTimeBar();
    }
    startup->setStartupItems(identifier);
    postPreferences(startup.release());
}

// Builds one request from the selection, in two passes: the view list, then the source list if
// items is still empty. playable means that something selected can be shown, and handled that an
// entry was started through playItem(), which posts its own startup items. Together with items
// they decide between a message, a silent return and playing.
void QMediaSelectorViewController::playItems(QPlayStreamsParams &params)
{
    auto items = MediaItemAtomicList::create();
    auto startup = std::make_unique<QDatabasePreferencesEvent>(QDatabasePreferencesEvent::ChangeStartupItems);
    QMediaItemsIdentifier identifier;
    // A copy, so the caller's request stays unchanged. The pattern starts at 0 and is replaced
    // only when a single mosaic is played.
    QPlayStreamsParams request(params);
    request.setPatternId(0);
    bool playable = false;
    bool handled = false;
    QCompactCategorizedListView *list = listOf(view);
    if (!list)
        return;

    if (QItemSelectionModel *selection = list->getDataView()->selectionModel()) {
        const QModelIndexList indexes = selection->selectedIndexes();
        // A single entry can keep its mosaic pattern or start a cycle or window group. Several
        // entries are merged into one item list under pattern 0.
        if (indexes.size() == 1) {
            QMediaStreamItem *item = viewEntry(indexes.first());
            if (!item) {
            } else if (const auto stream = item->getNamedStreamDevice()) {
                items->addStream(stream);
                identifier.addStream(int(stream->getId()));
                // An audio stream selected alone is in items but leaves this false. The source
                // list is then not tried, and the message for unplayable items follows.
                playable = stream->getType() == NamedStreamDevice::TypeVideo;
            } else if (const auto mosaic = item->getMosaicMedia()) {
                request.setPatternId(mosaic->getPatternId());
                if (const auto atoms = ModelController::mosaicMediaItems(mosaic))
                    items = atoms;
                identifier.addMosaic(int(mosaic->getId()), mosaic->getMapPositions());
                playable = true;
            } else if (item->getCycleStreamDevice() || item->getWindowGroup()) {
                playSelectedItem(indexes.first());
                playable = true;
                handled = true;
            } else if (item->getMapImage() || item->getNamedProgramDevice()) {
                playItem(item);
                playable = true;
                handled = true;
            }
        } else {
            // Does nothing for an empty selection. Other streams go along with a video one: audio
            // plus video is played, while two audio streams leave playable false. Cycles and
            // window groups have no branch in this loop.
            for (const QModelIndex &index : indexes) {
                QMediaStreamItem *item = viewEntry(index);
                if (!item)
                    continue;
                if (const auto stream = item->getNamedStreamDevice()) {
                    items->addStream(stream);
                    identifier.addStream(int(stream->getId()));
                    if (stream->getType() == NamedStreamDevice::TypeVideo)
                        playable = true;
                } else if (const auto mosaic = item->getMosaicMedia()) {
                    if (const auto atoms = ModelController::mosaicMediaItems(mosaic))
                        items->append(atoms);
                    identifier.addMosaic(int(mosaic->getId()), mosaic->getMapPositions());
                    playable = true;
                } else if (const auto map = item->getMapImage()) {
                    items->addMapImage(map);
                    identifier.addMapImage(int(map->getId()), map->getCurrentPosition());
                    playable = true;
                } else if (const auto program = item->getNamedProgramDevice()) {
                    items->addProgram(program);
                    identifier.addProgramDevice(int(program->getId()));
                    playable = true;
                }
            }
        }
    }

    // Reached, for instance, when sources are chosen but no view is, so that the sources
    // themselves are played.
    if (items->isEmpty()) {
        if (QItemSelectionModel *selection = list->getServerView()->selectionModel()) {
            const QModelIndexList indexes = selection->selectedIndexes();
            for (const QModelIndex &index : indexes) {
                QMediaStreamItem *item = sourceEntry(index);
                if (!item)
                    continue;
                if (const auto device = item->getNamedDevice()) {
                    // A device contributes only its video streams here. It counts as playable even
                    // when it has none; the check for empty items further down deals with that
                    // case.
                    if (device->getStreams())
                        items->addStreams(device->getStreams()->getByType(NamedStreamDevice::TypeVideo));
                    identifier.addDevice(int(device->getId()));
                    playable = true;
                } else if (const auto mosaic = item->getMosaicMedia()) {
                    // The pattern suits the cells of one mosaic only. Two mosaics with 4 and 9
                    // cells give 13 items, which are played under pattern 0.
                    if (indexes.size() == 1)
                        request.setPatternId(mosaic->getPatternId());
                    if (const auto atoms = ModelController::mosaicMediaItems(mosaic))
                        items->append(atoms);
                    identifier.addMosaic(int(mosaic->getId()), mosaic->getMapPositions());
                    playable = true;
                } else if (item->getCycleStreamDevice() || item->getWindowGroup()) {
                    playItem(item);
                    playable = true;
                    handled = true;
                } else if (const auto map = item->getMapImage()) {
                    items->addMapImage(map);
                    identifier.addMapImage(int(map->getId()), map->getCurrentPosition());
                    playable = true;
                } else if (const auto program = item->getNamedProgramDevice()) {
                    items->addProgram(program);
                    identifier.addProgramDevice(int(program->getId()));
                    playable = true;
                }
            }
        }
    }

    // Tested before items, because items may hold streams that cannot be shown.
    if (!playable) {
        showProblem(trController(kNothingPlayable));
        return;
    }
    if (items->isEmpty()) {
        // Entries started by playItem() need nothing more, so the return is silent for them.
        // Without any, as with a device that has no video streams, the operator gets a message.
        if (!handled)
            showProblem(trController(kNotTogether));
        return;
    }
    request.setMediaItemsIdentifier(identifier);
    target()->playMediaItems(items, request);
    showVideo();
    if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
        bar->resetTimeBar();
    startup->setStartupItems(identifier);
    postPreferences(startup.release());
}

// --- Selecting the entry of an object ---

template <typename Match> void QMediaSelectorViewController::selectEntries(Match match, bool children, bool inView)
{
    QCompactCategorizedListView *list = listOf(view);
    if (!list || !guiModels)
        return;
    // The cast gives both arms of the conditional one type, since the two lists are of different
    // classes.
    QListView *target = inView ? static_cast<QListView *>(list->getDataView()) : list->getServerView();
    QItemSelectionModel *selection = target->selectionModel();
    if (!selection)
        return;
    QStandardItemModel *media = guiModels->getMediaModel();
    auto selectSource = [&](const QModelIndex &sourceIndex) {
        // A row that the current filter hides has no valid proxy index, and the selection then
        // stays as it is. The lookup does not widen the filter to bring the row into view.
        const QModelIndex proxyIndex = inView ? streamFilterProxyModel->mapFromSource(sourceIndex)
                                              : mediaCategoryProxyModel->mapFromSource(sourceIndex);
        // Each match replaces the one before, so the last matching row ends up selected. The
        // change reaches the same slots as a choice made by the operator.
        if (proxyIndex.isValid())
            selection->select(proxyIndex, QItemSelectionModel::ClearAndSelect);
    };
    // The search walks the source model, so it meets rows that are filtered out of the lists as
    // well.
    for (int row = 0; row < media->rowCount(); ++row) {
        auto *item = dynamic_cast<QMediaStreamItem *>(media->item(row));
        if (!item)
            continue;
        if (!children) {
            if (match(item))
                selectSource(item->index());
            continue;
        }
        // Child rows are searched under devices only.
        if (!item->getNamedDevice())
            continue;
        for (int childRow = 0; childRow < item->rowCount(); ++childRow) {
            auto *child = dynamic_cast<QMediaStreamItem *>(item->child(childRow));
            if (child && match(child))
                selectSource(child->index());
        }
    }
}

template <typename Object>
void QMediaSelectorViewController::selectEntryOf(QSharedPointer<Object> (QMediaStreamItem::*getter)() const,
                                                 const QSharedPointer<Object> &object, bool children, bool inView)
{
    // The lambda may capture by reference because selectEntries() has finished with it before this
    // call returns.
    selectEntries(
        [&](QMediaStreamItem *item) {
            // Compares the objects themselves, not their ids: another instance with the same id
            // does not match. Rows of other kinds give an empty pointer here, and the first test
            // keeps them from matching an empty object.
            const QSharedPointer<Object> shown = (item->*getter)();
            return shown && shown == object;
        },
        children, inView);
}

void QMediaSelectorViewController::selectDeviceEntry(const QSharedPointer<NamedDevice> &device)
{
    // Every device row, not only the servers': a camera played by its identifier is shown too.
    selectEntryOf(&QMediaStreamItem::getNamedDevice, device, false, false);
}

void QMediaSelectorViewController::selectStreamEntry(const QSharedPointer<NamedStreamDevice> &stream)
{
    // Streams are child rows of devices and are shown in the view list, hence both flags. The row
    // has to pass that list's present filter to be selected.
    selectEntryOf(&QMediaStreamItem::getNamedStreamDevice, stream, true, true);
}

void QMediaSelectorViewController::selectMosaicEntry(const QSharedPointer<MosaicMedia> &mosaic)
{
    // A top-level row of the source list, so neither children nor the view list are involved; the
    // lookups below use the same flags.
    selectEntryOf(&QMediaStreamItem::getMosaicMedia, mosaic, false, false);
}

void QMediaSelectorViewController::selectCycleEntry(const QSharedPointer<CycleStreamDevice> &cycle)
{
    selectEntryOf(&QMediaStreamItem::getCycleStreamDevice, cycle, false, false);
}

void QMediaSelectorViewController::selectWindowGroupEntry(const QSharedPointer<WindowGroup> &group)
{
    selectEntryOf(&QMediaStreamItem::getWindowGroup, group, false, false);
}

void QMediaSelectorViewController::selectMapImageEntry(const QSharedPointer<MapImage> &map)
{
    selectEntryOf(&QMediaStreamItem::getMapImage, map, false, false);
}

void QMediaSelectorViewController::selectProgramEntry(const QSharedPointer<NamedProgramDevice> &program)
{
    // Looks among the top-level rows, not among the child rows of devices.
    selectEntryOf(&QMediaStreamItem::getNamedProgramDevice, program, false, false);
}
