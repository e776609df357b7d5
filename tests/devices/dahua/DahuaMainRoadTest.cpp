// Main road: a Dahua camera made by the device factory plays its RTSP URL
// from GStreamer's RTSP server behind Digest, and its MJPEG URL from the fake
// CGI device behind Digest, through an acquisition thread.

#include "DahuaPeerFixture.h"
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "support/Peer.h"
#include "support/TempDir.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/media/MediaClips.h"

#include <fstream>

using namespace DahuaTest;

namespace
{

// Adds the device class registry and the device factory to the peer fixture, so a test gets its
// camera from the factory instead of using the ready-made `camera` member. Both tests follow the
// same path: factoryCamera() builds the device, a context picks the stream, and plays() runs it
// through an acquisition thread and a pool.
class DahuaMainRoad : public DahuaPeerTest
{
protected:
    void SetUp() override
    {
        // The base runs first because it provides `peer`, whose port factoryCamera() reads.
        // TearDown undoes the three steps in reverse order, so the factory is disposed while its
        // classes are still registered.
        DahuaPeerTest::SetUp();
        TkDevice::registerDeviceClasses();
        TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
    }
    void TearDown() override
    {
        TkDevice::DeviceFactory::dispose(TkDevice::DeviceFactory::instance());
        TkDevice::DeviceClassRegistry::clear();
        DahuaPeerTest::TearDown();
    }

    QSharedPointer<TkDevice::Device> factoryCamera(const char *password)
    {
        // The type number is 115 shifted left by 20 bits, 120586240, so the low 20 bits are zero.
        // The same 115 is handed to makeAcquisitionThread() in plays().
        std::unique_ptr<TkDevice::Device> created(TkDevice::DeviceFactory::createCamera(115u << 20));
        // An EXPECT is used because gtest's ASSERT macros need a function returning void. A null
        // result fails here too, since dynamic_cast of null is null. The method then returns an
        // empty pointer, which the callers stop on with ASSERT_TRUE.
        EXPECT_NE(dynamic_cast<TkDevice::DahuaCamera *>(created.get()), nullptr);
        if (!created)
            return {};
        created->setAccessHostname("127.0.0.1");
        // This is the HTTP peer's port. A context with its own access port overrides it, as the
        // RTSP test shows.
        created->setAccessPort(peer->port());
        created->setAccessUsername("admin");
        created->setAccessPassword(password);
        // release() gives up ownership, so the shared pointer alone deletes the device.
        return QSharedPointer<TkDevice::Device>(created.release());
    }

    // Plays the context's URL until enough frames with a size arrived.
    bool plays(const QSharedPointer<TkDevice::Device> &device, const QSharedPointer<TkDevice::DeviceContext> &context,
               const char *module, int frames, std::string *why)
    {
        // The thread, its stream handler and the listener are made anew on each call, so frames
        // counted here come from this run alone.
        auto thread = AcqTest::makeAcquisitionThread(device, context, 115, QString::fromLatin1(module),
                                                     QSharedPointer<AcqTest::TestStreamHandler>::create());
        auto listener = QSharedPointer<AcqTest::RecordingListener>::create();
        if (!thread->prepare()) {
            *why = "prepare failed";
            return false;
        }
        // The listener is attached before the pool starts, so it cannot miss the first frames.
        thread->addListener(listener);
        AcquisitionThreadPool pool;
        pool.addThread(thread);
        pool.startAll(QThread::LowestPriority);
        const bool got = listener->waitFor(
            [frames](const std::vector<AcqTest::Received> &received) {
                // Frames of size zero are recorded but don't count: with frames = 3, received
                // sizes of 0, 500 and 700 give 2, and the wait goes on.
                int sized = 0;
                for (const AcqTest::Received &f : received)
                    sized += f.size > 0 ? 1 : 0;
                return sized >= frames;
            },
            20000);
        // The pool is stopped and emptied before the thread is disposed, so disposal does not
        // happen under a running thread. The verdict in `got` was taken earlier and does not
        // change if frames arrive during the stop. The text in `why` is set on success as well,
        // and counts empty frames too.
        pool.stopAll();
        pool.clear();
        thread->dispose();
        *why = std::to_string(listener->frames().size()) + " frames";
        return got;
    }
};

} // namespace

