#pragma once
// Drives the servers view: the recording servers of the media model, and for
// the server selected there its exports, recorded streams and used export
// space (refreshed in place every second while the view shows) or one page of
// its events log. Hosts the export operations: on the server (create,
// download, stop, rename, delete) and on the local exports (open, open
// folder, rename, delete, package).

#include <QDateTime>
#include <QModelIndex>
#include <QMutex>
#include <QObject>
#include <QPoint>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <functional>

class NamedDevice;
class Preferences;
class QApplicationGUIModels;
class QDeviceSortFilterProxyModel;
class QError;
class QEventsLogProxyModel;
class QExportCreationOptionsDialog;
class QExportsListView;
class QHeaderView;
class QModelIndex;
class QProgressDialog;
class QRecordingExportItem;
class QRecordingExportProxyModel;
class QRecordingStreamDataProxyModel;
class QServersCreateExportView;
class QServersEventsLogView;
class QServersView;
class QStandardItemModel;
class QWindowMain;
class RecordingExport;
class RecordingExportList;
class RecordingStreamDataList;

class QServersViewController : public QObject
{
    Q_OBJECT

public:
    // Plays a local export file with its password (empty for an unsecured
    // file); true when playing started.
    using PlayFileFunction = std::function<bool(const QString &path, const QString &password)>;
    using ClockFunction = std::function<QDateTime()>;

    QServersViewController();
    ~QServersViewController() override;

    void init(QServersView *view, QApplicationGUIModels *models, QWindowMain *mainWindow);
    // Lets the server list's buttons follow the long task thread's downloads.
    void connectTaskThread();

    // serverIndex is an index of the servers list's proxy.
    void retrieveServerInfos(const QModelIndex &serverIndex, bool periodic, bool interactive);
    void refreshExportActions(bool local);
    bool importExports(const QSharedPointer<NamedDevice> &device, bool refresh, QObject *notifier, QError *error);
    // The steps of importExports after each worker, with its list in hand.
    void applyExports(const QSharedPointer<NamedDevice> &device, const QSharedPointer<RecordingExportList> &exports,
                      bool refresh);
    void applyRecordings(const QSharedPointer<RecordingStreamDataList> &streams, bool refresh);
    bool importEventsLog(const QSharedPointer<NamedDevice> &device, int page, QObject *notifier, QError *error);
    static void resizeExportColumn(QHeaderView *header, int column, bool downloadSize);
    // The sample text whose width a column of the exports lists takes.
    static QString exportColumnSample(int column, bool downloadSize);

    // Where an opened local export goes; the media item manager by default.
    void setPlayFileFunction(PlayFileFunction function) { playFile = std::move(function); }
    // The clock that names an exports package; local time.
    void setClock(ClockFunction function) { clock = std::move(function); }

    // For the views' owner and the tests.
    QStandardItemModel *getRemoteExportsModel() const { return remoteExportsModel; }
    QStandardItemModel *getStreamsModel() const { return streamsModel; }
    QStandardItemModel *getEventsLogModel() const { return eventsLogModel; }
    QDeviceSortFilterProxyModel *getServersProxyModel() const { return serversProxyModel; }
    QRecordingExportProxyModel *getRemoteExportsProxyModel() const { return remoteExportsProxyModel; }
    QRecordingExportProxyModel *getLocalExportsProxyModel() const { return localExportsProxyModel; }
    QRecordingStreamDataProxyModel *getStreamsProxyModel() const { return streamsProxyModel; }
    QEventsLogProxyModel *getEventsLogProxyModel() const { return eventsLogProxyModel; }
    QTimer *getRefreshTimer() { return &refreshTimer; }
    unsigned getRetrievedFlags() const { return retrievedFlags; }
    int getEventsLogPage() const { return eventsLogPage; }
    bool isBusy();

private Q_SLOTS:
    void switchTab(int index);
    void enterView();
    void leaveView();
    void updateDevicesFilterChanged(const QString &text);
    void updateServerInfos(const QModelIndex &index);
    void updateCurrentServerInfos();
    void refreshRemoteExportAction();
    void downloadExport();
    void downloadStopExport();
    void deleteRemoteExport();
    void renameRemoteExport();
    void refreshLocalExportAction();
    void openRecordingExport();
    void openExternalRecordingExport();
    void openFolderRecordingExport();
    void renameLocalExport();
    void deleteLocalExport();
    void packageLocalExport();
    void createRecordingExport();
    void updateEventsLog();
    void updatePreviousEventsLog();
    void updateNextEventsLog();
    void showOverview(const QPoint &position, const QPoint &globalPosition);

private:
    // The steps of init.
    void setUpServersList();
    void setUpExportLists();
    void setUpCreateExportPage();
    void showExportsDirectory();
    void setUpEventsLogPage();

