// "Import configuration" on the general page with files written by the
// writer: the questions, the database, the program-wide lists, the shared
// models and the maps folder afterwards, one transaction whatever fails, the
// preferences made live only once stored, a reader of the devices in
// another thread during an import, and an imported file stream's name once
// it has played and its row is saved.

#include "EventCounter.h"
#include "GeneralExchangeFixture.h"

#include "ManagerFixture.h"
#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/ModuleHttpConnector.h"
#include "acquisition/StreamViewStreamHandler.h"
#include "database/DatabaseManager.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/AwaitedProfile.h"
#include "model/MediaItemAtomic.h"
#include "services/threads/CommandServiceThread.h"
#include "support/Peer.h"
#include "support/QError.h"
#include "support/QUserEvent.h"
#include "support/QtMessageCapture.h"
#include "support/RtspRequestLine.h"
#include "support/SecretsGuard.h"
#include "support/TestSecrets.h"
#include "support/TkQtConversions.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "support/devices/DevicePeer.h"
#include "support/media/AviBuilder.h"
#include "support/media/MediaClips.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <atomic>
#include <csignal>
#include <functional>
#include <linux/capability.h>
#include <mutex>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace ConfigTest
{
namespace
{

using Box = TvTest::ModalBoxRecord;
constexpr QMessageBox::StandardButton Yes = QMessageBox::Yes;
constexpr QMessageBox::StandardButton No = QMessageBox::No;
constexpr QMessageBox::StandardButton Ok = QMessageBox::Ok;
// A key pin of this computer (a SHA-256 digest).
constexpr char kStoredPin[] = "sha256//YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWE=";

// What the database held before the import: a device, stream, mosaic, hot
// key and service the file does not have, a map the file does not have
// (linking to map 50), and map 50, which the file replaces.
TvTest::ConfigurationSet storedConfiguration()
{
    TvTest::ConfigurationSet set = TvTest::ConfigurationSet::empty();
    set.preferences->setValue(QStringLiteral("settings.test.stored"), QStringLiteral("before the import"));
    set.preferences->setSecurityPin(QStringLiteral("cam.local"), 8443, QString::fromLatin1(kStoredPin));
    auto device = CfgTest::makeDevice(7, NamedDevice::CategoryGenericStream, 0, QStringLiteral("Old generic"));
    auto stream = CfgTest::addStream(device, 70, "1");
    set.devices->append(device);
    auto mosaic = MosaicMedia::create();
    mosaic->setId(80);
    mosaic->setName(QStringLiteral("Old mosaic"));
    mosaic->setPatternId(2001);
    mosaic->addStream(1, stream);
    set.mosaics->append(mosaic);
    auto replaced = MapImage::create();
    replaced->setId(50);
    replaced->setName(QStringLiteral("Old fifty"));
    auto kept = MapImage::create();
    kept->setId(90);
    kept->setName(QStringLiteral("Kept plan"));
    auto link = MapImageItem::create(500);
    link->setPosition(5, 6);
    link->setMapImage(replaced);
    kept->addItem(link);
    auto onStream = MapImageItem::create(501);
    onStream->setPosition(7, 8);
    onStream->setStream(stream);
    kept->addItem(onStream);
    set.mapImages->append(replaced);
    set.mapImages->append(kept);
    auto hotKey = DeviceAction::create();
    hotKey->setId(95);
    hotKey->setEventType(DeviceAction::EventTypeTrigger);
    hotKey->setEventId(QStringLiteral("F7"));
    hotKey->updateKeySequence();
    hotKey->setActionType(9);
    set.deviceActions->append(hotKey);
    auto service = ServiceInfos::create();
    service->setId(3);
    service->setCategory(1);
    service->setHostname(QStringLiteral("old.local"));
    set.services->append(service);
    return set;
}

class GeneralImport : public GeneralExchangeTest
{
protected:
    void SetUp() override
    {
        GeneralExchangeTest::SetUp();
        if (HasFatalFailure())
            return;
        fixture = std::make_unique<CfgTest::RoundTripFixture>();
        // The file's map pictures: made in the maps folder, written into the file, then gone.
        ASSERT_TRUE(CfgTest::makeFixturePictures(QString::fromStdString(temp.path())));
        file = writeFile(fixture->set, QStringLiteral("configuration.xml"));
        for (const QString &name : getMapsDirectory().entryList(QDir::Files))
            QFile::remove(getMapsDirectory().filePath(name));
    }
    void TearDown() override
    {
        fixture->set.release();
        GeneralExchangeTest::TearDown();
    }

    // A fake Axis camera whose list holds the stream profiles "Quality" and
    // "Mobile", the RTSP peer serving its media path, and the program's
    // modules and HTTP connector while they run.
    struct AxisCameraPeers {
        DeviceTest::DevicePeer camera;
        TvTest::PeerProcess rtsp;
        int rtspPort = -1;
        TkCore::IHttpConnector *previousConnector = nullptr;
        ~AxisCameraPeers()
        {
            if (previousConnector)
                TkCore::IHttpConnector::setDefaultConnector(previousConnector);
        }
    };
    void startAxisCameraPeers(AxisCameraPeers &peers)
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        DeviceTest::DevicePeer::Options login;
        login.user = "root";
        login.password = TvTest::Secrets::AxisPeerPassword;
        ASSERT_TRUE(peers.camera.start(login));
        ASSERT_TRUE(peers.camera.route(
            "{\"path\":\"/axis-cgi/admin/param.cgi\",\"auth\":\"digest\",\"params_file\":" +
            DeviceTest::DevicePeer::quoted(DeviceTest::DevicePeer::fixture("axis_parameters.txt")) + "}"));
        peers.previousConnector = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
        ASSERT_TRUE(peers.rtsp.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py", "--port",
                                      "0", "--alias", "/axis-media/media.amp=/h264"}));
        peers.rtspPort = peers.rtsp.waitForPort();
        ASSERT_GT(peers.rtspPort, 0);
    }
    struct AxisCameraRow {
        uint32_t id;
        const char *name;
        const char *profile;
    };
    // The cameras as a file from another computer gives them, imported: each
    // with one video stream over RTSP (its id times 10, named "<name> view").
    void importAxisCameras(const AxisCameraPeers &peers, std::initializer_list<AxisCameraRow> cameras,
                           TvTest::ModalBoxFixture &boxes)
    {
        TvTest::ConfigurationSet set = TvTest::ConfigurationSet::empty();
        for (const AxisCameraRow &c : cameras) {
            auto device = CfgTest::makeDevice(c.id, NamedDevice::CategoryCamera, 0x06400000, QLatin1String(c.name));
            ASSERT_TRUE(device->getDevice());
            device->getDevice()->setAccessHostname(TkCore::String("127.0.0.1"));
            device->getDevice()->setAccessProtocol(IAccessProtocol::Http);
            device->getDevice()->setAccessPort(peers.camera.port());
            device->getDevice()->setAccessUsername(TkCore::String("root"));
            device->getDevice()->setAccessPassword(TkCore::String(TvTest::Secrets::AxisPeerPassword));
            auto stream = CfgTest::addStream(device, c.id * 10);
            stream->setName(QLatin1String(c.name) + QStringLiteral(" view"));
            stream->setType(NamedStreamDevice::TypeVideo);
            const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
            context->setType(TkCore::String("video"));
            context->setCodec(TkCore::String(c.profile));
            context->setAccessProtocolName(TkCore::String("rtsp"));
            context->setAccessPort(peers.rtspPort);
            set.devices->append(device);
        }
        const QString axis = writeFile(set, QStringLiteral("axis.xml"));
        set.release();
        seed(TvTest::ConfigurationSet::empty());
        importFile(boxes, axis, {No, Yes});
        ASSERT_EQ(messageBoxes(boxes).size(), 2) << boxes.texts().join(QLatin1Char('\n')).toStdString();
    }
    static QSharedPointer<NamedStreamDevice> programStream(uint32_t id)
    {
        for (const QSharedPointer<NamedDevice> &device : *getNamedDeviceList())
            for (const QSharedPointer<NamedStreamDevice> &stream : *device->getStreams())
                if (stream->getId() == id)
                    return stream;
        return {};
    }
    // "Update device informations" on the device's row, as its dialog runs it.
    void updateDeviceInformations(uint32_t deviceId)
    {
        open();
        QMediaStreamItem *item = nullptr;
        for (int row = 0; row < models.getMediaModel()->rowCount() && !item; ++row) {
            auto *candidate = dynamic_cast<QMediaStreamItem *>(models.getMediaModel()->item(row));
            if (candidate && candidate->getNamedDevice() && candidate->getNamedDevice()->getId() == deviceId)
                item = candidate;
        }
        ASSERT_TRUE(item);
        DatabaseInstance instance(QStringLiteral("config_updatedeviceinfos"));
        QError error;
        const QModelIndex modelIndex = item->index();
        ASSERT_TRUE(devices().loadDeviceInformations(
            &instance, item, devices().devicesProxyModel()->mapFromSource(modelIndex), modelIndex, 1, true, &error))
            << error.message().toStdString();
    }

    // Clicks "Import configuration" with the file and the answers to the two questions.
    void importFile(TvTest::ModalBoxFixture &boxes, const QString &path, QList<QMessageBox::StandardButton> answers)
    {
        boxes.answerNextWithFile(path);
        for (QMessageBox::StandardButton answer : answers)
            boxes.answerNextWith(answer);
        general().importConfig();
    }

    // The file's objects under the program's preferences, as the writer gives them.
    QByteArray fileObjectsText()
    {
        const TvTest::ConfigurationSet current = TvTest::ConfigurationSet::fromProgram();
        TvTest::ConfigurationSet mix = fixture->set;
        mix.preferences = current.preferences;
        mix.install();
        const QByteArray text = programText();
        current.install();
        return text;
    }

    // The questions and errors; the note that ends a successful import is apart.
    static QList<Box> messageBoxes(const TvTest::ModalBoxFixture &boxes)
    {
        QList<Box> out;
        for (const Box &record : boxes.records())
            if (record.kind == Box::Kind::MessageBox && record.title != QLatin1String(ImportedTitle))
                out << record;
        return out;
    }
    static QList<Box> closingNotes(const TvTest::ModalBoxFixture &boxes)
    {
        QList<Box> out;
        for (const Box &record : boxes.records())
            if (record.kind == Box::Kind::MessageBox && record.title == QLatin1String(ImportedTitle))
                out << record;
        return out;
    }
    static constexpr const char *ImportedTitle = "Configuration imported";

    static QStringList entries(const TkCore::Properties &properties)
    {
        QStringList out;
        for (auto it = properties.begin(); it != properties.end(); ++it)
            out << qStringFromTkString(it->first) + QLatin1Char('=') + qStringFromTkString(it->second);
        return out;
    }

    static QStringList idsOf(const auto &list)
    {
        QStringList out;
        for (const auto &object : *list)
            out << QString::number(object->getId());
        out.sort();
        return out;
    }

    std::unique_ptr<CfgTest::RoundTripFixture> fixture;
    QString file;
};

