// Device properties refreshed from the device and stored, device rows
// deleted, export signatures checked, local exports removed.

#include "ControllerTestFixture.h"

#include "config/ConfigWriter.h"
#include "database/DatabaseConstants.h"
#include "database/DatabaseManager.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "model/Preferences.h"
#include "model/UserSessionDataset.h"
#include "records/RecordingExport.h"
#include "support/FakeHttpConnector.h"
#include "support/FileOverrides.h"
#include "support/LogCapture.h"
#include "support/QError.h"
#include "support/QFileSignature.h"
#include "support/QtMessageCapture.h"
#include "support/SecretSettings.h"
#include "support/config/ConfigImportSupport.h"
#include "support/database/DatabaseTestSupport.h"
#include "toolkit/core/Footprint.h"
#include "toolkit/system/Http.h"

#include <QFile>
#include <QProcess>

#include <unistd.h>

namespace
{

using CtlTest::ControllerTest;

using CtlTest::text;

// A device that reads its properties as "key=value" lines from GET /properties
// through the program's default HTTP connector.
class LinesDevice : public TkDevice::Device
{
public:
    // The class adds no fields, so the implicit copy constructor is enough and a clone holds just
    // what the Device base copies. The caller receives a plain pointer from new.
    Device *clone() const override { return new LinesDevice(*this); }
    TkDevice::DeviceContext *createContext() const override { return new TkDevice::DeviceContext(); }
    const char *brandName() const override { return "Lines"; }
    // The load options are ignored here, so each call that reaches this method makes a request.
    // When a later load is answered without one, that decision was taken above this method. A
    // failure returns before the properties object is touched, so a refused answer leaves it as it
    // was.
    bool loadPropertiesFromDevice(TkDevice::DeviceProperties *properties,
                                  const TkDevice::DevicePropertiesLoadOptions &) override
    {
        TkCore::HttpRequest request(TkCore::Url::fromString("http://127.0.0.1:9/properties"));
        TkCore::HttpResponse response;
        // Two numbers must both be 200: the one the connector returns and the status kept in the
        // response. Either of them being different ends the load with false.
        if (TkCore::IHttpConnector::performDefault(&request, &response) != 200)
            return false;
        if (response.statusCode() != 200)
            return false;
        // The body is taken with its explicit size, so it needs no terminating zero.
        const QString body = QString::fromUtf8(reinterpret_cast<const char *>(response.body().data()),
                                               qsizetype(response.body().size()));
        // The newline at the end of a reply gives an empty part, which is skipped.
        // "device.model=M1" splits into two parts and is stored; a line without "=", or with two
        // of them such as "a=b=c", gives another count and is passed over without failing the
        // load.
        for (const QString &line : body.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList pair = line.split(QLatin1Char('='));
            if (pair.size() == 2)
                properties->setString(TkCore::String(pair[0].toUtf8().constData(), TkCore::String::EncodingUtf8),
                                      TkCore::String(pair[1].toUtf8().constData(), TkCore::String::EncodingUtf8));
        }
        return true;
    }
};

// Each call builds a new NamedDevice around a new LinesDevice, so nothing loaded for an earlier
// one carries over. The id turns up in the stored rows and the log lines, the name in the error
// text, and a null name is allowed.
QSharedPointer<NamedDevice> linesDevice(uint32_t id, const QString &name)
{
    auto device = NamedDevice::create();
    device->setId(id);
    device->setName(name);
    device->setDevice(QSharedPointer<TkDevice::Device>(new LinesDevice));
    return device;
}

// Reload and Cached ask for the same sections and differ in the flag alone. Tests use Reload when
// the fake connector's latest reply must be read, and Cached when the tree already loaded into the
// device should answer.
const TkDevice::DevicePropertiesLoadOptions Reload(TkDevice::DeviceProperties::AllSections,
                                                   TkDevice::DevicePropertiesLoadOptions::FlagReload);
const TkDevice::DevicePropertiesLoadOptions Cached(TkDevice::DeviceProperties::AllSections, 0);

class DeviceProperties : public ControllerTest
{
protected:
    // The base SetUp has to run first because it creates the configuration folder that the
    // database is then opened in. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        ControllerTest::SetUp();
        ASSERT_TRUE(openLocalDatabase(configuration()));
        file = configuration() + QStringLiteral("/db.sqlite");
    }
    // Reads the stored properties from the database file by its path, not through the controller
    // being tested. A row is one text with its columns joined by "|", such as "5|device.model|M1",
    // and the ordering by key lets two results be compared as whole lists.
    QStringList rows()
    {
        TvTest::SqliteFile f(file);
        return f.rows(QStringLiteral("SELECT device_id, `key`, `value` FROM device_properties ORDER BY `key`"));
    }
    // Runs the sqlite3 command line tool, which must be installed: QProcess::execute waits for it
    // and gives a negative number if it cannot start or crashes. The assertion leaves only this
    // helper, and the calling test carries on after it.
    void dropTable(const char *table)
    {
        ASSERT_EQ(QProcess::execute(QStringLiteral("sqlite3"),
                                    {file, QStringLiteral("DROP TABLE %1;").arg(QLatin1String(table))}),
                  0);
    }

