// Preferences and configuration lists loaded from the local database or
// installed from the configuration loader, and released.

#include "ControllerTestFixture.h"
#include "RoundTripFixture.h"

#include "app/paths/ConfigurationDirectory.h"
#include "config/ConfigWriter.h"
#include "database/DatabaseConstants.h"
#include "database/DatabaseManager.h"
#include "model/UserSessionDataset.h"
#include "support/QStringCipher.h"
#include "support/QtMessageCapture.h"
#include "support/SecretSettings.h"
#include "support/database/DatabaseTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

namespace
{

using CtlTest::ControllerTest;

// The order is that of the load steps, and the failure test refers to these texts by index: 0 for
// the preferences, 3 for the device properties, 15 for the map image items. A text added in the
// middle shifts the numbers used there.
const char *const AllMessages[] = {
    "[Main] Unable to application preferences from database",
    "[Main] Unable to load device action list from database",
    "[Main] Unable to load named device list from database",
    "[Main] Unable to load named device properties list from database",
    "[Main] Unable to load named stream device list from database",
    "[Main] Unable to load device program list from database",
    "[Main] Unable to load map image list from database",
    "[Main] Unable to load mosaic list from database",
    "[Main] Unable to load mosaic stream device list from database",
    "[Main] Unable to load export stream device list from database",
    "[Main] Unable to load cycle list from database",
    "[Main] Unable to load cycle stream device list from database",
    "[Main] Unable to load window group list from database",
    "[Main] Unable to load window group item list from database",
    "[Main] Unable to load service infos list from database",
    "[Main] Unable to load map image item list from database",
};
// Counted from the array, 16 at present, so the failure test's loop runs to the last text when one
// is added.
constexpr int MessageCount = int(sizeof(AllMessages) / sizeof(AllMessages[0]));

// Keeps the critical messages in the order they were logged, whichever part of the program wrote
// them. A test interested in the load steps alone must still filter by the "[Main]" prefix.
QStringList criticalLines(const QtMessageCapture &messages)
{
    QStringList lines;
    for (const auto &m : messages.messages()) {
        if (m.first == QtCriticalMsg)
            lines.append(m.second);
    }
    return lines;
}

class Loading : public ControllerTest
{
protected:
    // The tables exist after this but hold no configuration. A test that needs one calls
    // fillDatabase() itself.
    void SetUp() override
    {
        ControllerTest::SetUp();
        ASSERT_TRUE(openLocalDatabase(configuration()));
    }

    // The round trip's whole configuration saved through the database layer,
    // with an export waiting for download (status 1) and a finished one (3).
    void fillDatabase()
    {
        // The two records read below by index 0 and 1 must be in the set first. The assertions in
        // this helper leave only the helper, so a failed fill shows as a failure here and the
        // calling test goes on.
        fixture.addRecordingExports();
        DatabaseInstance instance(QStringLiteral("fill"));
        DatabaseController *c = instance.getLocalController();
        ASSERT_TRUE(c->open());
        ASSERT_TRUE(TvTest::importIntoDatabase(*c, fixture.set));
        QSharedPointer<RecordingExport> waiting = fixture.set.recordingExports->at(0);
        waiting->setDownloadStatus(RecordingExport::DownloadWaiting);
        // The zero is what makes the save an insert, so the stored record does not depend on the
        // id that the fixture gave it.
        waiting->setId(0); // inserted, not updated
        QSharedPointer<RecordingExport> done = fixture.set.recordingExports->at(1);
        done->setDownloadStatus(RecordingExport::DownloadDone);
        done->setId(0);
        ASSERT_TRUE(c->saveRecordingExport(waiting));
        ASSERT_TRUE(c->saveRecordingExport(done));
        // Closed here, so the test loads the data through a connection of its own and sees what
        // was really stored.
        c->close();
    }

