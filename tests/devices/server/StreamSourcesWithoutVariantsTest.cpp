// A recording server's stream, a generic stream and a stream capture play the
// one stream they are configured with: none lists variants, whatever
// profiles its tree holds.

#include "devices/io/GenericStream.h"
#include "devices/io/OurOrganizationStreamCapture.h"
#include "devices/server/Server.h"
#include "support/devices/StreamVariantTable.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace TkDevice;

namespace SourcesWithoutVariants
{

// Profiles that would give a camera two variants.
const char kTwoProfiles[] = "device.profiles.available=true\ndevice.profiles.count=2\n"
                            "device.profiles[0].id=1\ndevice.profiles[0].videoencoder.resolution=1920x1080\n"
                            "device.profiles[1].id=2\ndevice.profiles[1].videoencoder.resolution=640x360\n";

TEST(StreamSourcesWithoutVariants, ServerGenericStreamAndCapture)
{
    const struct {
        const char *what;
        std::function<std::unique_ptr<Device>()> device;
    } rows[] = {
        {"recording server", [] { return std::unique_ptr<Device>(TvTest::deviceWithTree<Server>(kTwoProfiles)); }},
        {"generic stream", [] { return std::unique_ptr<Device>(TvTest::deviceWithTree<GenericStream>(kTwoProfiles)); }},
        {"stream capture",
         [] { return std::unique_ptr<Device>(TvTest::deviceWithTree<OurOrganizationStreamCapture>(kTwoProfiles)); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const std::unique_ptr<Device> device = row.device();
        for (const char *codec : {static_cast<const char *>(nullptr), "1"}) {
            const DeviceContext context = TvTest::videoContext("1", codec, IAccessProtocol::Rtsp);
            EXPECT_TRUE(device->streamVariants(&context).empty());
        }
    }
}

} // namespace SourcesWithoutVariants
