// The export-import round trip: a configuration covering every attribute the
// format carries is exported, imported into a new database (the import's
// database leg), loaded back and exported again; both files are the same.
// The user-session form is loaded from its bytes and written again; failed
// imports leave the database and the maps folder as they were.

#include "ConfigTestFixtures.h"

#include "database/DatabaseConnection.h"
#include "database/DatabaseConstants.h"
#include "database/DatabaseController.h"
#include "database/DatabaseManager.h"
#include "support/database/DatabaseTestSupport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QImageReader>
#include <QProcessEnvironment>

using namespace CfgTest;

namespace
{

// A new local database (schema at its newest version) in a folder of its own.
struct NewDatabase {
    TvTest::TempDir dir;
    QString path = QString::fromStdString(dir.file("db.sqlite"));
    std::unique_ptr<DatabaseManager> manager = std::make_unique<DatabaseManager>();
    std::unique_ptr<DatabaseConnection> connection;
    std::unique_ptr<DatabaseController> controller;

    explicit NewDatabase(const QString &name)
    {
        DatabaseManagerInitParams params;
        params.driverName = QLatin1String(DatabaseConstants::SqliteDriver);
        params.connectionName = name + QStringLiteral("_init");
        params.scriptPath = QLatin1String(DatabaseConstants::SchemaScriptPath);
        params.connectionParams.databaseName = path;
        EXPECT_TRUE(manager->init(params));
        connection.reset(manager->createConnection(name));
        EXPECT_TRUE(connection && connection->open());
        controller = std::make_unique<DatabaseController>(connection.get());
    }
    ~NewDatabase()
    {
        controller.reset();
        if (connection)
            connection->close();
    }
};

QStringList folderHashes(const QString &folder)
{
    QStringList hashes;
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        hashes.append(QFileInfo(file).fileName() + QLatin1Char(' ') +
                      QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()));
    }
    hashes.sort();
    return hashes;
}

// The fixture: every attribute the format carries, inside what the reader and
// the database keep, in the order in which the database loads the lists
// (devices by category, product and name; mosaics, window groups and maps by
// name; streams by device and channel id; the others by id).
struct RoundTripFixture {
    TvTest::ConfigurationSet set = TvTest::ConfigurationSet::empty();
    QSharedPointer<NamedDevice> server, camera, generic, encoder, joystick;

    void addAccess(const QSharedPointer<NamedDevice> &device, const QString &host, const QString &user, int seed)
    {
        auto *driver = device->getDevice().data();
        ASSERT_NE(driver, nullptr) << "category " << device->getCategory();
        if (!driver->hasAccessSettings())
            return;
        driver->setAccessProtocol(seed % 8);
        driver->setAccessPort(8000 + seed);
        driver->setAccessHostname(tkStringFromUtf8(host));
        driver->setAccessProtocolLoopback((seed + 3) % 8);
        driver->setAccessPortLoopback(9000 + seed);
        driver->setAccessHostnameLoopback(tkStringFromUtf8(QStringLiteral("127.0.0.%1").arg(seed)));
        driver->setAccessUsername(tkStringFromUtf8(user));
        driver->setAccessPassword(tkStringFromUtf8(QString::fromUtf8("pässwörd-%1").arg(seed)));
        driver->setAccessInputText(tkStringFromUtf8(QString::fromUtf8("entrée-%1").arg(seed)));
    }

    // Streams with channel ids 1..n in order, types 1 to 3, rotations 0/90/180/270 and every frame-rate unit.
    void addStreams(const QSharedPointer<NamedDevice> &device, uint32_t firstId, int count)
    {
        static const int rotations[] = {0, 90, 180, 270};
        for (int i = 0; i < count; ++i) {
            const uint32_t id = firstId + uint32_t(i);
            auto stream = NamedStreamDevice::create(device);
            stream->setId(id);
            stream->setName(QString::fromUtf8("flux %1 é").arg(id));
            stream->setType(1 + int(id % 3));
            stream->setImported(id % 2 == 0);
            stream->setCapacityPtz(int(id % 3));
            auto c = stream->getDeviceContext();
            c->setChannelId(TkCore::String::number(i + 1));
            c->setRotation(rotations[id % 4]);
            c->setFrameRate(int(id % 30) + 1, 1 + int(id % 6));
            c->setResolution(TkDevice::IVideoResolution(i % 2 ? "D1" : "1280x720"));
            c->setRequestUri(TkCore::String(QStringLiteral("/stream/%1?a=1&b=2").arg(id).toLatin1().constData()));
            c->setAccessProtocol(i % 2 ? 3 : -1);
            c->setAccessPort(i % 2 ? int(550 + id) : 0);
            device->addStream(stream);
        }
    }

