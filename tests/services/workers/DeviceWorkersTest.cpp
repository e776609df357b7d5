// IO outputs and overview pictures of a stream on the fake recording server,
// and joysticks over the fake joystick back end.

#include "services/workers/DeviceWorkers.h"
#include "devices/io/GenericJoystick.h"
#include "devices/model/Device.h"
#include "devices/model/DeviceContext.h"
#include "devices/server/Server.h"
#include "devices/server/client/ModelControllerFixture.h"
#include "media/modules/ModulesController.h"
#include "services/workers/ServiceHooks.h"
#include "support/FakeJoysticks.h"
#include "support/QError.h"
#include "support/QStoppable.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"
#include "support/media/MediaClips.h"
#include "toolkit/core/Properties.h"

#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

namespace DeviceWorkersTestCases
{

// Runs device workers against the fake recording server of the base fixture. port() describes one
// IO channel on the server's driver and returns a stream bound to it, run() executes a worker and
// returns its status with the error text, and the tests then read the queries that the server
// logged. The overview hook is global state, so SetUp() saves it and TearDown() puts it back.
class DeviceWorkers : public ModelTest::ModelControllerTest
{
protected:
    void SetUp() override
    {
        ModelTest::ModelControllerTest::SetUp();
        // A default answer for the IO command. A test that calls peer->reset() has to call
        // answerIO() again before it runs a worker.
        answerIO();
        previousHook = ServiceHooks::saveOverviewPictureHook();
    }
    void TearDown() override
    {
        // The hooks that tests install capture local variables by reference. Those are gone once
        // the test body returns, so the earlier hook must be back before other code can call it.
        ServiceHooks::setSaveOverviewPictureHook(previousHook);
        ModelTest::ModelControllerTest::TearDown();
    }
    // A stream of the server on its channel "21", an IO port of the given kind ("output", "input").
    QSharedPointer<NamedStreamDevice> port(const char *kind)
    {
        // The driver lists a single channel of type "ioport" with id 21 and holds the port's kind.
        // The stream created below refers to it through the same channel id, so both sides must
        // keep "21".
        QSharedPointer<TkDevice::Device> driver = server->getDevice();
        driver->setProperty(TkCore::String("device.channels.count"), TkCore::String("1"));
        driver->setProperty(TkCore::String("device.channels[0].id"), TkCore::String("21"));
        driver->setProperty(TkCore::String("device.channels[0].type"), TkCore::String("ioport"));
        driver->setProperty(TkCore::String("device.ioport.channels[0].type"), TkCore::String(kind));
        QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(server);
        stream->getDeviceContext()->setChannelId(TkCore::String("21"));
        stream->getDeviceContext()->setType(TkCore::String("ioport"));
        // With -1 as the context's duration and -1 passed to the worker, the query carries no
        // duration item.
        stream->getDeviceContext()->setActivateOutputDuration(-1);
        return stream;
    }
    // The server's IO command answers 200 "ok".
    static void answerIO() { ASSERT_TRUE(peer->answer("/service/device/ioport_control", 200, "ok")); }
    // The pair lets a test compare status and text in one expectation. The error must be the same
    // object that was given to the worker, otherwise the text stays empty.
    static std::pair<bool, QString> run(QWorkerObjectWithStatus &worker, const QError &error)
    {
        QWorkerThread::execWorker(&worker, true);
        return {worker.status(), error.message()};
    }
    // The hook found before the test, kept for TearDown().
    ServiceHooks::SaveOverviewPicture previousHook;
};

} // namespace DeviceWorkersTestCases
using namespace DeviceWorkersTestCases;

TEST_F(DeviceWorkers, OutputPortIsSwitchedOnAndOffWithTheContextsDefaultDuration)
{
    const QSharedPointer<NamedStreamDevice> output = port("output");
    for (bool activate : {true, false}) {
        // Clears the queries of the round before, so the comparison below sees one request. The
        // reset makes a new answer necessary.
        ASSERT_TRUE(peer->reset());
        answerIO();
        QError error;
        IOPortControlWorker worker(output, activate, -1, &error);
        EXPECT_EQ(run(worker, error), std::make_pair(true, QString())) << activate;
        EXPECT_EQ(queriesTo("/service/device/ioport_control"),
                  std::vector<std::string>{std::string("id=21&action=") + (activate ? "activate" : "deactivate")});
    }
    ASSERT_TRUE(peer->reset());
    answerIO();
    QError error;
    // An explicit duration wins over the context's -1 and is added to the query as it is, here
    // duration=1500.
    IOPortControlWorker timed(output, true, 1500, &error);
    EXPECT_TRUE(run(timed, error).first);
    EXPECT_EQ(queriesTo("/service/device/ioport_control"),
              std::vector<std::string>{"id=21&action=activate&duration=1500"});
}

