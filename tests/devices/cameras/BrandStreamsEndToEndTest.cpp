// End to end on 127.0.0.1: a Samsung camera's metadata track from the GStreamer
// RTSP peer turns into motion events; Panasonic and Arecont play multipart JPEG
// from the fake HTTP camera; an Avigilon camera plays its main RTSP stream.
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/ModuleHttpConnector.h"
#include "devices/cameras/ArecontCamera.h"
#include "devices/cameras/AvigilonCamera.h"
#include "devices/cameras/PanasonicCamera.h"
#include "devices/cameras/SamsungCamera.h"
#include "devices/model/DeviceEvent.h"
#include "support/HttpPolicyFixture.h"
#include "support/Peer.h"
#include "support/TempDir.h"
#include "support/TestText.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "support/acquisition/ModuleConnectorTest.h"
#include "support/devices/DevicePeer.h"
#include "support/media/MediaClips.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace TkDevice;

namespace
{

// Keeps every ONVIF metadata document the RTSP access module delivers.
class MetadataRecorder : public AcqTest::TestStreamHandler
{
public:
    // Stores a document only when it arrives on stream index 2 with the ONVIF data type. The base
    // handler gets the call in either case, so its own bookkeeping still sees the whole stream; a
    // call without infos is passed on and not stored.
    bool onAccessData(IAccessModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
                      IModuleDataInfos *infos) override
    {
        if (infos && infos->streamIndex == 2 && infos->dataType == DataType::data(DataType::DataONVIF)) {
            // The test polls documents() while the stream is still playing, so the vector needs
            // the lock. Its scope ends before the base handler is called, which therefore runs
            // without m_mutex held.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_documents.emplace_back(reinterpret_cast<const char *>(data), length);
        }
        return AcqTest::TestStreamHandler::onAccessData(context, data, length, flags, infos);
    }
    // Returns a copy made under the lock, so the caller can count and walk the documents while new
    // ones keep arriving.
    std::vector<std::string> documents()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_documents;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_documents;
};

// Holds both kinds of peer, the pool and the threads a test has started. A test starts its peer
// first, because the peer's port goes into the device or the context, and then calls play(), which
// records the thread for TearDown().
class BrandStreamsEndToEnd : public AcqTest::ModuleConnectorTest
{
protected:
    void TearDown() override
    {
        // The order matters: the pool stops and lets go of its threads before they are disposed,
        // and the base fixture is torn down last, when no acquisition thread is left running on
        // it.
        pool.stopAll();
        pool.clear();
        for (const auto &thread : threads)
            thread->dispose();
        AcqTest::ModuleConnectorTest::TearDown();
    }
    // Port 0 lets the system pick a free port, so parallel runs don't collide; the peer then
    // reports the real one. A failed start gives -1, which the caller's check for a port above 0
    // catches.
    int startRtspPeer()
    {
        const std::vector<std::string> argv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py",
                                               "--port", "0"};
        if (!rtsp.start(argv))
            return -1;
        return rtsp.waitForPort();
    }
    // Returns null when prepare() fails, and then neither the pool nor the threads list has been
    // touched. The listener is added before the pool starts, so that it can't miss the first
    // events.
    QSharedPointer<AcquisitionThread> play(const QSharedPointer<Device> &device,
                                           const QSharedPointer<DeviceContext> &context,
                                           const QSharedPointer<AcqTest::TestStreamHandler> &handler, int streamId,
                                           const QSharedPointer<AcqTest::RecordingListener> &listener)
    {
        auto thread = AcqTest::makeAcquisitionThread(device, context, streamId, QStringLiteral("camera"), handler);
        if (!thread->prepare())
            return {};
        thread->addListener(listener);
        pool.addThread(thread);
        // TearDown() disposes only what is in this list, so a started thread has to be entered
        // here.
        threads.append(thread);
        pool.startAll(QThread::LowestPriority);
        return thread;
    }
    // Sets the port of the device itself. A stream on another port gets that one through the
    // context, as in the RTSP tests, where the device says 80 and the context carries the peer's
    // port.
    template <class T> QSharedPointer<Device> camera(int port)
    {
        QSharedPointer<Device> device(new T());
        device->setAccessHostname("127.0.0.1");
        device->setAccessPort(port);
        return device;
    }
    static QSharedPointer<DeviceContext> context(int accessProtocol, int port, const char *codec = "")
    {
        auto made = QSharedPointer<DeviceContext>::create();
        made->setType("video");
        made->setAccessProtocol(accessProtocol);
        made->setAccessPort(port);
        made->setCodec(codec);
        return made;
    }

