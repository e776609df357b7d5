// The capability answers of this library's device classes as one table: those
// with a brand code made by the factory, the generic stream and the keyboard
// by their constructors.
#include "devices/io/AdvantechIONetworkModule.h"
#include "devices/io/GCEElectronicsIONetworkModule.h"
#include "devices/io/GenericJoystick.h"
#include "devices/io/GenericKeyboard.h"
#include "devices/io/GenericStream.h"
#include "devices/io/OurOrganizationStreamCapture.h"
#include "devices/io/RegisterIODevices.h"
#include "devices/model/DeviceFactory.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace
{

using namespace TkDevice;
using TvTest::str;

// Registration and the factory are reached through static functions, so they outlive any single
// test. The fixture therefore builds them before each test body and takes them down after it,
// which keeps one test's classes from showing up in the next.
class DeviceClassTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Classes are registered before the factory is initialised; the rows that call a create
        // function of the factory rely on both having run.
        registerIODevices();
        DeviceFactory::initialize(DeviceFactory::instance());
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the factory goes first, then the registry.
        DeviceFactory::dispose(DeviceFactory::instance());
        DeviceClassRegistry::clear();
    }
};

// One row holds the full set of answers expected of one class. The device is made through a
// function, so nothing is created until the loop reaches that row.
struct ClassRow {
    const char *what;
    std::function<Device *()> make;
    const char *brandName; // null: a null brand name
    const char *brand;     // after the offline load of the defaults
    bool accessSettings;
    bool video;
    bool ioPort;
    // Checked apart from the set below, because the count is not the size of the set: the stream
    // capture answers 1 but supports kinds 1 and 2, the generic stream answers 2 but supports 1, 2
    // and 3.
    int protocolCount;
    std::set<int> protocols;
    // The complete key set, compared as a whole, so one key too many fails as well. An empty map
    // means that loading succeeds and writes nothing.
    std::map<std::string, std::string> defaults;
};

TEST_F(DeviceClassTable, EveryClassAnswersAsItsKind)
{
    const ClassRow rows[] = {
        {"GCE",
         [] { return DeviceFactory::createIONetworkModule(132u << 20); },
         "GCE Electronics",
         "GCE",
         false,
         false,
         true,
         0,
         {},
         {{"device.global.product.brand", "GCE"},
          {"device.global.webinterface.available", "true"},
          {"device.global.webinterface.port", "80"},
          {"device.global.api.key.use", "true"}}},
        {"Advantech",
         [] { return DeviceFactory::createIONetworkModule(131u << 20); },
         "Advantech",
         "Advantech",
         false,
         false,
         true,
         0,
         {},
         {{"device.global.product.brand", "Advantech"},
          {"device.global.webinterface.available", "true"},
          {"device.global.webinterface.port", "80"}}},
        {"stream capture",
         [] { return DeviceFactory::createStreamCapture(OurOrganizationStreamCapture::ProductId); },
         "Stream Capture",
         "Stream Capture",
         true,
         true,
         false,
         1,
         {1, 2},
         {}},
        {"joystick", [] { return DeviceFactory::createJoystick(3001u << 20); }, "", "", true, false, false, 0, {}, {}},
        {"generic stream",
         [] { return new GenericStream(); },
         nullptr,
         "",
         true,
         true,
         false,
         2,
         {1, 2, 3},
         {{"device.global.product.brand", ""}, {"device.global.webinterface.available", "false"}}},
        {"default keyboard",
         [] { return new GenericKeyboard(true); },
         "Default",
         "<null>",
         true,
         false,
         false,
         0,
         {},
         {}},
    };
    for (const ClassRow &row : rows) {
        SCOPED_TRACE(row.what);
        // The row hands over a raw pointer that this loop owns. A null one ends the whole test, so
        // later rows are not tried.
        std::unique_ptr<Device> device(row.make());
        ASSERT_TRUE(device);
        // Both sides go through str because the name may be null, and a std::string must not be
        // built from a null pointer.
        EXPECT_EQ(str(device->brandName()), str(row.brandName));
        EXPECT_EQ(device->hasAccessSettings(), row.accessSettings);
        EXPECT_EQ(device->hasVideo(), row.video);
        EXPECT_EQ(device->isIOPort(), row.ioPort);
        EXPECT_EQ(device->streamingProtocolCount(), row.protocolCount);
        // Unsupported kinds are asked too: for the stream capture 1 and 2 must be true, 0 and 3 to
        // 7 false.
        for (int kind = 0; kind <= 7; ++kind)
            EXPECT_EQ(device->supportsStreamingProtocol(kind), row.protocols.count(kind) == 1) << kind;
        EXPECT_FALSE(device->hasStreamSelector(nullptr, Device::StreamSelectorChannels));
        std::unique_ptr<DeviceContext> context(device->createContext());
        ASSERT_TRUE(context);
        // A fresh context is a video one even for the network modules, whose hasVideo is false.
        EXPECT_TRUE(context->isVideo());

        DeviceProperties defaults;
        EXPECT_TRUE(device->loadDefaultConfiguration(DeviceProperties::AllSections, &defaults));
        std::map<std::string, std::string> keys;
        for (const auto &entry : defaults)
            keys[str(entry.first)] = str(entry.second);
        EXPECT_EQ(keys, row.defaults);

        // The host name changes after cloning, so a copy that shared its state with the source
        // would answer "changed".
        device->setAccessHostname("original");
        std::unique_ptr<Device> copy(device->clone());
        device->setAccessHostname("changed");
        EXPECT_EQ(str(copy->accessHostname()), "original");
        const auto &copied = *copy;
        const auto &original = *device;
        // Through a reference to a polymorphic object typeid gives the dynamic type, so a clone
        // cut down to a base class fails here.
        EXPECT_EQ(typeid(copied), typeid(original));
        EXPECT_EQ(str(copy->brandName()), str(row.brandName));

        // A device that cannot be asked falls back to its default text.
        if (!row.defaults.empty() || !device->deviceProtocol()) {
            // Reached by rows with default keys, and by rows without them only if the device has
            // no protocol object to ask.
            device->loadProperties(DevicePropertiesLoadOptions(DeviceProperties::AllSections, 0), true);
            EXPECT_EQ(str(device->brand()), row.brand);
        }
    }
}

} // namespace
