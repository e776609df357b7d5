// The devices page during a user session, the session client installed
// program-wide against the test's user-session server: the configuration
// lives on the server, so no row is written, each operation uploads it once,
// new objects are numbered after the program-wide lists, and the page's bar
// shows the progress.
#include "DevicesStoreFixture.h"
#include "SessionScope.h"

#include "app/controller/ApplicationController.h"
#include "app/paths/ProgramObjects.h"
#include "app/services/UserSessionServiceController.h"
#include "database/DatabaseController.h"
#include "support/TkQtConversions.h"
#include "support/app/UserSessionPeer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

namespace
{

using ConfigTest::DevicesImportTest;

// Drives the devices page through its own buttons and, after an operation, compares what is left
// behind: the hash of the database files, the finalization requests the session server received,
// the progress bar's values and the objects in the live lists. One server peer serves the whole
// suite and is reset before each test; the session scope, the upload hook and the recorded
// progress belong to a single test. A click on the page leads to an upload, the upload asks the
// scope's callback for the document, and that callback first runs duringUpload when a test has set
// it.
class DevicesSessionTest : public DevicesImportTest
{
protected:
    static void SetUpTestSuite()
    {
        DevicesImportTest::SetUpTestSuite();
        session = new TvTest::UserSessionPeer();
        // Only remembered here; SetUp asserts it, so a peer that did not start fails the tests
        // instead of leaving them to run without a server.
        sessionStarted = session->start();
    }
    static void TearDownTestSuite()
    {
        delete session;
        session = nullptr;
        DevicesImportTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DevicesImportTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the rest would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(sessionStarted);
        // Also brings uploads() back to zero, which the tests with absolute counts rely on.
        ASSERT_TRUE(session->reset());
        // The document is a constant, so tests on this scope can count uploads but not check their
        // content. The callback captures this and reads duringUpload at each call, so a test may
        // set the hook long after SetUp.
        scope.emplace(session->port, [this] {
            if (duringUpload)
                duringUpload();
            return QByteArray("<configuration/>");
        });
        // valueChanged is emitted only when the value differs from the current one, so a step set
        // twice in a row appears once in the list.
        QObject::connect(page()->saveProgressBar(), &QProgressBar::valueChanged, page()->saveProgressBar(),
                         [this](int value) { progress << value; });
    }
    void TearDown() override
    {
        // The scope holds a callback into this fixture, so it goes before the base class takes the
        // page and the rest down.
        scope.reset();
        DevicesImportTest::TearDown();
    }

    // The database file as it lies on disk, with its journals.
    QByteArray databaseHash() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // The journals count because SQLite can keep a committed change in the -wal file while the
        // main file stays the same. The suffix is hashed after each file's content, present or
        // not, so bytes that move from one file to another still change the result.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal")}) {
            QFile file(databasePath() + suffix);
            if (file.open(QIODevice::ReadOnly))
                hash.addData(file.readAll());
            hash.addData(suffix.toUtf8());
        }
        return hash.result();
    }
    // Counts the finalizations asked since the last reset, including those the server answered
    // with an error.
    static int uploads() { return int(session->requestsTo(UserSessionServiceController::FinalizePath).size()); }

    // A stored camera already in the program-wide list, with a stream and a program.
    QSharedPointer<NamedDevice> storedCamera(uint32_t id, uint32_t streamId, uint32_t programId)
    {
        QSharedPointer<NamedDevice> device =
            makeDevice(id, 2, ConfigTest::kActiCamera, QStringLiteral("Stored"), ConfigTest::kCameraTree);
        addStream(device, streamId, QStringLiteral("Stored stream"));
        QSharedPointer<NamedProgramDevice> program = NamedProgramDevice::create(device);
        program->setId(programId);
        device->addProgram(program);
        // Held by reference, so a list created below is also stored in the variable that
        // getNamedDeviceList() returns, besides being handed to the ModelController.
        QSharedPointer<NamedDeviceList> &devices = getNamedDeviceList();
        if (!devices) {
            devices = NamedDeviceList::create();
            ModelController::instance()->setDevices(devices);
        }
        // The list is shared program-wide, so it is changed under the controller's lock; the
        // fixture's own append follows once the lock is released.
        ModelController::instance()->lock();
        devices->append(device);
        ModelController::instance()->unlock();
        append(device);
        return device;
    }

    // Returns the first device with exactly this name, or a null pointer, which callers assert
    // against before use. The program-wide list must already exist.
    QSharedPointer<NamedDevice> liveDevice(const QString &name) const
    {
        for (const QSharedPointer<NamedDevice> &device : *getNamedDeviceList())
            if (device->getName() == name)
                return device;
        return {};
    }

    inline static TvTest::UserSessionPeer *session = nullptr;
    inline static bool sessionStarted = false;
    // Runs inside the upload, at the moment the document is asked for; when empty, the document is
    // simply returned.
    std::function<void()> duringUpload;
    // Grows until a test clears it, so clear it right before the operation whose steps are
    // compared.
    QList<int> progress;
    // Optional so that SetUp can build it once the peer's port is known, and a test can replace it
    // with another document source.
    std::optional<ConfigTest::SessionScope> scope;
};