    // Members are destroyed in reverse order of declaration, so the thread list and the pool go
    // before the two peers they stream from.
    TvTest::PeerProcess rtsp;
    DeviceTest::DevicePeer http;
    AcquisitionThreadPool pool;
    QList<QSharedPointer<AcquisitionThread>> threads;
};

// Serves JPEG pictures made by ffmpeg as an endless multipart stream on path.
bool serveJpegParts(DeviceTest::DevicePeer &peer, TvTest::TempDir &dir, const std::string &path)
{
    const std::vector<FhTest::Bytes> pictures = FhTest::splitJpegs(FhTest::makeMjpeg("320x240", 10));
    // The pictures come from an external encoder, so a short result is reported as false here and
    // fails the caller's assertion instead of ending in a timeout later.
    if (pictures.size() < 10)
        return false;
    std::string parts;
    for (size_t i = 0; i < pictures.size(); ++i) {
        // The route names these files instead of carrying the picture bytes, so the caller has to
        // keep dir alive while the stream plays. A second call with the same dir uses the same
        // names again, with pictures made from the same arguments.
        const std::string file = dir.file("part" + std::to_string(i) + ".jpg");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the peer is told about it.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char *>(pictures[i].data()), std::streamsize(pictures[i].size()));
        // A comma goes in front of each part but the first, which keeps the hand-built JSON array
        // valid.
        parts += std::string(i ? "," : "") + "{\"headers\":{\"Content-Type\":\"image/jpeg\"},\"body_file\":" +
                 DeviceTest::DevicePeer::quoted(file) + ",\"delay_ms\":40}";
    }
    // With repeat set, the pictures go round again, so a listener may wait for more frames than
    // there are files. At 40 ms a part, ten pictures last about 0.4 s.
    return peer.route("{\"path\":" + DeviceTest::DevicePeer::quoted(path) +
                      ",\"multipart\":{\"boundary\":\"frame\",\"repeat\":true,\"parts\":[" + parts + "]}}");
}

} // namespace

TEST_F(BrandStreamsEndToEnd, SamsungMetadataTrackGivesMotionStartAndStop)
{
    const int port = startRtspPeer();
    ASSERT_GT(port, 0);
    QSharedPointer<Device> samsung = camera<SamsungCamera>(80);
    auto rtspContext = context(IAccessProtocol::Rtsp, port);
    // The expected port is the one from the context, not the 80 set on the device.
    EXPECT_EQ(TvTest::str(samsung->streamUrl(rtspContext.data()).toString()),
              "rtsp://127.0.0.1:" + std::to_string(port) + "/onvif/profile1/media.smp");
    auto recorder = QSharedPointer<MetadataRecorder>::create();
    auto listener = QSharedPointer<AcqTest::RecordingListener>::create();
    ASSERT_TRUE(play(samsung, rtspContext, recorder, 61, listener));
    // The peer sends a start, then a stop, one document a second.
    ASSERT_TRUE(AcqTest::waitUntil([&] { return recorder->documents().size() >= 2; }, 20000))
        << recorder->documents().size() << " documents";
    EXPECT_GE(listener->mediaCount(), 1);
    pool.stopAll();

    // The recorded documents are fed to the driver's event handler by hand, so parsing is tested
    // apart from the live stream.
    std::unique_ptr<IDeviceEventStreamHandler> events(samsung->createEventStreamHandler(nullptr));
    ASSERT_NE(events, nullptr);
    const std::vector<std::string> documents = recorder->documents();
    // Each document has to give exactly one event; that is what lets event i be matched with
    // document i below.
    for (const std::string &document : documents)
        EXPECT_EQ(events->processEventStream(TkCore::String(document.c_str()), TkCore::String("ONVIF")), 1);
    DeviceEventList taken;
    events->takeEvents(taken);
    ASSERT_EQ(taken.size(), documents.size());
    for (size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i]->type(), DeviceEventType::MotionDetection);
        EXPECT_EQ(taken[i]->provider(), DeviceEventProvider::Samsung);
        EXPECT_EQ(taken[i]->durationMs(), 10000);
        // Steps alternate with the documents: index 0 is a start with step 1, index 1 a stop with
        // step 4, index 2 a start again.
        EXPECT_EQ(taken[i]->step(), i % 2 == 0 ? 1 : 4) << i;
    }
    // The list holds plain pointers, so the events are freed explicitly.
    taken.deleteAll();
}