    void TearDown() override
    {
        // The fixture lets go of its own objects first; the base then clears the program-wide
        // lists and destroys the database manager.
        fixture.set.release();
        ControllerTest::TearDown();
    }

    // Declared before the fixture so that it is in place while the fixture's devices are built.
    // Members are destroyed in reverse order, so it also outlives them.
    CfgTest::DeviceFactoryScope factory;
    CfgTest::RoundTripFixture fixture;
    // The loads need a pointer to such an object. No test of this class calls init() on it, so it
    // stands for a configuration folder that was not moved.
    ConfigurationDirectory directory;
};

TEST_F(Loading, FullConfigurationInstallsEveryList)
{
    fillDatabase();
    QtMessageCapture messages;
    ASSERT_TRUE(ApplicationController::loadModelsFromDatabase(&directory));
    EXPECT_TRUE(criticalLines(messages).isEmpty()) << criticalLines(messages).join('\n').toStdString();

    ASSERT_TRUE(getPreferences());
    ASSERT_TRUE(getNamedDeviceList());
    EXPECT_EQ(getNamedDeviceList()->size(), fixture.set.devices->size());
    // The pointers are compared, so the model controller must hold the very list that was
    // installed and not a copy with equal content.
    EXPECT_EQ(ModelController::instance()->devices(), getNamedDeviceList()) << "the model controller has the list";
    const QSharedPointer<NamedDevice> camera = getNamedDeviceList()->getById(2);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->getStreams()->size(), 6);
    ASSERT_TRUE(getNamedProgramDeviceList());
    EXPECT_EQ(getNamedProgramDeviceList()->size(), 3);
    EXPECT_EQ(getMosaicMediaList()->size(), 2);
    EXPECT_EQ(getCycleStreamDeviceList()->size(), 1);
    EXPECT_EQ(getWindowGroupList()->size(), 2);
    EXPECT_EQ(getMapImageList()->size(), 3);
    EXPECT_EQ(getMapImageList()->getById(50)->getItems()->size(), 5);
    EXPECT_EQ(getDeviceActionList()->size(), 2);
    EXPECT_EQ(getServiceInfosList()->size(), 2);
    // Both stored exports are in the full list, but only the one with the waiting status is put in
    // the download list as well. The finished one would otherwise be fetched again.
    ASSERT_EQ(getRecordingExportList()->size(), 2);
    ASSERT_EQ(getRecordingExportDownloadList()->size(), 1);
    EXPECT_EQ(getRecordingExportDownloadList()->at(0)->getLabel(), QString::fromUtf8("Export é"));
    EXPECT_TRUE(getRecordingExportList()->contains(getRecordingExportDownloadList()->at(0)))
        << "the waiting export is one object in both lists";
}

TEST_F(Loading, FailureCascadeLogsEveryLaterMessageAndInstallsNothing)
{
    struct Case {
        const char *droppedTable;
        int firstMessage;
    };
    // The number is the index of the first expected text, and all texts after it are expected too.
    // Dropping mosaic_item gives 8 to 15, eight lines; dropping map_image_item, which is read
    // last, gives only number 15.
    const Case cases[] = {
        {"device_action", 1},
        {"device_properties", 3},
        {"mosaic_item", 8},
        {"map_image_item", 15},
    };
    fillDatabase();
    const QString file = configuration() + QStringLiteral("/db.sqlite");
    const QString copy = configuration() + QStringLiteral("/whole.sqlite");
    // The filled database is copied once and each case starts from the copy, so a table dropped
    // for one case is back for the next.
    ASSERT_TRUE(QFile::copy(file, copy));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.droppedTable);
        // QFile::copy refuses to overwrite, so the damaged file has to be removed first.
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(copy, file));
        ASSERT_EQ(QProcess::execute(QStringLiteral("sqlite3"),
                                    {file, QStringLiteral("DROP TABLE %1;").arg(QLatin1String(c.droppedTable))}),
                  0);
        QtMessageCapture messages;
        EXPECT_FALSE(ApplicationController::loadModelsFromDatabase(&directory));
        QStringList expected;
        for (int i = c.firstMessage; i < MessageCount; ++i)
            expected.append(QString::fromLatin1(AllMessages[i]));
        QStringList lines;
        for (const QString &line : criticalLines(messages)) {
            // The database layer may log critical lines of its own for the missing table. Only the
            // lines of the load steps are compared, in their exact order.
            if (line.startsWith(QLatin1String("[Main]")))
                lines.append(line);
        }
        EXPECT_EQ(lines, expected);
        // With map_image_item dropped, the fifteen steps before it have succeeded, and still
        // nothing may be installed. The new objects reach the program-wide globals only after the
        // whole load has gone well.
        EXPECT_FALSE(getPreferences());
        EXPECT_FALSE(getNamedDeviceList());
        EXPECT_FALSE(getMosaicMediaList());
        EXPECT_FALSE(getRecordingExportList());
        EXPECT_FALSE(getServiceInfosList());
    }
}