    // The connector is declared before the guard that takes its address. Members are destroyed in
    // reverse order, so the default connector is put back while this object still exists.
    TvTest::FakeHttpConnector http;
    TvTest::DefaultConnectorGuard connectorGuard{&http};
    QString file;
};

TEST_F(DeviceProperties, RefreshSucceedsOrNamesTheDevice)
{
    http.reply(200, 200, "device.model=M1\ndevice.firmware=1.0\n");
    QError error;
    const auto gate = linesDevice(5, QStringLiteral("Gate"));
    QtMessageCapture messages;
    ASSERT_TRUE(ApplicationController::updateDeviceProperties(gate, Reload, error));
    EXPECT_EQ(text(gate->getDeviceProperties().getString("device.model")), "M1");
    // The strategy number is formatted from the constant itself, so the expected text follows the
    // flag if its value changes.
    EXPECT_EQ(messages.count(QtDebugMsg,
                             QStringLiteral("[Controller] Update device properties for device #5 (load strategy=%1)")
                                 .arg(TkDevice::DevicePropertiesLoadOptions::FlagReload)),
              1);

    http.reply(500, 500, "");
    struct Case {
        QString name;
        const char *expected;
    };
    // The device's name is added in brackets when there is one, and a null name drops the brackets
    // as well: "Gate" gives "... informations (Gate)", no name gives the bare sentence. Both
    // devices are new, so no earlier loaded tree can answer instead of the failing reply.
    for (const Case &c : {Case{QStringLiteral("Gate"), "Unable to get device informations (Gate)"},
                          Case{QString(), "Unable to get device informations"}}) {
        QError failed;
        EXPECT_FALSE(ApplicationController::updateDeviceProperties(linesDevice(6, c.name), Reload, failed));
        EXPECT_EQ(failed.message().toStdString(), c.expected);
    }
    // A null device is refused with false and must not be dereferenced.
    EXPECT_FALSE(ApplicationController::updateDeviceProperties({}, Reload, error));
}

TEST_F(DeviceProperties, IdenticalPropertiesWriteNothingAndAChangeReplacesTheRows)
{
    http.reply(200, 200, "device.model=M1\ndevice.firmware=1.0\n");
    const auto device = linesDevice(5, QStringLiteral("Gate"));
    QError error;
    ASSERT_TRUE(ApplicationController::updateAndSaveDeviceProperties(device, Reload, error))
        << error.message().toStdString();
    const QStringList first = rows();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.contains(QStringLiteral("5|device.model|M1")));

    // Answered from the device's loaded tree: the same properties.
    const QByteArray before = TvTest::fileHash(file);
    // The capture starts after the first save, so the count of one belongs to the second call
    // alone. The blank at the end of the expected line is part of the logged text.
    QtMessageCapture messages;
    ASSERT_TRUE(ApplicationController::updateAndSaveDeviceProperties(device, Cached, error));
    EXPECT_EQ(
        messages.count(
            QtDebugMsg,
            QStringLiteral("[Controller] Device properties have not changed and will not be updated for device #5 ")),
        1);
    EXPECT_EQ(rows(), first);
    // Deleting the rows and inserting equal ones would pass the comparison of rows, so the hash of
    // the whole file is compared too, as the stricter sign that nothing was written.
    EXPECT_EQ(TvTest::fileHash(file), before);

    http.reply(200, 200, "device.model=M2\ndevice.firmware=1.0\n");
    ASSERT_TRUE(ApplicationController::updateAndSaveDeviceProperties(device, Reload, error));
    const QStringList changed = rows();
    // Only the value of one key differs between the two replies, so the number of rows must stay
    // the same. An old row left beside its replacement would raise it, and the M1 check below
    // would catch it as well.
    EXPECT_EQ(changed.size(), first.size());
    EXPECT_TRUE(changed.contains(QStringLiteral("5|device.model|M2")));
    EXPECT_FALSE(changed.contains(QStringLiteral("5|device.model|M1")));
}

