#include "gui/search/QSearchPanelViewController.h"

#include "app/events/DatabaseEvents.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "app/texts/TsHelper.h"
#include "gui/main/holders/QApplicationGUIControllers.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/main/views/QApplicationActions.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/QSearchEventIconCache.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/models/QSearchEventProxies.h"
#include "gui/search/QSearchEventItemDelegate.h"
#include "gui/search/QSearchEventManager.h"
#include "gui/search/QSearchModeManager.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/RecordingEvent.h"
#include "records/SearchEvent.h"
#include "services/threads/TaskThread.h"
#include "services/workers/SessionWorkers.h"
#include "support/QError.h"
#include "support/QEventHandOver.h"
#include "support/QWorkerThread.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>

#include <cstdlib>

namespace
{
QSearchEventManager *searchManager()
{
    return QApplicationGUIManagers::getSearchEventManager();
}

// A row without data reads 0.
QVariant rowData(QComboBox *box, int index)
{
    return box ? box->itemData(index, Qt::UserRole) : QVariant();
}

int rowInt(QComboBox *box, int index)
{
    const QVariant data = rowData(box, index);
    return data.isNull() ? 0 : data.toInt();
}

unsigned rowUnsigned(QComboBox *box, int index)
{
    const QVariant data = rowData(box, index);
    return data.isNull() ? 0u : data.toUInt();
}

void postPanelPreferences(QDatabasePreferencesEvent *event)
{
    const QSharedPointer<TaskThread> thread = getFastTaskThread();
    if (thread)
        postHandedOverEvent(thread.data(), event);
    else
        delete event;
}

QApplicationActions *applicationActions(QWindowMain *window)
{
    return window ? window->getApplicationActions() : nullptr;
}
} // namespace

QSearchPanelViewController::QSearchPanelViewController()
{
    m_thumbnailTimer.setInterval(ThumbnailIntervalMs);
    // A coarse timer may fire 5 % early: the pictures wait the whole interval of stillness.
    m_thumbnailTimer.setTimerType(Qt::PreciseTimer);
}

QSearchPanelViewController::~QSearchPanelViewController()
{
    delete m_treeProxy;
    delete m_listProxy;
    delete m_delegate;
    delete m_iconCache;
}

void QSearchPanelViewController::scheduleNow()
{
    if (QSearchEventManager *search = searchManager())
        search->scheduleStartEventSearch(0);
}

void QSearchPanelViewController::restartNow()
{
    if (QSearchEventManager *search = searchManager())
        search->restartEventSearch(true);
}

void QSearchPanelViewController::init(QSearchPanelView *view, QWindowMain *mainWindow, QStandardItemModel *resultModel)
{
    m_view = view;
    m_mainWindow = mainWindow;
    m_resultModel = resultModel;
    createProxyModels(resultModel);

    if (!view)
        return;
    view->setPlayStatusText(tr("Stop"));
    view->setEventListModels(m_treeProxy, m_listProxy);
    if (QMediaGridView *player = view->getEventPlayerGridView())
        player->toggleCellsMediaInfos();
    QSearchEventListView *lists = view->getEventListView();
    QTreeView *tree = lists ? lists->getTreeView() : nullptr;
    QSearchEventListListView *list = lists ? lists->getListView() : nullptr;
    setUpEventLists(tree, list);

    QApplicationActions *actions = applicationActions(mainWindow);
    fillPanelMenu(view, actions);

    connectResultViews(view, tree, list, resultModel);
    connectFilters(view);
    connectCommands(view, actions);

    m_playStateTimer.setSingleShot(true);
    connect(&m_playStateTimer, &QTimer::timeout, this, &QSearchPanelViewController::refreshPlayStateTimeout);
    connect(&m_thumbnailTimer, &QTimer::timeout, this, &QSearchPanelViewController::onTimerThumbnailUpdateTimeout);
}

void QSearchPanelViewController::createProxyModels(QStandardItemModel *resultModel)
{
    m_iconCache = new QSearchEventIconCache();

    m_treeProxy = new QSearchEventTreeViewProxyModel();
    m_treeProxy->setSourceModel(resultModel);
    m_treeProxy->setHeaderData(0, Qt::Horizontal, tr("Event"), Qt::DisplayRole);
    m_treeProxy->setHeaderData(1, Qt::Horizontal, tr("Date"), Qt::DisplayRole);

    m_listProxy = new QSearchEventListViewProxyModel();
    m_listProxy->setDynamicSortFilter(true);
    m_listProxy->sort(0, Qt::DescendingOrder);
    m_listProxy->setSourceModel(resultModel);
    m_listProxy->setIconCache(m_iconCache);
}