    QModelIndex currentServerIndex() const;
    // The server at an index of the servers list's proxy; null when none.
    QSharedPointer<NamedDevice> serverAt(const QModelIndex &serverIndex) const;
    // Reads a page of the events log anew (the current one again after a search).
    void showEventsLogPage(int page);
    // The server current in the servers list; records the error when none.
    QSharedPointer<NamedDevice> findCurrentServer(QError *error) const;
    // The progress window of a server operation, shown at once.
    QProgressDialog *openProgressDialog(QWidget *parent, const QString &label, int maximum);
    void showError(const QError &error);
    QRecordingExportItem *remoteItem(const QModelIndex &proxyIndex) const;
    QRecordingExportItem *localItem(const QModelIndex &proxyIndex) const;
    QRecordingExportItem *currentLocalItem() const;
    // Selected rows (column 0) of a list's tree view, mapped to its source model.
    QModelIndexList selectedSourceRows(bool local) const;
    // Uploads the configuration to the user-session server; a refusal's message replaces any earlier one.
    bool saveUserSessionConfig(QError *error);
    // A user session's record with its new label, uploaded; the old label comes back on a refusal.
    bool uploadExportLabel(const QSharedPointer<RecordingExport> &recordingExport, const QString &label, QError *error);
    // Puts the export in the download list before its last `following` entries (all of them when fewer are
    // left) and posts one download event to the long task thread.
    static void queueDownload(const QSharedPointer<RecordingExport> &recordingExport, qsizetype following);
    enum LabelSave { LabelSaved, DatabaseNotOpened, RecordNotSaved };
    // Saves the local record with its new label; the old label comes back when the record is not saved.
    static int saveExportLabel(const char *instanceName, QSharedPointer<RecordingExport> &recordingExport,
                               const QString &label);
    bool playExportFile(const QString &path, const QString &password);
    // The steps of createRecordingExport.
    // Creates the exports the operator chose on the current server; false, with the error when there is one, when
    // none was created.
    bool createExportOnServer(QProgressDialog *dialog, const QSharedPointer<Preferences> &preferences, QError *error);
    // The ids of the streams selected on the creation page; the range shrinks to what each of them recorded.
    QList<QString> selectedExportStreams(int64_t *begin, int64_t *end, QError *error) const;
    // The operator's answer to the long export warning.
    bool confirmLongExport();
    // Shows the export options for the server; false when the operator cancels. secured: the server takes a
    // security level and password.
    bool askExportOptions(QExportCreationOptionsDialog &options, const QSharedPointer<NamedDevice> &server,
                          const QSharedPointer<Preferences> &preferences, bool *secured);
    // The new exports, first in the server's list.
    void showCreatedExports(const RecordingExportList &list);
    // The record's local file may be removed, copied or opened: one the program
    // downloaded itself (ApplicationController::isOwnExportFile).
    static bool isManagedExportFile(const RecordingExport &record);

    QWindowMain *mainWindow = nullptr;
    QServersView *serversView = nullptr;
    QExportsListView *serverExportsListView = nullptr;
    QExportsListView *localExportsListView = nullptr;
    QServersCreateExportView *createExportView = nullptr;
    QServersEventsLogView *eventsLogView = nullptr;
    QApplicationGUIModels *guiModels = nullptr;
    QDeviceSortFilterProxyModel *serversProxyModel = nullptr;
    QStandardItemModel *remoteExportsModel = nullptr;
    QRecordingExportProxyModel *remoteExportsProxyModel = nullptr;
    QStandardItemModel *streamsModel = nullptr;
    QRecordingStreamDataProxyModel *streamsProxyModel = nullptr;
    QStandardItemModel *eventsLogModel = nullptr;
    QEventsLogProxyModel *eventsLogProxyModel = nullptr;
    QRecordingExportProxyModel *localExportsProxyModel = nullptr;
    QMutex mutex;
    bool busy = false;
    QTimer refreshTimer;
    unsigned retrievedFlags = 0;
    int eventsLogPage = 1;

    PlayFileFunction playFile;
    ClockFunction clock;
};