// The operations form a chain and cannot be reordered: the first creates Entrance, the second
// renames it to Porch, the third adds a microphone stream to Porch and the fourth renames that
// stream.
TEST_F(DevicesSessionTest, EachOperationWritesNoRowUploadsOnceAndShowsItsProgress)
{
    // Common to the three additions. Saving a device passes only 20 and 50 between 10 and 100,
    // saving a stream only 60 and 70; 30 appears in additions alone.
    const QList<int> createSteps = {10, 20, 30, 50, 60, 70, 100};
    struct Operation {
        const char *name;
        std::function<void()> run;
        QList<int> progress;
    };
    const Operation operations[] = {
        {"adding a camera",
         [&] {
             wizardToStreamForm(QStringLiteral("Entrance"), false);
             page()->createButton()->click();
         },
         createSteps},
        {"saving the camera",
         [&] {
             select(QStringLiteral("Entrance"));
             page()->setDeviceName(QStringLiteral("Porch"));
             page()->saveButton()->click();
         },
         {10, 20, 50, 100}},
        {"adding a stream to the camera",
         [&] {
             select(QStringLiteral("Porch"));
             page()->addStreamButton()->click();
             page()->setAudioStreamChecked(true);
             page()->nextButton()->click();
             page()->setStreamName(QStringLiteral("Porch microphone"));
             page()->createButton()->click();
         },
         createSteps},
        {"saving a stream",
         [&] {
             select(QStringLiteral("Porch microphone"));
             page()->setStreamName(QStringLiteral("Porch mic"));
             page()->saveButton()->click();
         },
         {10, 60, 70, 100}},
        {"adding a server with its streams imported and their mosaic", [&] { createServer(true, true); }, createSteps},
    };
    // Taken once before the loop, so a row written by one operation also fails the comparison for
    // those after it. The trace names the operation, and the first failure is the one to look at.
    const QByteArray before = databaseHash();
    // Cumulative, because the peer is not reset between operations: after the third one the count
    // must be 3.
    int expectedUploads = 0;
    for (const Operation &operation : operations) {
        SCOPED_TRACE(operation.name);
        // A new one for each operation, so a message box is attributed to the operation that
        // opened it.
        TvTest::ModalBoxFixture boxes;
        progress.clear();
        operation.run();
        ++expectedUploads;
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        EXPECT_TRUE(shown.isEmpty()) << (shown.isEmpty() ? std::string() : shown.first().text.toStdString());
        EXPECT_EQ(databaseHash(), before);
        EXPECT_EQ(uploads(), expectedUploads);
        EXPECT_EQ(progress, operation.progress);
        // isHidden() looks at the bar's own state; a test on isVisible() would also pass when just
        // a parent widget is not shown.
        EXPECT_TRUE(page()->saveProgressBar()->isHidden()) << "hidden again at 100";
    }
    // What the operations did lives in memory only.
    const QSharedPointer<NamedDevice> porch = liveDevice(QStringLiteral("Porch"));
    ASSERT_TRUE(porch);
    // Fatal, because the next line reads index 1: the stream made with the camera comes first, the
    // added microphone second.
    ASSERT_EQ(porch->getStreams()->size(), 2);
    EXPECT_EQ(porch->getStreams()->at(1)->getName(), QStringLiteral("Porch mic"));
    const QSharedPointer<NamedDevice> recorder = liveDevice(QStringLiteral("Recorder"));
    ASSERT_TRUE(recorder);
    EXPECT_EQ(recorder->getStreams()->size(), 3);
    EXPECT_EQ(recorder->getPrograms()->size(), 2);
}

