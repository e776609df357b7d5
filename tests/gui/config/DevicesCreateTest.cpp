// "Create" at the end of the add-device wizard, against a local database of
// the test's own and the fake Axis camera: the rows written, the items the
// tree shows, and the failures that store nothing.
#include "DevicesStoreFixture.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "app/paths/ProgramObjects.h"
#include "config/ConfigLoader.h"
#include "config/ConfigWriter.h"
#include "database/DatabaseController.h"
#include "support/NetNamespace.h"
#include "support/Peer.h"
#include "support/QStringCipher.h"
#include "support/RequestUrlSecrets.h"
#include "support/RtspRequestLine.h"
#include "support/TkQtConversions.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/devices/HikVisionFakeCamera.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QTest>

#include <set>

namespace
{

using ConfigTest::ConfigControllersTest;
using ConfigTest::DevicesCreateTest;
using ConfigTest::DevicesImportTest;
using ConfigTest::DevicesUpdateDialogTest;
using ConfigTest::kServerFeatures;
using ConfigTest::kServerFirst;

// A stream's protocol, port and request URI as "protocol|port|uri", in memory
// and in its row (the URI with the credentials the row ciphers apart put back,
// after the digest of the URI they were split from).
QStringList storedStreamAddress(TvTest::SqliteFile &check, const NamedStreamDevice &stream)
{
    const QSharedPointer<TkDevice::DeviceContext> context = stream.getDeviceContext();
    const QString id = QString::number(stream.getId());
    QString stored =
        check.text(QStringLiteral("SELECT ifnull(access_protocol, '') || '|' || ifnull(access_port, -1) "
                                  "|| '|' || ifnull(stream_requesturi, '') FROM device_stream WHERE id = ") +
                   id);
    const QString credentials =
        check.text(QStringLiteral("SELECT ifnull(stream_credentials_crypted, '') FROM device_stream WHERE id = ") + id);
    if (!credentials.isEmpty()) {
        const QString head = stored.section(QLatin1Char('|'), 0, 1) + QLatin1Char('|');
        const QString publicUrl = stored.mid(head.size());
        const QString text = QStringCipher(DatabaseController::storedPasswordKey()).decryptToString(credentials);
        EXPECT_EQ(
            text.section(QLatin1Char('\n'), 0, 0),
            QString::fromLatin1(QCryptographicHash::hash(publicUrl.toUtf8(), QCryptographicHash::Sha256).toHex()));
        QString uri;
        EXPECT_TRUE(RequestUrlSecrets::join(publicUrl, text.section(QLatin1Char('\n'), 1), &uri));
        stored = head + uri;
    }
    return {QStringLiteral("%1|%2|%3")
                .arg(qStringFromTkString(context->accessProtocolName()))
                .arg(context->accessPort())
                .arg(qStringFromTkString(context->requestUri())),
            stored};
}

// The first stream of the program-wide devices whose name starts with prefix.
QSharedPointer<NamedStreamDevice> streamNamed(const QString &prefix)
{
    for (const QSharedPointer<NamedDevice> &device : *getNamedDeviceList())
        for (const QSharedPointer<NamedStreamDevice> &stream : *device->getStreams())
            if (stream->getName().startsWith(prefix))
                return stream;
    return QSharedPointer<NamedStreamDevice>();
}

TEST_F(DevicesCreateTest, NewCameraStoresItsRowPropertiesAndOneStreamOfTheChosenType)
{
    struct Case {
        const char *choice;
        bool audio;
        bool ioPort;
        int type;
    };
    const Case cases[] = {{"video", false, false, 1}, {"audio", true, false, 2}, {"I/O port", false, true, 3}};
    TvTest::SqliteFile check(databasePath());
    int deviceCount = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.choice);
        TvTest::ModalBoxFixture boxes;
        const QString name = QStringLiteral("Entrance %1").arg(++deviceCount);
        wizardToStreamForm(name, c.audio);
        if (c.ioPort)
            page()->setIoPortStreamChecked(true);
        page()->createButton()->click();

        EXPECT_TRUE(messageBoxes(boxes).isEmpty())
            << (messageBoxes(boxes).isEmpty() ? "" : messageBoxes(boxes).first().text.toStdString());
        const QStringList devicesRows =
            check.rows(QStringLiteral("SELECT id, name, category_id FROM device WHERE name = '%1'").arg(name));
        ASSERT_EQ(devicesRows.size(), 1);
        const QString id = devicesRows.first().section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(devicesRows.first().section(QLatin1Char('|'), 2, 2), QStringLiteral("2"));
        EXPECT_GT(
            check.text(QStringLiteral("SELECT COUNT(*) FROM device_properties WHERE device_id = %1").arg(id)).toInt(),
            0);
        EXPECT_EQ(
            check.rows(QStringLiteral("SELECT type, access_port FROM device_stream WHERE device_id = %1").arg(id)),
            QStringList({QStringLiteral("%1|8554").arg(c.type)}));

        // The new stream row is current in the tree, under its device, and the tree shows its form.
        const QModelIndex current = page()->devicesView()->currentIndex();
        EXPECT_TRUE(current.parent().data().toString().startsWith(name))
            << current.parent().data().toString().toStdString();
        EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStream);
        EXPECT_EQ(current.data(QMediaStreamItem::TypeRole).toInt(), int(QMediaStreamItem::MediaTypeStream));
        // The program-wide list holds the device with the stored id and its stream.
        ASSERT_TRUE(getNamedDeviceList());
        const QSharedPointer<NamedDevice> live = getNamedDeviceList()->getById(id.toUInt());
        ASSERT_TRUE(live);
        ASSERT_TRUE(live->getStreams());
        EXPECT_EQ(live->getStreams()->size(), 1);
        EXPECT_GT(live->getDeviceProperties().size(), 0u);
    }
}

TEST_F(DevicesCreateTest, InvalidFormStoresNothingAndKeepsTreeAndForm)
{
    TvTest::ModalBoxFixture boxes;
    wizardToStreamForm(QStringLiteral("Entrance"), false);
    const QString tooLong(300, QLatin1Char('n'));
    page()->setStreamName(tooLong);
    const QString before = TvTest::logicalDump(databasePath());
    page()->createButton()->click();
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("The field name is too long."));
    EXPECT_EQ(TvTest::logicalDump(databasePath()), before);
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStream);
    EXPECT_EQ(page()->streamName(), tooLong);
    EXPECT_FALSE(page()->devicesView()->currentIndex().isValid());
    EXPECT_EQ(models.getMediaModel()->rowCount(), 0);
}

TEST_F(DevicesCreateTest, FailedStreamInsertRollsBackAndLeavesNothingInMemory)
{
    {
        TvTest::SqliteFile trigger(databasePath());
        ASSERT_TRUE(trigger.exec(QStringLiteral(
            "CREATE TRIGGER refuse_stream BEFORE INSERT ON device_stream BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    TvTest::ModalBoxFixture boxes;
    wizardToStreamForm(QStringLiteral("Entrance"), false);
    page()->createButton()->click();
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("Cannot add stream device in database."));
    TvTest::SqliteFile check(databasePath());
    EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device")), QStringLiteral("0"));
    EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device_properties")), QStringLiteral("0"));
    EXPECT_EQ(models.getMediaModel()->rowCount(), 0);
    EXPECT_TRUE(!getNamedDeviceList() || getNamedDeviceList()->isEmpty());
    EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStream);

    // Once the trigger is gone, the same form is stored; the device takes the
    // first id again.
    ASSERT_TRUE(check.exec(QStringLiteral("DROP TRIGGER refuse_stream")));
    page()->createButton()->click();
    EXPECT_EQ(messageBoxes(boxes).size(), 1);
    EXPECT_EQ(check.rows(QStringLiteral("SELECT id, name FROM device")), QStringList({"1|Entrance"}));
    EXPECT_EQ(models.getMediaModel()->rowCount(), 1);
}

namespace
{

// Fails the next open, begin or commit of the page's connection for new devices.
struct FailNextStep : DatabaseConnectionHooks {
    enum Step { None, Open, Begin, Commit } step = None;
    bool take(Step at, const QString &connectionName)
    {
        if (step != at || !connectionName.endsWith(QStringLiteral("_config_savenewdevice")))
            return false;
        step = None;
        return true;
    }
    bool failOpen(const QString &connectionName) override { return take(Open, connectionName); }
    bool failBegin(const QString &connectionName) override { return take(Begin, connectionName); }
    bool failCommit(const QString &connectionName) override { return take(Commit, connectionName); }
};

} // namespace

// A Create whose database step fails is reported, stores nothing and leaves
// nothing in memory; the next Create stores the device under the first id.
TEST_F(DevicesCreateTest, ACreateWhoseOpenBeginOrCommitFailsLeavesNothingBehind)
{
    struct Case {
        const char *name;
        FailNextStep::Step step;
        QString message;
    };
    const Case cases[] = {
        {"open", FailNextStep::Open, QStringLiteral("Cannot open the database.")},
        {"begin", FailNextStep::Begin, QStringLiteral("Cannot update database.")},
        {"commit", FailNextStep::Commit, QStringLiteral("Cannot update database.")},
    };
    FailNextStep hooks;
    DatabaseManager *manager = DatabaseInstance::getLocalManager();
    ASSERT_NE(manager, nullptr);
    manager->setConnectionHooks(&hooks);
    TvTest::ModalBoxFixture boxes;
    wizardToStreamForm(QStringLiteral("Entrance"), false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hooks.step = c.step;
        boxes.clear();
        page()->createButton()->click();
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().text, c.message);
        EXPECT_EQ(hooks.step, FailNextStep::None);
        TvTest::SqliteFile check(databasePath());
        EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device")), QStringLiteral("0"));
        EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device_stream")), QStringLiteral("0"));
        EXPECT_EQ(models.getMediaModel()->rowCount(), 0);
        EXPECT_TRUE(!getNamedDeviceList() || getNamedDeviceList()->isEmpty());
        EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStream);
    }
    manager->setConnectionHooks(nullptr);
    boxes.clear();
    page()->createButton()->click();
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());
    TvTest::SqliteFile check(databasePath());
    EXPECT_EQ(check.rows(QStringLiteral("SELECT id, name FROM device")), QStringList({"1|Entrance"}));
    EXPECT_EQ(models.getMediaModel()->rowCount(), 1);
}

