#include "TestDevices.h"

#include "devices/model/DeviceKinds.h"
#include "devices/model/DeviceProtocol.h"
#include "support/TestSecrets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>
#include "support/TestText.h"

using namespace TkDevice;
using TvTest::ProtocolScript;
using TvTest::TestCamera;

namespace
{

using TvTest::str;

} // namespace

TEST(DeviceCoreTest, NewDeviceDefaults)
{
    const TestCamera device;
    EXPECT_EQ(str(device.accessHostname()), "127.0.0.1");
    EXPECT_EQ(device.accessPort(), 80);
    EXPECT_EQ(device.accessProtocol(), 1);
    EXPECT_EQ(device.accessProtocolLoopback(), 1);
    EXPECT_EQ(str(device.accessHostnameLoopback()), "");
    EXPECT_EQ(device.accessPortLoopback(), 0);
    EXPECT_FALSE(device.hasLoopbackAccess());
    EXPECT_EQ(device.lastAccessAddress(), 0);
    EXPECT_TRUE(device.accessUsername().isNull());
    EXPECT_TRUE(device.cacheDirectory().isNull());
    EXPECT_TRUE(device.properties().isEmpty());
}

TEST(DeviceCoreTest, LoopbackAccess)
{
    struct {
        const char *host;
        int port;
        bool usable;
    } const cases[] = {{"10.0.0.2", 0, false}, {"", 554, false}, {"10.0.0.2", 554, true}, {"h", -1, false}};
    for (const auto &c : cases) {
        TestCamera device;
        device.setAccessHostnameLoopback(c.host);
        device.setAccessPortLoopback(c.port);
        EXPECT_EQ(device.hasLoopbackAccess(), c.usable) << c.host << ":" << c.port;
    }
}

TEST(DeviceCoreTest, CopyKeepsAccessAndPropertiesButNotProtocolOrCache)
{
    ProtocolScript script;
    TestCamera device(&script);
    device.setAccessHostname("cam.local");
    device.setAccessPort(8080);
    device.setAccessUsername("user");
    device.setAccessPassword(TvTest::Secrets::AsciiPassword);
    device.setApiKey("k");
    device.setAccessInput("2");
    device.setJoystickId(4);
    device.setDiscoveryInterface("eth0");
    device.setCacheDirectory("/tmp/cache");
    device.setProperty("device.global.uuid", "u-1");
    ASSERT_NE(device.deviceProtocol(), nullptr);

    Device *copy = device.clone();
    EXPECT_EQ(str(copy->accessHostname()), "cam.local");
    EXPECT_EQ(copy->accessPort(), 8080);
    EXPECT_EQ(str(copy->accessUsername()), "user");
    EXPECT_EQ(str(copy->accessPassword()), TvTest::Secrets::AsciiPassword);
    EXPECT_EQ(str(copy->apiKey()), "k");
    EXPECT_EQ(str(copy->accessInput()), "2");
    EXPECT_EQ(copy->joystickId(), 4);
    EXPECT_EQ(str(copy->discoveryInterface()), "eth0");
    EXPECT_TRUE(copy->cacheDirectory().isNull());
    EXPECT_EQ(str(copy->properties().value("device.global.uuid")), "u-1");
    EXPECT_EQ(script.created.load(), 1);
    // The copy creates its own protocol on first need.
    EXPECT_NE(copy->deviceProtocol(), device.deviceProtocol());
    EXPECT_EQ(script.created.load(), 2);
    delete copy;
}