TEST_F(DeviceWorkers, PortThatIsNotAnOutputIsRefusedWithoutARequest)
{
    // The last case passes a null stream, which gets the same text as a port of the wrong kind.
    // The text follows the requested action, not the reason for the refusal.
    const struct {
        QSharedPointer<NamedStreamDevice> stream;
        bool activate;
        QString text;
    } cases[] = {
        {port("input"), true, QStringLiteral("Cannot activate this port.")},
        {port("input"), false, QStringLiteral("Cannot deactivate this port.")},
        {{}, true, QStringLiteral("Cannot activate this port.")},
    };
    for (const auto &c : cases) {
        QError error;
        IOPortControlWorker worker(c.stream, c.activate, -1, &error);
        EXPECT_EQ(run(worker, error), std::make_pair(false, c.text));
    }
    // Checked once after the loop: none of the three cases sent a request.
    EXPECT_TRUE(queriesTo("/service/device/ioport_control").empty());
}

TEST_F(DeviceWorkers, RefusingServerGivesTheText)
{
    ASSERT_TRUE(peer->answer("/service/device/ioport_control", 500, "no"));
    QtMessageCapture log;
    QError error;
    IOPortControlWorker worker(port("output"), true, 10, &error);
    EXPECT_EQ(run(worker, error), std::make_pair(false, QStringLiteral("Cannot activate this port.")));
    // One logged request shows that the refusal came from the server's 500 and not from the check
    // of the port's kind, which sends nothing.
    EXPECT_EQ(queriesTo("/service/device/ioport_control").size(), 1u);
}

TEST_F(DeviceWorkers, OverviewIsStoredThroughTheHookAndItsPathReturned)
{
    // A motion JPEG clip of one frame, split into its pictures, gives real JPEG data to serve.
    const std::vector<FhTest::Bytes> pictures = FhTest::splitJpegs(FhTest::makeMjpeg("160x120", 1));
    ASSERT_FALSE(pictures.empty());
    // Built from iterators, so zero bytes inside the picture are kept.
    const std::string jpeg(pictures.front().begin(), pictures.front().end());
    ASSERT_TRUE(peer->answer("/overview/stream_21.jpg", 200, jpeg, "image/jpeg"));
    TvTest::TempDir dir;
    int calls = 0;
    // Stands in for the program's storage: it writes the picture to a file and hands the path back
    // through the last parameter. It returns true only if the file opens and the whole picture is
    // written, so a short write would fail the worker.
    ServiceHooks::setSaveOverviewPictureHook([&](const QSharedPointer<NamedStreamDevice> &, const QByteArray &picture,
                                                 bool overwrite, QError *, QString *path) {
        ++calls;
        EXPECT_TRUE(overwrite);
        *path = QString::fromStdString(dir.file("stream_21.jpg"));
        QFile file(*path);
        return file.open(QIODevice::WriteOnly) && file.write(picture) == picture.size();
    });
    const QSharedPointer<NamedStreamDevice> stream = port("output");
    QError error;
    DownloadOverviewWorker worker(stream, nullptr, &error);
    EXPECT_EQ(run(worker, error), std::make_pair(true, QString()));
    EXPECT_EQ(calls, 1);
    // The worker must return the path chosen by the hook, and the file behind it must hold the
    // bytes that the server sent.
    EXPECT_EQ(worker.overviewPath(), QString::fromStdString(dir.file("stream_21.jpg")));
    QFile stored(worker.overviewPath());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll().toStdString(), jpeg);
}

