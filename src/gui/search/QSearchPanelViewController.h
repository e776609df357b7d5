#pragma once
// Controller of the search panel: connects every control of the panel to the
// search-event manager, the search mode manager and the media item manager,
// owns the two proxies, the delegate and the thumbnail cache through which
// the shared result model is shown, and keeps the free-text and numeric
// filters. The view that shows the results (table, or thumbnail list in the
// details and overview modes) is decided at each call. GUI thread only.

#include "gui/search/views/QSearchEventListView.h"
#include "gui/stream/controllers/ISearchPanelServices.h"

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include "toolkit/core/Timeval.h"

class CashAdvanceOnAccount;
class CashDrawerClosure;
class CashDrawerMovement;
class CashDrawerOpen;
class CashEvent;
class CashOrder;
class CashPaymentCorrection;
class CashSellerChange;
class CashTicket;
class CashTicketCancel;
class CashTicketLineCancel;
class QStoppable;
class QAbstractItemView;
class QAbstractProxyModel;
class QAction;
class QDateTime;
class QSearchEventIconCache;
class QSearchEventListViewProxyModel;
class QSearchEventTreeViewProxyModel;
#include "gui/main/views/QWindowMain.h"
#include "gui/search/views/QSearchPanelView.h"
#include <QStandardItemModel>
class SearchEvent;
class QSearchEventItemDelegate;
class QApplicationActions;
class QSearchEventListListView;
class QTreeView;

class QSearchPanelViewController : public QObject, public QSearchEventListListViewHandler, public ISearchPanelServices
{
    Q_OBJECT

public:
    static constexpr int InitialNativeEventType = 0x7FF7FEFF;
    // The native event types offered when the streams report none.
    static constexpr int DefaultOfferedEventTypes = 0x7FF3FE7C;
    // Rows of the filter form that follow the native event type.
    static constexpr int FaceModeRow = 9;
    static constexpr int PersonModeRow = 14;
    static constexpr int PersonNameRow = 15;
    static constexpr int ThumbnailIntervalMs = 500;
    static constexpr int ThumbnailWidth = 126;
    static constexpr int ThumbnailHeight = 80;
    // Display modes.
    static constexpr int TableViewMode = 0;
    static constexpr int DetailsViewMode = 1;
    static constexpr int OverviewMode = 2;

    QSearchPanelViewController();
    ~QSearchPanelViewController() override;

    void init(QSearchPanelView *view, QWindowMain *mainWindow, QStandardItemModel *resultModel);
    QSearchPanelView *getView() const { return m_view; }
    QStandardItemModel *getResultModel() const { return m_resultModel; }
    QSearchEventTreeViewProxyModel *getTreeProxy() const { return m_treeProxy; }
    QSearchEventListViewProxyModel *getListProxy() const { return m_listProxy; }
    QSearchEventItemDelegate *getDelegate() const { return m_delegate; }
    QSearchEventIconCache *getIconCache() const { return m_iconCache; }
    QTimer &getThumbnailTimer() { return m_thumbnailTimer; }
    QTimer &getPlayStateTimer() { return m_playStateTimer; }
    bool isListUpdating() const { return m_listUpdating; }

    // ---- for the managers
    int getNativeEventTypeFilter() const { return m_nativeEventType; }
    int getVirtualEventCategoryFilter() const { return m_virtualEventCategory; }
    unsigned getMotionMinimalDuration() const { return m_motionMinimalDuration; }
    int getLicensePlateTolerance() const { return m_licensePlateTolerance; }
    const QString &getSearchQuery() const { return m_searchQuery; }
    void setListUpdating(bool updating) { m_listUpdating = updating; }
    void clearSearchQuery();
    bool isListMode() const;
    void setDisplayMode(int mode);
    void setSoundAlertsChecked(bool checked);
    void setEventFilterVisible(bool visible);
    void setEventProviderVisible(bool visible);
    void applyThumbnailSize();
    void setBookmarkButtonsEnabled(bool enabled) override;
    void updateFilterChoices(const QSharedPointer<NamedStreamDeviceList> &streams,
                             const QSharedPointer<NamedStreamDevice> &selected) override;

    // ---- selection and thumbnails
    bool getSelectedSearchEvent(QSharedPointer<SearchEvent> &event, QModelIndex &sourceIndex) const;
    QSharedPointer<SearchEvent> getSelectedEvent() const;
    void clearSelection();
    void selectSourceIndex(const QModelIndex &sourceIndex, bool scrollTo, bool *changed);
    void activateSourceItem(const QModelIndex &sourceIndex);
    void activateSearchEvent(const QSharedPointer<SearchEvent> &event, bool updatePlayingCell);
    void scrollToNearestEvent(const QDateTime &time);
    void listViewScrolled() override;

    // ---- event player (grid 1)
    void playEventInPlayer(const QSharedPointer<SearchEvent> &event, int playMode, bool updatePlayingCell);
    void playRecordingEvent(int deviceId, int overviewStreamId, int originStreamId, int providerType,
                            const TkCore::Timeval &first, const TkCore::Timeval &last, int playMode,
                            bool updatePlayingCell);
    // The play-state timer's interval for a played range: whole seconds,
    // 0 for a null or earlier end, at most a day.
    static int playStateIntervalMs(const TkCore::Timeval &first, const TkCore::Timeval &last);
    static constexpr int AnalysisProviderType = 118;
    static constexpr int MaxPlayStateIntervalMs = 24 * 3600 * 1000;