TEST_F(DeviceProperties, FailedStatementsGiveTheirTextsAndLines)
{
    http.reply(200, 200, "device.model=M1\n");
    const auto device = linesDevice(5, QStringLiteral("Gate"));
    QError error;
    // The properties are loaded into the device's memory while the table still exists, without
    // saving them. The save below therefore has something to store and fails at the database, not
    // at the device.
    ASSERT_TRUE(ApplicationController::updateDeviceProperties(device, Reload, error));
    dropTable("device_properties");
    {
        // Each block makes its own DatabaseInstance under its own name, and its own message
        // capture, so the counts of one step don't include lines logged by another.
        DatabaseInstance instance(QStringLiteral("test_save"));
        QtMessageCapture messages;
        EXPECT_FALSE(ApplicationController::saveDeviceProperties(instance, device, error));
        EXPECT_EQ(error.message(), QStringLiteral("Cannot save device informations to the database."));
        EXPECT_EQ(messages.count(QtDebugMsg, QStringLiteral("[Controller] Saving device properties for device #5")), 1);
        EXPECT_EQ(
            messages.count(QtDebugMsg, QStringLiteral("[Controller] Cannot saving device properties for device #5")),
            1);
    }
    {
        DatabaseInstance instance(QStringLiteral("test_delete"));
        DatabaseController *c = instance.getLocalController();
        // deleteNamedDevice is given a controller that the test has opened and will close itself.
        // The save above is called on an instance the test did not open, since
        // saveDeviceProperties opens the database on its own.
        ASSERT_TRUE(c->open());
        QtMessageCapture messages;
        // No row for device 5 was stored, and a delete that matches nothing still counts as
        // success. The device step is thereby shown to work with this database, so the false on
        // the next line comes from the dropped properties table.
        EXPECT_TRUE(c->deleteDevice(5));
        EXPECT_FALSE(ApplicationController::deleteNamedDevice(instance, 5));
        EXPECT_EQ(messages.count(QtCriticalMsg,
                                 QStringLiteral("[Controller] Cannot deleted named device properties in database")),
                  1);
        c->close();
    }
    dropTable("device");
    {
        DatabaseInstance instance(QStringLiteral("test_delete2"));
        DatabaseController *c = instance.getLocalController();
        ASSERT_TRUE(c->open());
        QtMessageCapture messages;
        // Now both tables are gone. The device row is handled first and its failure ends the work,
        // which is why the line about the properties is expected zero times below.
        EXPECT_FALSE(ApplicationController::deleteNamedDevice(instance, 5));
        EXPECT_EQ(messages.count(QtCriticalMsg, QStringLiteral("[Controller] Cannot deleted named device in database")),
                  1);
        EXPECT_EQ(messages.count(QtCriticalMsg,
                                 QStringLiteral("[Controller] Cannot deleted named device properties in database")),
                  0);
        c->close();
    }
}