TEST_F(DeviceWorkers, OverviewFailures)
{
    // Shared by the three failures below. The hook would report success, so a failure cannot come
    // from it, and the count must still be 0 at the end.
    int calls = 0;
    ServiceHooks::setSaveOverviewPictureHook(
        [&](const QSharedPointer<NamedStreamDevice> &, const QByteArray &, bool, QError *, QString *) {
            ++calls;
            return true;
        });
    {
        QError error;
        DownloadOverviewWorker worker({}, nullptr, &error);
        EXPECT_EQ(run(worker, error), std::make_pair(false, QStringLiteral("Unable to get the stream")));
        // A null stream is refused before the server is contacted.
        EXPECT_TRUE(peer->log().empty());
    }
    const QString downloadText = QStringLiteral("Error to download the file. Check the server connection.");
    {
        ASSERT_TRUE(peer->answer("/overview/stream_21.jpg", 404, "no"));
        QtMessageCapture log;
        QError error;
        DownloadOverviewWorker worker(port("output"), nullptr, &error);
        EXPECT_EQ(run(worker, error), std::make_pair(false, downloadText));
    }
    {
        // A stalled answer that the caller's stop flag ends.
        ASSERT_TRUE(peer->route("{\"path\":\"/overview/stream_21.jpg\",\"stall\":true}"));
        QtMessageCapture log;
        QStoppable stop;
        QError error;
        DownloadOverviewWorker worker(port("output"), stop.notifier(), &error);
        // The timer fires in this thread while run() waits for the worker. The route stalls, so
        // the stop is what ends the download; it gives the same text as a refused one.
        QTimer::singleShot(300, [&] { qobject_cast<QStoppableNotifier *>(stop.notifier())->setMustStop(); });
        EXPECT_EQ(run(worker, error), std::make_pair(false, downloadText));
    }
    EXPECT_EQ(calls, 0);
}

TEST(JoystickDiscovery, TwoSticksGiveTwoDevicesInDiscoveryOrder)
{
    std::string why;
    // Discovery needs the registered modules. Without them the worker fails, as the last test of
    // this group shows.
    ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    TvTest::FakeJoysticks fake;
    // Attached in the order 2, 0 but expected as 0, 2: the list follows the joystick index and not
    // the order of attachment.
    fake.attach(2, "Stick Two");
    fake.attach(0, "Pad Zero", 2, 8);
    QSharedPointer<NamedDeviceList> list = NamedDeviceList::create();
    QError error;
    JoystickDeviceDiscoveryWorker worker(&error, list);
    QWorkerThread::execWorker(&worker, true);
    EXPECT_TRUE(worker.status());
    // Ends the test on a wrong size, so the loop does not read past the list.
    ASSERT_EQ(list->size(), 2);
    const char *names[] = {"Pad Zero", "Stick Two"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(list->at(i)->getCategory(), 7);
        EXPECT_EQ(list->at(i)->getProductId(), 0xBB900000u);
        ASSERT_TRUE(list->at(i)->getDevice());
        EXPECT_TRUE(list->at(i)->getDevice()->isJoystick());
        const auto *stick = dynamic_cast<TkDevice::GenericJoystick *>(list->at(i)->getDevice().data());
        ASSERT_NE(stick, nullptr);
        EXPECT_STREQ(stick->oemName().c_str(), names[i]);
    }
}

TEST(JoystickDiscovery, DeviceThatIsNotAJoystickIsNotAdded)
{
    QSharedPointer<NamedDeviceList> list = NamedDeviceList::create();
    QError error;
    JoystickDeviceDiscoveryWorker worker(&error, list);
    // deviceFound() is called directly here, without a discovery run. A wrapper that holds no
    // device gives false.
    IDeviceModuleDevice empty(0, nullptr);
    EXPECT_FALSE(worker.deviceFound(nullptr, &empty));
    // The wrapper receives a server device instead of a joystick. The call returns true and
    // empties the wrapper, yet nothing is added to the list.
    IDeviceModuleDevice notJoystick(0, new TkDevice::Server());
    EXPECT_TRUE(worker.deviceFound(nullptr, &notJoystick));
    EXPECT_FALSE(notJoystick.hasDevice()) << "taken and destroyed";
    EXPECT_TRUE(list->isEmpty());
}

TEST(JoystickDiscovery, NoJoystickModuleGivesItsText)
{
    // The controller is a shared instance, so the modules removed here are registered again at the
    // end for the tests that follow.
    ModulesController::instance()->disposeModules();
    QSharedPointer<NamedDeviceList> list = NamedDeviceList::create();
    QError error;
    JoystickDeviceDiscoveryWorker worker(&error, list);
    QWorkerThread::execWorker(&worker, true);
    EXPECT_FALSE(worker.status());
    EXPECT_EQ(error.message(), QStringLiteral("Unable to retrieve joysticks"));
    EXPECT_TRUE(list->isEmpty());
    ModulesController::instance()->registerModules(TkCore::Properties());
}