    // ---- cash-register details
    // Asks the event's server for the event again and shows the answer's
    // text; false when the request failed or the device is gone.
    bool showCashEventDetails(const QSharedPointer<CashEvent> &event, QSharedPointer<CashEvent> &detail);
    void showCashSellerChangeText(const QSharedPointer<CashSellerChange> &event);
    void showCashDrawerOpenText(const QSharedPointer<CashDrawerOpen> &event);
    void showCashTicketText(const QSharedPointer<CashTicket> &event);
    void showCashTicketLineCancelText(const QSharedPointer<CashTicketLineCancel> &event);
    void showCashDrawerMovementText(const QSharedPointer<CashDrawerMovement> &event);
    void showCashPaymentCorrectionText(const QSharedPointer<CashPaymentCorrection> &event);
    void showCashDrawerClosureText(const QSharedPointer<CashDrawerClosure> &event);
    void showCashTicketCancelText(const QSharedPointer<CashTicketCancel> &event);
    void showCashAdvanceOnAccountText(const QSharedPointer<CashAdvanceOnAccount> &event);
    void showCashOrderText(const QSharedPointer<CashOrder> &event);
    static QString cashSeparatorLine();
    // The text of an event by its type; empty for an unknown type.
    static QString cashEventText(const QSharedPointer<CashEvent> &event);
    static QString cashDateText(int64_t seconds);
    static QString cashStreamsText(const CashEvent &event);

public Q_SLOTS:
    void changeSearchEventDisplayMode(QAction *action);
    void startEventSearch();
    void cancelEventSearch();
    void playSelectedEvent();
    void stopSelectedEvent();
    void refreshPlayStateTimeout();
    void saveCurrentSearch(bool asList);
    void exportEventList();

private Q_SLOTS:
    void doCloseSearchPanel();
    void onStreamSelected(int index);
    void onStreamDeselected();
    void onFilterNativeTypeEventChanged(int index);
    void onFilterNativeSourceEventChanged(const QString &text);
    void onFilterNativeEventFaceModeChanged(int index);
    void onFilterVirtualTypeEventChanged(int index);
    void onFilterVirtualEventSearchQueryChanged(const QString &text);
    void onDeleteVirtualEventButtonClicked();
    void onFilterMotionMinimalDurationChanged(int index);
    void onFilterLicensePlateToleranceChanged(int index);
    void onFilterLicensePlateSearchQueryChanged(const QString &text);
    void onFilterCashEventTypeEventChanged(int index);
    void onFilterCashEventSearchQueryChanged(const QString &text);
    void onFilterPersonModeChanged(int index);
    void onFilterPersonNameSearchQueryChanged(const QString &text);
    void onSearchEventTreeViewItemChanged(const QModelIndex &current, const QModelIndex &previous);
    void onSearchEventListViewItemChanged(const QModelIndex &current, const QModelIndex &previous);
    void onSearchEventListViewClicked(const QModelIndex &index);
    void onSearchEventListViewRowToBeInserted();
    void onSearchEventSoundAlarmChanged();
    void onSearchEventFilterVisibleChanged();
    void onSearchEventProviderVisibleChanged();
    void onTimerThumbnailUpdateTimeout();

protected:
    // The list's presses: only a current change made by this press spares its click.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *visibleView() const;
    QAbstractProxyModel *visibleProxy() const;
    QModelIndex selectedIndex(QAbstractItemView *view) const;
    // Between the result model and either view's proxy.
    QModelIndex toSource(const QModelIndex &viewIndex) const;
    QModelIndex fromSource(const QModelIndex &sourceIndex) const;
    static void scheduleNow();
    static void restartNow();
    void showCashText(const QSharedPointer<CashEvent> &event);
    // A waiting cash detail fetch is stopped and its answer will not be shown.
    void abandonCashFetch();
    void showSaveOutcome(bool saved);
    // The steps of init: models, lists, menu and the connections of the panel.
    void createProxyModels(QStandardItemModel *resultModel);
    void setUpEventLists(QTreeView *tree, QSearchEventListListView *list);
    void fillPanelMenu(QSearchPanelView *view, QApplicationActions *actions);
    void connectResultViews(QSearchPanelView *view, QTreeView *tree, QSearchEventListListView *list,
                            QStandardItemModel *resultModel);
    void connectFilters(QSearchPanelView *view);
    void connectCommands(QSearchPanelView *view, QApplicationActions *actions);

    QTimer m_playStateTimer;
    QPointer<QSearchPanelView> m_view;
    QSearchEventItemDelegate *m_delegate = nullptr;
    QPointer<QWindowMain> m_mainWindow;
    QPointer<QStandardItemModel> m_resultModel;
    QSearchEventTreeViewProxyModel *m_treeProxy = nullptr;
    QSearchEventListViewProxyModel *m_listProxy = nullptr;
    QTimer m_thumbnailTimer;
    QSearchEventIconCache *m_iconCache = nullptr;
    int m_nativeEventType = InitialNativeEventType;
    int m_virtualEventCategory = -1;
    unsigned m_motionMinimalDuration = 0;
    int m_licensePlateTolerance = -1;
    QString m_searchQuery;
    bool m_listUpdating = false;
    // The list row made current by the press of the click under way.
    QPersistentModelIndex m_listRowMadeCurrent;
    QPointer<QWidget> m_listViewport;
    bool m_applyingDisplayMode = false;
    // The stop object of the cash detail request under way, and a count of
    // the fetches started, by which an older one knows it was overtaken.
    QStoppable *m_cashFetchStop = nullptr;
    quint64 m_cashFetchSerial = 0;
};