TEST_F(Loading, WithoutConfigurationFolderObjectFalseAndNoLogLine)
{
    QtMessageCapture messages;
    // A null folder object ends both loads before the database is touched: the database is open
    // and usable here, and yet no message of any type appears.
    EXPECT_FALSE(ApplicationController::loadModelsFromDatabase(nullptr));
    EXPECT_FALSE(ApplicationController::loadPreferencesFromDatabase(nullptr));
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_FALSE(getPreferences());
}

TEST_F(Loading, UnopenableDatabaseGivesTheControllerLine)
{
    // The database from SetUp is disposed and its manager destroyed, so the one configured below
    // starts afresh. The flag is cleared because TearDown would otherwise dispose the database
    // again.
    database.dispose();
    databaseOpen = false;
    DatabaseInstance::destroyLocalManager();
    // A folder where the database file should be.
    const QString blocked = home() + QStringLiteral("/blocked");
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/db.sqlite")));
    DatabaseManagerInitParams params;
    params.driverName = QLatin1String(DatabaseConstants::SqliteDriver);
    params.connectionParams.databaseName = blocked + QStringLiteral("/db.sqlite");
    params.connectionName = QStringLiteral("blocked_init");
    DatabaseInstance::getLocalManager()->init(params);

    // Both loads have the same signature, so one loop can call them through pointers. The capture
    // is made anew in each round, so each load has to log the line exactly once itself.
    for (auto load :
         {&ApplicationController::loadPreferencesFromDatabase, &ApplicationController::loadModelsFromDatabase}) {
        QtMessageCapture messages;
        EXPECT_FALSE(load(&directory));
        EXPECT_EQ(messages.count(QtCriticalMsg, QStringLiteral("[Controller] Cannot open database")), 1);
        EXPECT_FALSE(getPreferences());
    }
}

TEST_F(Loading, PreferencesAloneAreInstalled)
{
    fillDatabase();
    ASSERT_TRUE(ApplicationController::loadPreferencesFromDatabase(&directory));
    ASSERT_TRUE(getPreferences());
    EXPECT_EQ(getPreferences()->getProperties().size(), fixture.set.preferences->getProperties().size());
    EXPECT_EQ(getPreferences()->getExportsDirectory().path(), fixture.set.preferences->getExportsDirectory().path());
    // The device list stays unset although the database holds devices, since this load installs
    // nothing but the preferences.
    EXPECT_FALSE(getNamedDeviceList());
}