void QSearchPanelViewController::setUpEventLists(QTreeView *tree, QSearchEventListListView *list)
{
    if (tree && tree->header())
        tree->header()->setSectionResizeMode(QHeaderView::Stretch);

    m_delegate = new QSearchEventItemDelegate();
    m_delegate->setProxyModel(m_listProxy);
    m_delegate->setIconCache(m_iconCache);
    if (list) {
        list->setHandler(this);
        list->setItemDelegate(m_delegate);
    }
}

void QSearchPanelViewController::fillPanelMenu(QSearchPanelView *view, QApplicationActions *actions)
{
    QMenu *menu = view->getMenu();
    if (!menu)
        return;
    if (actions) {
        menu->addAction(actions->getActionSearchAutoUpdate());
        menu->addAction(actions->getActionSoundAlerts());
    }
    menu->addAction(view->getShowEventFilterAction());
    menu->addAction(view->getShowEventProviderAction());
    menu->addSeparator();
    menu->addAction(view->getDetailsViewAction());
    menu->addAction(view->getOverviewAction());
    menu->addAction(view->getTableViewAction());
    menu->addSeparator();
    menu->addAction(view->getExportEventListAction());
}

void QSearchPanelViewController::connectResultViews(QSearchPanelView *view, QTreeView *tree,
                                                    QSearchEventListListView *list, QStandardItemModel *resultModel)
{
    using C = QSearchPanelViewController;
    connect(view->getStreamSelectionBox(), &QComboBox::activated, this, &C::onStreamSelected);
    connect(view->getStreamDeselectButton(), &QToolButton::clicked, this, &C::onStreamDeselected);
    if (tree && tree->selectionModel())
        connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &C::onSearchEventTreeViewItemChanged);
    if (list && list->selectionModel())
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &C::onSearchEventListViewItemChanged);
    if (list) {
        connect(list, &QAbstractItemView::clicked, this, &C::onSearchEventListViewClicked);
        m_listViewport = list->viewport();
        m_listViewport->installEventFilter(this);
    }
    if (resultModel)
        connect(resultModel, &QAbstractItemModel::rowsAboutToBeInserted, this,
                &C::onSearchEventListViewRowToBeInserted);
}

void QSearchPanelViewController::connectFilters(QSearchPanelView *view)
{
    using C = QSearchPanelViewController;
    connect(view->getNativeEventTypeBox(), &QComboBox::currentIndexChanged, this, &C::onFilterNativeTypeEventChanged);
    connect(view->getNativeEventSourceEdit(), &QLineEdit::textChanged, this, &C::onFilterNativeSourceEventChanged);
    connect(view->getNativeEventFaceModeBox(), &QComboBox::currentIndexChanged, this,
            &C::onFilterNativeEventFaceModeChanged);
    connect(view->getVirtualEventTypeBox(), &QComboBox::currentIndexChanged, this, &C::onFilterVirtualTypeEventChanged);
    connect(view->getVirtualEventQueryEdit(), &QLineEdit::textChanged, this,
            &C::onFilterVirtualEventSearchQueryChanged);
    if (QStreamCtrlViewController *bar = QApplicationGUIControllers::getStreamCtrlViewController())
        connect(view->getAddVirtualEventButton(), &QPushButton::clicked, bar,
                &QStreamCtrlViewController::showBookMarkDialog);
    connect(view->getDeleteVirtualEventButton(), &QPushButton::clicked, this, &C::onDeleteVirtualEventButtonClicked);
    connect(view->getMinimalDurationBox(), &QComboBox::currentIndexChanged, this,
            &C::onFilterMotionMinimalDurationChanged);
    connect(view->getLicensePlateToleranceBox(), &QComboBox::currentIndexChanged, this,
            &C::onFilterLicensePlateToleranceChanged);
    connect(view->getLicensePlateEdit(), &QLineEdit::textChanged, this, &C::onFilterLicensePlateSearchQueryChanged);
    connect(view->getCashEventTypeBox(), &QComboBox::currentIndexChanged, this, &C::onFilterCashEventTypeEventChanged);
    connect(view->getCashEventQueryEdit(), &QLineEdit::textChanged, this, &C::onFilterCashEventSearchQueryChanged);
    connect(view->getPersonModeBox(), &QComboBox::currentIndexChanged, this, &C::onFilterPersonModeChanged);
    connect(view->getPersonNameEdit(), &QLineEdit::textChanged, this, &C::onFilterPersonNameSearchQueryChanged);
}