// A real failed commit: another connection's read transaction holds the file
// past the busy time-out. Nothing of the rolled-back insert stays in memory,
// and its identifier is the one the next insert gets.
TEST_F(DevicesCreateTest, ACommitRefusedByAReaderLeavesNothingBehind)
{
    TvTest::ModalBoxFixture boxes;
    wizardToStreamForm(QStringLiteral("Entrance"), false);
    {
        TvTest::SqliteFile reader(databasePath());
        ASSERT_TRUE(reader.exec(QStringLiteral("BEGIN")));
        ASSERT_EQ(reader.text(QStringLiteral("SELECT COUNT(*) FROM device")), QStringLiteral("0"));
        page()->createButton()->click();
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().text, QStringLiteral("Cannot update database."));
        EXPECT_EQ(models.getMediaModel()->rowCount(), 0);
        EXPECT_TRUE(!getNamedDeviceList() || getNamedDeviceList()->isEmpty());
        EXPECT_EQ(page()->currentPage(), QConfigDevices::PageStream);
        ASSERT_TRUE(reader.exec(QStringLiteral("COMMIT")));
    }
    TvTest::SqliteFile check(databasePath());
    EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device")), QStringLiteral("0"));
    boxes.clear();
    page()->createButton()->click();
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());
    EXPECT_EQ(check.rows(QStringLiteral("SELECT id, name FROM device")), QStringList({"1|Entrance"}));
    EXPECT_EQ(models.getMediaModel()->rowCount(), 1);
}

TEST_F(DevicesCreateTest, AStreamAddedToAStoredDeviceIsStored)
{
    TvTest::ModalBoxFixture boxes;
    wizardToStreamForm(QStringLiteral("Entrance"), false);
    page()->createButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());

    select(QStringLiteral("Entrance"));
    ASSERT_EQ(page()->currentPage(), QConfigDevices::PageDevice);
    page()->addStreamButton()->click();
    ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStreamType);
    page()->setAudioStreamChecked(true);
    page()->nextButton()->click();
    ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStream);
    ASSERT_TRUE(page()->isAddingStream());
    page()->setStreamName(QStringLiteral("Entrance microphone"));
    page()->createButton()->click();
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());

    TvTest::SqliteFile check(databasePath());
    EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device")), QStringLiteral("1"));
    EXPECT_EQ(check.rows(QStringLiteral("SELECT name, type FROM device_stream ORDER BY id")),
              QStringList({"<null>|1", "Entrance microphone|2"}));
    EXPECT_EQ(currentTreeText(), QStringLiteral("Entrance microphone"));
}

} // namespace

namespace
{

using DevicesSaveTest = DevicesCreateTest;

TEST_F(DevicesSaveTest, SavedCameraKeepsItsInformationAndTakesTheFormsDriver)
{
    TvTest::ModalBoxFixture boxes;
    wizardToStreamForm(QStringLiteral("Entrance"), false);
    page()->createButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    TvTest::SqliteFile check(databasePath());
    const int properties = check.text(QStringLiteral("SELECT COUNT(*) FROM device_properties")).toInt();
    ASSERT_GT(properties, 0);
    const QSharedPointer<NamedDevice> live = getNamedDeviceList()->first();
    const size_t liveProperties = live->getDeviceProperties().size();

    for (const QString &name : {QStringLiteral("Entrance hall"), QStringLiteral("Entrance door")}) {
        SCOPED_TRACE(name.toStdString());
        select(QStringLiteral("Entrance"));
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageDevice);
        const TkDevice::Device *before = live->getDevice().data();
        page()->setDeviceName(name);
        page()->saveButton()->click();
        EXPECT_TRUE(messageBoxes(boxes).isEmpty());
        EXPECT_EQ(live->getName(), name);
        EXPECT_NE(live->getDevice().data(), before);
        EXPECT_EQ(live->getDeviceProperties().size(), liveProperties);
        EXPECT_EQ(check.rows(QStringLiteral("SELECT name FROM device")), QStringList({name}));
        EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device_properties")).toInt(), properties);
    }
}

TEST_F(DevicesSaveTest, FailedWriteKeepsTheLiveDeviceAndTheForm)
{
    TvTest::ModalBoxFixture boxes;
    wizardToStreamForm(QStringLiteral("Entrance"), false);
    page()->createButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    TvTest::SqliteFile check(databasePath());
    ASSERT_TRUE(check.exec(QStringLiteral(
        "CREATE TRIGGER refuse_update BEFORE UPDATE ON device BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    const QSharedPointer<NamedDevice> live = getNamedDeviceList()->first();
    const TkDevice::Device *before = live->getDevice().data();
    select(QStringLiteral("Entrance"));
    page()->setDeviceName(QStringLiteral("Renamed"));
    page()->saveButton()->click();
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("Cannot update device in database."));
    EXPECT_EQ(live->getName(), QStringLiteral("Entrance"));
    EXPECT_EQ(live->getDevice().data(), before);
    EXPECT_EQ(page()->deviceName(), QStringLiteral("Renamed"));
    EXPECT_EQ(check.rows(QStringLiteral("SELECT name FROM device")), QStringList({"Entrance"}));

    // Another try once the database takes it.
    ASSERT_TRUE(check.exec(QStringLiteral("DROP TRIGGER refuse_update")));
    page()->saveButton()->click();
    EXPECT_EQ(messageBoxes(boxes).size(), 1);
    EXPECT_EQ(live->getName(), QStringLiteral("Renamed"));
}

TEST_F(DevicesSaveTest, StreamRowWritesItsRowOnly)
{
    TvTest::ModalBoxFixture boxes;
    wizardToStreamForm(QStringLiteral("Entrance"), false);
    page()->createButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    TvTest::SqliteFile check(databasePath());
    const QString devicesBefore = check.rows(QStringLiteral("SELECT * FROM device")).join('\n');
    const QModelIndex stream = page()->devicesView()->currentIndex();
    ASSERT_TRUE(stream.parent().isValid());
    page()->setStreamName(QStringLiteral("Front door"));
    page()->saveButton()->click();
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());
    EXPECT_EQ(check.rows(QStringLiteral("SELECT name FROM device_stream")), QStringList({"Front door"}));
    EXPECT_EQ(check.rows(QStringLiteral("SELECT * FROM device")).join('\n'), devicesBefore);
}

// Fault: Save on a generic stream device's row read the stream's name,
// channel, transport and the rest from the stream form, which a device row
// never fills: the stream lost its name and transport, or took those of the
// stream row viewed last. It takes only the device's URL.
TEST_F(DevicesSaveTest, AGenericStreamDeviceSavedFromItsRowKeepsItsStreamAndTakesTheNewUrl)
{
    const struct {
        const char *name;
        int transport;
        bool otherStreamFirst;
    } cases[] = {
        {"its row selected directly", 0, false},
        {"another camera's stream row viewed first", 0, true},
        {"created with TCP", 1, false},
    };
    TvTest::ModalBoxFixture boxes;
    // Another camera, whose stream row fills the stream form with its own fields.
    wizardToStreamForm(QStringLiteral("Entrance"), false);
    page()->setStreamName(QStringLiteral("Entrance main"));
    page()->setStreamTransport(2);
    page()->createButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    TvTest::SqliteFile check(databasePath());
    const auto device = [](const QString &name) {
        for (const QSharedPointer<NamedDevice> &candidate : *getNamedDeviceList())
            if (candidate->getName() == name)
                return candidate;
        return QSharedPointer<NamedDevice>();
    };
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("Feed %1").arg(++index);
        const QString streamName = name + QStringLiteral(" main");
        ASSERT_NO_FATAL_FAILURE(wizardToGenericStreamForm(name, QStringLiteral("rtsp://127.0.0.1:8554/h264")));
        page()->setStreamName(streamName);
        page()->setStreamTransport(c.transport);
        page()->createButton()->click();
        ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
        const QSharedPointer<NamedDevice> feed = device(name);
        ASSERT_TRUE(feed);
        ASSERT_EQ(feed->getStreams()->size(), 1);
        const QSharedPointer<NamedStreamDevice> stream = feed->getStreams()->first();
        ASSERT_EQ(stream->getName(), streamName);
        ASSERT_EQ(stream->getDeviceContext()->accessOptions(), c.transport);

        // The page as a new start shows it: its stream form holds nothing.
        open();
        if (c.otherStreamFirst) {
            select(QStringLiteral("Entrance main"));
            ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStream);
        }
        select(name);
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageDevice);
        page()->setDeviceName(name + QStringLiteral(" east"));
        page()->setDeviceUrl(QStringLiteral("rtsp://127.0.0.1:8554/other"));
        page()->saveButton()->click();
        ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();

        EXPECT_EQ(feed->getName(), name + QStringLiteral(" east"));
        EXPECT_EQ(stream->getName(), streamName);
        EXPECT_EQ(stream->getDeviceContext()->accessOptions(), c.transport);
        EXPECT_EQ(qStringFromTkString(stream->getDeviceContext()->requestUri()), QStringLiteral("/other"));
        EXPECT_EQ(
            check.rows(QStringLiteral("SELECT name, access_opts, stream_requesturi FROM device_stream WHERE id=") +
                       QString::number(stream->getId())),
            QStringList({QStringLiteral("%1|%2|/other").arg(streamName).arg(c.transport)}));
    }
    // The other camera's stream is as it was created.
    EXPECT_EQ(check.rows(QStringLiteral("SELECT name, access_opts FROM device_stream WHERE name LIKE 'Entrance%'")),
              QStringList({"Entrance main|2"}));
}

