/*
 * Checks how a 32-bit product id turns into a device object, and that the product tables agree
 * with the factory. The fixture registers the device classes and gives the shared factory one
 * provider before each test, then undoes both, because the factory and the class registry outlive
 * a single test. Factory tests pass an id from a table, or a literal one, to a create function
 * through make, then look at the class, brand name, model or access port of the result. The
 * remaining tests read the product tables and build input devices and cameras directly, without
 * that set-up.
 */
#include "devices/model/DeviceFactory.h"
#include "devices/axis/AxisCamera.h"
#include "devices/axis/AxisIONetworkModule.h"
#include "devices/axis/AxisSpeaker.h"
#include "devices/axis/AxisVideoEncoder.h"
#include "devices/cameras/DLinkCamera.h"
#include "devices/cameras/IQeyeCamera.h"
#include "devices/cameras/TRENDnetCamera.h"
#include "devices/io/FoxstreamAnalysisServer.h"
#include "devices/io/GenericJoystick.h"
#include "devices/io/GenericKeyboard.h"
#include "devices/io/OurOrganizationStreamCapture.h"
#include "devices/io/SafeZoneAnalysisServer.h"
#include "devices/registry/RegisterDeviceClasses.h"

#include <gtest/gtest.h>

#include "support/TestText.h"
#include <memory>
#include <string>

using namespace TkDevice;

namespace
{

using TvTest::str;

// A factory with the system's provider and every brand class registered.
class DeviceFactoryTest : public ::testing::Test
{
protected:
    // Runs before each TEST_F. Both calls change state shared by the whole process, so each has
    // its counterpart in TearDown.
    void SetUp() override
    {
        registerDeviceClasses();
        DeviceFactory::initialize(DeviceFactory::instance());
    }
    // initialize appends a provider and does not replace one, so without dispose the providers of
    // earlier tests would pile up in the shared instance. The registry is cleared last, when the
    // provider list is already empty.
    void TearDown() override
    {
        DeviceFactory::dispose(DeviceFactory::instance());
        DeviceClassRegistry::clear();
    }
};

using Create = Device *(*)(uint32_t);

// Takes ownership of the raw pointer a create function returns, so an ASSERT that leaves the test
// early still frees the device. A declined id gives an empty unique_ptr, which is why callers can
// compare the result with nullptr.
std::unique_ptr<Device> make(Create create, uint32_t id)
{
    return std::unique_ptr<Device>(create(id));
}

} // namespace

// Walks the camera table, builds a device from each row's product id and compares its brand name
// with the row's name. A new row needs the count of 32 changed in both places, and its name added
// to the lists below if its driver has a protocol object.
TEST_F(DeviceFactoryTest, EveryCameraBrandGivesItsClass)
{
    const ProductEntry *rows = nullptr;
    // ASSERT leaves the test on a mismatch, so the loop with its fixed bound does not read past a
    // shorter table.
    ASSERT_EQ(cameraBrandTable(&rows), 32);
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(str(rows[i].name));
        auto device = make(DeviceFactory::createCamera, rows[i].productId);
        if (rows[i].productId == 0xBBA00000) { // "ONVIF": no provider builds it
            EXPECT_EQ(device, nullptr);
            continue;
        }
        ASSERT_NE(device, nullptr);
        // Hanwha cameras speak the Samsung interface and name that brand.
        const std::string brandText = str(rows[i].name) == "Hanwha" ? "Samsung" : str(rows[i].name);
        EXPECT_EQ(str(device->brandName()), brandText);
        EXPECT_TRUE(device->hasVideo()); // a camera
        EXPECT_FALSE(device->isIOPort());
        // clone hands over a new object, which gets its own owner here. The original stays alive
        // for the protocol comparison below.
        std::unique_ptr<Device> clone(device->clone());
        EXPECT_EQ(str(clone->brandName()), brandText);
        // Brands whose driver is built reach their devices through a protocol
        // object; D-Link's, Mobotix's, Bosch's, Sony's, Vivotek's and TRENDnet's copies make their own.
        const std::string name = str(rows[i].name);
        const bool copiesOwnProtocol = name == "DLink" || name == "Mobotix" || name == "Bosch" || name == "Sony" ||
                                       name == "Vivotek" || name == "TRENDnet";
        // name is the table's name and not brandText, so Hanwha has to be listed beside Samsung
        // although both report the same brand.
        const bool withProtocol = copiesOwnProtocol || name == "HikVision" || name == "Dahua" || name == "Axis" ||
                                  name == "Samsung" || name == "Hanwha" || name == "Panasonic" || name == "LG" ||
                                  name == "Avigilon" || name == "Arecont";
        // Comparing with the flag checks both directions: Sony must have a protocol object, and a
        // brand in neither list, such as ACTi, must return null.
        EXPECT_EQ(device->deviceProtocol() != nullptr, withProtocol);
        // Two distinct non-null pointers show that the copy does not share the original's protocol
        // object. For the other brands the copy's protocol is left unchecked.
        if (copiesOwnProtocol) {
            EXPECT_NE(clone->deviceProtocol(), nullptr);
            EXPECT_NE(clone->deviceProtocol(), device->deviceProtocol());
        }
    }
}