// Traced from the stored camera with device 7, stream 40 and program 9: Entrance takes device 8
// and stream 41, then Recorder takes device 9, streams 42 to 44 and programs 10 and 11. Recorder's
// programs start at 10, so Entrance must not have used a program number.
TEST_F(DevicesSessionTest, NewObjectsTakeTheLargestIdOfTheirListPlusOne)
{
    storedCamera(7, 40, 9);
    TvTest::ModalBoxFixture boxes;
    wizardToStreamForm(QStringLiteral("Entrance"), false);
    page()->createButton()->click();
    createServer(true, false);
    // The streamed text is evaluated only when the assertion fails, and then the list has at least
    // one box, so first() is valid.
    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();

    const QSharedPointer<NamedDevice> camera = liveDevice(QStringLiteral("Entrance"));
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->getId(), 8u);
    ASSERT_EQ(camera->getStreams()->size(), 1);
    EXPECT_EQ(camera->getStreams()->first()->getId(), 41u);

    const QSharedPointer<NamedDevice> server = liveDevice(QStringLiteral("Recorder"));
    ASSERT_TRUE(server);
    EXPECT_EQ(server->getId(), 9u);
    QList<uint32_t> streamIds;
    for (const QSharedPointer<NamedStreamDevice> &stream : *server->getStreams())
        streamIds << stream->getId();
    // Sorted because the test fixes which numbers are given, not which stream gets which.
    std::sort(streamIds.begin(), streamIds.end());
    EXPECT_EQ(streamIds, QList<uint32_t>({42, 43, 44}));
    // New programs are numbered over the programs of every device.
    QList<uint32_t> programIds;
    for (const QSharedPointer<NamedProgramDevice> &program : *server->getPrograms())
        programIds << program->getId();
    std::sort(programIds.begin(), programIds.end());
    EXPECT_EQ(programIds, QList<uint32_t>({10, 11}));
}