// Fault: a stream row never filled the device form's hidden "URL:", which the
// save of a generic stream's row reads: renamed after another generic
// device's row was viewed, the stream took that device's protocol, port and
// path, and played the other camera under its own name. Every stream row
// keeps its own address, whatever row was viewed before.
TEST_F(DevicesImportTest, AStreamRowSavedKeepsItsOwnAddressWhateverRowWasViewedBefore)
{
    TvTest::ModalBoxFixture boxes;
    createServer(true, false);
    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
    wizardToStreamForm(QStringLiteral("Entrance"), false);
    page()->setStreamName(QStringLiteral("Entrance main"));
    page()->createButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
    ASSERT_NO_FATAL_FAILURE(createLobbyAndFeed(boxes));
    TvTest::SqliteFile check(databasePath());
    // Protocol, port (unless left out) and request path, in memory and in its row.
    const auto address = [&check](const QSharedPointer<NamedStreamDevice> &stream, bool withPort = true) {
        QStringList out = storedStreamAddress(check, *stream);
        if (!withPort)
            for (QString &text : out)
                text = text.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + text.section(QLatin1Char('|'), 2);
        return out;
    };
    ASSERT_TRUE(streamNamed(QStringLiteral("Feed main")));
    ASSERT_EQ(address(streamNamed(QStringLiteral("Feed main"))).first(), QStringLiteral("rtsp|8554|/h264"));

    const struct {
        const char *name;
        QStringList viewed;
        const char *renamed;
        bool portKept;
    } cases[] = {
        {"another generic device's row viewed first", {"Lobby"}, "Feed main", true},
        {"then a server's stream row", {"Lobby", "Gate"}, "Feed main", true},
        {"a camera's row viewed first", {"Entrance"}, "Feed main", true},
        {"its own device's row viewed first", {"Feed"}, "Feed main", true},
        // Its empty port field is stored as 0: without a protocol of its own
        // the stream takes the server's address, port included.
        {"a recording server's stream row", {"Lobby"}, "Gate", false},
        {"a camera's stream row", {"Lobby"}, "Entrance main", true},
    };
    // Each stream's address as created.
    QHash<const NamedStreamDevice *, QStringList> created;
    for (const auto &c : cases) {
        const QSharedPointer<NamedStreamDevice> stream = streamNamed(QLatin1String(c.renamed));
        ASSERT_TRUE(stream);
        created.insert(stream.data(), address(stream, c.portKept));
    }
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QSharedPointer<NamedStreamDevice> stream = streamNamed(QLatin1String(c.renamed));
        ASSERT_TRUE(stream);
        const QStringList before = created.value(stream.data());
        open();
        for (const QString &row : c.viewed)
            select(row);
        select(QLatin1String(c.renamed));
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStream);
        const QString name = QStringLiteral("%1 %2").arg(QLatin1String(c.renamed)).arg(++index);
        page()->setStreamName(name);
        page()->saveButton()->click();
        ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
        EXPECT_EQ(stream->getName(), name);
        EXPECT_EQ(address(stream, c.portKept), before);
    }
    EXPECT_EQ(address(streamNamed(QStringLiteral("Lobby main"))),
              QStringList({"rtsp|8754|/axis-media/media.amp", "rtsp|8754|/axis-media/media.amp"}));

    // The device row still gives its stream the new address, after a stream row.
    open();
    select(QStringLiteral("Lobby main"));
    select(QStringLiteral("Feed"));
    ASSERT_EQ(page()->currentPage(), QConfigDevices::PageDevice);
    page()->setDeviceUrl(QStringLiteral("rtsp://127.0.0.1:8555/other"));
    page()->saveButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
    EXPECT_EQ(address(streamNamed(QStringLiteral("Feed main"))), QStringList({"rtsp|8555|/other", "rtsp|8555|/other"}));
}

} // namespace

namespace
{

// Plays the stream as a cell plays it (its device asked for the stream URL on
// an acquisition thread, its frames decoded by cell when given) until got()
// says the peer has what it waits for.
bool playUntil(const QSharedPointer<NamedStreamDevice> &stream, const std::function<bool()> &got,
               const QSharedPointer<AcqTest::DecodingCell> &cell = {})
{
    auto thread = AcqTest::makeAcquisitionThread(stream->getNamedDevice()->getDevice(), stream->getDeviceContext(),
                                                 int(stream->getId()), QStringLiteral("config"),
                                                 QSharedPointer<AcqTest::TestStreamHandler>::create());
    if (!thread->prepare())
        return false;
    if (cell)
        thread->addListener(cell);
    AcquisitionThreadPool pool;
    pool.addThread(thread);
    pool.startAll(QThread::LowestPriority);
    const bool done = got();
    pool.stopAll();
    pool.clear();
    thread->dispose();
    return done;
}

// Whether the stream, played as a cell plays it, gives a decoded picture.
bool showsAPicture(const QSharedPointer<NamedStreamDevice> &stream)
{
    const auto cell = QSharedPointer<AcqTest::DecodingCell>::create();
    return playUntil(
        stream, [&] { return AcqTest::waitUntil([&] { return cell->pictures() > 0; }, 20000); }, cell);
}

// Path and raw query of the requests the HTTP peer read since the first
// "before" entries of its log, each once (a retry sends the same).
std::string httpTargets(DeviceTest::DevicePeer &peer, size_t before)
{
    if (peer.log().size() <= before)
        return "(no request)";
    std::set<std::string> targets;
    const std::vector<DeviceTest::LoggedRequest> log = peer.log();
    for (size_t i = before; i < log.size(); ++i)
        targets.insert(log[i].path + (log[i].query.empty() ? "" : "?" + log[i].query));
    std::string out;
    for (const std::string &target : targets)
        out += (out.empty() ? "" : " ") + target;
    return out;
}

// The requests the HTTP peer read from the stream since it was played (maybe
// after the stop), followed by " shown" once a picture of the answer was
// decoded when asked.
std::string httpRequest(DeviceTest::DevicePeer &peer, const QSharedPointer<NamedStreamDevice> &stream,
                        bool picture = false)
{
    const size_t before = peer.log().size();
    const auto cell = QSharedPointer<AcqTest::DecodingCell>::create();
    const auto got = [&] { return peer.log().size() > before && (!picture || cell->pictures() > 0); };
    playUntil(
        stream, [&] { return AcqTest::waitUntil(got, 20000); }, cell);
    const std::string out = httpTargets(peer, before);
    return picture && cell->pictures() > 0 ? out + " shown" : out;
}

// The URI of the first DESCRIBE the stream sends to an RTSP peer on port (in a
// network namespace of its own, so that any port is free, 554 included),
// followed by " set up" once a SETUP came (the DESCRIBE was answered,
// credentials included), and " shown" once a picture was decoded when asked.
std::string rtspRequest(int port, bool digest, const QSharedPointer<NamedStreamDevice> &stream, bool picture = false)
{
    std::string describe = "(no request)";
    std::string reason;
    const bool ran = TvTest::runInNetNamespace(
        [&] {
            TvTest::PeerProcess rtsp;
            std::vector<std::string> argv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py",
                                             "--port",           std::to_string(port),
                                             "--mjpeg-alias",    "/cam/realmonitor",
                                             "--mjpeg-alias",    "/cam%20one"};
            if (digest)
                argv.insert(argv.end(), {"--auth", "digest"});
            if (!rtsp.start(argv) || rtsp.waitForPort() != port) {
                describe = "(no peer)";
                return;
            }
            bool setUp = false;
            const auto cell = QSharedPointer<AcqTest::DecodingCell>::create();
            playUntil(
                stream,
                [&] {
                    QElapsedTimer timer;
                    timer.start();
                    while (!setUp && timer.elapsed() < 20000) {
                        const std::string line = rtsp.waitForLine("REQUEST ", int(20000 - timer.elapsed()));
                        const std::string method = line.substr(0, line.find(' '));
                        if (method == "DESCRIBE" && describe.front() == '(') {
                            const size_t from = line.find(' ') + 1;
                            describe = line.substr(from, line.find(' ', from) - from);
                        }
                        setUp = method == "SETUP";
                    }
                    return setUp && (!picture || AcqTest::waitUntil([&] { return cell->pictures() > 0; }, 20000));
                },
                cell);
            if (setUp)
                describe += " set up";
            if (setUp && picture && cell->pictures() > 0)
                describe += " shown";
        },
        &reason);
    return ran ? describe : reason;
}