TEST_F(GeneralImport, AFullImportMakesDatabaseListsAndModelsHoldTheFilesObjects)
{
    seed(TvTest::ConfigurationSet::empty());
    TvTest::ModalBoxFixture boxes;
    importFile(boxes, file, {No, Yes});
    const QList<Box> asked = messageBoxes(boxes);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(0).title, QStringLiteral("Confirm to overwrite previous data"));
    EXPECT_EQ(asked.at(0).text, QStringLiteral("Do you want to overwrite current preferences?"));
    EXPECT_EQ(asked.at(1).text,
              QStringLiteral("Do you want to overwrite all existing devices, mosaics, cycles and window groups?"));
    EXPECT_EQ(boxes.records().at(0).title, QStringLiteral("File for importing configuration"));

    const QByteArray memory = programText();
    EXPECT_EQ(memory, fileObjectsText());
    EXPECT_EQ(memory, databaseText());
    // The model controller's list is the program's.
    EXPECT_EQ(ModelController::instance()->devices(), getNamedDeviceList());
    // Both models show the file's objects, "My Computer"-like rows aside.
    QStandardItemModel expected;
    expected.appendRow(new QMediaStreamItem(QStringLiteral("My Computer")));
    GUIModelController::appendMapImages(&expected, getMapImageList());
    GUIModelController::appendWindowGroups(&expected, getWindowGroupList());
    GUIModelController::appendCycles(&expected, getCycleStreamDeviceList());
    GUIModelController::appendMosaics(&expected, getMosaicMediaList());
    GUIModelController::appendNamedDevices(&expected, getNamedDeviceList());
    expected.sort(0);
    EXPECT_EQ(rowsOf(models.getMediaModel()), rowsOf(&expected));
    EXPECT_EQ(models.getServiceInfosModel()->rowCount(), fixture->set.services->size());
    // The pictures of maps 50 and 52 are in place, and nothing staged is left.
    EXPECT_EQ(
        getMapsDirectory().entryList(QDir::Files | QDir::Hidden),
        QStringList({QFileInfo(getMapImageFilePath(50)).fileName(), QFileInfo(getMapImageFilePath(52)).fileName()}));
}

// Fault: a map picture that could not be moved into place after the commit
// left the import shown as a full success.
TEST_F(GeneralImport, AMapPictureThatCannotBeInstalledAfterTheCommitIsReported)
{
    seed(TvTest::ConfigurationSet::empty());
    // A folder where map 52's picture goes: the move into place fails.
    ASSERT_TRUE(QDir().mkpath(getMapImageFilePath(52) + QStringLiteral("/inside")));
    TvTest::ModalBoxFixture boxes;
    importFile(boxes, file, {No, Yes});
    const QList<Box> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(
        shown.at(2).text,
        QStringLiteral("The configuration has been imported, but the pictures of its maps could not be installed."));
    EXPECT_EQ(shown.at(2).icon, int(QMessageBox::Critical));
    EXPECT_EQ(shown.at(2).textFormat, int(Qt::PlainText));
    EXPECT_TRUE(closingNotes(boxes).isEmpty());
    // The stored objects stand.
    const QByteArray memory = programText();
    EXPECT_EQ(memory, fileObjectsText());
    EXPECT_EQ(memory, databaseText());
    EXPECT_TRUE(QFileInfo(getMapImageFilePath(50)).isFile());
}

// The file's preferences are live before the page's save compares them: an
// imported stream choice replays the grids once, the same file again not.
TEST_F(GeneralImport, AnImportedAdaptiveStreamSwitchReplaysTheGridsOnce)
{
    ASSERT_TRUE(fixture->set.preferences->isStreamProfileAdaptive());
    // This computer's choice is off (the default is on): the file's turns it on.
    TvTest::ConfigurationSet stored = storedConfiguration();
    stored.preferences->setStreamProfileAdaptive(false);
    seed(stored);
    QObject *application = QCoreApplication::instance();
    for (const int expected : {1, 0}) {
        SCOPED_TRACE(expected);
        QCoreApplication::removePostedEvents(application, QUserEvent::StreamRestart);
        EventCounter replays(application, int(QUserEvent::StreamRestart), true);
        TvTest::ModalBoxFixture boxes;
        importFile(boxes, file, {Yes, No});
        ASSERT_EQ(messageBoxes(boxes).size(), 2);
        QCoreApplication::sendPostedEvents(application, QUserEvent::StreamRestart);
        EXPECT_EQ(replays.count, expected);
        EXPECT_TRUE(getPreferences()->isStreamProfileAdaptive());
    }
}

// A file written before the adaptive streams' choice existed keeps this
// computer's choice, on or off, rather than the default.
TEST_F(GeneralImport, AFileWithoutTheAdaptiveStreamSwitchKeepsThisComputersChoice)
{
    TkCore::Properties properties = fixture->set.preferences->getProperties();
    properties.removeKeysStartingWith(TkCore::String(Preferences::streamProfileAdaptiveKey()));
    fixture->set.preferences->setProperties(properties);
    ASSERT_FALSE(fixture->set.preferences->hasStreamProfileAdaptive());
    const QString without = writeFile(fixture->set, QStringLiteral("without.xml"));
    TvTest::ConfigurationSet stored = storedConfiguration();
    stored.preferences->setStreamProfileAdaptive(false);
    seed(stored);
    TvTest::ModalBoxFixture boxes;
    importFile(boxes, without, {Yes, No});
    EXPECT_FALSE(getPreferences()->isStreamProfileAdaptive());
}

// Each user of a computer has a command port of their own: a file exported by
// another user (or on another computer) brings its port, which this computer's
// service keeps out of, as it keeps its exports folder.
TEST_F(GeneralImport, AnImportKeepsThisComputersCommandServicePort)
{
    const int first = TvTest::freeTcpPort();
    int second = TvTest::freeTcpPort();
    while (second == first)
        second = TvTest::freeTcpPort();
    TvTest::ConfigurationSet stored = storedConfiguration();
    stored.preferences->setValue(QStringLiteral("settings.service.port"), QString::number(first));
    seed(stored);
    fixture->set.preferences->setValue(QStringLiteral("settings.service.port"), QString::number(second));
    fixture->set.preferences->setValue(QStringLiteral("settings.test.imported"), QStringLiteral("from the file"));
    const QString other = writeFile(fixture->set, QStringLiteral("other-user.xml"));

    QtMessageCapture messages;
    struct Running {
        QSharedPointer<CommandServiceThread> service =
            QSharedPointer<CommandServiceThread>::create(nullptr, QHostAddress(QHostAddress::LocalHost));
        Running()
        {
            setCommandServiceThread(service);
            service->start();
        }
        ~Running() { setCommandServiceThread({}); }
        bool listensOn(int port) const
        {
            QDeadlineTimer deadline(10000);
            while (service->listeningPort() != port && !deadline.hasExpired()) {
                QCoreApplication::processEvents();
                QThread::msleep(10);
            }
            return service->listeningPort() == port;
        }
    } running;
    ASSERT_TRUE(running.listensOn(first));

    TvTest::ModalBoxFixture boxes;
    importFile(boxes, other, {Yes, No});
    ASSERT_EQ(messageBoxes(boxes).size(), 2);
    // The file's other preferences came in; the port stayed, live, on the page and stored.
    EXPECT_EQ(qStringFromTkString(getPreferences()->getProperties().getString("settings.test.imported")),
              QStringLiteral("from the file"));
    EXPECT_EQ(getPreferences()->getServicePort(), first);
    TvTest::SqliteFile check(databasePath());
    EXPECT_EQ(check.text(QStringLiteral("SELECT value FROM preferences WHERE key = 'settings.service.port'")),
              QString::number(first));
    EXPECT_EQ(check.text(QStringLiteral("SELECT value FROM preferences WHERE key = 'settings.test.imported'")),
              QStringLiteral("from the file"));
    // Every event the import posted has run: the service listens where it did, never restarted.
    QCoreApplication::processEvents();
    EXPECT_TRUE(running.listensOn(first));
    EXPECT_EQ(messages.count(QtInfoMsg, QStringLiteral("[CommandService] Starting command service: %1").arg(second)),
              0);
}

// Maps stored and not in the file stay in the database, the program-wide list
// and the media model, as the database now holds them; a stored map of an
// imported number is replaced. A second import of the file changes nothing more.
TEST_F(GeneralImport, StoredMapsStayImportedOnesReplaceAndASecondImportGivesTheSameResult)
{
    seed(storedConfiguration());
    {
        TvTest::ModalBoxFixture boxes;
        importFile(boxes, file, {No, Yes});
    }
    const QByteArray first = programText();
    EXPECT_EQ(first, databaseText());
    EXPECT_EQ(idsOf(getMapImageList()), QStringList({"50", "51", "52", "90"}));
    EXPECT_EQ(idsOf(getNamedDeviceList()), idsOf(fixture->set.devices));
    EXPECT_EQ(idsOf(getMosaicMediaList()), idsOf(fixture->set.mosaics));
    EXPECT_EQ(idsOf(getServiceInfosList()), idsOf(fixture->set.services));
    const QSharedPointer<MapImage> kept = getMapImageList()->getById(90);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->getName(), QStringLiteral("Kept plan"));
    // Its link to map 50 now reaches the imported map; its stream went with the stream.
    ASSERT_EQ(kept->getItems()->size(), 1);
    EXPECT_EQ(kept->getItems()->at(0)->getMapImage(), getMapImageList()->getById(50));
    EXPECT_EQ(getMapImageList()->getById(50)->getName(), fixture->set.mapImages->getById(50)->getName());
    const QStringList rows = rowsOf(models.getMediaModel());
    EXPECT_TRUE(rows.contains(QStringLiteral("%1:0:Kept plan").arg(QMediaStreamItem::MediaTypeMapImage)));
    EXPECT_TRUE(rows.contains(QStringLiteral("%1:0:My Computer").arg(QMediaStreamItem::MediaTypeText)));

    // The rows of cycle entries and windows are numbered anew by each store.
    TvTest::ModalBoxFixture boxes;
    importFile(boxes, file, {No, Yes});
    EXPECT_EQ(messageBoxes(boxes).size(), 2);
    EXPECT_EQ(programText(), first);
    EXPECT_EQ(databaseText(), first);
}