TEST(DeviceCoreTest, PropertyOperations)
{
    TestCamera device;
    device.setProperty("device.global.product.brand", "A");
    device.setProperty("device.global.product.model", "M");
    device.setProperty("device.global.product.brand", "B");
    const DeviceProperties tree = device.properties();
    EXPECT_EQ(tree.size(), 2u);
    EXPECT_EQ(str(tree.value("device.global.product.brand")), "B");
    EXPECT_EQ(str(device.brand()), "B");

    struct {
        const char *value; // null: key absent
        bool use;
    } const apiKeys[] = {{nullptr, false}, {"", false}, {"TRUE", false}, {"1", false}, {"true", true}};
    for (const auto &c : apiKeys) {
        TestCamera d;
        if (c.value)
            d.setProperty("device.global.api.key.use", c.value);
        EXPECT_EQ(d.useApiKey(), c.use) << (c.value ? c.value : "absent");
    }

    TestCamera withChannels;
    withChannels.setProperty("device.channels.count", "2");
    withChannels.setProperty("device.channels[1].id", "7");
    DeviceContext context;
    context.setChannelId("7");
    EXPECT_EQ(withChannels.channelIndexOfContext(&context, ""), 1);
    EXPECT_EQ(withChannels.channelIndexOfContext(nullptr, ""), -1);
}

TEST(DeviceCoreTest, NullProtocolIsAskedForAgain)
{
    TestCamera device;
    EXPECT_EQ(device.deviceProtocol(), nullptr);
    EXPECT_FALSE(device.ptzMove(nullptr, 0.5f, 0.5f));
    EXPECT_FALSE(device.doorLock(nullptr));
    EXPECT_EQ(device.createEventStreamHandler(nullptr), nullptr);
    EXPECT_TRUE(device.streamUrl(nullptr).host().isNull());
    EXPECT_EQ(device.createCalls.load(), 5);
}

TEST(DeviceCoreTest, ProtocolIsCreatedOnceAcrossThreads)
{
    ProtocolScript script;
    TestCamera device(&script);
    std::vector<std::thread> threads;
    std::atomic<int> moved{0};
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            if (device.ptzMove(nullptr, 0.f, 0.f))
                ++moved;
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(moved.load(), 8);
    EXPECT_EQ(script.created.load(), 1);
}

TEST(DeviceCoreTest, ReaderWaitsWhileAnotherThreadLoads)
{
    ProtocolScript script;
    TvTest::Gate gate;
    script.gate = &gate;
    TestCamera device(&script);

    std::thread loader([&] { EXPECT_TRUE(device.loadProperties(DevicePropertiesLoadOptions(0x7FF7, 0), false)); });
    gate.waitEntered();

    std::atomic<bool> readDone{false};
    std::string brandSeen;
    std::thread reader([&] {
        brandSeen = str(device.brand());
        readDone = true;
    });
    std::atomic<bool> cloneDone{false};
    Device *clone = nullptr;
    std::thread cloner([&] {
        clone = device.clone();
        cloneDone = true;
    });

    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(readDone.load());
    EXPECT_FALSE(cloneDone.load());
    gate.open();
    loader.join();
    reader.join();
    cloner.join();
    // Both waited for the whole load and saw its result.
    EXPECT_EQ(brandSeen, "FromDevice");
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->properties().contains("device.properties.loaded"));
    delete clone;
}