// Fault: the hidden "URL:" field showed a generic camera's stored request URI
// as a decoded path, so a Save of either row read it back with its '?' and
// '%' escaped ("/video.mjpg%3Fx=1", then "%253F"), and without a default port
// the address leaves out (554 became -1): the stream played another path.
// Saved as shown, the address keeps its stored protocol, port and request URI
// and the stream sends the request it sent when created; an address typed in
// the field is stored as the wizard stores it.
// Fault: a blank, typed as "%20" or as a blank, was stored as a raw blank,
// which libcurl refuses and an RTSP camera answers with 400, and the
// connection test sent an RTSP path with the blank: the camera never played.
// Fault: the connection test rebuilt the query from its decoded items, so
// "%2B" went out as '+', "%25" as '%', "%3F" as '?', "%3D" as '=' and "x=" as
// "x": the camera the stream plays was reported unreachable. The test sends
// the request the stream sends.
// Fault: the connection test and every play logged the query's secret values
// in clear.
TEST_F(DevicesCreateTest, AGenericCameraSavedWithItsAddressAsShownKeepsItAndPlaysTheSameRequest)
{
    TV_REQUIRE_NET_NAMESPACE();
    const QString http = QStringLiteral("http://127.0.0.1:%1").arg(peer->port());
    // The camera the wizard's connection test reaches; the stream is played
    // from a namespace of its own, where a peer serves that port again.
    TvTest::PeerProcess camera;
    ASSERT_TRUE(camera.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py", "--port", "0",
                              "--mjpeg-alias", "/cam%20one"}));
    const int rtspPort = camera.waitForPort();
    ASSERT_GT(rtspPort, 0);
    const QString rtsp = QStringLiteral("rtsp://127.0.0.1:%1").arg(rtspPort);
    const QString mask = QConfigDevicesController::PasswordMask;
    const QString password = QString::fromLatin1(TvTest::Secrets::RtspPeerPassword);
    // Sent as written, and masked in every log line (the suite's secrets guard).
    const QString secrets = QStringLiteral("&password=%1&token=%1&pwd=%1&key=%1")
                                .arg(QString::fromLatin1(TvTest::Secrets::SecretQueryValue));
    const struct {
        const char *name;
        QString url;      // typed in the wizard
        QString stored;   // protocol, port and request URI the wizard stores
        std::string sent; // the request the stream sends: HTTP path and query, or RTSP URI
        int rtspPort;     // 0 for HTTP
        bool digest;
        QString typed;         // typed later on the device row; the password masked as shown
        bool pictures = false; // the request sent is answered with pictures, which the stream shows
        bool connects = false; // the wizard's connection test says the address works
        QString older{};       // the request URI an older version stored in its place
    } cases[] = {
        {"a query", http + "/video.mjpg?x=1", QStringLiteral("http|%1|/video.mjpg?x=1").arg(peer->port()),
         "/video.mjpg?x=1", 0, false, http + "/video.mjpg?x=2"},
        {"several query fields", QStringLiteral("rtsp://127.0.0.1:8554/cam/realmonitor?channel=1&subtype=0"),
         QStringLiteral("rtsp|8554|/cam/realmonitor?channel=1&subtype=0"),
         "rtsp://127.0.0.1:8554/cam/realmonitor?channel=1&subtype=0 set up", 8554, false,
         QStringLiteral("rtsp://127.0.0.1:8555/cam/realmonitor?channel=2&subtype=1")},
        {"a %-escaped path", http + "/clips/a%3Fb%25c%2Fd.mjpg?x=1",
         QStringLiteral("http|%1|/clips/a%3Fb%25c%2Fd.mjpg?x=1").arg(peer->port()), "/clips/a%3Fb%25c%2Fd.mjpg?x=1", 0,
         false, http + "/clips/e%3Ff%2Fg.mjpg?x=%3F"},
        {"an explicit default port", QStringLiteral("rtsp://127.0.0.1:554/cam/realmonitor?channel=1&subtype=0"),
         QStringLiteral("rtsp|554|/cam/realmonitor?channel=1&subtype=0"),
         "rtsp://127.0.0.1/cam/realmonitor?channel=1&subtype=0 set up", 554, false,
         QStringLiteral("rtsp://127.0.0.1:554/cam/realmonitor?channel=1&subtype=1")},
        {"a password", QStringLiteral("rtsp://admin:%1@127.0.0.1:8554/h264?profile=1").arg(password),
         QStringLiteral("rtsp|8554|/h264?profile=1"), "rtsp://127.0.0.1:8554/h264?profile=1 set up", 8554, true,
         QStringLiteral("rtsp://admin:%1@127.0.0.1:8554/h264?profile=2").arg(mask)},
        {"a %20 in a query value", http + "/video.mjpg?x=2&y=a%20b",
         QStringLiteral("http|%1|/video.mjpg?x=2&y=a%20b").arg(peer->port()), "/video.mjpg?x=2&y=a%20b shown", 0, false,
         http + "/video.mjpg?x=3&y=c d", true, true},
        {"a %20 in a path", http + "/cam%20one/video.mjpg",
         QStringLiteral("http|%1|/cam%20one/video.mjpg").arg(peer->port()), "/cam%20one/video.mjpg shown", 0, false,
         http + "/cam two/video.mjpg", true, true},
        {"a %20 in an RTSP path", rtsp + "/cam%20one", QStringLiteral("rtsp|%1|/cam%20one").arg(rtspPort),
         (rtsp + "/cam%20one set up shown").toStdString(), rtspPort, false, rtsp + "/cam two", true, true},
        {"a blank in an RTSP query value", rtsp + "/cam%20one?name=a b",
         QStringLiteral("rtsp|%1|/cam%20one?name=a%20b").arg(rtspPort),
         (rtsp + "/cam%20one?name=a%20b set up shown").toStdString(), rtspPort, false, rtsp + "/cam%20one?name=c%20d",
         true, true},
        {"blanks an older version stored", http + "/cam%20one/video.mjpg?y=a%20b",
         QStringLiteral("http|%1|/cam%20one/video.mjpg?y=a%20b").arg(peer->port()),
         "/cam%20one/video.mjpg?y=a%20b shown", 0, false, http + "/cam%20one/video.mjpg?y=c d", true, false,
         "/cam one/video.mjpg?y=a b"},
        {"an RTSP blank an older version stored", rtsp + "/cam%20one",
         QStringLiteral("rtsp|%1|/cam%20one").arg(rtspPort), (rtsp + "/cam%20one set up shown").toStdString(), rtspPort,
         false, rtsp + "/cam%20one?x=1", true, false, "/cam one"},
        {"escapes, an empty value and secrets in an HTTP query",
         http + "/video.mjpg?t=a%2Bb&p=c%25d&q=e%3Ff&k=g%3Dh&x=" + secrets,
         QStringLiteral("http|%1|/video.mjpg?t=a%2Bb&p=c%25d&q=e%3Ff&k=g%3Dh&x=").arg(peer->port()) + secrets,
         "/video.mjpg?t=a%2Bb&p=c%25d&q=e%3Ff&k=g%3Dh&x=" + secrets.toStdString() + " shown", 0, false,
         http + "/video.mjpg?t=i%2Bj&x=", true, true},
        {"escapes, an empty value and secrets in an RTSP query",
         rtsp + "/cam%20one?t=a%2Bb&p=c%25d&q=e%3Ff&k=g%3Dh&x=" + secrets,
         QStringLiteral("rtsp|%1|/cam%20one?t=a%2Bb&p=c%25d&q=e%3Ff&k=g%3Dh&x=").arg(rtspPort) + secrets,
         (rtsp + "/cam%20one?t=a%2Bb&p=c%25d&q=e%3Ff&k=g%3Dh&x=" + secrets + " set up shown").toStdString(), rtspPort,
         false, rtsp + "/cam%20one?t=i%2Bj&x=", true, true},
    };
    // The HTTP requests the rows expect are answered with pictures, the others not.
    const std::string picture = temp.file("picture.jpg");
    ASSERT_EQ(TvTest::runCommand("ffmpeg -nostdin -v error -f lavfi -i testsrc2=size=320x240 -frames:v 1 -y '" +
                                 picture + "'"),
              0);
    for (const auto &c : cases) {
        if (!c.pictures || c.rtspPort)
            continue;
        const std::string target = c.sent.substr(0, c.sent.rfind(" shown"));
        const size_t mark = target.find('?');
        ASSERT_TRUE(peer->route(
            "{\"path\":" + DeviceTest::DevicePeer::quoted(target.substr(0, mark)) +
            ",\"query\":" + DeviceTest::DevicePeer::quoted(mark == std::string::npos ? "" : target.substr(mark + 1)) +
            ",\"multipart\":{\"boundary\":\"frame\",\"repeat\":true,\"parts\":[{\"headers\":{\"Content-Type\":"
            "\"image/jpeg\"},\"delay_ms\":100,\"body_file\":" +
            DeviceTest::DevicePeer::quoted(picture) + "}]}}"));
    }
    TvTest::ModalBoxFixture boxes;
    TvTest::SqliteFile check(databasePath());
    const auto deviceNamed = [](const QString &name) {
        for (const QSharedPointer<NamedDevice> &device : *getNamedDeviceList())
            if (device->getName() == name)
                return device;
        return QSharedPointer<NamedDevice>();
    };
    const auto address = [&check](const QSharedPointer<NamedStreamDevice> &stream) {
        return storedStreamAddress(check, *stream);
    };
    // The device's protocol, host, port, user and password, in memory and in its row.
    const auto access = [&check](const QSharedPointer<NamedDevice> &device) {
        const QSharedPointer<TkDevice::Device> driver = device->getDevice();
        const QString id = QString::number(device->getId());
        QString stored = check.text(QStringLiteral("SELECT ifnull(access_protocol, '') || '|' || access_hostname || "
                                                   "'|' || access_port || '|' || ifnull(access_username, '') FROM "
                                                   "device WHERE id = ") +
                                    id);
        const QString cipher =
            check.text(QStringLiteral("SELECT ifnull(access_password, '') FROM device WHERE id = ") + id);
        stored += QLatin1Char('|') +
                  (cipher.isEmpty() ? QString()
                                    : QStringCipher(DatabaseController::storedPasswordKey()).decryptToString(cipher));
        return QStringList(
            {QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(qStringFromTkString(IAccessProtocol::name(driver->accessProtocol())),
                      qStringFromTkString(driver->accessHostname()))
                 .arg(driver->accessPort())
                 .arg(qStringFromTkString(driver->accessUsername()), qStringFromTkString(driver->accessPassword())),
             stored});
    };
    // The request the peer read from the last connection test: HTTP path and
    // query, or the URI of its RTSP DESCRIBE.
    std::string tested;
    // Creates a generic camera through the wizard, its connection test run
    // first when asked; its stream.
    const auto create = [&](const QString &name, const QString &url, bool connects = false) {
        tested = "(no test)";
        wizardToGenericStreamForm(name, url, [&] {
            if (!connects)
                return;
            const size_t before = peer->log().size();
            page()->deviceConnectionTestButton()->click();
            const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown.first().text, QStringLiteral("The device connection is working."));
            boxes.clear();
            if (url.startsWith(QLatin1String("rtsp:"))) {
                const std::string line = camera.waitForLine("REQUEST DESCRIBE ");
                tested = line.empty() ? "(no request)" : line.substr(0, line.find(' '));
            } else {
                tested = httpTargets(*peer, before);
            }
        });
        page()->setStreamName(name + QStringLiteral(" main"));
        page()->createButton()->click();
        EXPECT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
        const QSharedPointer<NamedDevice> device = deviceNamed(name);
        return device && device->getStreams()->size() == 1 ? device->getStreams()->first()
                                                           : QSharedPointer<NamedStreamDevice>();
    };

    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("Camera %1").arg(++index);
        const QSharedPointer<NamedStreamDevice> stream = create(name, c.url, c.connects);
        ASSERT_TRUE(stream);
        const QSharedPointer<NamedDevice> device = stream->getNamedDevice();
        const auto play = [&] {
            return c.rtspPort ? rtspRequest(c.rtspPort, c.digest, stream, c.pictures)
                              : httpRequest(*peer, stream, c.pictures);
        };
        const QStringList created = address(stream);
        ASSERT_EQ(created, QStringList({c.stored, c.stored}));
        if (!c.older.isEmpty()) {
            stream->getDeviceContext()->setRequestUri(tkStringFromUtf8(c.older));
            ASSERT_TRUE(check.exec(QStringLiteral("UPDATE device_stream SET stream_requesturi = '%1' WHERE id = %2")
                                       .arg(c.older)
                                       .arg(stream->getId())));
            const QString older = c.stored.section(QLatin1Char('|'), 0, 1) + QLatin1Char('|') + c.older;
            ASSERT_EQ(address(stream), QStringList({older, older}));
        }
        const QStringList createdAccess = access(device);
        const std::string sent = play();
        EXPECT_EQ(sent, c.sent);
        // The connection test asked for what the stream asks for.
        if (c.connects)
            EXPECT_EQ(tested, sent.substr(0, sent.find(' ')));
        QString shown = c.url;
        shown.replace(password, mask);
        // A blank is shown as the "%20" stored.
        shown.replace(QLatin1Char(' '), QStringLiteral("%20"));

        // Twice from the stream row, then twice from the device row, each renamed alone.
        for (int save = 0; save < 4; ++save) {
            const bool streamRow = save < 2;
            SCOPED_TRACE(streamRow ? "stream row" : "device row");
            open();
            select(streamRow ? stream->getName() : device->getName());
            ASSERT_EQ(page()->currentPage(), streamRow ? QConfigDevices::PageStream : QConfigDevices::PageDevice);
            EXPECT_EQ(page()->deviceUrl(), shown);
            if (streamRow)
                page()->setStreamName(stream->getName() + QStringLiteral("+"));
            else
                page()->setDeviceName(device->getName() + QStringLiteral("+"));
            page()->saveButton()->click();
            ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
            EXPECT_EQ(address(stream), created);
            EXPECT_EQ(access(device), createdAccess);
            if (save % 2)
                EXPECT_EQ(play(), sent);
        }

        // An address typed on the device row is stored as the wizard stores it
        // (a masked password standing for the stored one).
        open();
        select(device->getName());
        QLineEdit *edit = page()->deviceUrlEdit();
        edit->selectAll();
        QTest::keyClicks(edit, c.typed);
        page()->saveButton()->click();
        ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
        QString typed = c.typed;
        typed.replace(mask, password);
        const QSharedPointer<NamedStreamDevice> wizard = create(name + QStringLiteral(" typed"), typed);
        ASSERT_TRUE(wizard);
        EXPECT_EQ(address(stream), address(wizard));
        EXPECT_NE(address(stream), created);
        for (const QString &text : address(stream))
            EXPECT_FALSE(text.contains(QLatin1Char(' '))) << text.toStdString();
        EXPECT_EQ(access(device), access(wizard->getNamedDevice()));
    }

    // A local file's path names the file as it stands: its blanks are kept.
    const std::string folder = temp.file("my clips");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string clip = folder + "/a clip.avi";
    ASSERT_EQ(TvTest::runCommand("ffmpeg -nostdin -v error -f lavfi -i testsrc2=size=320x240:rate=10 -t 1 -c:v mjpeg "
                                 "-y '" +
                                 clip + "'"),
              0);
    EXPECT_TRUE(showsAPicture(ModelController::createFileStream(QString::fromStdString(clip))));
}