void QSearchPanelViewController::connectCommands(QSearchPanelView *view, QApplicationActions *actions)
{
    using C = QSearchPanelViewController;
    connect(view->getSearchButton(), &QToolButton::clicked, this, &C::startEventSearch);
    connect(view->getCloseButton(), &QToolButton::clicked, this, &C::doCloseSearchPanel);
    if (actions && actions->getActionSoundAlerts())
        connect(actions->getActionSoundAlerts(), &QAction::triggered, this, &C::onSearchEventSoundAlarmChanged);
    connect(view->getShowEventFilterAction(), &QAction::toggled, this, &C::onSearchEventFilterVisibleChanged);
    connect(view->getShowEventProviderAction(), &QAction::triggered, this, &C::onSearchEventProviderVisibleChanged);
    connect(view->getDisplayModeActionGroup(), &QActionGroup::triggered, this, &C::changeSearchEventDisplayMode);
    connect(view->getExportEventListAction(), &QAction::triggered, this, &C::exportEventList);
    connect(view->getCancelSearchButton(), &QToolButton::clicked, this, &C::cancelEventSearch);
    connect(view->getPlayEventButton(), &QToolButton::clicked, this, &C::playSelectedEvent);
    connect(view->getStopEventButton(), &QToolButton::clicked, this, &C::stopSelectedEvent);
}

// ---------------------------------------------------------------- for the managers

void QSearchPanelViewController::clearSearchQuery()
{
    m_searchQuery.clear();
    // Clearing an edit runs its slot, as typing would.
    if (m_view) {
        if (QLineEdit *plate = m_view->getLicensePlateEdit())
            plate->clear();
        if (QLineEdit *contains = m_view->getVirtualEventQueryEdit())
            contains->clear();
    }
}

bool QSearchPanelViewController::isListMode() const
{
    if (!m_view)
        return false;
    return (m_view->getDetailsViewAction() && m_view->getDetailsViewAction()->isChecked()) ||
           (m_view->getOverviewAction() && m_view->getOverviewAction()->isChecked());
}

void QSearchPanelViewController::setDisplayMode(int mode)
{
    // The view switches "Show event filter" with the mode: that is not the
    // operator's choice of the filter's visibility, and is not stored.
    m_applyingDisplayMode = true;
    if (m_view)
        m_view->setDisplayMode(mode);
    m_applyingDisplayMode = false;
    if (m_delegate)
        m_delegate->setOverviewMode(mode == OverviewMode);
}

void QSearchPanelViewController::setSoundAlertsChecked(bool checked)
{
    if (QApplicationActions *actions = applicationActions(m_mainWindow))
        if (QAction *action = actions->getActionSoundAlerts())
            action->setChecked(checked);
}

void QSearchPanelViewController::setEventFilterVisible(bool visible)
{
    if (!m_view)
        return;
    if (QAction *action = m_view->getShowEventFilterAction()) {
        // The toggled slot posts a preference: not for a restored state.
        const QSignalBlocker blocker(action);
        action->setChecked(visible);
    }
    if (QWidget *filters = m_view->getFilterWidget())
        filters->setVisible(visible);
}

void QSearchPanelViewController::setEventProviderVisible(bool visible)
{
    if (m_view && m_view->getShowEventProviderAction())
        m_view->getShowEventProviderAction()->setChecked(visible);
    if (m_listProxy)
        m_listProxy->setProviderVisible(visible);
}

void QSearchPanelViewController::applyThumbnailSize()
{
    const QSize size(ThumbnailWidth, ThumbnailHeight);
    if (m_view && m_view->getEventListView() && m_view->getEventListView()->getListView())
        m_view->getEventListView()->getListView()->setIconSize(size);
    if (m_listProxy)
        m_listProxy->setIconSize(size);
}

void QSearchPanelViewController::setBookmarkButtonsEnabled(bool enabled)
{
    if (!m_view)
        return;
    if (m_view->getAddVirtualEventButton())
        m_view->getAddVirtualEventButton()->setEnabled(enabled);
    if (m_view->getDeleteVirtualEventButton())
        m_view->getDeleteVirtualEventButton()->setEnabled(enabled);
}

// ---------------------------------------------------------------- slots

void QSearchPanelViewController::changeSearchEventDisplayMode(QAction *action)
{
    int mode = DetailsViewMode;
    if (m_view) {
        if (action == m_view->getOverviewAction())
            mode = OverviewMode;
        else if (action == m_view->getTableViewAction())
            mode = TableViewMode;
    }
    if (QSearchModeManager *modes = QApplicationGUIManagers::getSearchModeManager())
        modes->setSearchEventDisplayMode(mode);
    auto *event = new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeSearchView);
    event->searchView = mode;
    postPanelPreferences(event);
}