// Fault: a transaction that could not begin failed the save without a text,
// so the device page's Create ended without a box.
TEST_F(DeviceProperties, ATransactionThatCannotBeginSaysSo)
{
    // Only the begin step is made to fail. Opening still succeeds, so the error must be the
    // transaction's text and not "Cannot open the database."
    struct FailBegin : DatabaseConnectionHooks {
        bool failOpen(const QString &) override { return false; }
        bool failBegin(const QString &) override { return true; }
        bool failCommit(const QString &) override { return false; }
    } hooks;
    DatabaseInstance::getLocalManager()->setConnectionHooks(&hooks);
    DatabaseInstance instance(QStringLiteral("test_save"));
    QError error;
    // The result is kept in a variable so the hooks can be detached before anything is checked.
    // They are a local object passed by address, and TearDown must not find the manager still
    // pointing at them.
    const bool saved = ApplicationController::saveDeviceProperties(instance, linesDevice(5, QString()), error);
    DatabaseInstance::getLocalManager()->setConnectionHooks(nullptr);
    EXPECT_FALSE(saved);
    EXPECT_EQ(error.message(), QStringLiteral("Cannot update database."));
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(DeviceProperties, DeleteNamedDeviceTakesTheRowAndItsProperties)
{
    http.reply(200, 200, "device.model=M1\n");
    const auto device = linesDevice(5, QStringLiteral("Gate"));
    QError error;
    ASSERT_TRUE(ApplicationController::updateAndSaveDeviceProperties(device, Reload, error));
    DatabaseInstance instance(QStringLiteral("test_delete"));
    DatabaseController *c = instance.getLocalController();
    ASSERT_TRUE(c->open());
    EXPECT_TRUE(ApplicationController::deleteNamedDevice(instance, 5));
    // The controller is closed before rows() reads the same file by its own route.
    c->close();
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(DeviceProperties, UnopenableDatabaseSaysSo)
{
    // The database opened by SetUp has to go before another can be set up under the local manager.
    // Clearing databaseOpen keeps TearDown from disposing it a second time, and getLocalManager()
    // below then yields a manager that has not been initialised.
    database.dispose();
    databaseOpen = false;
    DatabaseInstance::destroyLocalManager();
    const QString blocked = home() + QStringLiteral("/blocked/db.sqlite");
    // The path of the database is made a folder, which SQLite cannot open as a file. Unlike a
    // folder with its permissions removed, this also fails for root.
    ASSERT_TRUE(QDir().mkpath(blocked));
    DatabaseManagerInitParams params;
    params.driverName = QLatin1String(DatabaseConstants::SqliteDriver);
    params.connectionParams.databaseName = blocked;
    params.connectionName = QStringLiteral("blocked_init");
    DatabaseInstance::getLocalManager()->init(params);
    DatabaseInstance instance(QStringLiteral("test_save"));
    QError error;
    QtMessageCapture messages;
    EXPECT_FALSE(ApplicationController::saveDeviceProperties(instance, linesDevice(5, QString()), error));
    EXPECT_EQ(error.message(), QStringLiteral("Cannot open the database."));
    EXPECT_EQ(
        messages.count(QtDebugMsg,
                       QStringLiteral("[Controller] Cannot open database for device properties update for device #5")),
        1);
}

// Export files signed as the program signs them.
class Signatures : public ControllerTest
{
protected:
    // Offset of the signature area in the export file. The area is 256 bytes long, so it covers
    // 4096 to 4351, and the file of 10000 bytes has content on both sides of it.
    static constexpr qint64 Area = 4096;

    void SetUp() override
    {
        ControllerTest::SetUp();
        path = home() + QStringLiteral("/export.avi");
        // The bytes follow a fixed pattern so each run signs the same content: index 0 gives 7,
        // index 1 gives 38, and index 9 gives 286, cut to 30. Neighbouring bytes differ, and the
        // pattern repeats after 256 bytes.
        QByteArray content(10000, '\0');
        for (int i = 0; i < content.size(); ++i)
            content[i] = char((i * 31 + 7) & 0xFF);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
    }

    // Computes the footprint with the signature area masked out. That is what allows it to be
    // taken before signing and still hold afterwards, when the area has been filled. EXPECT is
    // used because a fatal assertion cannot stand in a function that returns a value.
    std::string footprintOf(const QString &file)
    {
        TkCore::FileFootprint footprint;
        footprint.setFilePath(TkCore::String(file.toUtf8().constData(), TkCore::String::EncodingUtf8));
        footprint.setMaskedRegion(uint64_t(Area), 256);
        EXPECT_TRUE(footprint.compute('0'));
        return footprint.footprint().c_str();
    }

    // Writes the signature of the decoded text into the file's area and gives the envelope.
    QString sign(const QString &decoded)
    {
        {
            // The area as the exporter leaves it before signing.
            QFile f(path);
            // ReadWrite keeps the content; WriteOnly alone would cut the file to nothing. The
            // surrounding braces close the file, and so flush the zeros, before QFileSignature
            // works on the same path. Clearing the area also lets a test sign the file repeatedly.
            EXPECT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek(Area);
            f.write(QByteArray(256, '\0'));
        }
        QFileSignature signature;
        signature.setFileName(path);
        signature.setKey(SecretSettings::signatureKey());
        EXPECT_TRUE(signature.writeSignature(decoded, Area, 256));
        QString envelope;
        // The envelope is read back from the file, so the checks receive the text as it was
        // stored. It is the enciphered form; the decoded argument is the plain text with its
        // fields split by semicolons.
        EXPECT_TRUE(signature.readSignature(envelope, Area, 256));
        return envelope;
    }

    // Reading a character moves the position on by one, so the second seek is needed to write to
    // the same place. The XOR with a value other than zero changes the byte whatever it was, and
    // the file is closed on return.
    void changeByte(qint64 at)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(at);
        char c = 0;
        f.getChar(&c);
        f.seek(at);
        f.putChar(char(c ^ 0x5A));
    }

    bool check(const QString &envelope)
    {
        return ApplicationController::checkFileSignature(
            TkCore::String(path.toUtf8().constData(), TkCore::String::EncodingUtf8),
            TkCore::String(envelope.toUtf8().constData(), TkCore::String::EncodingUtf8));
    }

    QString path;
};

TEST_F(Signatures, SignedFileVerifiesAndOnlyTheAreaMayChange)
{
    const QString footprint = QString::fromStdString(footprintOf(path));
    const QString envelope = sign(QStringLiteral("1;4096;%1;x").arg(footprint));
    EXPECT_TRUE(check(envelope));
    // 4096 + 100 = 4196 lies inside the masked area, so the footprint stays the same. The next
    // change is at 4096 + 256 = 4352, just past the last masked byte 4351, and alone accounts for
    // the refusal.
    changeByte(Area + 100);
    EXPECT_TRUE(check(envelope)) << "a byte inside the signature area";
    changeByte(Area + 256);
    EXPECT_FALSE(check(envelope)) << "the first byte after the area";
}

TEST_F(Signatures, RefusedTextsRows)
{
    const QString footprint = QString::fromStdString(footprintOf(path));
    // Each row departs in one point from the accepted form "1;4096;footprint;x". readsFile tells
    // where the refusal must come: false means that the fields are rejected before the file is
    // opened, and true that only comparing the footprint can reject them.
    struct Case {
        QString decoded;
        bool readsFile;
    };
    const Case cases[] = {
        {QStringLiteral("2;4096;%1;x").arg(footprint), false},
        {QStringLiteral("1;4096;%1").arg(footprint), false},
        {QStringLiteral("1;40x96;%1;x").arg(footprint), false},
        {QStringLiteral("1;-4096;%1;x").arg(footprint), false},
        {QStringLiteral("1;;%1;x").arg(footprint), false},
        {QStringLiteral("1; 4096;%1;x").arg(footprint), false},
        {QStringLiteral("1;4096;%1;x").arg(QString(footprint).replace(0, 1, footprint.startsWith('a') ? 'b' : 'a')),
         true},
    };
    // The same file is signed anew in each pass. The footprint taken at the start stays valid
    // because signing changes only the masked area.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.decoded.toStdString());
        const QString envelope = sign(c.decoded);
        // A missing file shows whether it was read: the footprint logs that it cannot open it.
        const QString missing = home() + QStringLiteral("/missing.avi");
        TvTest::LogCapture log;
        EXPECT_FALSE(ApplicationController::checkFileSignature(
            TkCore::String(missing.toUtf8().constData(), TkCore::String::EncodingUtf8),
            TkCore::String(envelope.toUtf8().constData(), TkCore::String::EncodingUtf8)));
        EXPECT_EQ(log.contains("[Fooprint] Unable to open the file"), c.readsFile);
        // The same envelope is also tried on the real file. For the last row the file can now be
        // read, so it is the footprint with its first character swapped that is refused.
        EXPECT_FALSE(check(envelope));
    }
}