// Fault: a Save of a local file stream's row wrote its path back as URL text:
// its blanks became "%20", so the file was never found again, and each Save
// put two more slashes in front of it ("/x", "///x", "/////x"). A file stream
// imported from a configuration keeps its path through every Save of its row,
// a literal "%20" in a folder's name included, and plays.
// Fault: the import read the path as Latin-1: under "видео/" the file was
// named "?????/" for good, under "café/" it did not play until a Save. Each
// plays at once after the import, after the Saves and read back from the
// database. The file holds no preferences: only the devices are asked about.
TEST_F(DevicesCreateTest, AnImportedFileStreamKeepsItsPathThroughTheSavesOfItsRowAndPlays)
{
    const struct {
        const char *name;
        const char *file; // under the test's temp folder
    } cases[] = {
        {"a blank", "my clips/a clip.avi"},
        {"no blank", "clips/clip.avi"},
        {"a literal %20 in a folder's name", "lit%20dir/clip.avi"},
        {"a Latin-1 letter", "café/clip.avi"},
        {"letters outside Latin-1", "видео/clip.avi"},
    };
    // Each file in a generic device of its own, as an export writes a file stream.
    QString devices;
    int index = 0;
    for (const auto &c : cases) {
        const std::string path = temp.file(c.file);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(path)).path()));
        ASSERT_EQ(
            TvTest::runFfmpeg("-f lavfi -i testsrc2=size=320x240:rate=10 -t 1 -c:v mjpeg " + TvTest::shellQuote(path)),
            0)
            << c.name;
        ++index;
        devices += QStringLiteral("  <device id=\"%1\" name=\"Folder %1\" service_id=\"0\" service_remote_id=\"0\" "
                                  "category=\"3\" product_code=\"0\" access_protocol=\"file\" access_port=\"0\" "
                                  "access_hostname=\"\">\n"
                                  "   <stream id=\"%2\" name=\"Clip %1\" imported=\"0\" type=\"%3\" "
                                  "capacity_ptz=\"0\" access_protocol=\"file\" stream_requesturl=\"%4\"/>\n"
                                  "  </device>\n")
                       .arg(index)
                       .arg(10 + index)
                       .arg(NamedStreamDevice::TypeVideo)
                       .arg(QString::fromStdString(path).toHtmlEscaped());
    }
    const QString configuration = QString::fromStdString(temp.file("configuration.xml"));
    {
        QFile file(configuration);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config version=\"5\">\n <devices>\n") +
                    devices + QStringLiteral(" </devices>\n</config>\n"))
                       .toUtf8());
    }
    TvTest::ModalBoxFixture boxes;
    boxes.answerNextWithFile(configuration);
    boxes.answerNextWith(QMessageBox::Yes);
    controller->generalController().importConfig();
    // The question, then the note that the import is done.
    ASSERT_EQ(messageBoxes(boxes).size(), 2);
    ASSERT_EQ(messageBoxes(boxes).first().text,
              QStringLiteral("Do you want to overwrite all existing devices, mosaics, cycles and window groups?"));
    EXPECT_EQ(messageBoxes(boxes).last().title, QStringLiteral("Configuration imported"));
    boxes.clear();

    TvTest::SqliteFile check(databasePath());
    index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("Clip %1").arg(++index);
        const QSharedPointer<NamedStreamDevice> stream = streamNamed(name);
        ASSERT_TRUE(stream);
        const QStringList imported = storedStreamAddress(check, *stream);
        ASSERT_EQ(imported.first().section(QLatin1Char('|'), 0, 0), QStringLiteral("file"));
        ASSERT_EQ(imported.first().section(QLatin1Char('|'), 2), QString::fromStdString(temp.file(c.file)));
        ASSERT_EQ(imported.last(), imported.first());
        EXPECT_TRUE(showsAPicture(stream));
        // Twice from the stream row, renamed alone.
        for (int save = 0; save < 2; ++save) {
            open();
            select(stream->getName());
            ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStream);
            page()->setStreamName(stream->getName() + QStringLiteral("+"));
            page()->saveButton()->click();
            ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
            EXPECT_EQ(stream->getName(), name + QString(save + 1, QLatin1Char('+')));
            EXPECT_EQ(storedStreamAddress(check, *stream), imported) << "save " << save + 1;
            EXPECT_TRUE(showsAPicture(stream)) << "save " << save + 1;
        }
    }

    // As the next start reads them.
    QSharedPointer<NamedDeviceList> reloaded = NamedDeviceList::create();
    {
        DatabaseInstance instance(QStringLiteral("test_reload"));
        DatabaseController *c = instance.getLocalController();
        ASSERT_TRUE(c->open());
        EXPECT_TRUE(c->loadDevices(reloaded) && c->loadDeviceProperties(reloaded) && c->loadStreams(reloaded, true));
        c->close();
    }
    index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QSharedPointer<NamedStreamDevice> stream = reloaded->getStreamById(uint32_t(10 + ++index));
        ASSERT_TRUE(stream);
        EXPECT_EQ(qStringFromTkString(stream->getDeviceContext()->requestUri()),
                  QString::fromStdString(temp.file(c.file)));
        EXPECT_TRUE(showsAPicture(stream)) << "read back";
    }
    reloaded->clearAll();
}

} // namespace

namespace
{

const char kServerSecond[] = R"(device.channels.available=true
device.channels.count=2
device.channels[0].id=11
device.channels[0].name=Gate north
device.channels[0].type=video
device.channels[1].id=14
device.channels[1].name=Yard
device.channels[1].type=video
device.programs.count=2
device.programs[0].id=p1
device.programs[0].name=Alarm again
device.programs[0].action.trigger=true
device.programs[1].id=p4
device.programs[1].name=Siren
device.programs[1].action.trigger=true
)";