// A changed name and address make the save cover both the device and its stream. In the middle of
// the upload a second thread commits a row of its own; SQLite allows one writer at a time, so a
// transaction still open from the save would block it.
TEST_F(DevicesSessionTest, ASessionSaveOfAGenericStreamDeviceEndsItsTransactionsBeforeTheUpload)
{
    TvTest::ModalBoxFixture boxes;
    ASSERT_NO_FATAL_FAILURE(
        wizardToGenericStreamForm(QStringLiteral("Feed"), QStringLiteral("rtsp://127.0.0.1:8554/h264")));
    page()->setStreamName(QStringLiteral("Feed main"));
    page()->createButton()->click();
    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
    const QSharedPointer<NamedDevice> feed = liveDevice(QStringLiteral("Feed"));
    ASSERT_TRUE(feed);
    ASSERT_EQ(feed->getStreams()->size(), 1);
    // Kept from before the save, so the later checks show that this very object was updated.
    const QSharedPointer<NamedStreamDevice> stream = feed->getStreams()->first();

    // While the configuration is uploaded, another thread writes to the database:
    // its transaction must not wait behind one the save left open.
    std::atomic<bool> written{false};
    std::unique_ptr<QThread> writer;
    // Set after Feed was created, so the creation's upload does not trigger it. The check on
    // writer makes it run once: a second call would otherwise replace a QThread object that may
    // still be running.
    duringUpload = [&] {
        if (writer)
            return;
        writer.reset(QThread::create([&] {
            // The thread opens its own instance, so its transaction is separate from those of the
            // page.
            DatabaseInstance instance(QStringLiteral("test_session_writer"));
            DatabaseController *database = instance.getController();
            if (!database->open())
                return;
            if (database->transaction()) {
                QSharedPointer<NamedDevice> row = NamedDevice::create();
                row->setName(QStringLiteral("Written meanwhile"));
                row->setCategory(2);
                row->setProductId(ConfigTest::kActiCamera);
                row->setDevice(ModelController::createDevice(2, int(ConfigTest::kActiCamera)));
                const bool done = database->saveDevice(row, false);
                // commit comes first in the condition so that it is called even when saveDevice
                // failed; with done in front, a failed save would skip it and leave the
                // transaction open.
                written = database->commit(done) && done;
            }
            database->close();
        }));
        // Waiting inside the hook holds the upload open while the write is attempted. Without the
        // wait, the write could land after the save had ended and would prove nothing about its
        // transactions.
        writer->start();
        // A deadline only against a hang: the write takes milliseconds.
        writer->wait(QDeadlineTimer(20000));
    };
    const int uploadsBefore = uploads();
    progress.clear();
    select(QStringLiteral("Feed"));
    ASSERT_EQ(page()->currentPage(), QConfigDevices::PageDevice);
    page()->setDeviceName(QStringLiteral("Feed east"));
    page()->setDeviceUrl(QStringLiteral("rtsp://127.0.0.1:8554/other"));
    page()->saveButton()->click();
    // The wait in the hook may have ended at its deadline with the thread still running. The
    // thread refers to local variables of this test, so it must finish before they are read and
    // destroyed.
    if (writer)
        writer->wait();
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    EXPECT_TRUE(shown.isEmpty()) << (shown.isEmpty() ? std::string() : shown.first().text.toStdString());
    EXPECT_TRUE(written);
    TvTest::SqliteFile check(databasePath());
    // The writer's row is the only one: neither creating Feed nor saving it stored a device.
    EXPECT_EQ(check.rows(QStringLiteral("SELECT name FROM device")), QStringList({"Written meanwhile"}));
    EXPECT_EQ(uploads(), uploadsBefore + 1);
    // Both parts applied: the device and then its stream.
    EXPECT_EQ(progress, QList<int>({10, 20, 50, 60, 70, 100}));
    EXPECT_EQ(feed->getName(), QStringLiteral("Feed east"));
    EXPECT_TRUE(qStringFromTkString(stream->getDeviceContext()->requestUri()).endsWith(QStringLiteral("/other")))
        << qStringFromTkString(stream->getDeviceContext()->requestUri()).toStdString();
    // The stream has a name of its own, which renaming the device must not overwrite.
    EXPECT_EQ(stream->getName(), QStringLiteral("Feed main"));
    EXPECT_EQ(feed->getStreams()->size(), 1);
}