// Map items keep their numbers, except where a kept map already uses one;
// an imported map's item may carry the number a stored item of another
// imported map had.
TEST_F(GeneralImport, MapItemNumbersOfStoredMapsNeverBlockTheImport)
{
    TvTest::ConfigurationSet stored = TvTest::ConfigurationSet::empty();
    auto kept = MapImage::create();
    kept->setId(90);
    kept->setName(QStringLiteral("Kept plan"));
    auto geo = MapImage::create();
    geo->setId(51);
    geo->setName(QStringLiteral("Old geo"));
    auto toGeo = MapImageItem::create(3);
    toGeo->setMapImage(geo);
    kept->addItem(toGeo);
    auto toKept = MapImageItem::create(1);
    toKept->setMapImage(kept);
    geo->addItem(toKept);
    stored.mapImages->append(geo);
    stored.mapImages->append(kept);
    seed(stored);

    TvTest::ModalBoxFixture boxes;
    importFile(boxes, file, {No, Yes});
    EXPECT_EQ(messageBoxes(boxes).size(), 2);
    EXPECT_EQ(programText(), databaseText());
    const QSharedPointer<MapImageList> maps = getMapImageList();
    ASSERT_TRUE(maps->getById(90));
    ASSERT_EQ(maps->getById(90)->getItems()->size(), 1);
    EXPECT_EQ(maps->getById(90)->getItems()->at(0)->getId(), 3);
    EXPECT_EQ(maps->getById(90)->getItems()->at(0)->getMapImage(), maps->getById(51));
    QList<int> numbers;
    for (uint32_t id : {50u, 51u, 52u}) {
        ASSERT_EQ(maps->getById(id)->getItems()->size(), fixture->set.mapImages->getById(id)->getItems()->size());
        for (const QSharedPointer<MapImageItem> &item : *maps->getById(id)->getItems())
            numbers << item->getId();
    }
    // The file's items 1 to 7, item 3 renumbered: it is the kept map's.
    EXPECT_EQ(numbers.size(), 7);
    EXPECT_FALSE(numbers.contains(3));
    for (int number : {1, 2, 4, 5, 6, 7})
        EXPECT_TRUE(numbers.contains(number)) << number;
}

// Fault: a file without a "preferences" element was asked about its
// preferences, and Yes reset every stored one to the loader's defaults; a file
// without an object of the seven kinds was asked about them, and Yes emptied
// them. Only what the file holds is asked about (every question here is
// answered Yes), and a Yes replaces it; the rest stays as it was.
TEST_F(GeneralImport, OnlyWhatTheFileHoldsIsAskedAboutAndYesReplacesIt)
{
    const QString preferencesQuestion = QStringLiteral("Do you want to overwrite current preferences?");
    const QString objectsQuestion =
        QStringLiteral("Do you want to overwrite all existing devices, mosaics, cycles and window groups?");
    const auto read = [](const QString &path) {
        QFile in(path);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
        return in.readAll();
    };
    const auto withoutPreferences = [](QByteArray text) {
        const QByteArray end = "</preferences>\n";
        const qsizetype from = text.indexOf(" <preferences>");
        const qsizetype to = text.indexOf(end, from);
        EXPECT_TRUE(from >= 0 && to > from);
        return text.remove(from, to + end.size() - from);
    };
    TvTest::ConfigurationSet preferencesAlone = TvTest::ConfigurationSet::empty();
    preferencesAlone.preferences = fixture->set.preferences;
    const struct {
        const char *name;
        QByteArray text;
        bool preferences, objects;
    } cases[] = {
        {"no sections", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config version=\"5\"/>\n", false, false},
        {"empty sections without preferences",
         withoutPreferences(read(writeFile(TvTest::ConfigurationSet::empty(), QStringLiteral("empty.xml")))), false,
         false},
        {"preferences and empty sections", read(writeFile(preferencesAlone, QStringLiteral("preferences.xml"))), true,
         false},
        {"objects without preferences", withoutPreferences(read(file)), false, true},
        {"preferences and objects", read(file), true, true},
    };
    const QString path = scratch(QStringLiteral("case.xml"));
    TvTest::SqliteFile check(databasePath());
    const auto storedPreferences = [&check] {
        return check.rows(QStringLiteral("SELECT key, ifnull(value, 'NULL') FROM preferences ORDER BY key"));
    };
    const auto storedObjects = [&check] {
        QStringList out;
        for (const char *table :
             {"window_group", "cycle", "mosaic", "device_stream", "device", "service", "device_action"})
            out << check.rows(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(table)));
        return out;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seed(storedConfiguration());
        general().updateGeneralForm();
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(c.text);
        }
        const QStringList livePreferences = entries(getPreferences()->getProperties());
        const QStringList preferencesBefore = storedPreferences();
        const QStringList objectsBefore = storedObjects();
        const QSharedPointer<NamedDeviceList> devicesBefore = getNamedDeviceList();
        const QSharedPointer<MapImageList> mapsBefore = getMapImageList();

        TvTest::ModalBoxFixture boxes;
        boxes.setDefaultAnswer(TvTest::ModalBoxFixture::DefaultAnswer::Accept);
        importFile(boxes, path, {});
        QStringList asked;
        for (const Box &box : messageBoxes(boxes))
            asked << box.text;
        QStringList expected;
        if (c.preferences)
            expected << preferencesQuestion;
        if (c.objects)
            expected << objectsQuestion;
        EXPECT_EQ(asked, expected);

        const QStringList preferences = entries(getPreferences()->getProperties());
        if (c.preferences) {
            EXPECT_TRUE(preferences.contains(QString::fromUtf8("settings.test.percent=100% sûr")));
            EXPECT_FALSE(preferences.contains(QStringLiteral("settings.test.stored=before the import")));
            EXPECT_NE(storedPreferences(), preferencesBefore);
        } else {
            EXPECT_EQ(preferences, livePreferences);
            EXPECT_EQ(storedPreferences(), preferencesBefore);
        }
        if (c.objects) {
            EXPECT_EQ(idsOf(getNamedDeviceList()), idsOf(fixture->set.devices));
            EXPECT_NE(storedObjects(), objectsBefore);
            EXPECT_EQ(idsOf(getMapImageList()), QStringList({"50", "51", "52", "90"}));
            EXPECT_EQ(programText(), databaseText());
        } else {
            EXPECT_EQ(getNamedDeviceList(), devicesBefore);
            EXPECT_EQ(getMapImageList(), mapsBefore);
            EXPECT_EQ(storedObjects(), objectsBefore);
        }
        models.getMediaModel()->clear();
        models.getServiceInfosModel()->clear();
        // The next round installs its own configuration: this one's objects go.
        TvTest::ConfigurationSet::fromProgram().release();
    }
}

// Each question is answered on its own: the preferences without the objects
// and the other way round.
// Each answer imports its part on its own, and a note says what came in once the import is over.
TEST_F(GeneralImport, TheTwoQuestionsAreIndependent)
{
    struct Case {
        QMessageBox::StandardButton preferences, objects;
        const char *note;
    } cases[] = {
        {Yes, No, "The preferences of the file have been imported."},
        {No, Yes, "The devices, mosaics, cycles and window groups of the file have been imported."},
        {No, No, nullptr},
        {Yes, Yes, "The preferences, devices, mosaics, cycles and window groups of the file have been imported."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.preferences == Yes) << (c.objects == Yes));
        TvTest::ConfigurationSet stored = storedConfiguration();
        seed(stored);
        const QSharedPointer<Preferences> live = getPreferences();
        TvTest::ModalBoxFixture boxes;
        importFile(boxes, file, {c.preferences, c.objects});
        EXPECT_EQ(messageBoxes(boxes).size(), 2);
        const QList<Box> notes = closingNotes(boxes);
        if (c.note) {
            ASSERT_EQ(notes.size(), 1);
            EXPECT_EQ(notes.at(0).text, QString::fromLatin1(c.note));
            EXPECT_EQ(notes.at(0).icon, int(QMessageBox::Information));
            // The last box of the import.
            EXPECT_EQ(boxes.records().last().title, QLatin1String(ImportedTitle));
        } else {
            EXPECT_TRUE(notes.isEmpty());
        }
        const bool preferencesImported =
            entries(getPreferences()->getProperties()).contains(QString::fromUtf8("settings.test.percent=100% sûr"));
        EXPECT_EQ(preferencesImported, c.preferences == Yes);
        EXPECT_EQ(getPreferences(), live);
        EXPECT_EQ(getNamedDeviceList()->getById(7).isNull(), c.objects == Yes);
        models.getMediaModel()->clear();
        models.getServiceInfosModel()->clear();
        // The next round installs its own configuration: this one's objects go.
        TvTest::ConfigurationSet::fromProgram().release();
    }
}