    void addProgram(const QSharedPointer<NamedDevice> &device, uint32_t id, const QString &remoteId)
    {
        auto program = NamedProgramDevice::create(device);
        program->setId(id);
        program->setName(QString::fromUtf8("programme %1").arg(id));
        program->setRemoteId(remoteId);
        program->setEnabled(true);
        program->setEventType(int(id));
        program->setTriggerable(true);
        program->setActivateStateChangeable(true);
        device->addProgram(program);
    }

    QSharedPointer<NamedDevice> device(uint32_t id, int category, uint32_t product, const QString &name)
    {
        auto d = makeDevice(id, category, product, name);
        d->setServiceId(1);
        d->setServiceRemoteId(100 + id);
        set.devices->append(d);
        return d;
    }

    explicit RoundTripFixture(const QString &picturePath)
    {
        // Preferences: escapes, non-ASCII, an empty value, module keys, and the migrated keys already present.
        auto &p = *set.preferences;
        p.setValue(QStringLiteral("settings.startup.items"), QStringLiteral("mosaic=10;stream=1"));
        p.setValue(QStringLiteral("settings.test.percent"), QStringLiteral("100% sûr"));
        p.setValue(QStringLiteral("settings.test.lines"), QStringLiteral("one\ntwo\rthree"));
        p.setValue(QStringLiteral("settings.test.empty"), QString());
        p.setValue(QStringLiteral("settings.screencast.ftp.password"), QStringLiteral("ftp&pass"));
        p.setValue(QStringLiteral("modules.directx.enabled"), QStringLiteral("false"));
        ConfigLoader::migratePreferences(set.preferences);

        auto withCredentials = ServiceInfos::create();
        withCredentials->setId(1);
        withCredentials->setCategory(1);
        withCredentials->setHostname(QString::fromUtf8("sérveur.local"));
        withCredentials->setHostPort(8080);
        withCredentials->setAuthUser(QString::fromUtf8("admïn"));
        withCredentials->setAuthPassword(QString::fromUtf8("& < \" é"));
        auto plain = ServiceInfos::create();
        plain->setId(2);
        plain->setCategory(2);
        plain->setHostname(QStringLiteral("other"));
        plain->setHostPort(443);
        set.services->append(withCredentials);
        set.services->append(plain);

        // By category, product id and name.
        server = device(1, NamedDevice::CategoryRecordingServer, 0, QStringLiteral("Serveur"));
        camera = device(2, NamedDevice::CategoryCamera, firstProduct(TkDevice::cameraBrandTable),
                        QString::fromUtf8("Caméra entrée"));
        generic = device(3, NamedDevice::CategoryGenericStream, 0, QStringLiteral("Generic"));
        encoder = device(4, NamedDevice::CategoryVideoEncoder, firstProduct(TkDevice::videoEncoderBrandTable),
                         QStringLiteral("Encoder"));
        joystick = device(5, NamedDevice::CategoryJoystick, firstProduct(TkDevice::joystickProductTable),
                          QStringLiteral("Joystick"));
        addAccess(server, QStringLiteral("srv.local"), QStringLiteral("admin"), 1);
        addAccess(camera, QString::fromUtf8("caméra.local"), QString::fromUtf8("üser"), 2);
        addAccess(generic, QStringLiteral("gen.local"), QStringLiteral("g"), 3);
        addAccess(encoder, QStringLiteral("enc.local"), QStringLiteral("e"), 4);
        addAccess(joystick, QStringLiteral("joy"), QStringLiteral("j"), 5);
        addStreams(server, 11, 3);
        addStreams(camera, 21, 6);
        addStreams(generic, 31, 2);
        addStreams(encoder, 41, 2);
        addProgram(server, 61, QStringLiteral("a"));
        addProgram(server, 62, QStringLiteral("b"));
        addProgram(camera, 63, QStringLiteral("c"));

        auto plan = MapImage::create();
        plan->setId(50);
        plan->setName(QStringLiteral("Plan"));
        auto geo = MapImage::create();
        geo->setId(51);
        geo->setName(QString::fromUtf8("Géo"));
        geo->setType(MapImage::TypeGeographic);
        geo->setLatitude(48.5);
        geo->setLongitude(2.25);
        geo->setZoom(12);
        auto second = MapImage::create();
        second->setId(52);
        second->setName(QStringLiteral("Second plan"));
        Q_UNUSED(picturePath);

        // By name.
        auto a = MosaicMedia::create();
        a->setId(10);
        a->setName(QStringLiteral("A mosaic"));
        a->setPatternId(2001);
        a->addStream(-3, server->getStreams()->at(0));
        a->addProgram(-1, server->getPrograms()->at(0));
        a->addMapImage(2, geo);
        a->addMapImage(4, plan);
        auto b = MosaicMedia::create();
        b->setId(11);
        b->setName(QStringLiteral("B mosaic"));
        b->setPatternId(9001);
        b->addStream(1, camera->getStreams()->at(1));
        b->addStream(2, generic->getStreams()->at(0));
        set.mosaics->append(a);
        set.mosaics->append(b);

        auto cycle = CycleStreamDevice::create();
        cycle->setId(20);
        cycle->setName(QStringLiteral("Cycle"));
        cycle->setDelay(30);
        cycle->addItem(CycleStreamDeviceItem(1, a));
        cycle->addItem(CycleStreamDeviceItem(2, camera->getStreams()->at(2)));
        cycle->addItem(CycleStreamDeviceItem(3, b));
        set.cycles->append(cycle);

        auto group = WindowGroup::create();
        group->setId(30);
        group->setName(QStringLiteral("Group"));
        auto stream = camera->getStreams()->at(0);
        group->addItem(
            QSharedPointer<WindowGroupItem>(new WindowGroupItem(stream, 1, 10, 20, 640, 480, int(stream->getId()), 1)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(a, 2, -5, 0, 800, 600, 10, 2)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(cycle, 0, 0, 30, 320, 240, 20, 3)));
        group->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(plan, 0, 5, 5, 50, 60, 50, 4)));
        auto other = WindowGroup::create();
        other->setId(31);
        other->setName(QString());
        set.windowGroups->append(other);
        set.windowGroups->append(group);

        auto hotKey = DeviceAction::create();
        hotKey->setId(40);
        hotKey->setCustomIdentifier(QStringLiteral("hk-1"));
        hotKey->setEventType(DeviceAction::EventTypeTrigger);
        hotKey->setEventId(QStringLiteral("Ctrl+Shift+F5"));
        hotKey->updateKeySequence();
        hotKey->setActionType(DeviceAction::ActionPlayMosaic);
        hotKey->setActionId(10);
        auto legacy = DeviceAction::create();
        legacy->setId(41);
        legacy->setCustomIdentifier(QStringLiteral("j-2"));
        legacy->setDeviceId(5);
        legacy->setEventType(DeviceAction::EventTypeLegacy);
        legacy->setEventId(QStringLiteral("Alt+1"));
        legacy->updateKeySequence();
        legacy->setActionType(DeviceAction::ActionPlayCycle);
        legacy->setActionId(20);
        set.deviceActions->append(hotKey);
        set.deviceActions->append(legacy);

        int itemId = 1;
        auto item = [&](const QSharedPointer<MapImage> &map, double x, double y) {
            auto i = MapImageItem::create(itemId++);
            i->setPosition(x, y);
            i->setDirection(90.0f);
            i->setRadius(3.5f);
            i->setAngle(45.25f);
            i->setPosMode(itemId % 2 ? MapImageItem::PosModeManual : MapImageItem::PosModeGeographic);
            map->addItem(i);
            return i;
        };
        item(plan, 120.125, 80.5)->setStream(server->getStreams()->at(1));
        item(plan, 10.25, 20.75)->setDevice(camera);
        item(plan, 0.5, 0.25)->setMapImage(second);
        item(plan, 1.5, 2.5)->setMosaic(b);
        item(plan, 3.5, 4.5)->setProgram(camera->getPrograms()->at(0));
        item(geo, 48.5, 2.25)->setStream(camera->getStreams()->at(3));
        item(geo, 48.75, 2.125)->setMapImage(plan);
        set.mapImages->append(geo);
        set.mapImages->append(plan);
        set.mapImages->append(second);
    }

    void addRecordingExports()
    {
        auto linked = RecordingExport::create();
        linked->setId(70);
        linked->setDateAdded(4102444800LL);
        linked->setLabel(QString::fromUtf8("Export é"));
        linked->setBeginTime(1700000000);
        linked->setEndTime(1700000600);
        linked->setDateDone(1700000700);
        linked->setStatus(3);
        linked->setFileSize(5000000000LL);
        linked->setRemoteId(7);
        linked->setRemoteStreamId(8);
        linked->setSecurityLevel(2);
        linked->setRemoteStreamName(QStringLiteral("cam 8"));
        linked->setDownloadStatus(3);
        linked->setDownloadedFileSize(4294967297LL);
        linked->setDownloadFilePath(QStringLiteral("/exports/DL7_8.avi"));
        linked->setProgress(12.5);
        linked->setDownloadStopped(true);
        linked->setDeviceUuid(QStringLiteral("0b7e1f1a-0000-4000-8000-000000000001"));
        linked->setDevice(server);
        linked->setStream(server->getStreams()->at(2));
        auto unlinked = RecordingExport::create();
        unlinked->setId(71);
        unlinked->setLabel(QStringLiteral("none"));
        set.recordingExports->append(linked);
        set.recordingExports->append(unlinked);
    }
};