void QSearchPanelViewController::startEventSearch()
{
    if (m_iconCache)
        m_iconCache->clearFailed();
    if (m_delegate)
        m_delegate->resetLoadingArcs();
    QSearchEventManager *search = searchManager();
    if (!search)
        return;
    QError error;
    search->startEventSearch(&error);
    if (error.hasError()) {
        QMessageBox box(QMessageBox::Critical, tr("Error"), error.message(), QMessageBox::Ok, m_mainWindow);
        box.exec();
    }
}

void QSearchPanelViewController::cancelEventSearch()
{
    if (QSearchEventManager *search = searchManager())
        search->cancelEventSearch();
}

void QSearchPanelViewController::showSaveOutcome(bool saved)
{
    // Both outcomes carry the Information icon.
    QMessageBox box(QMessageBox::Information, saved ? tr("File saved") : tr("Error"),
                    saved ? tr("The file has been saved with success.") : tr("Error during file saving."),
                    QMessageBox::Ok, m_mainWindow);
    box.exec();
}

void QSearchPanelViewController::saveCurrentSearch(bool)
{
    const QString name = QFileDialog::getSaveFileName(m_view, tr("File for saving the current search"),
                                                      getSearchEventHistoriesDirectory().absolutePath(), QString());
    if (name.isEmpty())
        return;
    QSearchEventManager *search = searchManager();
    showSaveOutcome(search && search->saveCurrentSearch(name, 0));
}

void QSearchPanelViewController::exportEventList()
{
    QString name = QFileDialog::getSaveFileName(m_view, tr("Save event list"), QDir(QDir::homePath()).absolutePath(),
                                                QStringLiteral("(*.csv)"));
    if (name.isEmpty())
        return;
    if (!name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        name += QLatin1String(".csv");
        // The dialog only asked about the name as typed.
        if (QFileInfo::exists(name)) {
            QMessageBox ask(QMessageBox::Question, tr("Save event list"),
                            tr("%0 already exists.\nDo you want to replace it?").arg(QFileInfo(name).fileName()),
                            QMessageBox::Yes | QMessageBox::No, m_mainWindow);
            ask.setDefaultButton(QMessageBox::No);
            if (ask.exec() != QMessageBox::Yes)
                return;
        }
    }
    QSearchEventManager *search = searchManager();
    showSaveOutcome(search && search->saveCurrentSearch(name, 1));
}

void QSearchPanelViewController::doCloseSearchPanel()
{
    if (QSearchModeManager *modes = QApplicationGUIManagers::getSearchModeManager())
        modes->setSearchMode(ISearchModeServices::ModeNone);
    if (QSearchEventManager *search = searchManager())
        search->scheduleStartEventSearch(500);
}

void QSearchPanelViewController::onStreamSelected(int index)
{
    const QVariant data = rowData(m_view ? m_view->getStreamSelectionBox() : nullptr, index);
    const int id = data.isNull() ? 0 : int(data.toUInt());
    if (QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager())
        items->selectSearchStream(id);
}

void QSearchPanelViewController::onStreamDeselected()
{
    bool changed = false;
    if (QSearchEventManager *search = searchManager()) {
        search->deselectStreamAndArea(&changed);
        if (changed)
            search->scheduleStartEventSearch(0);
    }
}

void QSearchPanelViewController::onFilterNativeTypeEventChanged(int index)
{
    m_nativeEventType = rowInt(m_view ? m_view->getNativeEventTypeBox() : nullptr, index);
    if (m_view) {
        const bool recognition = m_nativeEventType == RecordingEvent::TypeFaceRecognition;
        m_view->setFilterRowVisible(FaceModeRow, recognition || m_nativeEventType == RecordingEvent::TypeFaceDetection);
        m_view->setFilterRowVisible(PersonModeRow, recognition);
        m_view->setFilterRowVisible(PersonNameRow, recognition);
    }
    scheduleNow();
}

void QSearchPanelViewController::onFilterNativeSourceEventChanged(const QString &)
{
    scheduleNow();
}

void QSearchPanelViewController::onFilterNativeEventFaceModeChanged(int)
{
    scheduleNow();
}

void QSearchPanelViewController::onFilterVirtualTypeEventChanged(int index)
{
    m_virtualEventCategory = rowInt(m_view ? m_view->getVirtualEventTypeBox() : nullptr, index);
    scheduleNow();
}

void QSearchPanelViewController::onFilterVirtualEventSearchQueryChanged(const QString &text)
{
    m_searchQuery = text;
    restartNow();
}