// The imported preferences are stored, then become the live map under the
// same object, which keeps its forced-Qt-rendering flag; this computer's key
// pins stay and are installed in the HTTP policy again.
TEST_F(GeneralImport, ImportedPreferencesBecomeLiveInTheSameObjectOnceStored)
{
    seed(storedConfiguration());
    const QSharedPointer<Preferences> live = getPreferences();
    live->setHwAccelModeLocked(true);
    TkNetwork::HttpSecurityPolicy::instance().clear();

    TvTest::ModalBoxFixture boxes;
    importFile(boxes, file, {Yes, No});
    ASSERT_EQ(messageBoxes(boxes).size(), 2);
    EXPECT_EQ(getPreferences(), live);
    EXPECT_TRUE(live->isHwAccelModeLocked());
    const QStringList properties = entries(live->getProperties());
    EXPECT_TRUE(properties.contains(QString::fromUtf8("settings.test.percent=100% sûr")));
    EXPECT_FALSE(properties.contains(QStringLiteral("settings.test.stored=before the import")));
    EXPECT_EQ(live->getSecurityPins().size(), 1);
    EXPECT_EQ(TkNetwork::HttpSecurityPolicy::instance().pinnedPublicKey(TkCore::String("cam.local"), 8443),
              TkCore::String(kStoredPin));
    // The database holds the same map.
    const QSharedPointer<Preferences> stored = Preferences::create();
    {
        DatabaseInstance instance(QStringLiteral("test_load"));
        DatabaseController *c = instance.getLocalController();
        ASSERT_TRUE(c->open());
        ASSERT_TRUE(c->loadPreferences(stored));
        c->close();
    }
    EXPECT_EQ(entries(stored->getProperties()), properties);
    TkNetwork::HttpSecurityPolicy::instance().clear();
}

// A store of the preferences that fails leaves the live preferences, the
// database and the objects as they were, and says why.
TEST_F(GeneralImport, APreferencesStoreThatFailsLeavesTheLivePreferences)
{
    seed(storedConfiguration());
    const QSharedPointer<Preferences> live = getPreferences();
    const QStringList before = entries(live->getProperties());
    {
        TvTest::SqliteFile check(databasePath());
        ASSERT_TRUE(check.exec(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN new.key = 'settings.test.percent' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    const QString dump = databaseDump();
    TvTest::ModalBoxFixture boxes;
    importFile(boxes, file, {Yes, Ok, No});
    const QList<Box> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.at(1).text, QStringLiteral("Cannot update preferences in database."));
    EXPECT_EQ(shown.at(1).icon, int(QMessageBox::Critical));
    EXPECT_EQ(getPreferences(), live);
    EXPECT_EQ(entries(live->getProperties()), before);
    EXPECT_EQ(databaseDump(), dump);
}

// Fails the begin or the commit of the import's connection.
struct FailImportStep : DatabaseConnectionHooks {
    enum Step { None, Begin, Commit } step = None;
    bool take(Step at, const QString &connectionName) const
    {
        return step == at && connectionName.endsWith(QStringLiteral("_config_importConfig"));
    }
    bool failOpen(const QString &) override { return false; }
    bool failBegin(const QString &connectionName) override { return take(Begin, connectionName); }
    bool failCommit(const QString &connectionName) override { return take(Commit, connectionName); }
};

// Whatever statement of the import fails, the database, the maps folder, the
// program-wide objects and both models stay exactly as they were, and the
// operator is told.
TEST_F(GeneralImport, AnyFailureLeavesDatabaseMapsFolderAndMemoryAsTheyWere)
{
    seed(storedConfiguration());
    ASSERT_TRUE(QImage(16, 16, QImage::Format_RGB32).save(getMapImageFilePath(50), "jpg"));
    struct Case {
        const char *name;
        const char *trigger; // raising on the n-th row of a table
        FailImportStep::Step step;
        const char *text;
    } cases[] = {
        {"deletion", "BEFORE DELETE ON mosaic", FailImportStep::None, "Cannot delete items in database."},
        {"service", "BEFORE INSERT ON service WHEN (SELECT count(*) FROM service) >= 1", FailImportStep::None,
         "Cannot update database."},
        {"third stream", "BEFORE INSERT ON device_stream WHEN (SELECT count(*) FROM device_stream) >= 2",
         FailImportStep::None, "Cannot update database."},
        {"mosaic cell", "BEFORE INSERT ON mosaic_item WHEN (SELECT count(*) FROM mosaic_item) >= 3",
         FailImportStep::None, "Cannot update database."},
        {"window", "BEFORE INSERT ON window_group_item", FailImportStep::None, "Cannot update database."},
        {"hot key", "BEFORE INSERT ON device_action WHEN (SELECT count(*) FROM device_action) >= 1",
         FailImportStep::None, "Cannot update database."},
        {"last map item", "BEFORE INSERT ON map_image_item WHEN new.map_image_id = 51 AND new.item_type = 3",
         FailImportStep::None, "Cannot update database."},
        {"begin", nullptr, FailImportStep::Begin, "Cannot update database."},
        {"commit", nullptr, FailImportStep::Commit, "Cannot update database."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.trigger) {
            TvTest::SqliteFile check(databasePath());
            ASSERT_TRUE(check.exec(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                       .arg(QLatin1String(c.trigger))));
        }
        FailImportStep hooks;
        hooks.step = c.step;
        DatabaseInstance::getLocalManager()->setConnectionHooks(&hooks);
        const Snapshot before = snapshot();
        TvTest::ModalBoxFixture boxes;
        importFile(boxes, file, {No, Yes});
        DatabaseInstance::getLocalManager()->setConnectionHooks(nullptr);
        const QList<Box> shown = messageBoxes(boxes);
        ASSERT_EQ(shown.size(), 3);
        EXPECT_EQ(shown.at(2).text, QString::fromLatin1(c.text));
        EXPECT_EQ(shown.at(2).icon, int(QMessageBox::Critical));
        EXPECT_TRUE(closingNotes(boxes).isEmpty()) << "a failed import is not said to be done";
        const Snapshot after = snapshot();
        EXPECT_EQ(after.dump, before.dump);
        EXPECT_EQ(after.maps, before.maps);
        EXPECT_EQ(after.media, before.media);
        EXPECT_EQ(after.services, before.services);
        EXPECT_EQ(after.text, before.text);
        EXPECT_TRUE(after == before);
        if (c.trigger) {
            TvTest::SqliteFile check(databasePath());
            ASSERT_TRUE(check.exec(QStringLiteral("DROP TRIGGER refuse")));
        }
    }
}

TEST_F(GeneralImport, UnreadableAndBrokenFilesSayWhyAndChangeNothing)
{
    seed(storedConfiguration());
    const Snapshot before = snapshot();
    {
        // Root reads any file: the check runs without the capabilities that allow it.
        const QString locked = scratch(QStringLiteral("locked.xml"));
        ASSERT_TRUE(QFile::copy(file, locked));
        ASSERT_TRUE(QFile::setPermissions(locked, {}));
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        ASSERT_EQ(syscall(SYS_capget, &header, data), 0);
        const __user_cap_data_struct saved[2] = {data[0], data[1]};
        data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ASSERT_EQ(syscall(SYS_capset, &header, data), 0);
        TvTest::ModalBoxFixture boxes;
        importFile(boxes, locked, {});
        __user_cap_data_struct restore[2] = {saved[0], saved[1]};
        ASSERT_EQ(syscall(SYS_capset, &header, restore), 0);
        const QList<Box> shown = messageBoxes(boxes);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.at(0).title, QStringLiteral("Bad Permission"));
        EXPECT_EQ(shown.at(0).text, QStringLiteral("File is not readable!"));
        EXPECT_EQ(shown.at(0).icon, int(QMessageBox::Information));
    }
    {
        const QString broken = scratch(QStringLiteral("broken.xml"));
        QFile out(broken);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<?xml version=\"1.0\"?>\n<config version=\"5\"><devices><device id=\"1\"");
        out.close();
        TvTest::ModalBoxFixture boxes;
        importFile(boxes, broken, {});
        const QList<Box> shown = messageBoxes(boxes);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.at(0).text, QStringLiteral("Error for importing configuration file"));
        EXPECT_EQ(shown.at(0).icon, int(QMessageBox::Warning));
    }
    EXPECT_TRUE(snapshot() == before);
}

// The progress: every label before its step, the values 0 to 15 in order.
TEST_F(GeneralImport, TheProgressShowsItsLabelsAndValuesInOrder)
{
    QList<QPair<QString, int>> steps;
    {
        ConfigLoader loader(file);
        ASSERT_TRUE(loader.isLoaded());
        TvTest::ConfigurationSet loaded = TvTest::ConfigurationSet::fromLoader(loader);
        owned.push_back(loaded);
        QConfigGeneralController::ImportedConfiguration configuration{
            loaded.preferences,   loaded.services,  loaded.devices,
            loaded.mosaics,       loaded.cycles,    loaded.windowGroups,
            loaded.deviceActions, loaded.mapImages, {}};
        DatabaseInstance instance(QStringLiteral("test_progress"));
        DatabaseController *c = instance.getLocalController();
        ASSERT_TRUE(c->open());
        ASSERT_TRUE(c->transaction());
        QString error;
        EXPECT_TRUE(QConfigGeneralController::storeImportedConfiguration(
            *c, configuration, MapImageList::create(),
            [&steps](const QString &label, int value) {
                steps.append({label, value});
            },
            &error));
        c->commit(false);
        c->close();
    }
    const QList<QPair<QString, int>> expected = {
        {"Deleting all window groups...", -1},   {QString(), 1},
        {"Deleting all cycles...", -1},          {QString(), 2},
        {"Deleting all mosaics...", -1},         {QString(), 3},
        {"Deleting all stream devices...", -1},  {QString(), 4},
        {"Deleting all devices...", -1},         {QString(), 5},
        {"Deleting all services...", -1},        {QString(), 6},
        {"Deleting all device actions...", -1},  {"Importing new services...", 7},
        {"Importing new devices...", 8},         {"Importing new mosaics...", 9},
        {"Importing new cycles...", 10},         {"Importing new window groups...", 11},
        {"Importing new device actions...", 12}, {"Importing new map images...", 13}};
    EXPECT_EQ(steps, expected);

    // Through the page: the dialog's values with the label each one shows.
    QList<QPair<int, QString>> shown;
    struct Watch : QObject {
        QList<QPair<int, QString>> *shown;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *dialog = qobject_cast<QProgressDialog *>(watched);
            if (dialog && event->type() == QEvent::Show && !dialog->property("watched").toBool()) {
                dialog->setProperty("watched", true);
                shown->append({dialog->value(), dialog->labelText()});
                QObject::connect(dialog->findChild<QProgressBar *>(), &QProgressBar::valueChanged, dialog,
                                 [this, dialog](int value) {
                                     shown->append({value, dialog->labelText()});
                                 });
            }
            return false;
        }
    } watch;
    watch.shown = &shown;
    qApp->installEventFilter(&watch);
    TvTest::ModalBoxFixture boxes;
    importFile(boxes, file, {No, Yes});
    qApp->removeEventFilter(&watch);
    ASSERT_FALSE(shown.isEmpty());
    QList<int> values;
    for (const auto &entry : shown)
        values << entry.first;
    EXPECT_EQ(values.first(), 1);
    EXPECT_EQ(values.last(), 15);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(shown.last().second, QStringLiteral("Closing connection..."));
    EXPECT_TRUE(shown.contains({14, QStringLiteral("Loading new items in application...")}));
    EXPECT_TRUE(shown.contains({7, QStringLiteral("Importing new services...")}));
}

