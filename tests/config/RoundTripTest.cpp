// The export-import round trip: a configuration covering every attribute the
// format carries is exported, imported into a new database (the import's
// database leg), loaded back and exported again; both files are the same.
// The user-session form is loaded from its bytes and written again; failed
// imports leave the database and the maps folder as they were.

#include "RoundTripFixture.h"

#include "database/DatabaseConnection.h"
#include "database/DatabaseConstants.h"
#include "database/DatabaseController.h"
#include "database/DatabaseManager.h"
#include "support/database/DatabaseTestSupport.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QImageReader>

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
        ASSERT_TRUE(makeFixturePictures(QString::fromStdString(dir.path())));
    }
};

} // namespace

TEST_F(ConfigRoundTripTest, ExportImportIntoANewDatabaseAndExportAgainGivesTheSameFile)
{
    SeededCipher seeded;
    RoundTripFixture fixture;
    install(fixture.set);

    // 1. Export A.
    const QByteArray a = write(true, false);
    const QString fileA = QString::fromStdString(dir.write("A.xml", a.toStdString()));
    // The streams' profiles, transports, crops, lenses and positions are in it, so B has them only when they came
    // back through the import and the reload.
    for (const char *attribute :
         {"stream_codec=\"102\"", "stream_codec=\"Quality\"", "access_options=\"1\"", "video_crop=\"crop_left\"",
          "image_params=\"mode=fisheye;location=top;\"", "pos_latitude=\"-33.8688\" pos_longitude=\"151.2093\""})
        EXPECT_TRUE(a.contains(attribute)) << attribute;
    // So are the devices' positions; the streams' credentials are there only ciphered, apart from their URLs.
    EXPECT_TRUE(a.contains("pos_latitude=\"-33.8688\" pos_longitude=\"151.2093\">\n   <stream id=\"41\""));
    EXPECT_TRUE(a.contains("pos_latitude=\"59.3293\" pos_longitude=\"-18.0686125\">\n   <stream id=\"21\""));
    EXPECT_TRUE(a.contains("stream_requesturl=\"rtsp://gen.local:8554/live?a=1\" stream_credentials_crypted=\""));
    EXPECT_TRUE(a.contains("stream_requesturl=\"http://gen.local/mjpg?resolution=640x480\" "
                           "stream_credentials_crypted=\""));
    for (const char *secret : {"p%40ss", "t0k", "s%26cret", "sid=", "viewer"})
        EXPECT_FALSE(a.contains(secret)) << secret;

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
    EXPECT_TRUE(loaded.preferences->isStreamProfileAdaptive());
    const QSharedPointer<NamedDevice> generic = loaded.devices->getById(3);
    ASSERT_TRUE(generic);
    EXPECT_EQ(qStringFromTkString(generic->getStreams()->at(0)->getDeviceContext()->requestUri()),
              QString::fromUtf8(RoundTripFixture::GenericUrlWithCredentials));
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
    RoundTripFixture fixture;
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
    RoundTripFixture fixture;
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

TEST_F(ConfigRoundTripTest, TwoProcessesWithTheSameSeedWriteTheSameBytes)
{
    QList<QByteArray> outputs;
    for (int i = 0; i < 2; ++i) {
        const QString out = QString::fromStdString(dir.file("child" + std::to_string(i) + ".xml"));
        const QString work = QString::fromStdString(dir.file("child" + std::to_string(i)));
        QDir().mkpath(work);
        QProcess child;
        child.start(QStringLiteral(TV_CONFIG_WRITE_CHILD), {out, work});
        ASSERT_TRUE(child.waitForFinished(120000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        outputs.append(file.readAll());
    }
    EXPECT_GT(outputs[0].size(), 10000);
    EXPECT_TRUE(outputs[0].contains("imagedata=\"/9j/"));
    EXPECT_EQ(outputs[0], outputs[1]);
}