TEST_F(Loading, ReleaseEmptiesTheNineListsAndKeepsPreferencesAndServices)
{
    fillDatabase();
    ASSERT_TRUE(ApplicationController::loadModelsFromDatabase(&directory));
    // The list and one of its devices are held by copies of their shared pointers, so they outlive
    // the release. This makes it possible to check below that the objects were emptied, and not
    // merely that the globals let go of them.
    const QSharedPointer<NamedDeviceList> devices = getNamedDeviceList();
    const QSharedPointer<NamedDevice> camera = devices->getById(2);
    ApplicationController::releaseModels();
    EXPECT_FALSE(getRecordingExportDownloadList());
    EXPECT_FALSE(getRecordingExportList());
    EXPECT_FALSE(getMapImageList());
    EXPECT_FALSE(getWindowGroupList());
    EXPECT_FALSE(getCycleStreamDeviceList());
    EXPECT_FALSE(getMosaicMediaList());
    EXPECT_FALSE(getNamedDeviceList());
    EXPECT_FALSE(getDeviceActionList());
    EXPECT_FALSE(getNamedProgramDeviceList());
    // The preferences and the service list are not part of the release. Code that wants a blank
    // state must reset these two itself.
    EXPECT_TRUE(getPreferences());
    ASSERT_TRUE(getServiceInfosList());
    EXPECT_EQ(getServiceInfosList()->size(), 2);
    EXPECT_TRUE(devices->isEmpty());
    EXPECT_TRUE(camera->getStreams()->isEmpty());
    EXPECT_TRUE(camera->getPrograms()->isEmpty());
}

TEST_F(Loading, VirginConfigurationInstallsEmptyListsAndDefaultPreferences)
{
    // An empty list installed beforehand serves as a marker. Comparing its pointer at the end
    // shows whether the load replaced it, which a check for emptiness could not tell.
    QSharedPointer<NamedProgramDeviceList> programs = NamedProgramDeviceList::create();
    setNamedProgramDeviceList(programs);
    EXPECT_TRUE(ApplicationController::loadVirginConfiguration());
    ASSERT_TRUE(getPreferences());
    EXPECT_FALSE(getPreferences()->getProperties().isEmpty()) << "the migrated defaults";
    // The lists have different types, so their addresses are turned into plain pointers to go
    // through one loop. An installed but empty list is expected here, which is not the same as no
    // list.
    for (const auto *list : {static_cast<const void *>(getNamedDeviceList().data()),
                             static_cast<const void *>(getMosaicMediaList().data()),
                             static_cast<const void *>(getServiceInfosList().data()),
                             static_cast<const void *>(getRecordingExportList().data())})
        EXPECT_NE(list, nullptr);
    EXPECT_TRUE(getNamedDeviceList()->isEmpty());
    EXPECT_TRUE(getCycleStreamDeviceList()->isEmpty());
    EXPECT_TRUE(getWindowGroupList()->isEmpty());
    EXPECT_TRUE(getMapImageList()->isEmpty());
    EXPECT_TRUE(getDeviceActionList()->isEmpty());
    EXPECT_TRUE(getRecordingExportDownloadList()->isEmpty());
    EXPECT_EQ(getNamedProgramDeviceList(), programs) << "no program list is installed";
    EXPECT_EQ(ModelController::instance()->devices(), getNamedDeviceList());
}

TEST_F(Loading, ConfigurationFileInstallsItAndATextThatIsNoConfigurationNothing)
{
    // The configuration as the writer gives it, through the program-wide objects.
    fixture.set.install();
    const QByteArray text = ConfigWriter(false, false).toText();
    fixture.set.release();
    ApplicationController::releaseModels();
    // releaseModels() leaves the preferences and the services in place, so they are cleared
    // separately. Otherwise the checks after the refused text would find what install() had put
    // there.
    setPreferences({});
    setServiceInfosList({});
    QSharedPointer<NamedProgramDeviceList> programs = NamedProgramDeviceList::create();
    setNamedProgramDeviceList(programs);

    auto file = QSharedPointer<UserSessionDatasetFile>::create();
    // The refused text comes first, while nothing is installed, so anything it left behind would
    // show. The same file object then gets the real configuration, and the earlier failure must
    // not affect that load.
    file->setContents(QByteArrayLiteral("this is not a configuration"));
    EXPECT_FALSE(ApplicationController::loadConfigurationFile(file));
    EXPECT_FALSE(getPreferences());
    EXPECT_FALSE(getNamedDeviceList());

    file->setContents(text);
    ASSERT_TRUE(ApplicationController::loadConfigurationFile(file));
    ASSERT_TRUE(getPreferences());
    ASSERT_TRUE(getNamedDeviceList());
    EXPECT_EQ(getNamedDeviceList()->size(), 5);
    EXPECT_EQ(getMosaicMediaList()->size(), 2);
    EXPECT_EQ(getServiceInfosList()->size(), 2);
    // A configuration file brings no program list, so the one installed before stays, as the same
    // object.
    EXPECT_EQ(getNamedProgramDeviceList(), programs);
}