// A configuration without device list is never asked about; the line says so.
TEST_F(GeneralImport, NoDeviceListWritesTheDebugLineAndAsksOnlyAboutPreferences)
{
    seed(storedConfiguration());
    const Snapshot before = snapshot();
    QConfigGeneralController::ImportedConfiguration configuration;
    configuration.preferences = Preferences::create();
    QtMessageCapture capture;
    TvTest::ModalBoxFixture boxes;
    boxes.answerNextWith(No);
    general().importConfiguration(configuration);
    ASSERT_EQ(messageBoxes(boxes).size(), 1);
    EXPECT_EQ(messageBoxes(boxes).at(0).text, QStringLiteral("Do you want to overwrite current preferences?"));
    bool logged = false;
    for (const auto &message : capture.messages())
        logged = logged || (message.first == QtDebugMsg &&
                            message.second == QStringLiteral("[Import config] Named device list is empty"));
    EXPECT_TRUE(logged);
    EXPECT_TRUE(snapshot() == before);
}

// Another thread walks the devices through the model controller, under its
// lock, all through imports: the list it sees is always whole.
TEST_F(GeneralImport, AReaderOfTheDevicesInAnotherThreadSeesWholeListsDuringImports)
{
    seed(storedConfiguration());
    std::atomic<bool> stop{false};
    std::atomic<int> walks{0};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        ModelController *model = ModelController::instance();
        while (!stop.load()) {
            model->lock();
            const QSharedPointer<NamedDeviceList> devices = model->devices();
            int streams = 0;
            for (const QSharedPointer<NamedDevice> &device : *devices)
                streams += device->getStreams()->size();
            // The stored configuration has one stream, the file thirteen.
            if (streams != 1 && streams != 13)
                torn.fetch_add(1);
            model->unlock();
            walks.fetch_add(1);
        }
    });
    for (int round = 0; round < 3; ++round) {
        TvTest::ModalBoxFixture boxes;
        importFile(boxes, file, {No, Yes});
    }
    stop = true;
    reader.join();
    EXPECT_GT(walks.load(), 0);
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(ModelController::instance()->devices(), getNamedDeviceList());
}

// After the import the page shows the file: the hot-key table holds the
// application hot keys (a device's action is stored, not shown), the expert
// table the imported preferences with its mark cleared, and the start-up item
// list the imported devices.
TEST_F(GeneralImport, ThePageShowsTheImportedHotKeysPreferencesAndStartupItems)
{
    seed(storedConfiguration());
    TvTest::ModalBoxFixture boxes;
    importFile(boxes, file, {Yes, Yes});
    ASSERT_TRUE(messageBoxes(boxes).size() == 2) << boxes.texts().join(QLatin1Char('\n')).toStdString();

    const QAbstractItemModel *hotKeys = generalPage()->hotKeysView()->model();
    ASSERT_EQ(hotKeys->rowCount(), 1);
    EXPECT_EQ(hotKeys->index(0, 0).data().toString(), QKeySequence(QStringLiteral("Ctrl+Shift+F5")).toString());
    EXPECT_EQ(hotKeys->index(0, 1).data().toString(), fixture->set.deviceActions->at(0)->getCustomIdentifier());

    QStringList keys;
    const QAbstractItemModel *expert = generalPage()->expertModeView()->model();
    for (int row = 0; row < expert->rowCount(); ++row)
        keys << expert->index(row, 0).data().toString();
    EXPECT_FALSE(keys.contains(QStringLiteral("settings.test.stored"))) << keys.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(keys.size(), int(getPreferences()->getProperties().size()));
    EXPECT_FALSE(general().isExpertModified());

    QStringList startup;
    for (int row = 0; row < general().startupItemModel()->rowCount(); ++row)
        startup << general().startupItemModel()->item(row)->text();
    for (const QSharedPointer<NamedDevice> &device : *fixture->set.devices)
        EXPECT_FALSE(
            startup.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(device->getName())))
                .isEmpty())
            << device->getName().toStdString() << " not in " << startup.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(startup.filter(QStringLiteral("Old generic")).isEmpty());
}

// Fault: after an import the page showed Save and Cancel enabled, with nothing
// left to save, and Close did not ask about them.
TEST_F(GeneralImport, AnImportLeavesThePageClean)
{
    const struct {
        const char *name;
        QList<QMessageBox::StandardButton> answers;
    } cases[] = {
        {"preferences and objects", {Yes, Yes}},
        {"objects only", {No, Yes}},
        {"preferences only", {Yes, No}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seed(storedConfiguration());
        general().updateGeneralForm();
        ASSERT_FALSE(generalPage()->saveButton()->isEnabled());
        TvTest::ModalBoxFixture boxes;
        importFile(boxes, file, c.answers);
        ASSERT_EQ(messageBoxes(boxes).size(), 2) << boxes.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(generalPage()->saveButton()->isEnabled());
        EXPECT_FALSE(generalPage()->cancelButton()->isEnabled());
        models.getMediaModel()->clear();
        models.getServiceInfosModel()->clear();
        TvTest::ConfigurationSet::fromProgram().release();
    }
}

// Answering No to both questions changes nothing stored, but the start-up item
// list is built again from the media list as it now stands.
TEST_F(GeneralImport, NoToBothQuestionsStillRebuildsTheStartupItemList)
{
    seed(storedConfiguration());
    auto late = CfgTest::makeDevice(8, NamedDevice::CategoryGenericStream, 0, QStringLiteral("Added later"));
    CfgTest::addStream(late, 81, "1");
    auto added = NamedDeviceList::create();
    added->append(late);
    GUIModelController::appendNamedDevices(models.getMediaModel(), added);
    const auto startupTexts = [this] {
        QStringList out;
        for (int row = 0; row < general().startupItemModel()->rowCount(); ++row)
            out << general().startupItemModel()->item(row)->text();
        return out;
    };
    ASSERT_TRUE(startupTexts().filter(QStringLiteral("Added later")).isEmpty());
    const QString before = databaseDump();
    TvTest::ModalBoxFixture boxes;
    importFile(boxes, file, {No, No});
    EXPECT_EQ(databaseDump(), before);
    EXPECT_FALSE(startupTexts().filter(QStringLiteral("Added later")).isEmpty())
        << startupTexts().join(QLatin1Char(',')).toStdString();
    late->clearStreams();
}

// Fault: a Fixed start-up item of the file was stored empty after an import on
// an empty home (the list could not show it before the file's devices were in),
// and the next save of the page stored the list's first row. It is stored and
// selected as the file has it, and a save keeps it.
TEST_F(GeneralImport, AFixedStartupItemOfTheFileIsKeptAndSelectedAfterAnImportOnAnEmptyHome)
{
    const struct {
        const char *name;
        const char *items;
    } cases[] = {
        {"stream", "S21;"},
        {"mosaic", "M10;"},
        {"cycle", "C20;"},
    };
    QStringList files;
    for (const auto &c : cases) {
        fixture->set.preferences->setStartupItemsMode(2);
        fixture->set.preferences->setStartupItems(QMediaItemsIdentifier::fromString(QString::fromLatin1(c.items)));
        files << writeFile(fixture->set, QStringLiteral("startup-%1.xml").arg(QString::fromLatin1(c.name)));
    }
    const auto storedItems = [] {
        const QSharedPointer<Preferences> stored = Preferences::create();
        DatabaseInstance instance(QStringLiteral("test_load"));
        DatabaseController *c = instance.getLocalController();
        EXPECT_TRUE(c->open());
        EXPECT_TRUE(c->loadPreferences(stored));
        c->close();
        return QStringLiteral("%1 %2").arg(stored->getStartupItemsMode()).arg(stored->getStartupItems().toString());
    };
    for (qsizetype i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QString expected = QStringLiteral("2 ") + QString::fromLatin1(cases[i].items);
        seed(TvTest::ConfigurationSet::empty());
        general().updateGeneralForm();
        TvTest::ModalBoxFixture boxes;
        importFile(boxes, files.at(i), {Yes, Yes});
        ASSERT_EQ(messageBoxes(boxes).size(), 2) << boxes.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(storedItems(), expected);
        EXPECT_EQ(getPreferences()->getStartupItems().toString(), QString::fromLatin1(cases[i].items));
        EXPECT_EQ(generalPage()->startupViewMode(), 2);
        EXPECT_EQ(general().getSelectedStartupItem().toString(), QString::fromLatin1(cases[i].items));
        EXPECT_FALSE(generalPage()->saveButton()->isEnabled());

        general().saveGeneralForm();
        EXPECT_EQ(messageBoxes(boxes).size(), 2);
        EXPECT_EQ(storedItems(), expected);
        models.getMediaModel()->clear();
        models.getServiceInfosModel()->clear();
        TvTest::ConfigurationSet::fromProgram().release();
    }
}

// Fault: the file's Fixed start-up item was stored before the devices
// question; when it did not come in (the devices declined, its device not
// stored for want of a driver) the page showed another item while the database
// held the file's, which the next start could not play. The item the page
// shows is stored, and a warning names the file's.
TEST_F(GeneralImport, AFileStartupItemThatDidNotComeInIsNamedAndThePagesItemIsStored)
{
    fixture->set.preferences->setStartupItemsMode(2);
    fixture->set.preferences->setStartupItems(QMediaItemsIdentifier::fromString(QStringLiteral("S21;")));
    const QString onCamera = writeFile(fixture->set, QStringLiteral("startup-camera.xml"));
    // A device whose product this program has no driver for, with the file's item.
    auto ghost = CfgTest::makeDevice(9, 5, 1, QStringLiteral("Ghost"));
    ASSERT_FALSE(ghost->getDevice());
    CfgTest::addStream(ghost, 99)->setType(NamedStreamDevice::TypeVideo);
    fixture->set.devices->append(ghost);
    fixture->set.preferences->setStartupItems(QMediaItemsIdentifier::fromString(QStringLiteral("S99;")));
    const QString onGhost = writeFile(fixture->set, QStringLiteral("startup-ghost.xml"));
    fixture->set.devices->removeAll(ghost);
    ghost->clearStreams();
    // "Last view" keeps the stored items as they are: the file's, not shown.
    fixture->set.preferences->setStartupItemsMode(1);
    fixture->set.preferences->setStartupItems(QMediaItemsIdentifier::fromString(QStringLiteral("S21;")));
    const QString lastView = writeFile(fixture->set, QStringLiteral("startup-last-view.xml"));

    const struct {
        const char *name;
        const QString &file;
        QList<QMessageBox::StandardButton> answers;
        bool populated;
        const char *shown;
    } cases[] = {
        {"Yes/Yes on an empty home", onCamera, {Yes, Yes}, false, "S21;"},
        {"Yes/Yes on a populated home", onCamera, {Yes, Yes}, true, "S21;"},
        {"Yes/No on an empty home", onCamera, {Yes, No}, false, ""},
        {"Yes/No on a populated home", onCamera, {Yes, No}, true, "M80;"},
        {"a skipped device on an empty home", onGhost, {Yes, Yes}, false, ""},
        {"a skipped device on a populated home", onGhost, {Yes, Yes}, true, ""},
    };
    const auto storedItems = [] {
        const QSharedPointer<Preferences> stored = Preferences::create();
        DatabaseInstance instance(QStringLiteral("test_load"));
        DatabaseController *c = instance.getLocalController();
        EXPECT_TRUE(c->open());
        EXPECT_TRUE(c->loadPreferences(stored));
        c->close();
        return QStringLiteral("%1 %2").arg(stored->getStartupItemsMode()).arg(stored->getStartupItems().toString());
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::ConfigurationSet home = c.populated ? storedConfiguration() : TvTest::ConfigurationSet::empty();
        if (c.populated) {
            // The home starts on its mosaic.
            home.preferences->setStartupItemsMode(2);
            home.preferences->setStartupItems(QMediaItemsIdentifier::fromString(QStringLiteral("M80;")));
        }
        seed(home);
        general().fillStartupItemModel();
        general().updateGeneralForm();
        ASSERT_EQ(general().getSelectedStartupItem().toString(), c.populated ? QStringLiteral("M80;") : QString());

        TvTest::ModalBoxFixture boxes;
        QtMessageCapture capture;
        importFile(boxes, c.file, c.answers);
        ASSERT_EQ(messageBoxes(boxes).size(), 2) << boxes.texts().join(QLatin1Char('\n')).toStdString();

        const QString shown = general().getSelectedStartupItem().toString();
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(storedItems(), QStringLiteral("2 ") + shown);
        EXPECT_EQ(getPreferences()->getStartupItems().toString(), shown);
        EXPECT_EQ(generalPage()->startupViewMode(), 2);
        EXPECT_FALSE(generalPage()->saveButton()->isEnabled());
        QStringList warnings;
        for (const auto &[type, text] : capture.messages())
            if (type == QtWarningMsg && text.startsWith(QStringLiteral("[Import config] Start-up item")))
                warnings << text;
        const bool kept = shown == QLatin1String("S21;");
        const QString notKept = c.file == onGhost ? QStringLiteral("S99;") : QStringLiteral("S21;");
        if (kept) {
            EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
        } else {
            EXPECT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(warnings.filter(QStringLiteral(" ") + notKept + QStringLiteral(" ")).size(), 1)
                << warnings.join(QLatin1Char('\n')).toStdString();
        }

        models.getMediaModel()->clear();
        models.getServiceInfosModel()->clear();
        TvTest::ConfigurationSet::fromProgram().release();
    }

    seed(TvTest::ConfigurationSet::empty());
    general().fillStartupItemModel();
    general().updateGeneralForm();
    TvTest::ModalBoxFixture boxes;
    QtMessageCapture capture;
    importFile(boxes, lastView, {Yes, No});
    ASSERT_EQ(messageBoxes(boxes).size(), 2) << boxes.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(storedItems(), QStringLiteral("1 S21;"));
    EXPECT_EQ(generalPage()->startupViewMode(), 1);
    for (const auto &[type, text] : capture.messages())
        EXPECT_FALSE(text.startsWith(QStringLiteral("[Import config] Start-up item"))) << text.toStdString();
}

// The cell's side of a stream handler: the stream it shows, and the content
// information the handler hands to the media item manager.
class FileCellHooks : public StreamViewControllerHooks
{
public:
    explicit FileCellHooks(const QSharedPointer<NamedStreamDevice> &stream) : m_stream(stream) {}
    QSharedPointer<NamedStreamDevice> getNamedStreamDevice() override { return m_stream; }
    void errorStateChanged(bool, int) override {}
    void updateContentInfos(const StreamViewContentInfos &infos) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_contents;
        m_texts = {infos.furtherText, infos.location, infos.title, infos.signature};
    }
    int contents()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_contents;
    }
    // The further text (the file's source), location label, title and signature of the last content.
    QStringList texts()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_texts;
    }

