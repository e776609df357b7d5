// Camera cells playing the variant of their stream that fits them, end to end
// on a real X server (Xvfb started by this program): the real main window and
// manager, HikVision cameras whose properties the real loader reads from the
// fake device (streaming channels k01 at 1920x1080 and k02 at 640x360), and
// the RTSP peer serving those channels' paths from /h264hd and /h264sub. What
// is checked is what the peer is asked for (its DESCRIBEs) and what the cells
// show (pictures counted, the size in their information box).

#include "ManagerFixture.h"

#include "acquisition/render/VideoOutputParams.h"
#include "app/controller/ApplicationController.h"
#include "app/paths/ProgramObjects.h"
#include "devices/hikvision/HikVisionCamera.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/media/QMediaItemWindowController.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "model/Preferences.h"
#include "model/WindowGroup.h"
#include "support/CaseReport.h"
#include "support/Peer.h"
#include "support/QError.h"
#include "support/acquisition/ModuleConnectorTest.h"
#include "support/devices/DevicePeer.h"
#include "support/devices/HikVisionFakeCamera.h"
#include "support/gui/ShownPictures.h"
#include "support/gui/XServerEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace
{

constexpr int PlayWithinMs = 20000;
constexpr int PicturesToShow = 10;
constexpr int RtspAccess = 3;
constexpr int32_t RtpOverTcp = 0x1;
constexpr const char *MainPaths[] = {"/Streaming/channels/101", "/Streaming/channels/1"};
constexpr const char *SubPaths[] = {"/Streaming/channels/102", "/Streaming/channels/2"};

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// The RTSP peer's DESCRIBEs by path, and the sessions of each path open now
// (its DESCRIBEs less its TEARDOWNs), read from the peer's output as they come.
class Describes
{
public:
    explicit Describes(TvTest::PeerProcess &peer) : m_peer(peer) {}
    // Reads what the peer says until it stays silent for quietMs.
    void drain(int quietMs)
    {
        while (readOne(quietMs)) {
        }
    }
    // Reads until the counts satisfy done (false when they do not within
    // timeoutMs), then what follows until the peer is quiet.
    bool readUntil(const std::function<bool()> &done, int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < timeoutMs)
            readOne(200);
        drain(500);
        return done();
    }
    int count(std::initializer_list<const char *> paths) const { return sum(m_counts, paths); }
    int sessions(std::initializer_list<const char *> paths) const { return sum(m_sessions, paths); }
    int main() const { return count({MainPaths[0], MainPaths[1]}); }
    int sub() const { return count({SubPaths[0], SubPaths[1]}); }
    std::string text() const
    {
        std::string out = "DESCRIBE ";
        for (const auto &[path, n] : m_counts)
            out += path + " x" + std::to_string(n) + "; ";
        out += "open ";
        for (const auto &[path, n] : m_sessions)
            out += path + " x" + std::to_string(n) + "; ";
        return out;
    }
    // Forgets the DESCRIBEs counted so far, not the open sessions.
    void clear() { m_counts.clear(); }

private:
    static int sum(const std::map<std::string, int> &counts, std::initializer_list<const char *> paths)
    {
        int total = 0;
        for (const char *path : paths) {
            const auto it = counts.find(path);
            total += it == counts.end() ? 0 : it->second;
        }
        return total;
    }
    bool readOne(int ms)
    {
        // "DESCRIBE rtsp://127.0.0.1:port/path auth=0 session=0"
        const std::string rest = m_peer.waitForLine("REQUEST ", ms);
        if (rest.empty())
            return false;
        const size_t space = rest.find(' ');
        const std::string method = rest.substr(0, space);
        std::string uri = space == std::string::npos ? std::string() : rest.substr(space + 1);
        uri = uri.substr(0, uri.find(' '));
        const size_t host = uri.find("//");
        const size_t at = host == std::string::npos ? 0 : uri.find('/', host + 2);
        std::string path = at == std::string::npos ? uri : uri.substr(at);
        // A TEARDOWN names the aggregate, with a closing slash.
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        if (method == "DESCRIBE") {
            ++m_counts[path];
            ++m_sessions[path];
        } else if (method == "TEARDOWN") {
            --m_sessions[path];
        }
        return true;
    }

private:
    TvTest::PeerProcess &m_peer;
    std::map<std::string, int> m_counts;
    std::map<std::string, int> m_sessions;
};