// A generic stream's row saved in a session keeps its own address, not that
// of the generic device's row viewed before.
TEST_F(DevicesSessionTest, ASessionSaveOfAGenericStreamRowKeepsItsOwnAddress)
{
    TvTest::ModalBoxFixture boxes;
    ASSERT_NO_FATAL_FAILURE(createLobbyAndFeed(boxes));
    const QSharedPointer<NamedDevice> feed = liveDevice(QStringLiteral("Feed"));
    ASSERT_TRUE(feed);
    const QSharedPointer<NamedStreamDevice> stream = feed->getStreams()->first();
    const int uploadsBefore = uploads();

    // The order matters: Lobby's row puts another address on the page first, and the save of Feed
    // main must not pick it up.
    select(QStringLiteral("Lobby"));
    select(QStringLiteral("Feed main"));
    ASSERT_EQ(page()->currentPage(), QConfigDevices::PageStream);
    page()->setStreamName(QStringLiteral("Feed side"));
    page()->saveButton()->click();

    ASSERT_TRUE(messageBoxes(boxes).isEmpty()) << messageBoxes(boxes).first().text.toStdString();
    EXPECT_EQ(uploads(), uploadsBefore + 1);
    EXPECT_EQ(stream->getName(), QStringLiteral("Feed side"));
    // The address is checked in its parts: protocol rtsp, port 8554 and path /h264.
    const QSharedPointer<TkDevice::DeviceContext> context = stream->getDeviceContext();
    EXPECT_EQ(qStringFromTkString(context->accessProtocolName()), QStringLiteral("rtsp"));
    EXPECT_EQ(context->accessPort(), 8554);
    EXPECT_EQ(qStringFromTkString(context->requestUri()), QStringLiteral("/h264"));
}

} // namespace

namespace
{

TEST_F(DevicesSessionTest, AnImportThroughTheUpdateDialogWritesNoRowAndUploadsOnce)
{
    TvTest::ModalBoxFixture boxes;
    createServer(true, false);
    ASSERT_TRUE(messageBoxes(boxes).isEmpty());
    const QSharedPointer<NamedDevice> recorder = liveDevice(QStringLiteral("Recorder"));
    ASSERT_TRUE(recorder);
    ASSERT_EQ(recorder->getStreams()->size(), 3);
    // Taken after the server was created, so the hash and the upload count cover the dialog alone.
    const QByteArray before = databaseHash();
    const int uploadsBefore = uploads();

    const char kOneChannel[] = R"(device.channels.available=true
device.channels.count=1
device.channels[0].id=11
device.channels[0].name=Gate north
device.channels[0].type=video
)";
    // Served only now, so creation imported three streams and the dialog finds a single channel.
    serve(kOneChannel);
    QConfigDevicesController::setUpdatePauses(0, 0);
    select(QStringLiteral("Recorder"));
    // The information step with its import, no overview.
    const bool shownDialog = runUpdateDialog(boxes, true, false, nullptr);
    // The pauses are set through a static call and outlast this test, so they are put back before
    // the assertion, which would leave the function on failure.
    QConfigDevicesController::setUpdatePauses(500, 200);
    ASSERT_TRUE(shownDialog);
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("The device informations have been successfully updated."));
    // Three streams become one: the import replaces the list and does not add to it.
    ASSERT_EQ(recorder->getStreams()->size(), 1);
    EXPECT_EQ(recorder->getStreams()->first()->getName(), QStringLiteral("Gate north"));
    EXPECT_EQ(databaseHash(), before);
    // The changed configuration reaches the server once.
    EXPECT_EQ(uploads(), uploadsBefore + 1);
}

} // namespace