void QSearchPanelViewController::onFilterMotionMinimalDurationChanged(int index)
{
    m_motionMinimalDuration = rowUnsigned(m_view ? m_view->getMinimalDurationBox() : nullptr, index);
    restartNow();
}

void QSearchPanelViewController::onFilterLicensePlateToleranceChanged(int index)
{
    m_licensePlateTolerance = rowInt(m_view ? m_view->getLicensePlateToleranceBox() : nullptr, index);
    restartNow();
}

void QSearchPanelViewController::onFilterLicensePlateSearchQueryChanged(const QString &text)
{
    m_searchQuery = text;
    restartNow();
}

void QSearchPanelViewController::onFilterCashEventTypeEventChanged(int index)
{
    bool changed = false;
    if (QSearchEventManager *search = searchManager()) {
        search->setCashEventType(rowInt(m_view ? m_view->getCashEventTypeBox() : nullptr, index), &changed);
        if (changed)
            search->scheduleStartEventSearch(0);
    }
}

void QSearchPanelViewController::onFilterCashEventSearchQueryChanged(const QString &text)
{
    bool changed = false;
    if (QSearchEventManager *search = searchManager()) {
        search->setCashEventQuery(text, &changed);
        if (changed)
            search->scheduleStartEventSearch(0);
    }
}

void QSearchPanelViewController::onFilterPersonModeChanged(int index)
{
    bool changed = false;
    if (QSearchEventManager *search = searchManager()) {
        search->setPersonMode(rowInt(m_view ? m_view->getPersonModeBox() : nullptr, index), &changed);
        if (changed)
            search->scheduleStartEventSearch(0);
    }
}

void QSearchPanelViewController::onFilterPersonNameSearchQueryChanged(const QString &text)
{
    bool changed = false;
    if (QSearchEventManager *search = searchManager()) {
        search->setPersonName(text, &changed);
        if (changed)
            search->scheduleStartEventSearch(0);
    }
}

void QSearchPanelViewController::onSearchEventTreeViewItemChanged(const QModelIndex &current, const QModelIndex &)
{
    if (QSearchEventManager *search = searchManager())
        search->onCurrentResultChanged(toSource(current));
}

void QSearchPanelViewController::onSearchEventListViewItemChanged(const QModelIndex &current, const QModelIndex &)
{
    if (m_listUpdating)
        return;
    m_listRowMadeCurrent = current;
    if (QSearchEventManager *search = searchManager())
        search->onCurrentResultChanged(toSource(current));
}

void QSearchPanelViewController::onSearchEventListViewClicked(const QModelIndex &index)
{
    if (m_listUpdating)
        return;
    // The press of this click made the row current, which activated it already.
    const bool madeCurrent = index.isValid() && m_listRowMadeCurrent == index;
    m_listRowMadeCurrent = QPersistentModelIndex();
    if (madeCurrent)
        return;
    if (QSearchEventManager *search = searchManager())
        search->onResultClicked(toSource(index));
}

bool QSearchPanelViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A row made current before this press (keys, the program) is activated
    // by the click that follows.
    if (watched == m_listViewport && event->type() == QEvent::MouseButtonPress)
        m_listRowMadeCurrent = QPersistentModelIndex();
    return QObject::eventFilter(watched, event);
}

void QSearchPanelViewController::onSearchEventListViewRowToBeInserted()
{
    listViewScrolled();
}

void QSearchPanelViewController::onSearchEventSoundAlarmChanged()
{
    QApplicationActions *actions = applicationActions(m_mainWindow);
    QAction *action = actions ? actions->getActionSoundAlerts() : nullptr;
    auto *event = new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeAlarmSound);
    event->alarmSound = action && action->isChecked();
    postPanelPreferences(event);
}

void QSearchPanelViewController::onSearchEventFilterVisibleChanged()
{
    QAction *action = m_view ? m_view->getShowEventFilterAction() : nullptr;
    const bool visible = action && action->isChecked();
    setEventFilterVisible(visible);
    if (m_applyingDisplayMode)
        return;
    auto *event = new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeEventFiltersVisible);
    event->eventFiltersVisible = visible;
    postPanelPreferences(event);
}

void QSearchPanelViewController::onSearchEventProviderVisibleChanged()
{
    QAction *action = m_view ? m_view->getShowEventProviderAction() : nullptr;
    const bool visible = action && action->isChecked();
    if (m_listProxy)
        m_listProxy->setProviderVisible(visible);
    auto *event = new QDatabasePreferencesEvent(QDatabasePreferencesEvent::ChangeEventProviderVisible);
    event->eventProviderVisible = visible;
    postPanelPreferences(event);
}