class AdaptivePlay : public AcqTest::ModuleConnectorTest, protected MediaTest::ManagerWindow
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay();
        AcqTest::ModuleConnectorTest::SetUp();
        if (HasFatalFailure())
            return;
        DeviceTest::HikVisionCameraShape shape;
        shape.inputs = 2;
        ASSERT_TRUE(devicePeer.start());
        ASSERT_TRUE(DeviceTest::addHikVisionCameraRoutes(devicePeer, shape));
        std::vector<std::string> argv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py",
                                         "--port", "0"};
        for (const std::string &option : DeviceTest::hikVisionRtspPeerOptions(shape.inputs))
            argv.push_back(option);
        ASSERT_TRUE(rtsp.start(argv));
        rtspPort = rtsp.waitForPort();
        ASSERT_GT(rtspPort, 0);
        // A client of its own keeps each shared mount prepared: the peer's
        // server does not survive a shared media prepared again under clients.
        for (const char *mount : {"/h264hd", "/h264sub"})
            ASSERT_TRUE(hold(mount)) << mount;
        savedPreferences = getPreferences();
        setPreferences(Preferences::create());
        savedFlags = videoOutputFlags();
        openManagerWindow();
        device = camera(1);
    }
    void TearDown() override
    {
        // The windows go with their grids before the manager's fixture stops the rest.
        if (manager)
            manager->stopWindowGroup();
        closeManagerWindow();
        setVideoOutputFlags(savedFlags);
        // A stream holds its device and the device its streams.
        if (device)
            device->clearStreams();
        if (savedPreferences)
            setPreferences(savedPreferences);
        AcqTest::ModuleConnectorTest::TearDown();
    }

    // The camera, its properties read from the fake device as the program reads them.
    QSharedPointer<NamedDevice> camera(uint32_t id)
    {
        auto named = NamedDevice::create();
        named->setId(id);
        named->setName(QStringLiteral("Camera %1").arg(id));
        auto driver = QSharedPointer<TkDevice::Device>(new TkDevice::HikVisionCamera());
        driver->setAccessHostname("127.0.0.1");
        driver->setAccessPort(devicePeer.port());
        named->setDevice(driver);
        QError error;
        EXPECT_TRUE(ApplicationController::updateDeviceProperties(
            named, TkDevice::DevicePropertiesLoadOptions(TkDevice::DeviceProperties::AllSections, 0), error))
            << error.message().toStdString();
        return named;
    }
    // A stream of the camera's input on its streaming channel (null: codec-less).
    QSharedPointer<NamedStreamDevice> stream(uint32_t id, int input, const char *codec)
    {
        auto s = NamedStreamDevice::create(device);
        s->setId(id);
        s->setName(QStringLiteral("Stream %1").arg(id));
        s->setType(NamedStreamDevice::TypeVideo);
        auto context = QSharedPointer<TkDevice::DeviceContext>::create();
        context->setType("video");
        context->setChannelId(TkCore::String::number(input));
        context->setAccessProtocol(RtspAccess);
        context->setAccessPort(rtspPort);
        context->setAccessOptions(RtpOverTcp);
        context->setCodec(codec ? TkCore::String(codec) : TkCore::String());
        s->setDeviceContext(context);
        device->addStream(s);
        return s;
    }
    // Four streams of input 1, the last codec-less.
    QSharedPointer<MediaItemAtomicList> fourCameras()
    {
        auto items = MediaItemAtomicList::create();
        const char *codecs[] = {"101", "101", "101", nullptr};
        uint32_t id = 10;
        for (const char *codec : codecs)
            items->addStream(stream(id++, 1, codec));
        return items;
    }
    QList<QStreamView *> views(int grid) const
    {
        QList<QStreamView *> list;
        for (int i = 0; i < cells(grid); ++i)
            if (auto *view = qobject_cast<QStreamView *>(cell(grid, i)->getMediaView()))
                list << view;
        return list;
    }
    // Every cell shows pictures, and its information box the size given. The
    // views are looked up at each look: a play gives the grid new views, and
    // the one just asked for may not have laid them out yet.
    void expectShown(int grid, const QString &size)
    {
        ASSERT_EQ(views(grid).size(), cells(grid));
        TvTest::ShownPictures shown;
        EXPECT_TRUE(waitFor(
            [&] {
                const QList<QStreamView *> list = views(grid);
                for (QStreamView *view : list)
                    if (shown.of(view) < PicturesToShow)
                        return false;
                return list.size() == cells(grid);
            },
            PlayWithinMs));
        for (int i = 0; i < cells(grid); ++i) {
            QString text;
            EXPECT_TRUE(waitFor(
                [&] {
                    const QList<QStreamView *> list = views(grid);
                    if (i >= list.size())
                        return false;
                    QStreamView *view = list[i];
                    view->setMediaInfosVisible(true);
                    view->updateStatistics(1000);
                    text = view->getMediaInfosView()->text();
                    return text.contains(size);
                },
                5000))
                << text.toStdString();
        }
    }

    bool hold(const std::string &mount)
    {
        auto holder = std::make_unique<TvTest::PeerProcess>();
        const std::string url = "rtsp://127.0.0.1:" + std::to_string(rtspPort) + mount;
        if (!holder->start({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "fatal", "-rtsp_transport", "tcp", "-i",
                            url, "-map", "0:v", "-c", "copy", "-f", "null", "-"}))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < PlayWithinMs) {
            const std::string play = rtsp.waitForLine("REQUEST PLAY ", 1000);
            if (play.find(mount + "/") != std::string::npos || play.find(mount + " ") != std::string::npos) {
                holders.push_back(std::move(holder));
                return true;
            }
            if (!rtsp.running() || !holder->running())
                return false;
        }
        return false;
    }

    DeviceTest::DevicePeer devicePeer;
    TvTest::PeerProcess rtsp;
    std::vector<std::unique_ptr<TvTest::PeerProcess>> holders;
    int rtspPort = -1;
    QSharedPointer<NamedDevice> device;
    QSharedPointer<Preferences> savedPreferences;
    uint32_t savedFlags = 0;
};