// A session's configuration without a "preferences" element installs the
// default preferences, as the built-in configuration has them: the start
// judges a load by the loader's objects, which an import's questions leave be.
TEST_F(Loading, ConfigurationFileWithoutPreferencesInstallsTheDefaultPreferences)
{
    setPreferences({});
    auto file = QSharedPointer<UserSessionDatasetFile>::create();
    // The text is a valid configuration with an empty device list, so the load succeeds and the
    // missing preferences are the only thing in question.
    file->setContents(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config version=\"5\">\n"
                                        " <devices/>\n</config>\n"));
    ASSERT_TRUE(ApplicationController::loadConfigurationFile(file));
    ASSERT_TRUE(getPreferences());
    // A loader that has been given no file holds the built-in configuration. Its preferences are
    // compared as text, so every property and value has to agree.
    const ConfigLoader builtIn;
    EXPECT_EQ(qStringFromTkString(getPreferences()->getProperties().toText(false)),
              qStringFromTkString(builtIn.getPreferences()->getProperties().toText(false)));
    EXPECT_FALSE(getPreferences()->getProperties().isEmpty());
    ASSERT_TRUE(getNamedDeviceList());
    EXPECT_TRUE(getNamedDeviceList()->isEmpty());
}

// A session's configuration file holding these preferences and no device.
QSharedPointer<UserSessionDatasetFile> sessionFile(const Preferences &preferences)
{
    const TkCore::String lines = preferences.getProperties().toText(true);
    auto file = QSharedPointer<UserSessionDatasetFile>::create();
    // The properties are put in as Base64 of their lines, so line breaks and characters such as
    // "<" or "&" need no escaping in the XML. The explicit length takes the text as long as it
    // says it is.
    file->setContents("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config version=\"5\">\n <preferences>\n"
                      "  <properties>" +
                      QByteArray(lines.c_str(), lines.length()).toBase64() +
                      "</properties>\n </preferences>\n <devices/>\n</config>\n");
    return file;
}

// A session's configuration written before the adaptive streams' choice
// existed keeps this computer's choice, on or off, as an import does, rather
// than turning the walls adaptive; one that holds the choice brings it.
TEST_F(Loading, ConfigurationFileWithoutTheAdaptiveChoiceKeepsThisComputers)
{
    // The installed value follows the file when the file holds the choice and this computer
    // otherwise: local true without one gives true, local true with "false" in the file gives
    // false. Both local values are tried without the choice, so a fixed default could not pass.
    const struct {
        bool local;
        const char *file;
        bool installed;
    } cases[] = {{false, nullptr, false}, {true, nullptr, true}, {false, "true", true}, {true, "false", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "local " << c.local << ", file " << (c.file ? c.file : "without"));
        const QSharedPointer<Preferences> local = Preferences::create();
        local->setStreamProfileAdaptive(c.local);
        setPreferences(local);
        Preferences session;
        // A marker property. Finding it after the load proves that the session's preferences were
        // installed, and that the local ones were not just left in place with their old choice.
        session.setValue(QStringLiteral("settings.test.session"), QStringLiteral("yes"));
        if (c.file)
            session.setValue(QString::fromLatin1(Preferences::streamProfileAdaptiveKey()), QString::fromLatin1(c.file));
        ASSERT_TRUE(ApplicationController::loadConfigurationFile(sessionFile(session)));
        ASSERT_TRUE(getPreferences());
        EXPECT_EQ(qStringFromTkString(getPreferences()->getProperties().getString("settings.test.session")),
                  QStringLiteral("yes"));
        // The choice must be held by the installed preferences themselves, so that this computer's
        // value is really carried over and does not only appear through a default.
        EXPECT_TRUE(getPreferences()->hasStreamProfileAdaptive());
        EXPECT_EQ(getPreferences()->isStreamProfileAdaptive(), c.installed);
    }
}