TEST_F(DevicesImportTest, ServerStreamsProgramsAndMosaicAreImportedThenFollowTheServer)
{
    TvTest::ModalBoxFixture boxes;
    createServer(true, true);
    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
    TvTest::SqliteFile check(databasePath());
    const QStringList first = streamRows(check);
    ASSERT_EQ(first.size(), 3) << first.join('\n').toStdString();
    EXPECT_TRUE(first.at(0).endsWith(QStringLiteral("|Gate|1|11|1|1"))) << first.at(0).toStdString();
    EXPECT_TRUE(first.at(1).endsWith(QStringLiteral("|Hall|1|12|1|0")))
        << first.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(first.at(2).endsWith(QStringLiteral("|Mic|2|13|1|0"))) << first.at(2).toStdString();
    EXPECT_EQ(check.rows(QStringLiteral("SELECT remote_id, name FROM device_program ORDER BY id")),
              QStringList({"p1|Alarm", "p2|Night"}));
    // The mosaic: named after the server, its video streams in stream order, ranked from 1.
    EXPECT_EQ(check.rows(QStringLiteral("SELECT name FROM mosaic")), QStringList({"Recorder"}));
    const QString gateId = first.at(0).section('|', 0, 0);
    const QString hallId = first.at(1).section('|', 0, 0);
    EXPECT_EQ(check.rows(QStringLiteral("SELECT item_id, `rank` FROM mosaic_item ORDER BY `rank`")),
              QStringList({gateId + "|1", hallId + "|2"}));
    // The device row's children in the tree: three streams, two programs.
    const QModelIndex deviceRow = treeRow(QStringLiteral("Recorder"));
    ASSERT_TRUE(deviceRow.isValid());
    EXPECT_EQ(page()->devicesView()->model()->rowCount(deviceRow), 5);

    // The second load: the matched stream keeps its id with the new values,
    // the channels gone are deleted, the new one is added at the end.
    serve(kServerSecond);
    QError error;
    ASSERT_TRUE(reload(&error)) << "[" << error.message().toStdString() << "]";
    const QStringList second = streamRows(check);
    ASSERT_EQ(second.size(), 2) << second.join('\n').toStdString();
    EXPECT_EQ(second.at(0), gateId + QStringLiteral("|Gate north|1|11|1|0"));
    EXPECT_TRUE(second.at(1).endsWith(QStringLiteral("|Yard|1|14|1|0"))) << second.at(1).toStdString();
    EXPECT_EQ(check.rows(QStringLiteral("SELECT remote_id, name FROM device_program ORDER BY id")),
              QStringList({"p1|Alarm again", "p4|Siren"}));
    const QSharedPointer<NamedDevice> live = getNamedDeviceList()->first();
    EXPECT_EQ(live->getStreams()->size(), 2);
    EXPECT_EQ(live->getPrograms()->size(), 2);
    EXPECT_EQ(page()->devicesView()->model()->rowCount(treeRow(QStringLiteral("Recorder"))), 4);
}

// The program-wide program list holds the devices' own programs: those the
// creation and a later import add, less those deleted with their row or device.
TEST_F(DevicesImportTest, TheProgramWideListFollowsCreationImportAndDeletion)
{
    setNamedProgramDeviceList(NamedProgramDeviceList::create());
    const auto remoteIds = [] {
        QStringList ids;
        for (const QSharedPointer<NamedProgramDevice> &program : *getNamedProgramDeviceList())
            ids << program->getRemoteId();
        return ids;
    };
    TvTest::ModalBoxFixture boxes;
    createServer(true, false);
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    const QSharedPointer<NamedDevice> live = getNamedDeviceList()->first();
    EXPECT_EQ(remoteIds(), QStringList({"p1", "p2"}));
    EXPECT_EQ(*getNamedProgramDeviceList(), QList<QSharedPointer<NamedProgramDevice>>(*live->getPrograms()));

    serve(kServerSecond);
    QError error;
    ASSERT_TRUE(reload(&error)) << error.message().toStdString();
    EXPECT_EQ(remoteIds(), QStringList({"p1", "p4"}));

    QStandardItemModel *media = models.getMediaModel();
    QModelIndex siren;
    const QModelIndex deviceRow = media->index(0, 0);
    for (int row = 0; row < media->rowCount(deviceRow); ++row)
        if (media->index(row, 0, deviceRow).data().toString().startsWith(QStringLiteral("Siren")))
            siren = media->index(row, 0, deviceRow);
    ASSERT_TRUE(siren.isValid());
    ASSERT_TRUE(devices().deleteCurrentMediaItem(siren, &error)) << error.message().toStdString();
    EXPECT_EQ(remoteIds(), QStringList({"p1"}));

    ASSERT_TRUE(devices().deleteCurrentMediaItem(media->index(0, 0), &error)) << error.message().toStdString();
    EXPECT_TRUE(getNamedProgramDeviceList()->isEmpty());
}

// A recording server's form stores the device alone: its streams stay as they are.
TEST_F(DevicesImportTest, ASavedServerFormLeavesItsStreamsAsTheyAre)
{
    TvTest::ModalBoxFixture boxes;
    createServer(true, false);
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    TvTest::SqliteFile check(databasePath());
    const QStringList before = streamRows(check);
    ASSERT_EQ(before.size(), 3);
    select(QStringLiteral("Recorder"));
    ASSERT_EQ(page()->currentPage(), QConfigDevices::PageDevice);
    page()->setDeviceName(QStringLiteral("Recorder east"));
    page()->saveButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
    EXPECT_EQ(check.rows(QStringLiteral("SELECT name FROM device")), QStringList({"Recorder east"}));
    EXPECT_EQ(streamRows(check), before);
}

TEST_F(DevicesImportTest, WithoutImportNoStreamsAndAnEmptyMosaic)
{
    TvTest::ModalBoxFixture boxes;
    createServer(false, true);
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());
    TvTest::SqliteFile check(databasePath());
    EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device")), QStringLiteral("1"));
    EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device_stream")), QStringLiteral("0"));
}

TEST_F(DevicesImportTest, FailingStreamWriteRollsBackAndDeletesNothing)
{
    TvTest::ModalBoxFixture boxes;
    createServer(true, false);
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    TvTest::SqliteFile check(databasePath());
    const QStringList before = streamRows(check);
    ASSERT_EQ(before.size(), 3);
    ASSERT_TRUE(check.exec(QStringLiteral(
        "CREATE TRIGGER refuse_stream BEFORE INSERT ON device_stream BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    serve(kServerSecond);
    QError error;
    EXPECT_FALSE(reload(&error));
    EXPECT_EQ(error.message(), QStringLiteral("Cannot add stream to the database."));
    EXPECT_EQ(streamRows(check), before);
}

} // namespace

namespace
{

TEST_F(DevicesUpdateDialogTest, BothOptionsOnAServerWithThreeVideoStreams)
{
    struct Case {
        const char *name;
        int failing;
        QList<int> progress;
        QString message;
    };
    const Case cases[] = {
        {"all downloaded",
         0,
         {25, 50, 75, 100},
         QStringLiteral("The device informations have been successfully updated.")},
        {"one failing",
         12,
         {25, 50, 100},
         QStringLiteral("We have encountered at least one error during overview loading processus. Some thumbnails may "
                        "not have been updated.")},
    };
    serveOverviews(0);
    {
        TvTest::ModalBoxFixture boxes;
        createServer(true, false);
        ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serveOverviews(c.failing);
        TvTest::ModalBoxFixture boxes;
        select(QStringLiteral("Recorder"));
        QList<int> seen;
        ASSERT_TRUE(runUpdateDialog(boxes, true, true, &seen));
        EXPECT_EQ(seen, c.progress);
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().text, c.message);
        // Each video stream's overview was asked for (the downloader may ask a failing one again).
        QSet<std::string> overviews;
        for (const DeviceTest::LoggedRequest &request : server.log())
            if (request.path.rfind("/overview/", 0) == 0)
                overviews.insert(request.path);
        EXPECT_EQ(overviews.size(), 3);
    }
}

// Two recording servers; the first's only camera, alone in a mosaic, is no
// longer reported. Deleting it takes the mosaic's row, which sorts above the
// devices: the programs and overview steps still work on the first server.
TEST_F(DevicesUpdateDialogTest, APurgedMosaicRowLeavesTheOtherServersProgramsAndPictures)
{
    const char firstBefore[] = R"(device.channels.available=true
device.channels.count=1
device.channels[0].id=11
device.channels[0].name=Gate
device.channels[0].type=video
device.programs.count=1
device.programs[0].id=p1
device.programs[0].name=Alarm
device.programs[0].action.trigger=true
)";
    const char firstAfter[] = R"(device.channels.available=true
device.channels.count=1
device.channels[0].id=13
device.channels[0].name=Mic
device.channels[0].type=audio
device.programs.count=1
device.programs[0].id=p1
device.programs[0].name=Alarm
device.programs[0].action.trigger=true
)";
    const char secondServer[] = R"(device.channels.available=true
device.channels.count=1
device.channels[0].id=21
device.channels[0].name=Dock
device.channels[0].type=video
device.overview.available=true
device.overview.channels[0].available=true
device.overview.channels[0].url=/overview/stream_21.jpg
device.programs.count=2
device.programs[0].id=q1
device.programs[0].name=Siren
device.programs[0].action.trigger=true
device.programs[1].id=q2
device.programs[1].name=Lights
device.programs[1].action.trigger=true
)";
    DeviceTest::DevicePeer second;
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(second.answer("/service/features", 200, kServerFeatures));
    ASSERT_TRUE(second.answer("/service/properties", 200, secondServer, "text/plain"));
    ASSERT_TRUE(
        second.route(R"({"path":"/overview/stream_21.jpg","headers":{"Content-Type":"image/jpeg"},"body_file":)" +
                     DeviceTest::DevicePeer::quoted(picture.toStdString()) + "}"));
    serve(firstBefore);
    {
        TvTest::ModalBoxFixture boxes;
        createServer(true, true);
        createServer(true, false, QStringLiteral("Vault"), &second);
        ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
    }
    TvTest::SqliteFile check(databasePath());
    const QString vaultPrograms = QStringLiteral(
        "SELECT p.remote_id FROM device_program p JOIN device d ON d.id = p.device_id WHERE d.name = 'Vault' "
        "ORDER BY p.id");
    ASSERT_EQ(check.rows(vaultPrograms), QStringList({"q1", "q2"}));
    ASSERT_EQ(check.rows(QStringLiteral("SELECT name FROM mosaic")), QStringList({"Recorder"}));
    // As read from the database at start-up: no import has kept them.
    const QSharedPointer<NamedDevice> vault = getNamedDeviceList()->getById(
        check.text(QStringLiteral("SELECT id FROM device WHERE name = 'Vault'")).toUInt());
    ASSERT_TRUE(vault && vault->getPrograms());
    vault->getPrograms()->setKept(false);
    ASSERT_TRUE(second.reset());
    ASSERT_TRUE(second.answer("/service/features", 200, kServerFeatures));
    ASSERT_TRUE(second.answer("/service/properties", 200, secondServer, "text/plain"));

    serve(firstAfter);
    TvTest::ModalBoxFixture boxes;
    select(QStringLiteral("Recorder"));
    ASSERT_TRUE(runUpdateDialog(boxes, true, true, nullptr));
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("The device informations have been successfully updated."));
    // The mosaic went with its only camera; the first server has its new channel.
    EXPECT_TRUE(check.rows(QStringLiteral("SELECT name FROM mosaic")).isEmpty());
    EXPECT_EQ(check.rows(QStringLiteral("SELECT s.stream_channelid FROM device_stream s JOIN device d ON d.id = "
                                        "s.device_id WHERE d.name = 'Recorder'")),
              QStringList({"13"}));
    // The other server: its programs stored and shown, no picture downloaded.
    EXPECT_EQ(check.rows(vaultPrograms), QStringList({"q1", "q2"}));
    EXPECT_EQ(vault->getPrograms()->size(), 2);
    EXPECT_EQ(page()->devicesView()->model()->rowCount(treeRow(QStringLiteral("Vault"))), 3);
    for (const DeviceTest::LoggedRequest &request : second.log())
        EXPECT_NE(request.path.rfind("/overview/", 0), 0u) << request.path;
}

} // namespace