namespace
{

// Fault: a refused upload ended the operation as if saved, and the change was
// gone at the next login. Each operation's refused upload shows its message,
// and what went to the server before the refusal carried the change.
TEST_F(DevicesSessionTest, ARefusedUploadOfEachOperationIsShownAfterSendingTheChange)
{
    scope.reset();
    // This scope uploads the real configuration, needed to search it for the changed names; the
    // constant document from SetUp contains none of them. duringUpload is not called through it.
    scope.emplace(session->port, &ApplicationController::userSessionConfigurationDocument);
    const char kOneChannel[] = R"(device.channels.available=true
device.channels.count=1
device.channels[0].id=11
device.channels[0].name=Gate north
device.channels[0].type=video
)";
    struct Operation {
        const char *name;
        std::function<void(TvTest::ModalBoxFixture &)> run;
        // Text that must appear in the configuration sent, although the server refused it.
        QByteArray uploaded;
    };
    // The second operation selects the camera whose upload was just refused, and the last one does
    // the same with Recorder, so refused objects must still be there to select.
    const Operation operations[] = {
        {"adding a camera",
         [&](TvTest::ModalBoxFixture &) {
             wizardToStreamForm(QStringLiteral("Entrance"), false);
             page()->createButton()->click();
         },
         "name=\"Entrance\""},
        {"saving the camera",
         [&](TvTest::ModalBoxFixture &) {
             select(QStringLiteral("Entrance"));
             page()->setDeviceName(QStringLiteral("Porch"));
             page()->saveButton()->click();
         },
         "name=\"Porch\""},
        {"adding a server", [&](TvTest::ModalBoxFixture &) { createServer(true, false); }, "name=\"Recorder\""},
        {"updating the server's informations",
         [&](TvTest::ModalBoxFixture &boxes) {
             serve(kOneChannel);
             QConfigDevicesController::setUpdatePauses(0, 0);
             select(QStringLiteral("Recorder"));
             // EXPECT rather than ASSERT, because a fatal failure would return from the lambda
             // before the pauses are restored.
             EXPECT_TRUE(runUpdateDialog(boxes, true, false, nullptr));
             QConfigDevicesController::setUpdatePauses(500, 200);
         },
         "Gate north"},
    };
    // Scripted once for the whole loop; each of the four finalizations must meet this refusal.
    ASSERT_TRUE(session->script(UserSessionServiceController::FinalizePath, 500));
    for (const Operation &operation : operations) {
        SCOPED_TRACE(operation.name);
        TvTest::ModalBoxFixture boxes;
        operation.run(boxes);
        const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
        // Exactly one box: for the update, the refusal must not come along with a separate success
        // message.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first().text, ConfigTest::kUploadRefused);
        EXPECT_TRUE(ConfigTest::uploadedConfiguration(*session).contains(operation.uploaded))
            << ConfigTest::uploadedConfiguration(*session).toStdString();
    }
    // Refused requests count as well, so a hidden retry would push this above 4.
    EXPECT_EQ(uploads(), 4) << "one finalization asked per operation";
}

// Fault: a refused upload after the overview step had failed showed only the
// overview's message: nothing said that the update was not kept. Both are
// named, the refusal on a line of its own.
TEST_F(DevicesSessionTest, UpdateDialogNamesARefusedUploadAfterTheOverviewsFailure)
{
    // The server lists overview pictures it does not serve.
    serve(ConfigTest::kOverviewServer);
    {
        // Ends with its block, so boxes from creating the server cannot mix with the single one
        // expected from the dialog.
        TvTest::ModalBoxFixture created;
        createServer(true, false);
        ASSERT_TRUE(messageBoxes(created).isEmpty());
    }
    // Scripted after the creation, whose own upload has to succeed.
    ASSERT_TRUE(session->script(UserSessionServiceController::FinalizePath, 500));
    QConfigDevicesController::setUpdatePauses(0, 0);
    select(QStringLiteral("Recorder"));
    TvTest::ModalBoxFixture boxes;
    // Unlike the import test, the third argument is true here, which adds the overview step that
    // fails on the missing pictures.
    const bool shownDialog = runUpdateDialog(boxes, true, true, nullptr);
    QConfigDevicesController::setUpdatePauses(500, 200);
    ASSERT_TRUE(shownDialog);
    const QList<TvTest::ModalBoxRecord> shown = messageBoxes(boxes);
    ASSERT_EQ(shown.size(), 1);
    // Comparing the split lines fixes the order and the extent: the overview's message first, the
    // refusal second, and nothing else in the box.
    EXPECT_EQ(shown.first().text.split(QLatin1Char('\n')),
              QStringList({QStringLiteral("We have encountered at least one error during overview loading processus. "
                                          "Some thumbnails may not have been updated."),
                           ConfigTest::kUploadRefused}));
}

} // namespace