private:
    QSharedPointer<NamedStreamDevice> m_stream;
    std::mutex m_mutex;
    int m_contents = 0;
    QStringList m_texts;
};

// Plays the stream as a cell does, through a stream-view handler, until a
// picture is decoded and the file's content information was handed over;
// what the handler posted to the GUI thread has run at the return. texts
// receives the content's texts handed to the cell.
bool playFileStream(const QSharedPointer<NamedStreamDevice> &stream, QStringList *texts = nullptr)
{
    QMutex cellMutex;
    const auto hooks = QSharedPointer<FileCellHooks>::create(stream);
    const auto handler = QSharedPointer<StreamViewStreamHandler>::create(&cellMutex);
    handler->setController(hooks);
    handler->setStreamIdentifier(StreamIdentifier(int(stream->getId()), 1));
    const QSharedPointer<NamedDevice> device = stream->getNamedDevice();
    auto params = AcquisitionParams::create(int(device->getId()), int(stream->getId()), stream->getName());
    params->setDevice(device->getDevice());
    params->setContext(stream->getDeviceContext());
    params->setStreamHandler(handler);
    const QSharedPointer<AcquisitionThread> thread = AcquisitionThread::create(params);
    if (!thread->prepare())
        return false;
    const auto cell = QSharedPointer<AcqTest::DecodingCell>::create();
    thread->addListener(cell);
    AcquisitionThreadPool pool;
    pool.addThread(thread);
    pool.startAll(QThread::LowestPriority);
    const bool played = AcqTest::waitUntil([&] { return cell->pictures() > 0 && hooks->contents() > 0; }, 20000);
    pool.stopAll();
    pool.clear();
    thread->dispose();
    QCoreApplication::processEvents();
    handler->setController({});
    if (texts)
        *texts = hooks->texts();
    return played;
}