// The "imagedata" values of a document, and the document with them emptied.
QByteArray withoutPictures(const QByteArray &document, QList<QByteArray> *pictures)
{
    QByteArray out;
    qsizetype from = 0;
    const QByteArray marker = "imagedata=\"";
    while (true) {
        const qsizetype at = document.indexOf(marker, from);
        if (at < 0)
            break;
        const qsizetype start = at + marker.size();
        const qsizetype end = document.indexOf('"', start);
        out += document.mid(from, start - from);
        pictures->append(document.mid(start, end - start));
        from = end;
    }
    out += document.mid(from);
    return out;
}

// The lines that differ, "-" from the first text and "+" from the second.
QStringList lineDifferences(const QByteArray &first, const QByteArray &second)
{
    const QList<QByteArray> a = first.split('\n');
    const QList<QByteArray> b = second.split('\n');
    QStringList out;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = a.value(i);
        const QByteArray y = b.value(i);
        if (x != y) {
            out.append(QStringLiteral("-") + QString::fromUtf8(x));
            out.append(QStringLiteral("+") + QString::fromUtf8(y));
        }
    }
    return out;
}

QImage decodePicture(const QByteArray &base64)
{
    QBuffer buffer;
    buffer.setData(QByteArray::fromBase64(base64));
    QImageReader reader(&buffer, "jpg");
    return reader.read();
}

class ConfigRoundTripTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        const QString png = QString::fromStdString(dir.file("plan.png"));
        // Smooth pictures: the import encodes them again, which costs a sharp test card more.
        ASSERT_TRUE(makePicture(png, 320, 240, QStringLiteral("gblur=sigma=4")));
        ASSERT_TRUE(QImage(png).save(getMapImageFilePath(50), "jpg"));
        ASSERT_TRUE(makePicture(png, 64, 48, QStringLiteral("gblur=sigma=4")));
        ASSERT_TRUE(QImage(png).save(getMapImageFilePath(52), "jpg"));
    }
};

} // namespace

TEST_F(ConfigRoundTripTest, ExportImportIntoANewDatabaseAndExportAgainGivesTheSameFile)
{
    SeededCipher seeded;
    RoundTripFixture fixture(mapsPath);
    install(fixture.set);

    // 1. Export A.
    const QByteArray a = write(true, false);
    const QString fileA = QString::fromStdString(dir.write("A.xml", a.toStdString()));

    // 2. Import A into a new database and a new maps folder.
    NewDatabase database(QStringLiteral("qt_config_roundtrip"));
    const QString importedMaps = QString::fromStdString(dir.file("imported-maps"));
    QDir().mkpath(importedMaps);
    setMapsDirectory(QDir(importedMaps));
    {
        ConfigLoader loader(fileA);
        ASSERT_TRUE(loader.isLoaded());
        TvTest::ConfigurationSet imported = keep(loader);
        ASSERT_TRUE(TvTest::importIntoDatabase(*database.controller, imported));
        EXPECT_TRUE(loader.commitMapImages());
    }
    EXPECT_TRUE(QFile::exists(getMapImageFilePath(50)));
    EXPECT_TRUE(QFile::exists(getMapImageFilePath(52)));

    // 3. Load back into fresh lists and export B with the same seed.
    TvTest::ConfigurationSet loaded;
    ASSERT_TRUE(TvTest::loadFromDatabase(*database.controller, &loaded));
    owned.push_back(loaded);
    loaded.install();
    seeded.reseed();
    const QByteArray b = write(true, false);

    // 4. Byte-identical but for the pictures, which each import encodes again.
    QList<QByteArray> picturesA;
    QList<QByteArray> picturesB;
    const QByteArray restA = withoutPictures(a, &picturesA);
    const QByteArray restB = withoutPictures(b, &picturesB);
    const QStringList differences = lineDifferences(restA, restB);
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(picturesA.size(), 2);
    ASSERT_EQ(picturesB.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QImage pa = decodePicture(picturesA[i]);
        const QImage pb = decodePicture(picturesB[i]);
        ASSERT_FALSE(pa.isNull());
        EXPECT_EQ(pa.size(), pb.size());
        EXPECT_LE(meanDifference(pa, pb), 2.0);
    }
}

