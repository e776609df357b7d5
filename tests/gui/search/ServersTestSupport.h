#pragma once
// What the servers view controller's tests share: the fake recording server
// (tests/peers/http_peer.py with the model controller's answers) as the one
// server of the media model, a servers view with its controller, a local
// database in a temporary configuration folder, the exports folder in force,
// the program-wide lists of local exports and a user-session double. Every
// program-wide global goes back at the end.

#include "app/controller/ApplicationController.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseController.h"
#include "database/DatabaseInstance.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "gui/config/SessionScope.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"
#include "gui/models/QDeviceSortFilterProxyModel.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/models/QRecordingExportItem.h"
#include "gui/models/QRecordingExportProxyModel.h"
#include "gui/search/QServersViewController.h"
#include "gui/search/ServersViewConstants.h"
#include "gui/search/views/QExportsListView.h"
#include "gui/search/views/QServersView.h"
#include "model/Preferences.h"
#include "records/RecordingExport.h"
#include "support/QError.h"
#include "support/TempDir.h"
#include "support/app/AppGlobalsGuard.h"
#include "support/gui/ModalBoxFixture.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ServersTest
{

constexpr const char ServerUuid[] = "5b7c1e4a-0000-4000-8000-000000000005";

// One XML export element of the server's answer format.
inline std::string exportXml(int id, const char *status, const char *label = "E", int streamId = 11)
{
    return "<export id=\"" + std::to_string(id) + "\" stream_id=\"" + std::to_string(streamId) + "\" label=\"" + label +
           "\" datetime_added=\"1600000500\" request_datetime_begin=\"1600000000\" request_datetime_end=\"1600000060\" "
           "export_datetime_begin=\"0\" export_datetime_end=\"0\" datetime_done=\"0\" status=\"" +
           status + "\" filesize=\"2048\"/>";
}

inline std::string exportsXml(const std::string &elements)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><exports>" + elements + "</exports>";
}

// One recorded stream, begin and end in seconds.
inline std::string recordingXml(int streamId, long long begin, long long end)
{
    return "<recording stream_id=\"" + std::to_string(streamId) + "\" stream_name=\"S" + std::to_string(streamId) +
           "\" datetime_begin=\"" + std::to_string(begin) + "\" datetime_end=\"" + std::to_string(end) + "\"/>";
}

inline std::string recordingsXml(const std::string &elements, long long exportUsed = 0, long long exportTotal = 0)
{
    std::string storage;
    if (exportTotal > 0 || exportUsed > 0)
        storage = "<storage_export total=\"" + std::to_string(exportTotal) + "\" used=\"" + std::to_string(exportUsed) +
                  "\"/>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><recordings>" + storage + elements + "</recordings>";
}

// The texts of the message boxes shown, in order (dialogs left out).
inline QStringList messageTexts(const TvTest::ModalBoxFixture &boxes)
{
    QStringList out;
    for (const TvTest::ModalBoxRecord &record : boxes.records())
        if (record.kind == TvTest::ModalBoxRecord::Kind::MessageBox)
            out << record.text;
    return out;
}

// Stands for the open user session: counts the uploads of the configuration
// and answers what the test scripted, after running `duringUpload` (in the
// upload's worker thread) when there is one.
class SessionDouble : public UserSessionServiceController
{
public:
    explicit SessionDouble(bool result)
        : UserSessionServiceController(QUrl(QStringLiteral("http://127.0.0.1:1"))), result(result)
    {
    }
    bool saveConfig(QError *error) override
    {
        ++calls;
        if (duringUpload)
            duringUpload();
        if (!result && error)
            error->setMessage(QStringLiteral("scripted failure"));
        return result;
    }
    bool result;
    int calls = 0;
    std::function<void()> duringUpload;
};

// The test's user-session server, open for the test's scope: each upload
// carries the configuration document the program writes (its local exports
// among it); refuse() makes the server turn the uploads down as it does, without a text.
class SessionServer
{
public:
    bool start()
    {
        if (!peer.start())
            return false;
        scope.emplace(peer.port, &ApplicationController::userSessionConfigurationDocument);
        return true;
    }
    bool refuse() const { return peer.script(UserSessionServiceController::FinalizePath, 500); }
    int uploads() const { return int(peer.requestsTo(UserSessionServiceController::FinalizePath).size()); }
    // The configuration the last upload carried.
    QByteArray uploaded() const { return ConfigTest::uploadedConfiguration(peer); }

    TvTest::UserSessionPeer peer;
    std::optional<ConfigTest::SessionScope> scope;
};