namespace
{

TEST_F(DevicesImportTest, NewServerMosaicIsSelectedAndViewMosaicsRestrictsTheList)
{
    TvTest::ModalBoxFixture boxes;
    createServer(true, true);
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    QAbstractItemView *list = dialog->mosaicsPage()->listView();
    EXPECT_EQ(list->currentIndex().data().toString(), QStringLiteral("Recorder"));

    auto other = MosaicMedia::create();
    other->setId(99);
    other->setName(QStringLiteral("Other wall"));
    GUIModelController::appendMosaic(models.getMediaModel(), other);
    ASSERT_EQ(list->model()->rowCount(), 2);

    select(QStringLiteral("Recorder"));
    page()->viewMosaicsButton()->click();
    EXPECT_EQ(dialog->pageStack()->currentIndex(), 2);
    EXPECT_EQ(list->model()->rowCount(), 1);
    // The next switch lifts the restriction.
    controller->showPage(1);
    controller->showPage(2);
    EXPECT_EQ(list->model()->rowCount(), 2);
}

TEST_F(DevicesImportTest, DeletingOverviewFilesAlreadyGoneClearsThePictureQuietly)
{
    TvTest::ModalBoxFixture boxes;
    createServer(true, false);
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    select(QStringLiteral("Gate"));
    ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStream);
    page()->deleteOverviewButton()->setEnabled(true);
    page()->deleteOverviewButton()->click();
    EXPECT_TRUE(messageBoxes(boxes).isEmpty());
    EXPECT_FALSE(page()->deleteOverviewButton()->isEnabled());
}

} // namespace

namespace
{

TEST_F(DevicesCreateTest, DownloadedInformationGoesOnlyToTheDeviceItWasDownloadedFor)
{
    struct Case {
        const char *name;
        bool changePort;
        bool propertiesStored;
    };
    const Case cases[] = {{"unchanged device", false, true}, {"other port", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::ModalBoxFixture boxes;
        const QString name = QString::fromLatin1(c.name);
        wizardToStreamForm(name, false);
        // Back to the device form; no second download.
        page()->previousButton()->click();
        page()->previousButton()->click();
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageDevice);
        if (c.changePort) {
            QTcpServer closed;
            ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
            page()->setDevicePort(closed.serverPort());
        }
        child<QCheckBox>("downloadDeviceInfosCheck")->setChecked(false);
        page()->nextButton()->click();
        if (page()->currentPage() == QConfigDevices::PageStreamType)
            page()->nextButton()->click();
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStream);
        page()->createButton()->click();
        TvTest::SqliteFile check(databasePath());
        const QString id = check.text(QStringLiteral("SELECT id FROM device WHERE name = '%1'").arg(name));
        const int rows =
            check.text(QStringLiteral("SELECT COUNT(*) FROM device_properties WHERE device_id = %1").arg(id)).toInt();
        EXPECT_EQ(rows > 0, c.propertiesStored) << rows;
        EXPECT_TRUE(devices().formProperties().isEmpty());
    }
}

} // namespace

namespace
{

TEST_F(DevicesCreateTest, LoadingDeviceInformationOfACameraAndOfARowWithoutDevice)
{
    TvTest::ModalBoxFixture boxes;
    wizardToStreamForm(QStringLiteral("Entrance"), false);
    page()->createButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    TvTest::SqliteFile check(databasePath());
    ASSERT_TRUE(check.exec(QStringLiteral("DELETE FROM device_properties")));

    QStandardItemModel *media = models.getMediaModel();
    auto *item = dynamic_cast<QMediaStreamItem *>(media->item(0));
    ASSERT_TRUE(item && item->getNamedDevice());
    DatabaseInstance instance(QStringLiteral("test_load"));
    QError error;
    const QModelIndex treeIndex = devices().devicesProxyModel()->mapFromSource(item->index());
    page()->devicesView()->collapseAll();
    ASSERT_TRUE(devices().loadDeviceInformations(&instance, item, treeIndex, item->index(), 1, true, &error))
        << error.message().toStdString();
    EXPECT_GT(check.text(QStringLiteral("SELECT COUNT(*) FROM device_properties")).toInt(), 0);
    EXPECT_EQ(check.text(QStringLiteral("SELECT COUNT(*) FROM device_stream")), QStringLiteral("1"));
    EXPECT_EQ(item->rowCount(), 1);
    EXPECT_TRUE(page()->devicesView()->isExpanded(devices().devicesProxyModel()->mapFromSource(item->index())));

    auto *streamItem = dynamic_cast<QMediaStreamItem *>(item->child(0));
    ASSERT_NE(streamItem, nullptr);
    QError invalid;
    EXPECT_FALSE(
        devices().loadDeviceInformations(&instance, streamItem, QModelIndex(), streamItem->index(), 1, true, &invalid));
    EXPECT_EQ(invalid.message(), QStringLiteral("Invalid selected item."));
}

} // namespace

namespace
{

TEST_F(DevicesCreateTest, FailedStreamAddedToAStoredDeviceKeepsItsStreams)
{
    TvTest::ModalBoxFixture boxes;
    wizardToStreamForm(QStringLiteral("Entrance"), false);
    page()->createButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    const QSharedPointer<NamedDevice> live = getNamedDeviceList()->first();
    ASSERT_EQ(live->getStreams()->size(), 1);
    TvTest::SqliteFile check(databasePath());
    ASSERT_TRUE(check.exec(QStringLiteral(
        "CREATE TRIGGER refuse_stream BEFORE INSERT ON device_stream BEGIN SELECT RAISE(ABORT, 'refused'); END")));

    select(QStringLiteral("Entrance"));
    page()->addStreamButton()->click();
    page()->nextButton()->click();
    ASSERT_TRUE(page()->isAddingStream());
    page()->createButton()->click();
    ASSERT_EQ(messageBoxes(boxes).size(), 1);
    EXPECT_EQ(messageBoxes(boxes).first().text, QStringLiteral("Cannot add stream device in database."));
    EXPECT_EQ(live->getStreams()->size(), 1);
    EXPECT_EQ(page()->devicesView()->model()->rowCount(treeRow(QStringLiteral("Entrance"))), 1);
}

} // namespace