TEST_F(ConfigRoundTripTest, UserSessionFormLoadedFromItsBytesWritesTheSameBytes)
{
    SeededCipher seeded;
    RoundTripFixture fixture(mapsPath);
    fixture.addRecordingExports();
    // A device without a driver: the reader keeps it (the database would not).
    auto ghost = makeDevice(6, 5, 12, QStringLiteral("Ghost"));
    auto ghostStream = NamedStreamDevice::create(ghost);
    ghostStream->setId(99);
    ghost->addStream(ghostStream);
    fixture.set.devices->append(ghost);
    install(fixture.set);

    const QByteArray first = write(false, true);
    ConfigLoader loader(first);
    ASSERT_TRUE(loader.isLoaded());
    keep(loader).install();
    seeded.reseed();
    const QByteArray second = write(false, true);
    EXPECT_EQ(QString::fromUtf8(second), QString::fromUtf8(first));
    EXPECT_TRUE(first.contains("<device id=\"6\" name=\"Ghost\""));
}

TEST_F(ConfigRoundTripTest, FailedImportsLeaveTheDatabaseAndTheMapsFolderAsTheyWere)
{
    RoundTripFixture fixture(mapsPath);
    install(fixture.set);
    const QByteArray a = write(true, false);
    NewDatabase database(QStringLiteral("qt_config_failed"));
    ASSERT_TRUE(TvTest::importIntoDatabase(*database.controller, fixture.set));
    database.controller.reset();
    database.connection->close();
    const QByteArray databaseBefore = TvTest::fileHash(database.path);
    const QStringList mapsBefore = folderHashes(mapsPath);

    // A document cut in the middle, and one whose second map picture is broken.
    QByteArray broken = a;
    const qsizetype second = broken.indexOf("imagedata=\"", broken.indexOf("imagedata=\"") + 1);
    ASSERT_GT(second, 0);
    broken.insert(second + 11, "@@@@not-a-picture");
    const qsizetype picture = broken.indexOf("imagedata=\"", second) + 11;
    broken.truncate(picture + 40);
    broken += "\"/></map_images></config>";
    for (const QByteArray &text : {a.left(a.size() / 2), broken}) {
        ConfigLoader loader(text);
        EXPECT_FALSE(loader.isLoaded());
        // The import never starts: nothing to install, nothing staged.
        EXPECT_TRUE(loader.stagedMapImages().isEmpty());
        EXPECT_EQ(folderHashes(mapsPath), mapsBefore);
    }
    EXPECT_EQ(TvTest::fileHash(database.path), databaseBefore);
}

// Run by the next test in a process of its own: writes the fixture with the seeded cipher.
TEST_F(ConfigRoundTripTest, DISABLED_ChildWritesTheFixture)
{
    const QString out = QString::fromLocal8Bit(qgetenv("TV_CONFIG_CHILD_OUT"));
    ASSERT_FALSE(out.isEmpty());
    SeededCipher seeded;
    RoundTripFixture fixture(mapsPath);
    fixture.addRecordingExports();
    install(fixture.set);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(write(true, true));
}

TEST_F(ConfigRoundTripTest, TwoProcessesWithTheSameSeedWriteTheSameBytes)
{
    QList<QByteArray> outputs;
    for (int i = 0; i < 2; ++i) {
        const QString out = QString::fromStdString(dir.file("child" + std::to_string(i) + ".xml"));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TV_CONFIG_CHILD_OUT"), out);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=ConfigRoundTripTest.DISABLED_ChildWritesTheFixture")});
        ASSERT_TRUE(child.waitForFinished(120000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        outputs.append(file.readAll());
    }
    EXPECT_GT(outputs[0].size(), 10000);
    EXPECT_TRUE(outputs[0].contains("imagedata=\"/9j/"));
    EXPECT_EQ(outputs[0], outputs[1]);
}