class ServersFixture : public ModelTest::ModelControllerTest
{
protected:
    void SetUp() override
    {
        ModelTest::ModelControllerTest::SetUp();
        if (HasFatalFailure())
            return;
        home = QString::fromStdString(temp.path());
        homeGuard = std::make_unique<TvTest::HomeGuard>(home);
        globals = std::make_unique<TvTest::AppGlobalsGuard>();
        QDir().mkpath(configuration());
        initApplicationDirectories(QDir(configuration()));
        QDir().mkpath(exportsFolder());
        QSharedPointer<Preferences> preferences = Preferences::create();
        preferences->setExportsDirectory(QDir(exportsFolder()));
        setPreferences(preferences);
        setRecordingExportList(RecordingExportList::create());
        setRecordingExportDownloadList(RecordingExportList::create());
        setUserSessionServiceController({});
        setLongTaskThread({});
        database.setDataDirectory(QDir(configuration()));
        ASSERT_TRUE(database.init());
        databaseOpen = true;

        server->setUuid(QString::fromLatin1(ServerUuid));
        models = std::make_unique<QApplicationGUIModels>();
        models->getMediaModel()->appendRow(new QMediaStreamItem(server));
        if (withWindow) {
            window = std::make_unique<QWindowMain>(models.get(), QStringLiteral("Talvenor-viewer"), false);
            view = window->getServersView();
        } else {
            ownView = std::make_unique<QServersView>();
            ownView->resize(1000, 700);
            view = ownView.get();
        }
        controller = std::make_unique<QServersViewController>();
        controller->init(view, models.get(), window.get());
    }
    void TearDown() override
    {
        controller.reset();
        ownView.reset();
        window.reset();
        view = nullptr;
        if (models)
            models->clear();
        models.reset();
        if (databaseOpen)
            database.dispose();
        DatabaseInstance::destroyLocalManager();
        if (const QSharedPointer<RecordingExportList> &list = getRecordingExportList())
            list->clear();
        globals.reset();
        homeGuard.reset();
        ModelTest::ModelControllerTest::TearDown();
    }

    QString configuration() const { return home + QStringLiteral("/config"); }
    QString exportsFolder() const { return home + QStringLiteral("/exports"); }

    QTreeView *serversTree() const { return view->getServersTreeView(); }
    QExportsListView *serverList() const { return view->getServerExportsListView(); }
    QExportsListView *localList() const { return view->getLocalExportsListView(); }
    QStandardItemModel *localModel() const { return models->getRecordingExportModel(); }

    // Makes the server current, as a click in the servers list does.
    void selectServer()
    {
        serversTree()->selectionModel()->setCurrentIndex(controller->getServersProxyModel()->index(0, 0),
                                                         QItemSelectionModel::ClearAndSelect);
    }
    // Selects these rows of a list's tree view (rows of its proxy).
    static void selectRows(QExportsListView *list, const QList<int> &rows, int current = -1)
    {
        QTreeView *tree = list->getTreeView();
        tree->selectionModel()->clearSelection();
        for (int row : rows)
            tree->selectionModel()->select(tree->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (current >= 0)
            tree->selectionModel()->setCurrentIndex(tree->model()->index(current, 0), QItemSelectionModel::NoUpdate);
    }
    QRecordingExportItem *remoteRow(int row) const
    {
        return dynamic_cast<QRecordingExportItem *>(controller->getRemoteExportsModel()->item(row, 0));
    }
    QRecordingExportItem *localRow(int row) const
    {
        return dynamic_cast<QRecordingExportItem *>(localModel()->item(row, 0));
    }
    std::vector<uint32_t> remoteIds() const
    {
        std::vector<uint32_t> ids;
        for (int row = 0; row < controller->getRemoteExportsModel()->rowCount(); ++row)
            ids.push_back(remoteRow(row)->getRecordingExport()->getRemoteId());
        return ids;
    }
    // A local export of the server, with its record in the local database and its row.
    QSharedPointer<RecordingExport> addLocalExport(uint32_t remoteId, int downloadStatus, const QString &file = {},
                                                   bool save = true)
    {
        QSharedPointer<RecordingExport> record = RecordingExport::create();
        record->setRemoteId(remoteId);
        record->setLabel(QStringLiteral("Local %1").arg(remoteId));
        record->setDevice(server);
        record->setDeviceUuid(server->getUuid());
        record->setDownloadStatus(downloadStatus);
        record->setDownloadFilePath(file);
        if (save) {
            DatabaseInstance instance(QStringLiteral("test"));
            DatabaseController *c = instance.getLocalController();
            EXPECT_TRUE(c->open());
            EXPECT_TRUE(c->saveRecordingExport(record));
            c->close();
        }
        getRecordingExportList()->append(record);
        auto *item = new QRecordingExportItem(record, true);
        item->setFlags(Qt::ItemFlags(ServersViewConstants::RowFlags));
        localModel()->appendRow(item);
        return record;
    }
    // Ids of the recording_export rows of the local database.
    QStringList databaseRows(const QString &columns = QStringLiteral("remote_id"))
    {
        QStringList rows;
        DatabaseInstance instance(QStringLiteral("read"));
        DatabaseController *c = instance.getLocalController();
        if (!c->open())
            return {QStringLiteral("<not open>")};
        QSharedPointer<RecordingExportList> all = RecordingExportList::create();
        QSharedPointer<RecordingExportList> waiting = RecordingExportList::create();
        QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
        devices->append(server);
        c->loadRecordingExports(devices, all, waiting);
        c->close();
        for (const QSharedPointer<RecordingExport> &r : std::as_const(*all))
            rows.append(QStringLiteral("%1:%2:%3:%4")
                            .arg(r->getId())
                            .arg(r->getRemoteId())
                            .arg(r->getDownloadStatus())
                            .arg(r->getLabel()));
        Q_UNUSED(columns);
        devices->clear();
        return rows;
    }

    TvTest::TempDir temp;
    QString home;
    std::unique_ptr<TvTest::HomeGuard> homeGuard;
    std::unique_ptr<TvTest::AppGlobalsGuard> globals;
    DatabaseApplication database;
    bool databaseOpen = false;
    std::unique_ptr<QApplicationGUIModels> models;
    // With the main window, its servers view; else one of its own.
    bool withWindow = false;
    std::unique_ptr<QWindowMain> window;
    std::unique_ptr<QServersView> ownView;
    QServersView *view = nullptr;
    std::unique_ptr<QServersViewController> controller;
};

} // namespace ServersTest