namespace
{

// A plain answer of the fake camera for path, and for that raw query only when one is given.
bool answerText(DeviceTest::DevicePeer &peer, const std::string &path, const std::string &body,
                const std::string &query = std::string())
{
    return peer.route("{\"path\":" + DeviceTest::DevicePeer::quoted(path) +
                      (query.empty() ? std::string() : ",\"query\":" + DeviceTest::DevicePeer::quoted(query)) +
                      ",\"status\":200,\"headers\":{\"Content-Type\":\"text/plain\"},\"body\":" +
                      DeviceTest::DevicePeer::quoted(body) + "}");
}

// The path of the first DESCRIBE the stream sends to the RTSP peer, followed
// by " set up" once a SETUP came.
std::string describedPath(TvTest::PeerProcess &rtsp, const QSharedPointer<NamedStreamDevice> &stream)
{
    std::string described = "(no request)";
    bool setUp = false;
    playUntil(stream, [&] {
        QElapsedTimer timer;
        timer.start();
        while (!setUp && timer.elapsed() < 20000) {
            const TvTest::RtspRequestLine request =
                TvTest::parseRtspRequestLine(rtsp.waitForLine("REQUEST ", int(20000 - timer.elapsed())));
            if (request.method == "DESCRIBE" && described.front() == '(')
                described = request.path;
            setUp = request.method == "SETUP";
        }
        return setUp;
    });
    return setUp ? described + " set up" : described;
}

// Fault: "Create" read the stream form into a new device that did not hold
// the information the wizard had downloaded yet: the driver reported no
// profiles, so the profile chosen on the stream form was stored empty and the
// stream played the camera's default stream ("/Streaming/channels/1" of a
// HikVision camera, which a camera may not serve at all). The profile shown
// and chosen is stored, in memory and in its row, and the stream asks the
// camera for it.
// Fault: the configuration file did not carry a stream's profile, so an
// export imported on another computer played every camera's default stream.
TEST_F(DevicesCreateTest, TheProfileChosenInTheWizardIsStoredAndPlayedAndAnImportPlaysItAgain)
{
    const struct {
        const char *brand; // its text in the "Type:" list
        std::function<bool()> serve;
        const char *profile;      // the item data of the profile chosen
        std::string path;         // of the DESCRIBE the stream sends
        std::string importedPath; // the same once exported and imported
    } cases[] = {
        {"HikVision", [] { return DeviceTest::addHikVisionCameraRoutes(*peer); }, "102", "/Streaming/channels/102",
         "/Streaming/channels/102"},
        {"Vivotek",
         [] {
             return answerText(*peer, "/cgi-bin/admin/getparam.cgi",
                               "system_info_modelname='FD8134'\ncapability_nmediastream='2'\n"
                               "videoin_c0_s0_codectype='h264'\nvideoin_c0_s0_resolution='1920x1080'\n"
                               "network_rtsp_s0_accessname='live1s1.sdp'\nvideoin_c0_s1_codectype='h264'\n"
                               "videoin_c0_s1_resolution='640x360'\nnetwork_rtsp_s1_accessname='live2s1.sdp'\n");
         },
         "2", "/live2s1.sdp", "/live2.sdp"},
        {"Sony",
         [] {
             return answerText(*peer, "/command/inquiry.cgi", "var ModelName=\"SNC-EP580\"\n", "inqjs=system") &&
                    answerText(*peer, "/command/inquiry.cgi",
                               "var ImageCodecMaxNum=\"2\"\nvar ImageCodec1=\"h264\"\nvar ImageSize1=\"1920,1080\"\n"
                               "var ImageCodec2=\"h264\"\nvar ImageSize2=\"640,360\"\n",
                               "inqjs=camera");
         },
         "2", "/media/video2", "/media/video2"},
    };
    std::vector<std::string> rtspOptions = DeviceTest::hikVisionRtspPeerOptions(1);
    for (const char *alias : {"/live2s1.sdp=/h264sub", "/live2.sdp=/h264sub", "/media/video2=/h264sub"})
        rtspOptions.insert(rtspOptions.end(), {"--alias", alias});
    std::vector<std::string> argv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py", "--port",
                                     "0"};
    argv.insert(argv.end(), rtspOptions.begin(), rtspOptions.end());
    TvTest::PeerProcess rtsp;
    ASSERT_TRUE(rtsp.start(argv));
    const int rtspPort = rtsp.waitForPort();
    ASSERT_GT(rtspPort, 0);

    TvTest::SqliteFile check(databasePath());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.brand);
        ASSERT_TRUE(peer->reset());
        ASSERT_TRUE(c.serve());
        TvTest::ModalBoxFixture boxes;
        const QString name = QStringLiteral("%1 camera").arg(QLatin1String(c.brand));

        ASSERT_NO_FATAL_FAILURE(wizardThroughCameraForm(name, QLatin1String(c.brand)));
        if (page()->currentPage() == QConfigDevices::PageStreamType)
            page()->nextButton()->click();
        ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStream);
        ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();

        // The profiles the download found are offered; the chosen one is current.
        QComboBox *profiles = page()->profileCombo();
        ASSERT_TRUE(profiles->isEnabled());
        page()->setProfile(QLatin1String(c.profile));
        ASSERT_EQ(profiles->currentData().toString(), QLatin1String(c.profile));
        page()->setStreamProtocol(QStringLiteral("rtsp"), rtspPort);
        child<QLineEdit>("streamPortEdit")->setText(QString::number(rtspPort));
        page()->createButton()->click();
        ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();

        const QSharedPointer<NamedStreamDevice> stream = streamNamed(name);
        ASSERT_TRUE(stream);
        EXPECT_EQ(qStringFromTkString(stream->getDeviceContext()->codec()), QLatin1String(c.profile));
        EXPECT_EQ(check.text(QStringLiteral("SELECT ifnull(stream_codec, '') FROM device_stream WHERE id = ") +
                             QString::number(stream->getId())),
                  QLatin1String(c.profile));
        // The form of the new stream's row shows it.
        EXPECT_EQ(profiles->currentData().toString(), QLatin1String(c.profile));

        EXPECT_EQ(describedPath(rtsp, stream), c.path + " set up");
    }

    // Exported and imported on another computer, each camera plays its profile again; the RTSP path a Vivotek
    // camera gives its stream comes with the device information, which the file does not carry.
    const QByteArray exported = ConfigWriter(true, false).toText();
    ConfigLoader imported(exported);
    ASSERT_TRUE(imported.isLoaded());
    // The imported devices and their streams hold each other.
    const auto release = qScopeGuard([&] { imported.getDevices()->clearAll(); });
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("imported ") + c.brand);
        QSharedPointer<NamedStreamDevice> stream;
        for (const QSharedPointer<NamedDevice> &device : *imported.getDevices())
            if (device->getName() == QStringLiteral("%1 camera").arg(QLatin1String(c.brand)))
                stream = device->getStreams()->isEmpty() ? nullptr : device->getStreams()->first();
        ASSERT_TRUE(stream);
        EXPECT_EQ(qStringFromTkString(stream->getDeviceContext()->codec()), QLatin1String(c.profile));
        EXPECT_EQ(describedPath(rtsp, stream), c.importedPath + " set up");
    }
}

// Fault: the stream form read the chosen profile as a number, so a camera
// whose profiles are names (an Axis camera's stream profiles) stored "0" for
// any of them and played the camera's default stream. The name the camera
// offered is stored, exported and imported; a file's profile that no camera
// offers (text that would change the camera's URL) is not imported.
TEST_F(DevicesCreateTest, ANamedProfileChosenInTheWizardIsStoredByItsNameAndOnlySuchANameIsImported)
{
    TvTest::SqliteFile check(databasePath());
    TvTest::ModalBoxFixture boxes;
    wizardToStreamForm(QStringLiteral("Entrance"), false);
    QComboBox *profiles = page()->profileCombo();
    ASSERT_TRUE(profiles->isEnabled());
    ASSERT_GE(profiles->findData(QStringLiteral("Mobile")), 0) << "the fake camera's second stream profile";
    page()->setProfile(QStringLiteral("Mobile"));
    ASSERT_EQ(profiles->currentData().toString(), QStringLiteral("Mobile"));
    page()->createButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();

    ASSERT_EQ(getNamedDeviceList()->size(), 1);
    const QSharedPointer<NamedDevice> camera = getNamedDeviceList()->first();
    ASSERT_EQ(camera->getStreams()->size(), 1);
    const QSharedPointer<NamedStreamDevice> stream = camera->getStreams()->first();
    EXPECT_EQ(qStringFromTkString(stream->getDeviceContext()->codec()), QStringLiteral("Mobile"));
    EXPECT_EQ(check.text(QStringLiteral("SELECT ifnull(stream_codec, '') FROM device_stream WHERE id = ") +
                         QString::number(stream->getId())),
              QStringLiteral("Mobile"));
    EXPECT_EQ(profiles->currentData().toString(), QStringLiteral("Mobile")) << "the new row's form shows it";

    const QByteArray exported = ConfigWriter(true, false).toText();
    ASSERT_TRUE(exported.contains("stream_codec=\"Mobile\""));
    const struct {
        const char *profile; // as the file gives it
        const char *imported;
    } cases[] = {
        {"Mobile", "Mobile"},
        {"s2-0", "s2-0"},
        {"102", "102"},
        {"1/../../axis-cgi/admin/param.cgi?action=update&amp;root.Network.RTSP.Enabled=no", ""},
        {"Mobile&amp;resolution=3840x2160", ""},
        {"Quality Low", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.profile);
        QByteArray edited = exported;
        edited.replace("stream_codec=\"Mobile\"", QByteArray("stream_codec=\"") + c.profile + "\"");
        ConfigLoader imported(edited);
        ASSERT_TRUE(imported.isLoaded());
        const auto release = qScopeGuard([&] { imported.getDevices()->clearAll(); });
        QSharedPointer<NamedStreamDevice> read;
        for (const QSharedPointer<NamedDevice> &device : *imported.getDevices())
            if (device->getName() == QStringLiteral("Entrance") && !device->getStreams()->isEmpty())
                read = device->getStreams()->first();
        ASSERT_TRUE(read);
        EXPECT_EQ(qStringFromTkString(read->getDeviceContext()->codec()), QLatin1String(c.imported));
    }
}

// Fault: "Add" emptied the stream form but left its transport as the stream
// shown before had it, so a new camera took the previous one's TCP. A new
// camera's stream form shows the default transport and stores it.
TEST_F(DevicesCreateTest, ANewCamerasStreamFormDoesNotKeepThePreviousStreamsTransport)
{
    TvTest::SqliteFile check(databasePath());
    TvTest::ModalBoxFixture boxes;
    const auto storedTransport = [&check](const QString &device) {
        return check.text(QStringLiteral("SELECT ifnull(s.access_opts, -1) FROM device_stream s JOIN device d ON "
                                         "d.id = s.device_id WHERE d.name = '%1'")
                              .arg(device));
    };
    wizardToStreamForm(QStringLiteral("Entrance"), false);
    QComboBox *transport = child<QComboBox>("streamTransportCombo");
    transport->setCurrentIndex(transport->findData(1));
    ASSERT_EQ(transport->currentText(), QStringLiteral("TCP"));
    page()->createButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
    ASSERT_EQ(storedTransport(QStringLiteral("Entrance")), QStringLiteral("1"));
    ASSERT_EQ(transport->currentData().toInt(), 1) << "the new stream's row shows its transport";

    wizardToStreamForm(QStringLiteral("Gate"), false);
    EXPECT_EQ(transport->currentData().toInt(), 0) << transport->currentText().toStdString();
    page()->createButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
    EXPECT_EQ(storedTransport(QStringLiteral("Gate")), QStringLiteral("0"));
}

} // namespace