// Runs one loop over six product tables. Each case pairs a table with its create function, its row
// count and the expected brand names, which must stand in the table's row order.
TEST_F(DeviceFactoryTest, OtherKindsByTable)
{
    struct {
        const char *kind;
        int (*table)(const ProductEntry **);
        Create create;
        int rows;
        // A null entry marks a row the factory must decline, such as the fifth video encoder row.
        // Entries left out of a shorter list are null too, but the loop stops at rows before it
        // reaches them.
        const char *brand[5];
    } const cases[] = {
        {"video encoders",
         videoEncoderBrandTable,
         DeviceFactory::createVideoEncoder,
         5,
         {"Avigilon", "Axis", "Dahua", "HikVision", nullptr}},
        {"analysis servers",
         analysisServerBrandTable,
         DeviceFactory::createAnalysisServer,
         2,
         {"Foxstream", "SafeZone"}},
        {"IO modules",
         ioNetworkModuleBrandTable,
         DeviceFactory::createIONetworkModule,
         3,
         {"Axis", "Advantech", "GCE Electronics"}},
        {"speakers", speakerBrandTable, DeviceFactory::createSpeaker, 1, {"Axis"}},
        {"stream capture", streamCaptureProductTable, DeviceFactory::createStreamCapture, 1, {"Stream Capture"}},
        // A joystick's brand name is its product name, empty until read.
        {"joystick", joystickProductTable, DeviceFactory::createJoystick, 1, {""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const ProductEntry *rows = nullptr;
        ASSERT_EQ(c.table(&rows), c.rows);
        for (int i = 0; i < c.rows; ++i) {
            auto device = make(c.create, rows[i].productId);
            // Tests the pointer and not the text: the joystick's empty string is not null, so its
            // device is still required to exist.
            if (!c.brand[i]) {
                EXPECT_EQ(device, nullptr) << str(rows[i].name);
                continue;
            }
            ASSERT_NE(device, nullptr) << str(rows[i].name);
            EXPECT_EQ(str(device->brandName()), c.brand[i]);
        }
    }
    // The same id 0x06400000 gives three different classes here, because the create function
    // selects the kind of device and the id selects the brand within it. The temporary device
    // lives until the end of the full expression, long enough to compare the cast pointer with
    // null.
    EXPECT_NE(dynamic_cast<AxisVideoEncoder *>(make(DeviceFactory::createVideoEncoder, 0x06400000).get()), nullptr);
    EXPECT_NE(dynamic_cast<AxisSpeaker *>(make(DeviceFactory::createSpeaker, 0x06400000).get()), nullptr);
    EXPECT_NE(dynamic_cast<AxisIONetworkModule *>(make(DeviceFactory::createIONetworkModule, 0x06400000).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<OurOrganizationStreamCapture *>(make(DeviceFactory::createStreamCapture, 0x00200001).get()),
              nullptr);
}

// The bits from 20 up select the brand and bits 11 to 19 hold the model family. For 0x06434800 the
// brand part is 0x064, and the low part 0x34800 shifted right by 11 gives 105.
TEST_F(DeviceFactoryTest, IdentifierExamples)
{
    // 0x99000 >> 11 is 306. The ids 0x06400800 and 0x064FFFFF carry 1 and 511 in the family bits,
    // and both read as 0 while the camera is still created.
    struct {
        uint32_t id;
        int axisFamily; // -1: not an Axis camera
    } const axis[] = {{0x06400000, 0}, {0x06434800, 105}, {0x06400800, 0}, {0x06499000, 306}, {0x064FFFFF, 0}};
    for (const auto &c : axis) {
        auto device = make(DeviceFactory::createCamera, c.id);
        // The cast pointer is borrowed from device. A different class gives null, and the ASSERT
        // then stops the test before camera is used.
        auto *camera = dynamic_cast<AxisCamera *>(device.get());
        ASSERT_NE(camera, nullptr) << std::hex << c.id;
        EXPECT_EQ(camera->modelFamilyNumber(), c.axisFamily) << std::hex << c.id;
    }
    // 0x8000 >> 11 is 16 and 0x800 >> 11 is 1, and both are returned as they are. 0x06608800 holds
    // 17, which reads as 0.
    struct {
        uint32_t id;
        int model;
    } const iqeye[] = {{0x06608000, 16}, {0x06608800, 0}, {0x06600000, 0}, {0x06600800, 1}};
    for (const auto &c : iqeye) {
        auto device = make(DeviceFactory::createCamera, c.id);
        auto *camera = dynamic_cast<IQeyeCamera *>(device.get());
        ASSERT_NE(camera, nullptr) << std::hex << c.id;
        EXPECT_EQ(camera->modelNumber(), c.model) << std::hex << c.id;
    }
    // 0x32000 >> 11 is 100. 0x31800 >> 11 is 99 and falls back to 0, the same answer as for an id
    // with no model bits set.
    struct {
        uint32_t id;
        int model;
    } const trendnet[] = {{0x07032000, 100}, {0x07031800, 0}, {0x07000000, 0}};
    for (const auto &c : trendnet) {
        auto device = make(DeviceFactory::createCamera, c.id);
        auto *camera = dynamic_cast<TRENDnetCamera *>(device.get());
        ASSERT_NE(camera, nullptr) << std::hex << c.id;
        EXPECT_EQ(camera->modelNumber(), c.model) << std::hex << c.id;
    }

    // The low 20 bits never make an operation decline.
    EXPECT_NE(make(DeviceFactory::createCamera, 0x06DFFFFF), nullptr);
    // 0xBB9ABCDE keeps 0xBB9 as its upper part and still gives a joystick. One step up, 0xBBA00000
    // is the id in the keyboard table, and createJoystick declines it.
    EXPECT_NE(dynamic_cast<GenericJoystick *>(make(DeviceFactory::createJoystick, 0xBB9ABCDE).get()), nullptr);
    EXPECT_EQ(make(DeviceFactory::createJoystick, 0xBBA00000), nullptr);

    // Ids that must be declined. Several are valid for another kind: 0x07600000 and 0x08100000 are
    // analysis servers and 0x08400000 is an IO module, so createCamera returns null for them. In
    // the stream capture case, adding 1 << 20 turns 0x00201000 into 0x00301000, which changes the
    // part above bit 19.
    struct {
        Create create;
        uint32_t id;
    } const nulls[] = {
        {DeviceFactory::createCamera, 0xBBA00000},
        {DeviceFactory::createVideoEncoder, 0xBBA00000},
        {DeviceFactory::createCamera, 0x07600000},
        {DeviceFactory::createCamera, 99u << 20},
        {DeviceFactory::createCamera, 135u << 20},
        {DeviceFactory::createCamera, 0x08100000},
        {DeviceFactory::createCamera, 0x08300000},
        {DeviceFactory::createCamera, 0x08400000},
        {DeviceFactory::createVideoEncoder, 0x06500000},
        {DeviceFactory::createSpeaker, 0x06D00000},
        {DeviceFactory::createStreamCapture, 0x00201000 + (1u << 20)},
        {DeviceFactory::createAnalysisServer, 0x06400000},
        {DeviceFactory::createIONetworkModule, 0x06D00000},
        {DeviceFactory::createCamera, 0},
    };
    for (const auto &c : nulls)
        EXPECT_EQ(make(c.create, c.id), nullptr) << std::hex << c.id;

    // The ports are read straight after creation with nothing configured, so 4000 and 5000 are the
    // values these two classes start with.
    auto fox = make(DeviceFactory::createAnalysisServer, 0x07600000);
    ASSERT_NE(dynamic_cast<FoxstreamAnalysisServer *>(fox.get()), nullptr);
    EXPECT_EQ(fox->accessPort(), 4000);
    auto safezone = make(DeviceFactory::createAnalysisServer, 0x08100000);
    ASSERT_NE(dynamic_cast<SafeZoneAnalysisServer *>(safezone.get()), nullptr);
    EXPECT_EQ(safezone->accessPort(), 5000);
    // Null even though a provider is registered at this point.
    EXPECT_EQ(DeviceFactory::createDiscoveryRequest(), nullptr);
}

// Empties the provider list that SetUp filled but leaves the class registry alone, so the nulls
// below come from the missing provider. Adding providers back makes 0x06400000 give a camera
// again.
TEST_F(DeviceFactoryTest, EmptyProviderListGivesNull)
{
    DeviceFactory::dispose(DeviceFactory::instance());
    EXPECT_EQ(DeviceFactory::instance()->providerCount(), 0);
    EXPECT_EQ(make(DeviceFactory::createCamera, 0x06400000), nullptr);
    EXPECT_EQ(make(DeviceFactory::createJoystick, 0xBB900000), nullptr);
    // A second initialisation appends a second provider that is never reached.
    DeviceFactory::initialize(DeviceFactory::instance());
    DeviceFactory::initialize(DeviceFactory::instance());
    EXPECT_EQ(DeviceFactory::instance()->providerCount(), 2);
    EXPECT_NE(make(DeviceFactory::createCamera, 0x06400000), nullptr);
}

// Uses TEST without the fixture, as the tables and name lookups are read with no class registered
// and no provider added.
TEST(ProductTablesTest, SizesModelTablesAndNames)
{
    struct {
        int (*table)(const ProductEntry **);
        int rows;
        uint32_t firstId;
        // Null where the first row has no name. Both sides of the comparison go through str, so
        // such a row is checked like the others.
        const char *firstName;
    } const tables[] = {
        {cameraBrandTable, 32, 0x07D00000, "ACTi"},
        {videoEncoderBrandTable, 5, 0x06C00000, "Avigilon"},
        {genericStreamProductTable, 1, 0xBB800001, nullptr},
        {analysisServerBrandTable, 2, 0x07600000, "Foxstream"},
        {streamCaptureProductTable, 1, 0x00200001, "Stream Capture"},
        {joystickProductTable, 1, 0xBB900000, "Generic Joystick"},
        {keyboardProductTable, 1, 0xBBA00000, "Standard product"},
        {ioNetworkModuleBrandTable, 3, 0x06400000, "Axis"},
        {speakerBrandTable, 1, 0x06400000, "Axis"},
        {serverModelTable, 1, 0x00201000, "v1.x.x"},
        {AxisCamera::models, 7, 0x06400000, nullptr},
        {IQeyeCamera::modelTable, 17, 0x06600000, nullptr},
        {TRENDnetCamera::modelTable, 2, 0x07000000, nullptr},
    };
    for (const auto &t : tables) {
        // A null argument is allowed and still returns the row count.
        EXPECT_EQ(t.table(nullptr), t.rows);
        const ProductEntry *rows = nullptr;
        ASSERT_EQ(t.table(&rows), t.rows);
        EXPECT_EQ(rows[0].productId, t.firstId);
        EXPECT_EQ(str(rows[0].name), str(t.firstName));
    }

    // Every model row carries its family in bits 11-19, and the class reads it back.
    const ProductEntry *axis = nullptr;
    // The class does not simply copy these bits: in IdentifierExamples a camera with 1 there
    // reports family 0. The loop makes sure that no family listed in the table is lost that way.
    const int axisRows = AxisCamera::models(&axis);
    for (int i = 0; i < axisRows; ++i)
        EXPECT_EQ(AxisCamera::modelFamily(axis[i].productId), static_cast<int>(productModelFamily(axis[i].productId)));
    const ProductEntry *iq = nullptr;
    const int iqRows = IQeyeCamera::modelTable(&iq);
    EXPECT_EQ(str(iq[iqRows - 1].name), "IQM5xx");
    for (int i = 0; i < iqRows; ++i)
        EXPECT_EQ(IQeyeCamera::modelFromProductId(iq[i].productId),
                  static_cast<int>(productModelFamily(iq[i].productId)));
    EXPECT_EQ(TRENDnetCamera::modelFromProductId(0x07032000), 100);

    const ProductEntry *cameras = nullptr;
    cameraBrandTable(&cameras);
    // Rows are addressed by position, so inserting or reordering camera brands moves these
    // indexes. Row 0, ACTi, is an example of a brand without a model table.
    EXPECT_NE(cameras[5].models, nullptr);  // Axis
    EXPECT_NE(cameras[15].models, nullptr); // IQeye
    EXPECT_NE(cameras[26].models, nullptr); // TRENDnet
    EXPECT_EQ(cameras[0].models, nullptr);

    // The low 20 bits do not matter to the brand, so 0x06412345 is still Axis. Each lookup knows
    // its own table: 0x07600000 is an analysis server and has no camera brand name. A name does
    // not promise a device either, since ONVIF is named here while createVideoEncoder declines
    // 0xBBA00000.
    struct {
        const char *(*lookup)(uint32_t);
        uint32_t id;
        const char *name;
    } const names[] = {
        {cameraBrandName, 0x06499000, "Axis"},
        {cameraBrandName, 0x07032000, "TRENDnet"},
        {cameraBrandName, 0x07600000, nullptr},
        {speakerBrandName, 0x06D00000, nullptr},
        {speakerBrandName, 0x06412345, "Axis"},
        {videoEncoderBrandName, 0xBBA00001, "ONVIF"},
        {genericStreamProductName, 0xBB800001, nullptr},
        {analysisServerBrandName, 0x08100000, "SafeZone"},
        {streamCaptureProductName, 0x00201000, "Stream Capture"},
        {joystickProductName, 0xBB900007, "Generic Joystick"},
        {keyboardProductName, 0xBBA00000, "Standard product"},
        {ioNetworkModuleBrandName, 0x08400000, "GCE Electronics"},
    };
    for (const auto &n : names)
        EXPECT_EQ(str(n.lookup(n.id)), str(n.name)) << std::hex << n.id;
}

// Builds the input devices directly, with no factory involved. A keyboard made with true is
// present, and one made with false is not.
TEST(InputDeviceClassesTest, KeyboardsAndJoysticks)
{
    GenericKeyboard standard(true);
    EXPECT_EQ(str(standard.brandName()), "Default");
    EXPECT_TRUE(standard.isPresent());
    EXPECT_TRUE(standard.isKeyboard());
    GenericKeyboard other(false);
    EXPECT_FALSE(other.isPresent());

    GenericJoystick joystick(2);
    EXPECT_EQ(joystick.joystickId(), 2);
    EXPECT_TRUE(joystick.isJoystick());
    // The joystick id has to survive the copy; a clone that fell back to another number would fail
    // here.
    std::unique_ptr<Device> copy(joystick.clone());
    EXPECT_EQ(copy->joystickId(), 2);

    EXPECT_EQ(DLinkCamera().presetNameEncoding(), 1);
    EXPECT_EQ(AxisCamera(0).presetNameEncoding(), 1);
}