// Two operators sharing a session account on two computers each keep their
// computer's command port: the session's configuration, and the built-in one
// of a first connection, bring every other preference but not the port.
TEST_F(Loading, SessionConfigurationKeepsThisComputersCommandPort)
{
    // With a local port of 25101 the result is 25101, whether the file says 25202, the default
    // 25001 or there is no file. Only without local preferences is the file's 25202 taken, because
    // there is nothing to keep.
    const struct {
        const char *name;
        int local;        // 0: no preferences on this computer yet
        const char *file; // nullptr: the built-in configuration
        int installed;
    } cases[] = {
        {"another port in the file", 25101, "25202", 25101},
        {"the default in the file", 25101, "25001", 25101},
        {"built-in configuration", 25101, nullptr, 25101},
        {"nothing on this computer", 0, "25202", 25202},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QSharedPointer<Preferences> local;
        // For a local port of 0 the pointer stays null, and setting it below leaves this computer
        // without any preferences.
        if (c.local) {
            local = Preferences::create();
            local->setServicePort(c.local);
        }
        setPreferences(local);
        if (!c.file) {
            ASSERT_TRUE(ApplicationController::loadVirginConfiguration());
        } else {
            Preferences session;
            session.setValue(QStringLiteral("settings.test.session"), QStringLiteral("yes"));
            session.setValue(QStringLiteral("settings.service.port"), QString::fromLatin1(c.file));
            ASSERT_TRUE(ApplicationController::loadConfigurationFile(sessionFile(session)));
            EXPECT_EQ(qStringFromTkString(getPreferences()->getProperties().getString("settings.test.session")),
                      QStringLiteral("yes"));
        }
        ASSERT_TRUE(getPreferences());
        // The port alone is carried over. A different object must be installed, so the local
        // preferences cannot have been kept whole.
        EXPECT_NE(getPreferences(), local) << "the session's preferences are installed";
        EXPECT_EQ(
            qStringFromTkString(getPreferences()->getProperties().getString("settings.service.port")).toStdString(),
            std::to_string(c.installed));
    }
}

TEST_F(Loading, ConfigurationFileFailsWhenItsMapPictureCannotBeMovedIn)
{
    // The plan's picture goes into the document, then its place is taken by a folder that a rename cannot replace.
    const QString target = getMapImageFilePath(50);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(target, "JPG"));
    fixture.set.install();
    const QByteArray text = ConfigWriter(true, false).toText();
    // By now the picture is contained in the text, so the installed configuration can go and the
    // original file can be removed further down. The load has to take the picture from the
    // document.
    fixture.set.release();
    ApplicationController::releaseModels();
    ASSERT_TRUE(text.contains("imagedata=\""));
    ASSERT_TRUE(QFile::remove(target));
    // A session's pictures go to its own maps folder: the blocked place is there.
    const QString userMaps = home() + QStringLiteral("/users/u1/maps");
    // This has to be set before the load, which puts a session's pictures in this folder and not
    // where the picture was first saved.
    AppPathsTesting::setUserMapsDirectory(QDir(userMaps));
    const QString blocked = userMaps + QLatin1Char('/') + QFileInfo(target).fileName();
    // The folder has the exact name the picture should get, and the entry inside it keeps it from
    // being replaced as an empty folder might be. The failure comes from the kind of entry, so it
    // does not depend on permissions.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/occupied")));

    auto file = QSharedPointer<UserSessionDatasetFile>::create();
    file->setContents(text);
    QtMessageCapture messages;
    // One picture that cannot be put in place fails the whole load, and the critical line names
    // the reason.
    EXPECT_FALSE(ApplicationController::loadConfigurationFile(file));
    EXPECT_EQ(
        messages.count(QtCriticalMsg, QStringLiteral("[Main] Cannot install the map pictures of the configuration")),
        1);
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    // Nothing staged is left beside the blocked place.
    EXPECT_EQ(QDir(userMaps).entryList(QDir::Files), QStringList());
}