TEST_F(DahuaMainRoad, RtspUrlPlaysFromTheRtspServerBehindDigest)
{
    TvTest::PeerProcess rtsp;
    // Port 0 lets the system choose a free port, which waitForPort() then reports, so runs do not
    // collide on a fixed number. The alias must match the path the camera puts in its URL,
    // /cam/realmonitor.
    ASSERT_TRUE(rtsp.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py", "--port", "0",
                            "--auth", "digest", "--mjpeg-alias", "/cam/realmonitor"}));
    const int port = rtsp.waitForPort();
    ASSERT_GT(port, 0);
    // The password is the RTSP peer's, not the HTTP peer's, because the stream in this test comes
    // from a different server.
    const QSharedPointer<TkDevice::Device> device = factoryCamera(TvTest::Secrets::RtspPeerPassword);
    ASSERT_TRUE(device);
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setType("video");
    context->setAccessProtocol(3);
    // Without this the URL would not lead to the RTSP server, as the device itself was given the
    // HTTP peer's port.
    context->setAccessPort(port);
    context->addChannelId("2");
    context->setCodec("1");
    // Credentials are left out of the text, so the comparison covers scheme, port, path and query.
    // Channel id "2" becomes channel=2 and codec "1" becomes subtype=1.
    EXPECT_EQ(textOf(device->streamUrl(context.data()).toString(TkCore::Url::NoPassword | TkCore::Url::NoUserInfo)),
              "rtsp://127.0.0.1:" + std::to_string(port) + "/cam/realmonitor?channel=2&subtype=1&unicast=true");
    std::string why;
    EXPECT_TRUE(plays(device, context, "rtsp", 3, &why)) << why;
}

TEST_F(DahuaMainRoad, MjpegUrlPlaysFromTheFakeDeviceBehindDigest)
{
    const std::vector<FhTest::Bytes> pictures = FhTest::splitJpegs(FhTest::makeMjpeg("320x240", 8));
    ASSERT_GE(pictures.size(), 8u);
    // The route below names the picture files by path, so the directory has to stay in scope until
    // playing is over.
    TvTest::TempDir dir;
    std::string parts;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string file = dir.file("frame" + std::to_string(i) + ".jpg");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the route refers to it.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char *>(pictures[i].data()), std::streamsize(pictures[i].size()));
        // A comma goes before each part except the first, which keeps the JSON array valid.
        parts += std::string(i ? "," : "") + "{\"headers\":{\"Content-Type\":\"image/jpeg\"},\"body_file\":" +
                 DeviceTest::DevicePeer::quoted(file) + ",\"delay_ms\":40}";
    }
    // The parts repeat because the test waits for 10 frames while the clip is made with 8
    // pictures.
    ASSERT_TRUE(peer->route("{\"path\":\"/cgi-bin/mjpg/video.cgi\",\"auth\":\"digest\",\"query\":"
                            "\"channel=1&subtype=0\",\"multipart\":{\"boundary\":\"myboundary\",\"repeat\":true,"
                            "\"parts\":[" +
                            parts + "]}}"));
    const QSharedPointer<TkDevice::Device> device = factoryCamera(TvTest::Secrets::DahuaPeerPassword);
    ASSERT_TRUE(device);
    // No channel or codec is set here, so the query channel=1&subtype=0 checked below comes from
    // the camera's defaults.
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setType("video");
    context->setAccessProtocol(1);
    context->setAccessPort(peer->port());
    std::string why;
    EXPECT_TRUE(plays(device, context, "dahua", 10, &why)) << why;
    const auto requests = peer->requestsTo("/cgi-bin/mjpg/video.cgi");
    ASSERT_GE(requests.size(), 1u);
    // The last request is examined because a Digest exchange can begin with one that carries no
    // credentials. The rfind() call with position 0 tests for a prefix.
    EXPECT_EQ(requests.back().query, "channel=1&subtype=0");
    EXPECT_EQ(requests.back().header("Authorization").rfind("Digest ", 0), 0u);
}
