/*
 * Sets up an export download that a test can run from start to finish and then inspect. Queueing
 * an export creates it twice, as an object in the program's download list and as a row in SQLite,
 * and serveExport makes the fake server answer for it. The local id names the row and the
 * temporary file, the remote id names the route, and the defaults 12 and 31 belong together.
 * Afterwards row(), temporaryPath() and rangesAsked() show what the download stored and requested.
 * The helpers rely on members that SetUp fills.
 */
#pragma once
// The export download's surroundings: the fake recording server and its
// device (the model controller's fixture), an export folder and a local
// SQLite database in a temporary folder, fresh preferences and download
// list; every program-wide value set here is restored afterwards.

#include "app/paths/ProgramObjects.h"
#include "database/DatabaseApplication.h"
#include "database/DatabaseInstance.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "model/Preferences.h"
#include "records/RecordingExport.h"
#include "services/threads/ServiceIntervals.h"
#include "services/threads/TaskThread.h"
#include "support/TempDir.h"
#include "support/database/DatabaseTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>

namespace ExportTest
{

// Bytes 0..n-1 of the served file: byte i is i % 251.
inline std::string pattern(size_t size)
{
    std::string bytes(size, '\0');
    // The period of 251 does not line up with blocks of 256 or 1024 bytes: byte 256 holds 5, not
    // 0, so data written at a shifted block offset shows up in a comparison.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

inline std::string readAll(const QString &path)
{
    return TvTest::readFile(path.toStdString());
}

class ExportDownloadTest : public ModelTest::ModelControllerTest
{
protected:
    void SetUp() override
    {
        ModelTest::ModelControllerTest::SetUp();
        // The old values are saved before anything is replaced, so TearDown can restore them even
        // if a later assertion ends SetUp early.
        previousPreferences = getPreferences();
        previousDownloadList = getRecordingExportDownloadList();
        previousSignalMs = ServiceIntervals::exportProgressSignalMs();
        exportFolder = QString::fromStdString(dir.file("exports"));
        QSharedPointer<Preferences> preferences = Preferences::create();
        preferences->setExportsDirectory(QDir(exportFolder));
        setPreferences(preferences);
        // The fixture and the program share this one list, so an export appended by queueExport is
        // visible to the code being tested.
        downloadList = RecordingExportList::create();
        setRecordingExportDownloadList(downloadList);
        database.setDataDirectory(QDir(QString::fromStdString(dir.path())));
        ASSERT_TRUE(database.init());
        // A second connection to the same file, opened after init() because the insert below needs
        // the device table.
        sqlite = std::make_unique<TvTest::SqliteFile>(database.getDatabaseFilePath());
        ASSERT_TRUE(sqlite->exec(QStringLiteral("INSERT INTO device (id, name, category_id, product_id) "
                                                "VALUES (5, 'Recorder', 1, 0)")));
    }
    void TearDown() override
    {
        sqlite.reset();
        database.dispose();
        DatabaseInstance::destroyLocalManager();
        setPreferences(previousPreferences);
        setRecordingExportDownloadList(previousDownloadList);
        // SetUp only reads this period; it is restored because a test may shorten it.
        ServiceIntervals::setExportProgressSignalMs(previousSignalMs);
        ModelTest::ModelControllerTest::TearDown();
    }

    // An export of the fake server waiting for download, with its row, at the end of the download list.
    QSharedPointer<RecordingExport> queueExport(uint32_t id, uint32_t remoteId,
                                                const QSharedPointer<NamedDevice> &device)
    {
        QSharedPointer<RecordingExport> recordingExport = RecordingExport::create();
        recordingExport->setId(id);
        recordingExport->setRemoteId(remoteId);
        recordingExport->setDevice(device);
        recordingExport->setDownloadStatus(RecordingExport::DownloadWaiting);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(sqlite->exec(QStringLiteral("INSERT INTO recording_export (id, extraction_dateadded, "
                                                "extraction_begin_sec, extraction_end_sec, extraction_status, "
                                                "extraction_filesize, extraction_remote_id, "
                                                "extraction_remote_stream_id, extraction_remote_stream_name, "
                                                "download_status) VALUES (%1, 0, 0, 0, 3, 0, %2, 11, '', 1)")
                                     .arg(id)
                                     .arg(remoteId)));
        // Appended last, when the object is filled in and its row has been inserted.
        downloadList->append(recordingExport);
        return recordingExport;
    }
    QSharedPointer<RecordingExport> queueExport(uint32_t id = 12, uint32_t remoteId = 31)
    {
        return queueExport(id, remoteId, server);
    }
    // The route of the export's file on the fake; extra JSON members are added as they stand.
    void serveExport(const std::string &bytes, const std::string &extra = std::string(), uint32_t remoteId = 31)
    {
        // The remote id is part of the file name and of the query, so several exports can be
        // served side by side: 31 gives served_31.bin and id=31.
        const std::string file = dir.write("served_" + std::to_string(remoteId) + ".bin", bytes);
        std::string route = "{\"path\":\"/export/download\",\"query\":\"id=" + std::to_string(remoteId) +
                            "\",\"ranged\":true,\"body_file\":" + DeviceTest::DevicePeer::quoted(file);
        // Pass the extra members without a leading comma; it is added here, and only when there is
        // something to add, so the JSON stays valid.
        if (!extra.empty())
            route += "," + extra;
        route += "}";
        ASSERT_TRUE(peer->route(route));
    }
    QString temporaryPath(uint32_t id = 12) const { return exportFolder + QStringLiteral("/tmp_%1.dat").arg(id); }
    // A temporary file that already holds the first n bytes of the served file.
    void holdBytes(size_t n, uint32_t id = 12)
    {
        // SetUp only names the export folder, so it may not exist yet; mkpath also succeeds when
        // it does.
        ASSERT_TRUE(QDir().mkpath(exportFolder));
        QFile file(temporaryPath(id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // pattern(n) is the beginning of every longer pattern, so a download that goes on at byte
        // n of a served pattern completes the same sequence.
        const std::string bytes = pattern(n);
        ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
    }
    // "status|path" of the export's row.
    QString row(uint32_t id = 12)
    {
        // In SQL, joining text with NULL gives NULL, which would lose the status too; IFNULL keeps
        // it, as in "1|<null>" for a waiting export without a path.
        return sqlite->text(
            QStringLiteral("SELECT download_status || '|' || IFNULL(download_filepath, '<null>') FROM recording_export "
                           "WHERE id = %1")
                .arg(id));
    }
    std::vector<std::string> rangesAsked()
    {
        // One entry for each logged request, so the size also tells how often the file was asked
        // for.
        std::vector<std::string> out;
        for (const DeviceTest::LoggedRequest &request : peer->requestsTo("/export/download"))
            out.push_back(request.header("Range"));
        return out;
    }

    // Declared before the database members, so it is destroyed after them and the folder outlasts
    // the files they use.
    TvTest::TempDir dir;
    QString exportFolder;
    QSharedPointer<RecordingExportList> downloadList;
    DatabaseApplication database;
    std::unique_ptr<TvTest::SqliteFile> sqlite;

private:
    QSharedPointer<Preferences> previousPreferences;
    QSharedPointer<RecordingExportList> previousDownloadList;
    int previousSignalMs = ServiceIntervals::DefaultExportProgressSignalMs;
};

} // namespace ExportTest