TEST_F(Signatures, TextThatDoesNotDecodeIsRefused)
{
    // These texts go to the check as they are, without sign(), so the envelope itself is at fault
    // here and not the fields inside it.
    for (const char *text : {"", "garbage", "1;004;ABCD", "1;150;0011"})
        EXPECT_FALSE(check(QString::fromLatin1(text))) << text;
}

// Local exports removed when the operator leaves a user session.
class LocalExports : public ControllerTest
{
protected:
    // The code under test works on the program-wide preferences and export list, so both are
    // installed fresh for each test. No database is opened. The export folder lies in the
    // configuration folder and counts as an export folder without being set in the preferences.
    void SetUp() override
    {
        ControllerTest::SetUp();
        exportsFolder = configuration() + QStringLiteral("/export");
        ASSERT_TRUE(QDir().mkpath(exportsFolder));
        setPreferences(Preferences::create());
        setRecordingExportList(QSharedPointer<RecordingExportList>(new RecordingExportList));
    }
    // Appends the record to the program-wide list and returns the same object, so a test can later
    // check that this very record stayed. The default id 0 serves records whose file is not meant
    // to match by name.
    QSharedPointer<RecordingExport> add(const QString &path, uint32_t id = 0)
    {
        auto record = RecordingExport::create();
        record->setId(id);
        record->setDownloadFilePath(path);
        getRecordingExportList()->append(record);
        return record;
    }
    QString make(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("export");
        return path;
    }
    QString exportsFolder;
};