TEST_F(AdaptivePlay, APreferenceOffGridPlaysTheConfiguredStreamsAndSmallCellsTheSubStreamWhenOn)
{
    struct Case {
        const char *name;
        std::function<void(QMediaItemManager &)> prepare;
        bool onSub;
    };
    const Case cases[] = {
        {"preference off", [](QMediaItemManager &) {}, false},
        {"preference on", [](QMediaItemManager &) { getPreferences()->setStreamProfileAdaptive(true); }, true},
        {"plate mode",
         [](QMediaItemManager &) {
             getPreferences()->setStreamProfileAdaptive(true);
             setVideoOutputFlags(videoOutputFlags() | VideoOutputFlag::LicensePlates);
         },
         false},
        {"\"Highest quality\"",
         [](QMediaItemManager &m) {
             getPreferences()->setStreamProfileAdaptive(true);
             m.setStreamProfileMode(2);
         },
         false},
    };
    Describes describes(rtsp);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        getPreferences()->setStreamProfileAdaptive(false);
        setVideoOutputFlags(savedFlags);
        manager->setStreamProfileMode(0);
        c.prepare(*manager);
        describes.drain(300);
        describes.clear();
        QPlayStreamsParams params = MediaTest::newPlay();
        manager->playMediaItems(fourCameras(), params);
        ASSERT_EQ(cells(0), 4);
        expectShown(0, c.onSub ? QStringLiteral("640x360") : QStringLiteral("1920x1080"));
        describes.readUntil([&] { return describes.main() + describes.sub() >= 4; }, PlayWithinMs);
        EXPECT_EQ(c.onSub ? describes.sub() : describes.main(), 4) << describes.text();
        EXPECT_EQ(c.onSub ? describes.main() : describes.sub(), 0) << describes.text();
        manager->stopStreams(0);
    }
}

TEST_F(AdaptivePlay, OneCameraInAGridTileAndInAMaximisedWindowPlaysTheSubStreamThereAndTheMainOneHere)
{
    getPreferences()->setStreamProfileAdaptive(true);
    Describes describes(rtsp);
    // Camera 10 beside three of input 2 in a 2x2 of the main grid.
    auto items = MediaItemAtomicList::create();
    const QSharedPointer<NamedStreamDevice> shared = stream(10, 1, "101");
    items->addStream(shared);
    for (uint32_t id = 21; id <= 23; ++id)
        items->addStream(stream(id, 2, "201"));
    QPlayStreamsParams params = MediaTest::newPlay();
    manager->playMediaItems(items, params);
    ASSERT_EQ(cells(0), 4);
    auto group = WindowGroup::create();
    group->setId(1);
    group->addItem(QSharedPointer<WindowGroupItem>::create(shared, WindowGroupItem::ScreenMaximized, 0, 0, 1024, 768, 0,
                                                           int16_t(1)));
    manager->playWindowGroup(group);
    ASSERT_EQ(manager->getWindowControllers().size(), 1);
    const int window = manager->getWindowControllers().keys().first();
    ASSERT_TRUE(waitFor([&] { return cells(window) == 1; }, PlayWithinMs));
    expectShown(0, QStringLiteral("640x360"));
    expectShown(window, QStringLiteral("1920x1080"));
    // The window plays once at the size it has before it is maximised, and
    // again once it is: what is checked is what plays in the end.
    const auto settled = [&] {
        return describes.sessions({"/Streaming/channels/102"}) == 1 &&
               describes.sessions({"/Streaming/channels/101"}) == 1 &&
               describes.sessions({"/Streaming/channels/202"}) == 3;
    };
    EXPECT_TRUE(describes.readUntil(settled, PlayWithinMs)) << describes.text();
    EXPECT_EQ(describes.sessions({"/Streaming/channels/201", "/Streaming/channels/1", "/Streaming/channels/2"}), 0)
        << describes.text();
}

} // namespace

#include "support/XcbSanitizerOptions.h"

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    ::testing::AddGlobalTestEnvironment(new TvTest::XServerEnvironment("test_gui_media_adaptive_x11", "1024x768x24"));
    return RUN_ALL_TESTS();
}
