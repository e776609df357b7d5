// The keyboard and joystick device modules over a fake joystick back end,
// and the generic joystick's scaling, dead zone and change reports.

#include "devices/discovery/InputDeviceModules.h"
#include "devices/io/GenericJoystick.h"
#include "devices/io/GenericKeyboard.h"
#include "devices/io/JoystickBackend.h"
#include "devices/model/DeviceEvent.h"
#include "support/FakeJoysticks.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace
{

using TvTest::FakeJoysticks;

struct Found {
    int kind;
    std::unique_ptr<TkDevice::Device> device;
};

// Takes every device, answering as told.
class TakingHandler : public IDeviceModuleHandler
{
public:
    bool deviceFound(IDeviceModuleContext *, IDeviceModuleDevice *wrapper) override
    {
        found.push_back({wrapper->kind(), std::unique_ptr<TkDevice::Device>(wrapper->takeDevice())});
        return answer;
    }
    bool answer = true;
    std::vector<Found> found;
};

TEST(JoystickModule, ReportsJoysticksAtTheirSlotsWithIndexAccessInputAndCapabilities)
{
    FakeJoysticks fake;
    fake.attach(0, "Pad Zero", 2, 8);
    fake.attach(2, "Stick Two", 3, 12);
    GenericJoystickDeviceModule module(nullptr);
    ASSERT_TRUE(module.initialize());
    std::unique_ptr<IDeviceModuleContext> context(module.createContext());
    TakingHandler handler;
    context->setHandler(&handler);
    EXPECT_TRUE(context->startDiscovery(0));
    ASSERT_EQ(handler.found.size(), 2u);
    const int indexes[] = {0, 2};
    const char *names[] = {"Pad Zero", "Stick Two"};
    const int axes[] = {2, 3}, buttons[] = {8, 12};
    for (size_t i = 0; i < 2; ++i) {
        auto *stick = dynamic_cast<TkDevice::GenericJoystick *>(handler.found[i].device.get());
        ASSERT_NE(stick, nullptr);
        EXPECT_EQ(handler.found[i].kind, DeviceModuleKind::Joystick);
        EXPECT_EQ(stick->joystickId(), indexes[i]);
        EXPECT_STREQ(stick->accessInput().c_str(), std::to_string(indexes[i]).c_str());
        EXPECT_STREQ(stick->oemName().c_str(), names[i]);
        EXPECT_EQ(stick->joystickAxisCount(), axes[i]);
        EXPECT_EQ(stick->joystickButtonCount(), buttons[i]);
    }
    EXPECT_EQ(context->foundCount(), 0) << "joysticks are not counted";
}

TEST(JoystickModule, NoJoystickIsANormalStateAndNoHandlerStillLists)
{
    FakeJoysticks fake;
    GenericJoystickDeviceModule module(nullptr);
    std::unique_ptr<IDeviceModuleContext> context(module.createContext());
    TakingHandler handler;
    context->setHandler(&handler);
    EXPECT_TRUE(context->startDiscovery(0));
    EXPECT_TRUE(handler.found.empty());

    fake.attach(1, "Lonely", 2, 2);
    context->setHandler(nullptr);
    EXPECT_TRUE(context->startDiscovery(0));
}

TEST(JoystickModule, QuietFlagLeavesOutTheStartLine)
{
    FakeJoysticks fake;
    GenericJoystickDeviceModule module(nullptr);
    std::unique_ptr<IDeviceModuleContext> context(module.createContext());
    TvTest::LogCapture log;
    EXPECT_TRUE(context->startDiscovery(DeviceDiscoveryQuiet));
    EXPECT_FALSE(log.contains("[Device::generic-joystick] Starting discovery"));
    EXPECT_TRUE(context->startDiscovery(0));
    EXPECT_EQ(log.count("[Device::generic-joystick] Starting discovery"), 1);
}

TEST(DeviceModules, RefuseNullAndForeignContexts)
{
    GenericJoystickDeviceModule joystick(nullptr);
    DefaultKeyboardDeviceModule keyboard(nullptr);
    std::unique_ptr<IDeviceModuleContext> joystickContext(joystick.createContext());
    std::unique_ptr<IDeviceModuleContext> keyboardContext(keyboard.createContext());
    EXPECT_FALSE(joystick.startDiscovery(nullptr, 0));
    EXPECT_FALSE(keyboard.startDiscovery(nullptr, 0));
    EXPECT_FALSE(joystick.startDiscovery(keyboardContext.get(), 0));
    EXPECT_FALSE(keyboard.startDiscovery(joystickContext.get(), 0));
}

TEST(DeviceModules, ProtocolAndTypeTable)
{
    GenericJoystickDeviceModule joystick(nullptr);
    DefaultKeyboardDeviceModule keyboard(nullptr);
    for (int p = -1; p < 10; ++p) {
        EXPECT_EQ(joystick.supportsProtocol(p), p >= 3 && p <= 5) << p;
        EXPECT_EQ(keyboard.supportsProtocol(p), p == 2) << p;
        EXPECT_EQ(joystick.supportsType(p), p == 4) << p;
        EXPECT_EQ(keyboard.supportsType(p), p == 8) << p;
    }
    std::unique_ptr<IDeviceModuleContext> context(joystick.createContext());
    EXPECT_TRUE(context->supportsProtocol(4));
    EXPECT_EQ(context->timeout(), -1);
    EXPECT_EQ(context->handler(), nullptr);
    EXPECT_TRUE(context->networkInterfaces().isEmpty());
}

TEST(KeyboardModule, ReportsANewDefaultKeyboardEveryRunAndCountsIt)
{
    DefaultKeyboardDeviceModule module(nullptr);
    std::unique_ptr<IDeviceModuleContext> context(module.createContext());
    EXPECT_FALSE(context->startDiscovery(0)) << "no handler";
    TakingHandler handler;
    handler.answer = false;
    context->setHandler(&handler);
    EXPECT_TRUE(context->startDiscovery(0));
    EXPECT_TRUE(context->startDiscovery(0));
    ASSERT_EQ(handler.found.size(), 2u);
    EXPECT_NE(handler.found[0].device.get(), handler.found[1].device.get());
    EXPECT_STREQ(handler.found[0].device->brandName(), "Default");
    EXPECT_EQ(handler.found[0].kind, DeviceModuleKind::Keyboard);
    EXPECT_EQ(context->foundCount(), 2) << "counted whatever the handler answers";
}

// A handler that answers false and leaves the device: the wrapper deletes it.
class RefusingHandler : public IDeviceModuleHandler
{
public:
    bool deviceFound(IDeviceModuleContext *, IDeviceModuleDevice *wrapper) override
    {
        sawDevice = wrapper->hasDevice();
        return false;
    }
    bool sawDevice = false;
};

TEST(KeyboardModule, DeviceLeftInTheWrapperIsNotLeaked)
{
    // The sanitizer build turns a leak here into a failure.
    DefaultKeyboardDeviceModule module(nullptr);
    std::unique_ptr<IDeviceModuleContext> context(module.createContext());
    RefusingHandler handler;
    context->setHandler(&handler);
    EXPECT_TRUE(context->startDiscovery(0));
    EXPECT_TRUE(handler.sawDevice);
}

struct ScaleCase {
    int position, minimum, maximum, expected;
};

TEST(GenericJoystick, ScalesAxesWithADeadZoneAroundTheCentre)
{
    const ScaleCase cases[] = {
        {0, -32767, 32767, 0},         {32767, -32767, 32767, 100},
        {-32767, -32767, 32767, -100}, {3276, -32767, 32767, 0},
        {4000, -32767, 32767, 12},     {-4000, -32767, 32767, -13},
        {32767, 0, 65535, 0},          {65535, 0, 65535, 100},
        {0, 0, 65535, -100},           {5, 0, 0, 0},
    };
    for (const ScaleCase &c : cases)
        EXPECT_EQ(TkDevice::GenericJoystick::scaleAxis(c.position, c.minimum, c.maximum), c.expected)
            << c.position << " in " << c.minimum << ".." << c.maximum;
}

TEST(GenericJoystick, ReportsOneChangePerCallAxesFirstThenButtons)
{
    FakeJoysticks fake;
    fake.attach(3, "Stick", 3, 4);
    TkDevice::GenericJoystick stick(3);
    ASSERT_EQ(stick.readCapabilities(7), 1);
    TkDevice::JoystickEventRecord record;
    EXPECT_FALSE(stick.readJoystickEvent(&record)) << "centred and no button";

    auto &position = fake.sticks[3].position;
    position.axis[0] = 32767;
    position.axis[2] = -32767;
    position.buttons = 0x4;
    ASSERT_TRUE(stick.readJoystickEvent(&record));
    EXPECT_EQ(record.kind, TkDevice::JoystickEventRecord::KindAxis);
    EXPECT_EQ(record.index, 0);
    EXPECT_EQ(record.value, 100);
    ASSERT_TRUE(stick.readJoystickEvent(&record));
    EXPECT_EQ(record.index, 2);
    EXPECT_EQ(record.value, -100);
    ASSERT_TRUE(stick.readJoystickEvent(&record));
    EXPECT_EQ(record.kind, TkDevice::JoystickEventRecord::KindButton);
    EXPECT_EQ(record.index, 3) << "the single pressed button, counted from 1";
    EXPECT_EQ(record.value, 0) << "the application acts on a button only with value 0";
    EXPECT_FALSE(stick.readJoystickEvent(&record));
    position.buttons = 0x5;
    ASSERT_TRUE(stick.readJoystickEvent(&record));
    EXPECT_EQ(record.kind, TkDevice::JoystickEventRecord::KindNone);
    EXPECT_EQ(stick.joystickAxisX(), 100);
}

TEST(GenericJoystick, CapabilitiesFallBackToTheAccessInputIndex)
{
    FakeJoysticks fake;
    fake.attach(5, "By input", 2, 2);
    TkDevice::GenericJoystick stick(9);
    EXPECT_EQ(stick.readCapabilities(7), 0);
    stick.setAccessInput("5");
    EXPECT_EQ(stick.readCapabilities(7), 1);
    EXPECT_STREQ(stick.oemName().c_str(), "By input");
}

TEST(LinuxJoystickBackend, EmptyFolderHasNoJoystick)
{
    TkDevice::LinuxJoystickBackend backend("/nonexistent-joystick-folder");
    TkDevice::JoystickCapabilities capabilities;
    TkDevice::JoystickPosition position;
    for (int i = 0; i < backend.slotCount(); ++i) {
        EXPECT_FALSE(backend.isAttached(i));
        EXPECT_FALSE(backend.capabilities(i, &capabilities));
        EXPECT_FALSE(backend.readPosition(i, &position));
    }
    EXPECT_FALSE(backend.isAttached(-1));
    EXPECT_FALSE(backend.isAttached(TkDevice::JoystickSlotCount));
}

} // namespace