TEST(DeviceKindsTest, FixedCapabilityAnswers)
{
    struct KindCase {
        const char *name;
        Device *device;
        bool web, access, video, ioport, joystick, keyboard;
    };
    class Cam : public Camera
    {
    public:
        Device *clone() const override { return new Cam(*this); }
        const char *brandName() const override { return "c"; }
    };
    class Enc : public VideoEncoder
    {
    public:
        Device *clone() const override { return new Enc(*this); }
        const char *brandName() const override { return "e"; }
    };
    class Io : public IONetworkModule
    {
    public:
        Device *clone() const override { return new Io(*this); }
        const char *brandName() const override { return "i"; }
    };
    class Spk : public Speaker
    {
    public:
        Device *clone() const override { return new Spk(*this); }
        const char *brandName() const override { return "s"; }
    };
    class Ana : public AnalysisServer
    {
    public:
        Device *clone() const override { return new Ana(*this); }
        const char *brandName() const override { return "a"; }
    };
    class Kbd : public Keyboard
    {
    public:
        using Keyboard::Keyboard;
        Device *clone() const override { return new Kbd(*this); }
        const char *brandName() const override { return "k"; }
    };
    class Joy : public Joystick
    {
    public:
        using Joystick::Joystick;
        Device *clone() const override { return new Joy(*this); }
        const char *brandName() const override { return "j"; }
    };
    KindCase cases[] = {
        {"camera", new Cam, true, true, true, false, false, false},
        {"encoder", new Enc, true, true, true, false, false, false},
        {"io module", new Io, false, false, false, true, false, false},
        {"speaker", new Spk, true, true, false, false, false, false},
        {"analysis server", new Ana, false, true, true, false, false, false},
        {"keyboard", new Kbd(1), false, true, false, false, false, true},
        {"joystick", new Joy(3), false, true, false, false, true, false},
    };
    for (KindCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The kinds answer without reading the tree.
        c.device->setProperty("device.global.webinterface.available", "false");
        EXPECT_EQ(c.device->isWebInterfaceAvailable(), c.web);
        EXPECT_EQ(c.device->hasAccessSettings(), c.access);
        EXPECT_EQ(c.device->hasVideo(), c.video);
        EXPECT_EQ(c.device->isIOPort(), c.ioport);
        EXPECT_EQ(c.device->isJoystick(), c.joystick);
        EXPECT_EQ(c.device->isKeyboard(), c.keyboard);
        EXPECT_FALSE(c.device->isPresent());
        DeviceContext *context = c.device->createContext();
        EXPECT_EQ(*context, DeviceContext());
        delete context;
        delete c.device;
    }
    Ana server;
    server.setProperty("device.global.webinterface.available", "true");
    EXPECT_TRUE(server.isWebInterfaceAvailable());
    EXPECT_EQ(Joy(3).joystickId(), 3);
    EXPECT_EQ(Kbd(1).keyboardId(), 1);
    EXPECT_FALSE(Joy(3).hasJoystickFeature(1));
}

TEST(DeviceProtocolTest, BaseAnswersAndEventHandlers)
{
    ProtocolScript script;
    TvTest::ScriptedProtocol protocol(&script);
    EXPECT_FALSE(protocol.ptzContinuousStop(nullptr));
    EXPECT_FALSE(protocol.activateIOOutput(nullptr, 5));
    EXPECT_TRUE(protocol.streamUrl(nullptr).host().isNull());
    EXPECT_EQ(protocol.createEventContext(10010001), nullptr);
    EXPECT_EQ(protocol.sendAudioOutput(nullptr, 0), nullptr);

    class Handler : public IDeviceEventStreamHandler
    {
    public:
        Handler() : IDeviceEventStreamHandler(nullptr) {}
        int processEventStream(const TkCore::String &piece, const TkCore::String &) override
        {
            IDeviceEventListParserHandler parser(context());
            parser.setEventList(events());
            parser.addEvent(new DeviceEvent(DeviceEventType::fromName(piece)));
            return 1;
        }
    };
    DeviceEventList target;
    target.append(new DeviceEvent(DeviceEventType::Intrusion));
    {
        Handler handler;
        handler.processEventStream("linecrossing", "XML");
        handler.processEventStream("areacrossing", "XML");
        handler.takeEvents(target);
        EXPECT_TRUE(handler.events()->isEmpty());
        for (const char *name : {"motiondetection", "intrusion", "raiding"})
            handler.processEventStream(name, "XML");
        // Destroying the handler deletes the three queued events.
    }
    ASSERT_EQ(target.size(), 3u);
    EXPECT_EQ(target.at(0)->type(), DeviceEventType::Intrusion);
    EXPECT_EQ(target.at(1)->type(), DeviceEventType::LineCrossing);
    EXPECT_EQ(target.at(2)->type(), DeviceEventType::AreaCrossing);
    target.deleteAll();

    IDeviceEventListParserHandler orphan(nullptr);
    DeviceEvent kept(DeviceEventType::Raiding);
    EXPECT_FALSE(orphan.addEvent(&kept));
}
