// Main road: an Axis camera of family 105 made by the device factory, behind
// Digest credentials, describes itself and streams MJPEG to an acquisition thread.

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/ModuleHttpConnector.h"
#include "devices/axis/AxisCamera.h"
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

// A null string becomes the text "(null)", so a failed comparison tells a missing value from an
// empty one.
std::string roadText(const TkCore::String &s)
{
    return s.isNull() ? std::string("(null)") : std::string(s.c_str());
}

} // namespace

// Owns the fake device for one test and sets up the device factory around it. The peer starts
// first, then the acquisition modules and HTTP connector of the base class, then the device
// classes and the factory.
class AxisMainRoad : public AcqTest::ModuleConnectorTest
{
protected:
    void SetUp() override
    {
        DeviceTest::DevicePeer::Options options;
        options.user = "root";
        options.password = TvTest::Secrets::AxisPeerPassword;
        ASSERT_TRUE(peer.start(options));
        AcqTest::ModuleConnectorTest::SetUp();
        // A fatal failure inside the base SetUp only leaves that function, so it has to be checked
        // here before going on.
        if (HasFatalFailure())
            return;
        TkDevice::registerDeviceClasses();
        TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
    }
    void TearDown() override
    {
        // Undone in reverse order: the factory goes first, then the class registry filled before
        // it, and the base class last.
        TkDevice::DeviceFactory::dispose(TkDevice::DeviceFactory::instance());
        TkDevice::DeviceClassRegistry::clear();
        AcqTest::ModuleConnectorTest::TearDown();
    }
    DeviceTest::DevicePeer peer;
};

TEST_F(AxisMainRoad, FactoryCameraLoadsAndStreamsMjpeg)
{
    const std::vector<FhTest::Bytes> pictures = FhTest::splitJpegs(FhTest::makeMjpeg("320x240", 10));
    ASSERT_GE(pictures.size(), 10u);
    // Lives to the end of the test, so the picture files are there whenever the peer opens them.
    TvTest::TempDir dir;
    std::string parts;
    // Each picture goes to a file of its own and becomes one JSON part, with a comma before each
    // part but the first.
    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string file = dir.file("frame" + std::to_string(i) + ".jpg");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a route names it.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char *>(pictures[i].data()), std::streamsize(pictures[i].size()));
        parts += std::string(i ? "," : "") + "{\"headers\":{\"Content-Type\":\"image/jpeg\"},\"body_file\":" +
                 DeviceTest::DevicePeer::quoted(file) + ",\"delay_ms\":40}";
    }
    ASSERT_TRUE(peer.route("{\"path\":\"/mjpg/video.mjpg\",\"query\":\"camera=1\",\"auth\":\"digest\",\"multipart\":"
                           "{\"boundary\":\"myboundary\",\"repeat\":true,\"parts\":[" +
                           parts + "]}}"));
    ASSERT_TRUE(peer.route("{\"path\":\"/axis-cgi/admin/param.cgi\",\"auth\":\"digest\",\"params_file\":" +
                           DeviceTest::DevicePeer::quoted(DeviceTest::DevicePeer::fixture("axis_parameters.txt")) +
                           "}"));

    // The family number sits from bit 11 up and the 100 from bit 20: 104857600 + 215040 =
    // 105072640. 105 takes seven bits, so the two fields do not overlap.
    const uint32_t productId = (100u << 20) | (105u << 11);
    std::unique_ptr<TkDevice::Device> created(TkDevice::DeviceFactory::createCamera(productId));
    ASSERT_NE(created, nullptr);
    ASSERT_EQ(dynamic_cast<TkDevice::AxisCamera *>(created.get())->modelFamilyNumber(), 105);
    // Ownership moves from the unique pointer to the shared one; release() keeps the camera from
    // being deleted twice.
    QSharedPointer<TkDevice::Device> device(created.release());
    device->setAccessHostname("127.0.0.1");
    device->setAccessPort(peer.port());
    device->setAccessUsername("root");
    device->setAccessPassword(TvTest::Secrets::AxisPeerPassword);
    // Has to succeed before the values below are read; it needs the param.cgi route and the
    // credentials set just above.
    ASSERT_TRUE(device->loadProperties(
        TkDevice::DevicePropertiesLoadOptions(TkDevice::DeviceProperties::AllSections, 0), false));
    const TkDevice::DeviceProperties loaded = device->properties();
    EXPECT_EQ(roadText(loaded.value("device.global.product.model")), "Q6045-E");
    EXPECT_EQ(roadText(loaded.value("device.channels[0].name")), "Gate");
    EXPECT_EQ(roadText(loaded.value("device.events.groups[0].id")), "Axis");

    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setType("video");
    context->setAccessProtocol(1);
    context->setAccessPort(peer.port());
    context->setChannelId("1");
    // Scheme and authority are left out, so the text does not depend on the peer's port. Channel
    // "1" becomes camera=1, the very query the MJPEG route answers to.
    EXPECT_EQ(roadText(device->streamUrl(context.data()).toString(TkCore::Url::NoAuthority | TkCore::Url::NoScheme)),
              "/mjpg/video.mjpg?camera=1");
    auto listener = QSharedPointer<AcqTest::RecordingListener>::create();
    const bool got = AcqTest::playUntilMediaFrames(device, context, 64, QStringLiteral("axis"), listener, 15);
    // Gathered before the assertion, so that a failure shows what the camera really asked for.
    std::string asked;
    for (const auto &request : peer.log())
        asked += " " + request.method + " " + request.path + "?" + request.query;
    ASSERT_TRUE(got) << listener->mediaCount() << " frames; requests:" << asked;
    const auto requests = peer.requestsTo("/mjpg/video.mjpg");
    // Stops here on an empty list, since back() below needs an element.
    ASSERT_GE(requests.size(), 1u);
    // rfind with position 0 is a "starts with" test. The last request is the one checked, because
    // an earlier one may be the bare request that drew the Digest challenge.
    EXPECT_EQ(requests.back().header("Authorization").rfind("Digest ", 0), 0u);
}