TEST_F(LocalExports, EmptyListLogsTheCountZero)
{
    QtMessageCapture messages;
    EXPECT_TRUE(ApplicationController::removeAllLocalExports());
    EXPECT_EQ(messages.count(
                  QtDebugMsg,
                  QStringLiteral("[ApplicationController::removeAllLocalExports] Start to delete 0 recording export")),
              1);
}

TEST_F(LocalExports, ExportFilesGoAndTheirRecordsLeaveTheList)
{
    // A file name must carry the id of its record: DL1_a.avi goes with id 1 and tmp_3.dat with id
    // 3, while the session forms put an "s" before the number. The chosen folder set below is
    // accepted in addition to the configuration's own.
    const QString own = make(exportsFolder + QStringLiteral("/DL1_a.avi"));
    const QString configured = make(home() + QStringLiteral("/chosen/DL2_b.avi"));
    const QString partial = make(exportsFolder + QStringLiteral("/tmp_3.dat"));
    // A user session's downloads, named apart from the computer's.
    const QString sessionOwn = make(exportsFolder + QStringLiteral("/DLs4_d.avi"));
    const QString sessionPartial = make(exportsFolder + QStringLiteral("/tmp_s5.dat"));
    getPreferences()->setExportsDirectory(QDir(home() + QStringLiteral("/chosen")));
    // A record without a path and one whose file is gone have nothing to delete, yet they leave
    // the list and don't make the result false. With the five real files they make the 7 in the
    // logged count.
    add(QString());
    add(exportsFolder + QStringLiteral("/missing.avi"));
    add(own, 1);
    add(configured, 2);
    add(partial, 3);
    add(sessionOwn, 4);
    add(sessionPartial, 5);
    QtMessageCapture messages;
    EXPECT_TRUE(ApplicationController::removeAllLocalExports());
    EXPECT_TRUE(getRecordingExportList()->isEmpty());
    for (const QString &path : {own, configured, partial, sessionOwn, sessionPartial})
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_EQ(messages.count(
                  QtDebugMsg,
                  QStringLiteral("[ApplicationController::removeAllLocalExports] Start to delete 7 recording export")),
              1);
    EXPECT_EQ(messages.count(QtDebugMsg, QStringLiteral("[ApplicationController::removeAllLocalExports] Try to delete "
                                                        "export file: ") +
                                             own),
              1);
}

TEST_F(LocalExports, OnlyRegularFilesInsideTheExportFoldersAreDeleted)
{
    const QString outside = make(home() + QStringLiteral("/elsewhere/notes.txt"));
    const QString link = exportsFolder + QStringLiteral("/link.avi");
    ASSERT_TRUE(QFile::link(outside, link));
    const QString folder = exportsFolder + QStringLiteral("/folder.avi");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString escaping = exportsFolder + QStringLiteral("/../../elsewhere/notes.txt");
    for (const QString &path : {outside, link, folder, escaping})
        add(path);
    QtMessageCapture messages;
    EXPECT_TRUE(ApplicationController::removeAllLocalExports());
    EXPECT_TRUE(getRecordingExportList()->isEmpty()) << "the records leave the list";
    EXPECT_TRUE(QFileInfo::exists(outside));
    // The link itself must survive, and not just the file it points to.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    int warnings = 0;
    for (const auto &m : messages.messages())
        warnings += m.first == QtWarningMsg ? 1 : 0;
    // One warning for each of the four refused paths, counted by message type whatever the
    // wording.
    EXPECT_EQ(warnings, 4);
}