// The configuration folder moved from its old place: the first loads rewrite the stored paths.
class MovedConfiguration : public ControllerTest
{
protected:
    void TearDown() override { ControllerTest::TearDown(); }
};

TEST_F(MovedConfiguration, FirstLoadsRewriteTheStoredPathsAndLaterStartsNothing)
{
    const QString old = home() + QStringLiteral("/Brovanel-client");
    ASSERT_TRUE(QDir().mkpath(old));
    // The database is first created in the old folder, so the paths stored below are those of a
    // configuration in use before the move.
    ASSERT_TRUE(openLocalDatabase(old));
    {
        DatabaseInstance instance(QStringLiteral("fill"));
        DatabaseController *c = instance.getLocalController();
        ASSERT_TRUE(c->open());
        TkCore::Properties properties;
        // The exports folder and the export's file both lie under the old folder. After the move
        // old/export must read as new/export, and old/export/DL1.avi as new/export/DL1.avi: the
        // part below the folder stays the same.
        properties.setString(
            TkCore::String(DatabaseController::ExportsDirectoryKey),
            TkCore::String((old + QStringLiteral("/export")).toUtf8().constData(), TkCore::String::EncodingUtf8));
        ASSERT_TRUE(c->savePreferences(properties));
        auto record = RecordingExport::create();
        record->setLabel(QStringLiteral("e"));
        record->setDownloadStatus(RecordingExport::DownloadDone);
        record->setDownloadFilePath(old + QStringLiteral("/export/DL1.avi"));
        ASSERT_TRUE(c->saveRecordingExport(record));
        c->close();
    }
    // The database is let go before the folder is moved, so no open connection refers to the old
    // place.
    database.dispose();
    DatabaseInstance::destroyLocalManager();

    ConfigurationDirectory moved;
    QDir folder;
    // init() also fills in the folder it settled on, and the database is opened again from there.
    ASSERT_TRUE(moved.init(folder));
    ASSERT_TRUE(moved.isMoved());
    ASSERT_TRUE(openLocalDatabase(folder.path()));
    const QString file = folder.filePath(QStringLiteral("db.sqlite"));
    const QString newExport = folder.path() + QStringLiteral("/export");

    // The preferences are loaded before the models, with the same moved object for both. The
    // preferences show the rewritten exports folder, and the models the rewritten path of the
    // export record.
    ASSERT_TRUE(ApplicationController::loadPreferencesFromDatabase(&moved));
    EXPECT_EQ(getPreferences()->getExportsDirectory().path(), newExport);
    ASSERT_TRUE(ApplicationController::loadModelsFromDatabase(&moved));
    ASSERT_EQ(getRecordingExportList()->size(), 1);
    EXPECT_EQ(getRecordingExportList()->at(0)->getDownloadFilePath(), newExport + QStringLiteral("/DL1.avi"));

    // A later start: the folder is found in place and no path is touched.
    {
        // The old path is written back by hand, straight into the file. If a later start still
        // rewrote paths, this value would change, so finding it intact below shows that isMoved()
        // decides.
        TvTest::SqliteFile f(file);
        f.exec(QStringLiteral("UPDATE preferences SET value='%1' WHERE key='settings.exports.directory'")
                   .arg(old + QStringLiteral("/export")));
    }
    ConfigurationDirectory later;
    ASSERT_TRUE(later.init(folder));
    EXPECT_FALSE(later.isMoved());
    ASSERT_TRUE(ApplicationController::loadPreferencesFromDatabase(&later));
    EXPECT_EQ(getPreferences()->getExportsDirectory().path(), old + QStringLiteral("/export"));
}

} // namespace