TEST_F(BrandStreamsEndToEnd, PanasonicAndArecontPlayMultipartJpeg)
{
    ASSERT_TRUE(http.start());
    TvTest::TempDir dir;
    ASSERT_TRUE(serveJpegParts(http, dir, "/nphMotionJpeg"));
    ASSERT_TRUE(serveJpegParts(http, dir, "/mjpeg"));

    QSharedPointer<Device> panasonic = camera<PanasonicCamera>(http.port());
    auto panasonicContext = context(IAccessProtocol::Http, http.port());
    // The resolution set here has to come back in the query of the first request, checked below.
    panasonicContext->setResolution(IVideoResolution("320x240"));
    auto panasonicListener = QSharedPointer<AcqTest::RecordingListener>::create();
    ASSERT_TRUE(
        play(panasonic, panasonicContext, QSharedPointer<AcqTest::TestStreamHandler>::create(), 62, panasonicListener));
    EXPECT_TRUE(panasonicListener->waitFor([&](const auto &) { return panasonicListener->mediaCount() >= 10; }, 15000));
    // Panasonic playback ends before its requests are read and before the Arecont camera starts on
    // the same peer.
    pool.stopAll();
    auto requests = http.requestsTo("/nphMotionJpeg");
    // Only a lower bound, as a player may connect more than once; the first request is the one
    // examined.
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "Resolution=320x240&Quality=Standard");

    QSharedPointer<Device> arecont = camera<ArecontCamera>(http.port());
    auto arecontListener = QSharedPointer<AcqTest::RecordingListener>::create();
    // The protocol is -1 and no resolution is set, so the driver has to arrive at HTTP and the
    // /mjpeg path by itself, with an empty query.
    ASSERT_TRUE(play(arecont, context(-1, http.port()), QSharedPointer<AcqTest::TestStreamHandler>::create(), 63,
                     arecontListener));
    EXPECT_TRUE(arecontListener->waitFor([&](const auto &) { return arecontListener->mediaCount() >= 10; }, 15000));
    requests = http.requestsTo("/mjpeg");
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "");
}

TEST_F(BrandStreamsEndToEnd, AvigilonPlaysItsPrimaryRtspStream)
{
    // The alias makes the peer serve its MJPEG stream under the path and query that the Avigilon
    // driver is expected to ask for.
    std::vector<std::string> argv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py",
                                     "--port",           "0",
                                     "--mjpeg-alias",    "/defaultPrimary?streamType=u"};
    ASSERT_TRUE(rtsp.start(argv));
    const int port = rtsp.waitForPort();
    ASSERT_GT(port, 0);
    QSharedPointer<Device> avigilon = camera<AvigilonCamera>(80);
    auto rtspContext = context(IAccessProtocol::Rtsp, port, "2");
    auto handler = QSharedPointer<AcqTest::TestStreamHandler>::create();
    auto listener = QSharedPointer<AcqTest::RecordingListener>::create();
    ASSERT_TRUE(play(avigilon, rtspContext, handler, 64, listener));
    EXPECT_TRUE(listener->waitFor([&](const auto &) { return listener->mediaCount() >= 3; }, 20000));
    const auto urls = handler->urls();
    // Must stop the test when empty, because front() on an empty list is undefined.
    ASSERT_FALSE(urls.empty());
    EXPECT_EQ(urls.front(), "rtsp://127.0.0.1:" + std::to_string(port) + "/defaultPrimary?streamType=u");
}