TEST_F(LocalExports, UndeletableFileStaysInTheList)
{
    const QString locked = make(exportsFolder + QStringLiteral("/locked/DL3_c.avi"));
    // On Unix, deleting a file needs write permission on its folder, not on the file. The name
    // DL3_c.avi matches id 3, so the record passes the checks and the attempt fails at the
    // deletion itself. The result is still true.
    QFile::setPermissions(exportsFolder + QStringLiteral("/locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto record = add(locked, 3);
    QtMessageCapture messages;
    {
        // Run as root, the folder's mode holds too.
        TvTest::WithoutFileOverrides asAnyUser;
        ASSERT_TRUE(asAnyUser.applied());
        EXPECT_TRUE(ApplicationController::removeAllLocalExports());
    }
    // Write permission comes back before the assertions, since a fatal one would leave the test
    // early and the temporary folder could not be emptied.
    QFile::setPermissions(exportsFolder + QStringLiteral("/locked"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(getRecordingExportList()->size(), 1);
    EXPECT_EQ(getRecordingExportList()->at(0), record);
    EXPECT_EQ(messages.count(
                  QtWarningMsg,
                  QStringLiteral("[ApplicationController::removeAllLocalExports] Cannot delete export file ") + locked),
              1);
}

TEST_F(LocalExports, FilesTheProgramDidNotDownloadAreNeitherDeletedNorOpened)
{
    struct Case {
        const char *name;
        uint32_t id;
    };
    // Inside the exports folder, but not named as the record's download names it.
    const Case cases[] = {{"notes.txt", 7},       {"DL8_x.avi", 9},    {"DL10.avi", 10},
                          {"tmp_11.dat.avi", 11}, {"DLs8_x.avi", 12},  {"tmp_s8.dat", 13},
                          {"DLs14.avi", 14},      {"tmp_x15.dat", 15}, {"tmp_s16.dat.avi", 16}};
    QStringList kept;
    for (const Case &c : cases) {
        kept.append(make(exportsFolder + QLatin1Char('/') + QLatin1String(c.name)));
        // add() also puts the record on the list, so the removal below meets the same records that
        // were just judged one by one.
        EXPECT_FALSE(ApplicationController::isOwnExportFile(*add(kept.last(), c.id))) << c.name;
    }
    EXPECT_TRUE(ApplicationController::removeAllLocalExports());
    for (const QString &path : kept)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(LocalExports, DocumentPointingAnExportAtTheHomeFolderLeavesThatFileAlone)
{
    // The operator's file, named as a download would be, in the home folder.
    const QString precious = make(home() + QStringLiteral("/DL5_precious.avi"));
    const QString notes = make(home() + QStringLiteral("/notes.txt"));
    auto document = TvTest::ConfigurationSet::empty();
    document.preferences->setExportsDirectory(QDir(home()));
    for (const auto &[id, path] : {std::pair<uint32_t, QString>{5, precious}, {6, notes}}) {
        auto record = RecordingExport::create();
        record->setId(id);
        record->setDownloadFilePath(path);
        record->setDownloadStatus(RecordingExport::DownloadDone);
        document.recordingExports->append(record);
    }
    // Installing the document replaces the program-wide preferences, so the local ones are held
    // here and put back once the text is written. The load then starts from this computer's own
    // settings.
    const QSharedPointer<Preferences> local = getPreferences();
    document.install();
    const QByteArray text = ConfigWriter(false, true).toText();
    document.release();
    setPreferences(local);

    auto file = QSharedPointer<UserSessionDatasetFile>::create();
    file->setContents(text);
    ASSERT_TRUE(ApplicationController::loadConfigurationFile(file));
    ASSERT_EQ(getRecordingExportList()->size(), 2) << "the document's rows are kept";
    // The document asks for HOME as its exports folder, and the load does not take that over.
    // DL5_precious.avi fits id 5 by name, so only the folder decides that it is not the program's
    // file.
    EXPECT_NE(getPreferences()->getExportsDirectory().absolutePath(), QDir(home()).absolutePath());
    for (const QSharedPointer<RecordingExport> &record : *getRecordingExportList())
        EXPECT_FALSE(ApplicationController::isOwnExportFile(*record)) << record->getDownloadFilePath().toStdString();
    EXPECT_TRUE(ApplicationController::removeAllLocalExports());
    EXPECT_TRUE(QFileInfo::exists(precious));
    EXPECT_TRUE(QFileInfo::exists(notes));
}

} // namespace