// Fault: a file without a location label (any but the program's exports)
// emptied its stream's name once it played: the media list showed "Stream
// #71", the stream row an empty Name, and a Save of the row's crop mode
// stored the name as NULL. A file with a label still names its stream.
// Fault: likewise a file without the exports' viewpoint properties reset the
// stream's image mode and mount location (a fisheye stream became a standard
// one without a location), and the next Save stored that; an export's
// properties still set them.
// Fault: a file stream of a generic device with a user name, a password or a
// host name never played: the file was named by its URL without the scheme
// ("admin@/…/porch.avi"). The password reaches no log line (the test main's
// secrets guard) and no text the cell is given.
TEST_F(GeneralImport, AFileStreamKeepsItsNameOncePlayedAndThroughASaveUnlessTheFileNamesItsLocation)
{
    std::string why;
    ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    const std::string plain = temp.file("porch.avi");
    ASSERT_EQ(TvTest::runCommand("ffmpeg -nostdin -v error -f lavfi -i testsrc2=size=160x120:rate=10 -t 1 -c:v mjpeg "
                                 "-y '" +
                                 plain + "'"),
              0);
    // An export carries its location and viewpoint in its own INFO chunks, which ffmpeg cannot write.
    const std::string exported = temp.file("export.avi");
    {
        const std::vector<FhTest::Bytes> pictures = FhTest::splitJpegs(FhTest::makeMjpeg("160x120", 10));
        ASSERT_EQ(pictures.size(), 10u);
        FhTest::AviBuilder avi;
        const int video = avi.addVideo("MJPG", 160, 120, 25);
        avi.addInfo("INAM", "Export 12");
        avi.addInfo("LOCA", "Hall entrance");
        avi.addInfo("JPRO", "image-viewpoint-mode=standard;image-viewpoint-location=side");
        for (const FhTest::Bytes &picture : pictures)
            avi.addChunk(video, picture);
        ASSERT_TRUE(avi.write(exported));
    }
    // Each stream is set up as a fisheye mounted on the ceiling before it plays.
    const struct {
        const char *name;
        uint32_t id; // within its device
        QString stored;
        std::string path;
        QString shown;     // once played
        QString viewpoint; // once played
    } files[] = {
        {"a file without a label", 1, QStringLiteral("Porch clip"), plain, QStringLiteral("Porch clip"),
         QStringLiteral("mode=fisheye;location=top;")},
        {"an export naming its location", 2, QStringLiteral("Export clip"), exported, QStringLiteral("Hall entrance"),
         QStringLiteral("mode=standard;location=side;")},
    };
    // Generic devices whose streams play local files, as the configuration format holds them; the URL of a file
    // stream carries the device's user name, password and host name.
    const struct {
        const char *name;
        uint32_t id;
        const char *user;
        const char *password;
        const char *host;
    } deviceRows[] = {
        {"no login or host", 7, "", "", ""},
        {"a user name", 8, "admin", "", ""},
        {"a user name and a password", 9, "admin", TvTest::Secrets::DevicePassword, ""},
        {"a host name", 10, "", "", "nas"},
    };
    TvTest::ConfigurationSet set = TvTest::ConfigurationSet::empty();
    for (const auto &d : deviceRows) {
        auto device = CfgTest::makeDevice(d.id, NamedDevice::CategoryGenericStream, 0, QStringLiteral("Clips"));
        device->getDevice()->setAccessHostname(TkCore::String(d.host));
        device->getDevice()->setAccessUsername(TkCore::String(d.user));
        device->getDevice()->setAccessPassword(TkCore::String(d.password));
        for (const auto &f : files) {
            auto stream = CfgTest::addStream(device, d.id * 10 + f.id);
            stream->setName(f.stored);
            stream->setType(NamedStreamDevice::TypeVideo);
            stream->getDeviceContext()->setAccessProtocol(IAccessProtocol::File);
            stream->getDeviceContext()->setRequestUri(tkStringFromUtf8(QString::fromStdString(f.path)));
        }
        set.devices->append(device);
    }
    const QString clips = writeFile(set, QStringLiteral("clips.xml"));
    set.release();
    seed(TvTest::ConfigurationSet::empty());
    TvTest::ModalBoxFixture boxes;
    importFile(boxes, clips, {No, Yes});
    ASSERT_EQ(messageBoxes(boxes).size(), 2) << boxes.texts().join(QLatin1Char('\n')).toStdString();
    boxes.clear();

    // The row of stream id in a model of the media list's rows.
    const auto streamRow = [](const QAbstractItemModel *model, uint32_t id) {
        const QModelIndexList found = model->match(model->index(0, 0), QMediaStreamItem::IdRole, uint(id), -1,
                                                   Qt::MatchExactly | Qt::MatchRecursive);
        for (const QModelIndex &index : found)
            if (index.data(QMediaStreamItem::TypeRole).toInt() == QMediaStreamItem::MediaTypeStream)
                return index;
        return QModelIndex();
    };
    TvTest::SqliteFile check(databasePath());
    const auto storedRow = [&check](uint32_t id) {
        return check.rows(QStringLiteral("SELECT ifnull(name, '<null>') || '|' || ifnull(video_crop, '') || '|' || "
                                         "ifnull(image_params, '') FROM device_stream WHERE id = ") +
                          QString::number(id));
    };
    for (const auto &d : deviceRows) {
        for (const auto &f : files) {
            SCOPED_TRACE(std::string(d.name) + ", " + f.name);
            const uint32_t id = d.id * 10 + f.id;
            QSharedPointer<NamedStreamDevice> stream;
            for (const QSharedPointer<NamedDevice> &candidate : *getNamedDeviceList())
                for (const QSharedPointer<NamedStreamDevice> &each : *candidate->getStreams())
                    if (each->getId() == id)
                        stream = each;
            ASSERT_TRUE(stream);
            ASSERT_EQ(stream->getName(), f.stored);

            // A fisheye on the ceiling, set in its row.
            open();
            QModelIndex row = streamRow(page()->devicesView()->model(), id);
            ASSERT_TRUE(row.isValid());
            page()->devicesView()->setCurrentIndex(row);
            ASSERT_EQ(page()->currentPage(), int(QConfigDevices::PageStream));
            page()->setImageMode(QStringLiteral("fisheye"));
            page()->setMountLocation(QStringLiteral("top"));
            page()->saveButton()->click();
            ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
            ASSERT_EQ(stream->getImageMode(), 1);
            ASSERT_EQ(stream->getImageLocation(), 2);
            ASSERT_EQ(storedRow(id), QStringList({f.stored + QStringLiteral("||mode=fisheye;location=top;")}));

            QStringList texts;
            // A row that does not play says so and leaves the others to be tried.
            const bool played = playFileStream(stream, &texts);
            EXPECT_TRUE(played);
            if (!played)
                continue;
            EXPECT_EQ(stream->getName(), f.shown);
            EXPECT_EQ(stream->getImageParams(), f.viewpoint);
            // The cell is told the file by its path alone, and no text carries the password.
            ASSERT_EQ(texts.size(), 4);
            EXPECT_EQ(texts[0], QString::fromStdString(f.path));
            for (const QString &text : texts + QStringList({stream->getName()}))
                EXPECT_FALSE(TvTest::carriesTestSecret(text.toStdString())) << text.toStdString();
            // The media list shows that name.
            const QModelIndex listed = streamRow(models.getMediaModel(), id);
            ASSERT_TRUE(listed.isValid());
            EXPECT_EQ(listed.data().toString(), f.shown);

            // So does its row, with its viewpoint, and a Save of another field stores both.
            open();
            row = streamRow(page()->devicesView()->model(), id);
            ASSERT_TRUE(row.isValid());
            EXPECT_EQ(row.data().toString(), f.shown);
            page()->devicesView()->setCurrentIndex(row);
            ASSERT_EQ(page()->currentPage(), int(QConfigDevices::PageStream));
            EXPECT_EQ(page()->streamName(), f.shown);
            QComboBox *crop = page()->cropModeCombo();
            crop->setCurrentIndex(crop->findData(QStringLiteral("crop_left")));
            ASSERT_EQ(crop->currentData().toString(), QStringLiteral("crop_left"));
            page()->saveButton()->click();
            ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(stream->getName(), f.shown);
            EXPECT_EQ(storedRow(id), QStringList({f.shown + QStringLiteral("|crop_left|") + f.viewpoint}));
        }
    }
}

// Fault: until "Update device informations" had run after an import, the
// driver of an Axis camera listed no stream profiles and no protocols, so its
// stream form showed "Profile:" and "Protocol:" empty, and a Save of another
// field (the crop, the transport) stored the stream's profile and protocol
// empty: the camera then played MJPEG over HTTP instead of its "Mobile"
// stream profile over RTSP, and an update did not bring it back. The form
// shows the stored profile and protocol as not yet known to the device and a
// Save keeps them; once the update has read the camera's profiles, "Mobile"
// is the chosen one of its list. Until the update the camera plays its
// default profile: the import's closing note names the camera, and its stream
// form and a cell playing it say so.
TEST_F(GeneralImport, AnImportedCamerasProfileAndProtocolStayThroughASaveBeforeItsInformationIsRead)
{
    // The camera "Update device informations" reads at the end.
    AxisCameraPeers peers;
    ASSERT_NO_FATAL_FAILURE(startAxisCameraPeers(peers));
    TvTest::PeerProcess &rtsp = peers.rtsp;
    const int rtspPort = peers.rtspPort;

    // Two Axis cameras as a file from another computer gives them: one whose stream plays its "Mobile" profile
    // over RTSP, one whose stream plays the camera's default.
    const std::initializer_list<AxisCameraRow> cameras = {{12, "Entrance", "Mobile"}, {13, "Yard", ""}};
    TvTest::ModalBoxFixture boxes;
    ASSERT_NO_FATAL_FAILURE(importAxisCameras(peers, cameras, boxes));
    const QList<Box> notes = closingNotes(boxes);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.first().text.endsWith(QStringLiteral("default profile: Entrance")))
        << notes.first().text.toStdString();
    EXPECT_TRUE(notes.first().text.contains(QStringLiteral("\"Update device informations\"")))
        << notes.first().text.toStdString();
    boxes.clear();

    TvTest::SqliteFile check(databasePath());
    const auto storedRow = [&check] {
        return check.text(QStringLiteral(
            "SELECT ifnull(stream_codec, '<null>') || '|' || ifnull(access_protocol, '<null>') || '|' || "
            "ifnull(access_port, '') || '|' || ifnull(video_crop, '') || '|' || ifnull(access_opts, '') "
            "FROM device_stream WHERE id = 120"));
    };
    const QString port = QString::number(rtspPort);
    ASSERT_EQ(storedRow(), QStringLiteral("Mobile|rtsp|%1||0").arg(port)) << "stored as the file has it";
    const QSharedPointer<NamedStreamDevice> entrance = programStream(120);
    ASSERT_TRUE(entrance);

    // One field changed at a time, then Save; the profile and protocol stay.
    const struct {
        const char *field;
        std::function<void()> change;
        QString stored;
    } edits[] = {
        {"the crop",
         [this] {
             page()->cropModeCombo()->setCurrentIndex(page()->cropModeCombo()->findData(QStringLiteral("crop_left")));
         },
         QStringLiteral("Mobile|rtsp|%1|crop_left|0").arg(port)},
        {"the transport",
         [this] {
             page()->streamTransportCombo()->setCurrentIndex(page()->streamTransportCombo()->findData(1));
             ASSERT_EQ(page()->streamTransportCombo()->currentText(), QStringLiteral("TCP"));
         },
         QStringLiteral("Mobile|rtsp|%1|crop_left|1").arg(port)},
    };
    for (const auto &edit : edits) {
        SCOPED_TRACE(edit.field);
        open();
        select(QStringLiteral("Entrance view"));
        ASSERT_EQ(page()->currentPage(), int(QConfigDevices::PageStream));
        QComboBox *profiles = page()->profileCombo();
        EXPECT_FALSE(profiles->isEnabled()) << "the driver offers no profile to choose";
        EXPECT_EQ(profiles->currentText(), QStringLiteral("Mobile (not yet known to the device)"));
        EXPECT_EQ(page()->streamProtocolCombo()->currentText(), QStringLiteral("rtsp (not yet known to the device)"));
        EXPECT_EQ(page()->streamProtocol(), QStringLiteral("rtsp"));
        EXPECT_EQ(page()->streamPort(), rtspPort);
        const auto *notice = page()->findChild<QLabel *>(QStringLiteral("streamErrorLabel"));
        ASSERT_TRUE(notice);
        EXPECT_FALSE(notice->isHidden());
        EXPECT_EQ(notice->text(),
                  QStringLiteral("The profile \"Mobile\" is not yet known to the device: until \"Update "
                                 "device informations\" has run, the stream plays the device's "
                                 "default profile."));
        ASSERT_NO_FATAL_FAILURE(edit.change());
        page()->saveButton()->click();
        ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(storedRow(), edit.stored);
        EXPECT_EQ(qStringFromTkString(entrance->getDeviceContext()->codec()), QStringLiteral("Mobile"));
    }

    // Played before the update, the camera is asked for its default stream, and the cell says why.
    for (const auto &c : cameras) {
        SCOPED_TRACE(c.name);
        const QSharedPointer<NamedStreamDevice> stream = programStream(c.id * 10);
        ASSERT_TRUE(stream);
        QStreamView view;
        view.resize(640, 360);
        view.setStreamTitles(int(stream->getId()), stream->getName(), QString());
        view.setMediaInfosVisible(true);
        view.show();
        const QSharedPointer<QStreamViewController> cell = QStreamViewController::create(&view, nullptr);
        cell->resetBeforePlay();
        auto params = AcquisitionParams::create(int(c.id), int(stream->getId()), stream->getName());
        params->setDevice(stream->getNamedDevice()->getDevice());
        params->setContext(stream->getDeviceContext());
        params->setStreamHandler(cell->getStreamHandler());
        const QSharedPointer<AcquisitionThread> thread = AcquisitionThread::create(params);
        ASSERT_TRUE(thread->prepare());
        cell->bindAcquisition(MediaItemAtomic::create(stream), thread, QString());
        thread->addListener(cell);
        AcquisitionThreadPool pool;
        pool.addThread(thread);
        pool.startAll(QThread::LowestPriority);
        TvTest::RtspRequestLine describe;
        while (describe.method != "DESCRIBE") {
            describe = TvTest::parseRtspRequestLine(rtsp.waitForLine("REQUEST ", 20000));
            if (describe.method.empty())
                break;
        }
        const bool pictured = AcqTest::waitUntil(
            [&] {
                QCoreApplication::processEvents();
                return bool(cell->getLastVideoFrame());
            },
            20000);
        view.updateStatistics(1000);
        const QString said = view.getMediaInfosView()->text();
        const QString tip = view.getMediaInfosView()->toolTip();
        pool.stopAll();
        pool.clear();
        thread->dispose();
        cell->stopAcquisition();
        QCoreApplication::processEvents();
        EXPECT_TRUE(pictured);
        EXPECT_TRUE(QString::fromStdString(describe.path).startsWith(QStringLiteral("/axis-media/media.amp")))
            << describe.path;
        EXPECT_FALSE(QString::fromStdString(describe.path).contains(QStringLiteral("resolution=")))
            << "no profile's items: " << describe.path;
        const QString awaited = QStringLiteral(" Default profile until the device is updated |");
        EXPECT_EQ(said.startsWith(awaited), *c.profile != '\0') << said.toStdString();
        EXPECT_EQ(tip.contains(QStringLiteral("profile \"Mobile\" yet")), *c.profile != '\0') << tip.toStdString();
    }

    // "Update device informations" reads the camera's stream profiles: "Mobile" is among them, still chosen, and
    // a Save keeps it as a choice of the list.
    ASSERT_NO_FATAL_FAILURE(updateDeviceInformations(12));
    select(QStringLiteral("Entrance view"));
    ASSERT_EQ(page()->currentPage(), int(QConfigDevices::PageStream));
    EXPECT_TRUE(page()->profileCombo()->isEnabled());
    EXPECT_EQ(page()->profileCombo()->currentData().toString(), QStringLiteral("Mobile"));
    EXPECT_EQ(page()->streamProtocol(), QStringLiteral("rtsp"));
    EXPECT_TRUE(page()->findChild<QLabel *>(QStringLiteral("streamErrorLabel"))->isHidden());
    page()->cropModeCombo()->setCurrentIndex(0);
    page()->saveButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(storedRow(), QStringLiteral("Mobile|rtsp|%1||1").arg(port));
}

