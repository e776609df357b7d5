// End to end on 127.0.0.1: brand cameras build their RTSP URLs and an acquisition
// thread plays them from GStreamer's RTSP server (tests/peers/rtsp_peer.py).
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "devices/cameras/BoschCamera.h"
#include "devices/cameras/DLinkCamera.h"
#include "devices/cameras/IQeyeCamera.h"
#include "devices/cameras/ImouCamera.h"
#include "devices/cameras/MilesightCamera.h"
#include "devices/cameras/MobotixCamera.h"
#include "devices/cameras/ReolinkCamera.h"
#include "devices/cameras/SonyCamera.h"
#include "devices/cameras/TruVisionCamera.h"
#include "devices/cameras/UniviewCamera.h"
#include "support/Peer.h"
#include "support/TestText.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace AcqTest;

namespace
{

struct BrandStream {
    const char *brand;
    std::function<TkDevice::Device *()> make;
    const char *codec;
    const char *channel;
    const char *path; // path and query the class builds
};

const std::vector<BrandStream> &brandStreams()
{
    static const std::vector<BrandStream> streams = {
        {"Reolink", [] { return new TkDevice::ReolinkCamera(); }, "", nullptr, "/h264Preview_01_main"},
        {"Uniview", [] { return new TkDevice::UniviewCamera(); }, "1", nullptr, "/media/video1"},
        {"Milesight", [] { return new TkDevice::MilesightCamera(); }, "0", nullptr, "/main"},
        {"truVision", [] { return new TkDevice::TruVisionCamera(); }, "", nullptr, "/h264/ch1/main_stream/av_stream"},
        {"Imou", [] { return new TkDevice::ImouCamera(); }, "", "1",
         "/cam/realmonitor?channel=1&subtype=0&unicast=true"},
        {"Mobotix", [] { return new TkDevice::MobotixCamera(); }, "1", "right", "/stream0/mobotix.mjpeg"},
        {"DLink", [] { return new TkDevice::DLinkCamera(); }, "", nullptr, "/live.sdp"},
        {"IQeye", [] { return new TkDevice::IQeyeCamera(7); }, "", "1", "/rtsp/stream1"},
        {"Bosch", [] { return new TkDevice::BoschCamera(); }, "4", nullptr, "/rtsp_tunnel?inst=1&h26x=4"},
        {"Sony", [] { return new TkDevice::SonyCamera(); }, "", nullptr, "/media/video1"},
    };
    return streams;
}

class BrandRtspStreams : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(registerRealModules(&why)) << why;
        std::vector<std::string> argv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py",
                                         "--port", "0"};
        for (const BrandStream &stream : brandStreams()) {
            argv.push_back("--mjpeg-alias");
            argv.push_back(stream.path);
        }
        ASSERT_TRUE(peer.start(argv));
        port = peer.waitForPort();
        ASSERT_GT(port, 0);
    }
    void TearDown() override
    {
        pool.stopAll();
        pool.clear();
        for (const auto &t : threads)
            t->dispose();
    }

    TvTest::PeerProcess peer;
    int port = -1;
    AcquisitionThreadPool pool;
    QList<QSharedPointer<AcquisitionThread>> threads;
};

} // namespace

TEST_F(BrandRtspStreams, EachBrandUrlPlaysThroughTheRtspModule)
{
    int streamId = 1;
    for (const BrandStream &stream : brandStreams()) {
        SCOPED_TRACE(stream.brand);
        QSharedPointer<TkDevice::Device> device(stream.make());
        device->setAccessHostname("127.0.0.1");
        device->setAccessPort(80);
        auto context = QSharedPointer<TkDevice::DeviceContext>::create();
        context->setType("video");
        context->setAccessProtocol(IAccessProtocol::Rtsp);
        context->setAccessPort(port);
        context->setCodec(stream.codec);
        if (stream.channel)
            context->addChannelId(stream.channel);
        const std::string url = TvTest::str(device->streamUrl(context.data()).toString());
        EXPECT_EQ(url, "rtsp://127.0.0.1:" + std::to_string(port) + stream.path);

        auto handler = QSharedPointer<TestStreamHandler>::create();
        handler->setStreamIdentifier(StreamIdentifier(streamId, 1));
        auto params = AcquisitionParams::create(1, streamId, QStringLiteral("rtsp"));
        params->setDevice(device);
        params->setContext(context);
        params->setStreamHandler(handler);
        auto thread = AcquisitionThread::create(params);
        ASSERT_TRUE(thread->prepare());
        auto listener = QSharedPointer<RecordingListener>::create();
        thread->addListener(listener);
        pool.addThread(thread);
        threads.append(thread);
        pool.startAll(QThread::LowestPriority);
        EXPECT_TRUE(listener->waitFor(
            [](const std::vector<Received> &frames) {
                int sized = 0;
                for (const Received &f : frames)
                    sized += f.size > 0 ? 1 : 0;
                return sized >= 3;
            },
            20000))
            << listener->frames().size() << " frames";
        const auto urls = handler->urls();
        ASSERT_FALSE(urls.empty());
        EXPECT_EQ(urls.front(), url);
        pool.stopAll();
        ++streamId;
    }
}
