// Main road: a HikVision camera made by the device factory, behind Digest
// credentials, describes itself and streams MJPEG to an acquisition thread.

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/ModuleHttpConnector.h"
#include "devices/hikvision/HikVisionProtocol.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "support/HttpPolicyFixture.h"
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "support/acquisition/ModuleConnectorTest.h"
#include "support/devices/DevicePeer.h"
#include "support/media/MediaClips.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

std::string mainRoadText(const TkCore::String &s)
{
    return s.isNull() ? std::string("(null)") : std::string(s.c_str());
}

class HikVisionMainRoad : public AcqTest::ModuleConnectorTest
{
protected:
    void SetUp() override
    {
        DeviceTest::DevicePeer::Options options;
        options.user = "admin";
        options.password = TvTest::Secrets::HikVisionPeerPassword;
        ASSERT_TRUE(peer.start(options));
        AcqTest::ModuleConnectorTest::SetUp();
        if (HasFatalFailure())
            return;
        TkDevice::registerDeviceClasses();
        TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
    }
    void TearDown() override
    {
        TkDevice::DeviceFactory::dispose(TkDevice::DeviceFactory::instance());
        TkDevice::DeviceClassRegistry::clear();
        AcqTest::ModuleConnectorTest::TearDown();
    }
    DeviceTest::DevicePeer peer;
};

} // namespace

TEST_F(HikVisionMainRoad, FactoryCameraLoadsAndStreamsMjpeg)
{
    const std::vector<FhTest::Bytes> pictures = FhTest::splitJpegs(FhTest::makeMjpeg("320x240", 10));
    ASSERT_GE(pictures.size(), 10u);
    TvTest::TempDir dir;
    std::string parts;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string file = dir.file("frame" + std::to_string(i) + ".jpg");
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char *>(pictures[i].data()), std::streamsize(pictures[i].size()));
        parts += std::string(i ? "," : "") + "{\"headers\":{\"Content-Type\":\"image/jpeg\"},\"body_file\":" +
                 DeviceTest::DevicePeer::quoted(file) + ",\"delay_ms\":40}";
    }
    ASSERT_TRUE(peer.route("{\"path\":\"/Streaming/channels/101/preview\",\"auth\":\"digest\",\"multipart\":"
                           "{\"boundary\":\"boundary\",\"repeat\":true,\"parts\":[" +
                           parts + "]}}"));
    ASSERT_TRUE(peer.route("{\"path\":\"/ISAPI/System/deviceinfo\",\"auth\":\"digest\",\"headers\":{\"Content-Type\":"
                           "\"application/xml\"},\"body\":\"<DeviceInfo><model>DS-2CD2143</model>"
                           "<serialNumber>SN42</serialNumber></DeviceInfo>\"}"));
    ASSERT_TRUE(peer.route("{\"path\":\"/ISAPI/System/Video/inputs\",\"auth\":\"digest\",\"body\":"
                           "\"<VideoInputChannelList><VideoInputChannel><id>1</id><name>Gate</name>"
                           "</VideoInputChannel></VideoInputChannelList>\"}"));

    std::unique_ptr<TkDevice::Device> created(TkDevice::DeviceFactory::createCamera(109u << 20));
    ASSERT_NE(created, nullptr);
    QSharedPointer<TkDevice::Device> device(created.release());
    device->setAccessHostname("127.0.0.1");
    device->setAccessPort(peer.port());
    device->setAccessUsername("admin");
    device->setAccessPassword(TvTest::Secrets::HikVisionPeerPassword);
    ASSERT_TRUE(device->loadProperties(
        TkDevice::DevicePropertiesLoadOptions(TkDevice::DeviceProperties::AllSections, 0), false));
    const TkDevice::DeviceProperties loaded = device->properties();
    EXPECT_EQ(mainRoadText(loaded.value("device.global.product.model")), "DS-2CD2143");
    EXPECT_EQ(mainRoadText(loaded.value("device.channels[0].name")), "Gate");
    EXPECT_EQ(mainRoadText(loaded.value("device.profiles[0].name")), "Main");

    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setType("video");
    context->setAccessProtocol(1);
    context->setAccessPort(peer.port()); // an override carries its own port
    context->setCodec("101");
    EXPECT_EQ(mainRoadText(device->streamUrl(context.data()).path()), "/Streaming/channels/101/preview");
    auto listener = QSharedPointer<AcqTest::RecordingListener>::create();
    const bool got = AcqTest::playUntilMediaFrames(device, context, 64, QStringLiteral("hikvision"), listener, 15);
    std::string asked;
    for (const auto &request : peer.log())
        asked += " " + request.method + " " + request.path;
    ASSERT_TRUE(got) << listener->mediaCount() << " frames; requests:" << asked << " url "
                     << mainRoadText(device->streamUrl(context.data()).toString());
    const auto requests = peer.requestsTo("/Streaming/channels/101/preview");
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests.back().header("Authorization").rfind("Digest ", 0), 0u);
}