// Fault: once "Update device informations", or the read a click on a cell
// starts, had read an imported Axis camera's stream profiles, its cells kept
// playing the default profile and saying that they waited for the update
// (a reconnection asked for the default stream again: it plays the device
// the play was given), and the click's read was not stored, so the next start
// played the default profile again. Once the profiles are read the cells that
// play an awaited one play anew; a click's read that learns them is stored.
TEST_F(GeneralImport, CellsPlayingAnAwaitedProfilePlayItOnceTheCamerasProfilesAreRead)
{
    AxisCameraPeers peers;
    ASSERT_NO_FATAL_FAILURE(startAxisCameraPeers(peers));
    TvTest::PeerProcess &rtsp = peers.rtsp;
    // Two imported cameras whose profiles the camera's list holds: the first is updated, the second clicked.
    TvTest::ModalBoxFixture boxes;
    ASSERT_NO_FATAL_FAILURE(importAxisCameras(peers, {{12, "Entrance", "Mobile"}, {13, "Yard", "Quality"}}, boxes));
    boxes.clear();
    const QSharedPointer<NamedStreamDevice> entrance = programStream(120);
    const QSharedPointer<NamedStreamDevice> yard = programStream(130);
    ASSERT_TRUE(entrance && yard);

    // The profiles' parameters of the camera's list; none for its default stream.
    const QString mobile = QStringLiteral("resolution=640x360&fps=10");
    const QString quality = QStringLiteral("resolution=1920x1080&compression=10");
    QStringList describes;
    const auto describedWithin = [&](const std::function<bool(const QString &)> &wanted, int ms) {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            const TvTest::RtspRequestLine line = TvTest::parseRtspRequestLine(rtsp.waitForLine("REQUEST ", 20));
            if (line.method != "DESCRIBE")
                continue;
            describes << QString::fromStdString(line.path);
            if (wanted(describes.last()))
                return true;
        }
        return false;
    };
    const auto ofDefault = [&](const QString &path) {
        return path.startsWith(QStringLiteral("/axis-media/media.amp")) &&
               !path.contains(QStringLiteral("resolution="));
    };
    const auto asking = [](const QString &parameters) {
        return [parameters](const QString &path) { return path.contains(parameters); };
    };

    MediaTest::ManagerWindow player;
    player.openManagerWindow(QSize(800, 600));
    const auto cellOf = [&](const QSharedPointer<NamedStreamDevice> &stream) -> QStreamViewController * {
        QMediaGridViewController *grid = player.grid(0);
        if (!grid)
            return nullptr;
        for (const QSharedPointer<QAbstractMediaViewController> &cell : grid->getMediaViewControllers()) {
            const QSharedPointer<MediaItemAtomic> item = cell ? cell->getMediaItem() : nullptr;
            if (item && item->stream == stream)
                return qobject_cast<QStreamViewController *>(cell.data());
        }
        return nullptr;
    };
    const auto cellSays = [&](const QSharedPointer<NamedStreamDevice> &stream) {
        QStreamViewController *cell = cellOf(stream);
        QStreamView *view = cell ? cell->getStreamView() : nullptr;
        if (!view)
            return QString();
        view->updateStatistics(1000);
        return view->getMediaInfosView()->toolTip();
    };
    const QString waits = QStringLiteral("until \"Update device informations\" has run for it");
    player.manager->playMediaItems(MediaTest::itemsOf({yard, entrance}), MediaTest::newPlay());
    int defaults = 0;
    ASSERT_TRUE(describedWithin([&](const QString &path) { return ofDefault(path) && ++defaults == 2; }, 30000))
        << describes.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(AcqTest::waitUntil(
        [&] {
            QCoreApplication::processEvents();
            return cellSays(entrance).contains(waits) && cellSays(yard).contains(waits);
        },
        20000))
        << cellSays(entrance).toStdString();

    // "Update device informations" on the first camera: its cell plays its profile, the other waits still.
    ASSERT_NO_FATAL_FAILURE(updateDeviceInformations(12));
    EXPECT_TRUE(describedWithin(asking(mobile), 30000)) << describes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(AcqTest::waitUntil(
        [&] {
            QCoreApplication::processEvents();
            return !cellSays(entrance).contains(QStringLiteral("Default profile")) &&
                   !cellSays(entrance).contains(QStringLiteral("default profile"));
        },
        20000))
        << cellSays(entrance).toStdString();
    EXPECT_TRUE(cellSays(yard).contains(waits)) << cellSays(yard).toStdString();

    // The camera restarts: the first camera's cell comes back asking for its profile, the other for the default.
    describes.clear();
    ASSERT_EQ(::kill(rtsp.pid(), SIGUSR1), 0);
    bool back = false, yardBack = false;
    EXPECT_TRUE(describedWithin(
        [&](const QString &path) {
            back = back || path.contains(mobile);
            yardBack = yardBack || ofDefault(path);
            return back && yardBack;
        },
        60000))
        << describes.join(QLatin1Char('\n')).toStdString();

    // A click on the second camera's cell reads its information: the cell plays its profile, and the read is
    // stored, so that the next start plays it too.
    QStreamViewController *clicked = cellOf(yard);
    ASSERT_TRUE(clicked && clicked->getMediaView());
    QTest::mouseClick(clicked->getMediaView(), Qt::LeftButton);
    player.manager->updateFromSelectedView();
    EXPECT_TRUE(describedWithin(asking(quality), 30000)) << describes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(AcqTest::waitUntil(
        [&] {
            QCoreApplication::processEvents();
            return !cellSays(yard).contains(QStringLiteral("efault profile"));
        },
        20000))
        << cellSays(yard).toStdString();
    player.closeManagerWindow();

    TvTest::SqliteFile check(databasePath());
    EXPECT_EQ(check.text(QStringLiteral("SELECT count(*) FROM device_properties WHERE device_id = 13 AND "
                                        "`key` = 'device.properties.loaded'")),
              QStringLiteral("1"));
    // The next start: the devices as the database gives them back.
    DatabaseInstance instance(QStringLiteral("test_restart"));
    DatabaseController *db = instance.getController();
    ASSERT_TRUE(db->open());
    auto loaded = NamedDeviceList::create();
    ASSERT_TRUE(db->loadDevices(loaded));
    ASSERT_TRUE(db->loadDeviceProperties(loaded));
    ASSERT_TRUE(db->loadStreams(loaded, true));
    db->close();
    for (const uint32_t id : {120u, 130u}) {
        const QSharedPointer<NamedStreamDevice> stream = loaded->getStreamById(id);
        ASSERT_TRUE(stream) << id;
        EXPECT_TRUE(awaitedProfileOf(stream).isEmpty()) << id;
        const QString url = qStringFromTkString(
            stream->getNamedDevice()->getDevice()->streamUrl(stream->getDeviceContext().data()).toString());
        EXPECT_TRUE(url.contains(id == 120 ? mobile : quality)) << url.toStdString();
    }
    loaded->clearAll();
}

} // namespace
} // namespace ConfigTest