namespace
{

class SessionMapPictures : public ControllerTest
{
};

TEST_F(SessionMapPictures, GoToTheSessionsMapsFolderEncipheredAndLeaveTheLocalOnesAlone)
{
    const QString localMaps = home() + QStringLiteral("/maps");
    const QString userMaps = home() + QStringLiteral("/users/u1/maps");
    ASSERT_TRUE(QDir().mkpath(localMaps));
    // Only the parent users/u1 is created. The maps folder itself is left out, so the load has to
    // create it before it can store a picture there.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(userMaps).absolutePath()));
    setMapsDirectory(QDir(localMaps));
    AppPathsTesting::setUserMapsDirectory(QDir(userMaps));
    CfgTest::DeviceFactoryScope factory;

    // The document, written from a configuration whose map picture is made by ffmpeg.
    const QString localPicture = localMaps + QStringLiteral("/mapimage_0012.jpg");
    // The file name belongs to the map added below: id 12 is written with four digits, giving
    // mapimage_0012.jpg. The size of 64 by 48 is what identifies this picture after the load.
    ASSERT_TRUE(CfgTest::makePicture(localPicture, 64, 48));
    auto document = TvTest::ConfigurationSet::empty();
    auto map = MapImage::create();
    map->setId(12);
    map->setType(MapImage::TypeImage);
    document.mapImages->append(map);
    document.install();
    const QByteArray text = ConfigWriter(true, false).toText();
    document.release();
    ASSERT_TRUE(text.contains("imagedata="));

    // The local configuration's own picture, which the session must not touch.
    QFile local(localPicture);
    // The picture is replaced by a short text once the document has been written. Both folders use
    // the same file name, so a load that wrote to the local folder would destroy this text and be
    // noticed.
    ASSERT_TRUE(local.open(QIODevice::WriteOnly | QIODevice::Truncate));
    local.write("local picture");
    local.close();

    auto file = QSharedPointer<UserSessionDatasetFile>::create();
    file->setContents(text);
    ASSERT_TRUE(ApplicationController::loadConfigurationFile(file));
    EXPECT_EQ(TvTest::readFile(localPicture.toStdString()), "local picture");
    QFile staged(userMaps + QStringLiteral("/mapimage_0012.jpg"));
    ASSERT_TRUE(staged.open(QIODevice::ReadOnly));
    // The session's copy is stored enciphered, so its bytes must be deciphered before they can be
    // read as a JPEG. The error code and the picture's size together show that the whole path from
    // document to file kept the content.
    QStringCipher cipher(SecretSettings::storedPasswordKey());
    const QByteArray jpeg = cipher.decryptToByteArray(staged.readAll());
    EXPECT_EQ(cipher.errorCode, QStringCipher::NoError);
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(jpeg, "jpg"));
    EXPECT_EQ(picture.size(), QSize(64, 48));
    // Nothing staged is left behind in either folder.
    EXPECT_EQ(QDir(userMaps).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("mapimage_0012.jpg")});
    // Hidden files are listed too, so a temporary file with a leading dot would also show. One
    // picture in each folder is all that may be there.
    EXPECT_EQ(QDir(localMaps).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("mapimage_0012.jpg")});
    if (const QSharedPointer<MapImageList> &maps = getMapImageList())
        maps->clearAll();
}

} // namespace
