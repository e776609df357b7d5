// IO port kinds, door modes and output permissions read from the tree, and
// the door, output and program operations forwarded to the protocol object.

#include "DeviceFixtures.h"

#include "devices/model/Device.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace TkDevice;
using TvTest::FixtureCamera;

namespace
{

// Builds the context of one channel, owned by the caller; the tests lend it out through get(). The
// type is set to ioport whatever the id names, so the context for video channel 1 also claims to
// be a port, and the tree's channel list has to settle the matter.
std::unique_ptr<DeviceContext> portContext(const char *channelId)
{
    auto context = std::make_unique<DeviceContext>();
    context->setChannelId(channelId);
    context->setType("ioport");
    return context;
}

} // namespace

// in1 is device.channels[3], and device.ioport.channels[3].type is input; out1 and door1 resolve
// the same way at 4 and 5. Channel 1 is a video channel and a null context names none. As the tree
// has neither device.ioport.type nor a type for ioport channel 0, both of these give false for the
// three kinds.
TEST(DeviceIOTest, PortKindsOfTheContextsPort)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    const auto in = portContext("in1");
    const auto out = portContext("out1");
    const auto door = portContext("door1");
    const auto video = portContext("1");
    const struct {
        const DeviceContext *context;
        bool input, output, isDoor;
    } cases[] = {
        {in.get(), true, false, false},     {out.get(), false, true, false}, {door.get(), false, false, true},
        {video.get(), false, false, false}, {nullptr, false, false, false},
    };
    for (const auto &c : cases) {
        const std::string name = c.context ? c.context->channelId().c_str() : "none";
        EXPECT_EQ(camera.isIOInput(c.context), c.input) << name;
        EXPECT_EQ(camera.isIOOutput(c.context), c.output) << name;
        EXPECT_EQ(camera.isDoor(c.context), c.isDoor) << name;
    }
}

// Pins which type key answers: a port's own key first, then device.ioport.type, and channel 0's
// key when no port was found. v, p1 and p2 sit at indexes 0, 1 and 2.
TEST(DeviceIOTest, PortKindSectionFallback)
{
    const char *channels = "device.channels.count=3\n"
                           "device.channels[0].id=v\ndevice.channels[0].type=video\n"
                           "device.channels[1].id=p1\ndevice.channels[1].type=ioport\n"
                           "device.channels[2].id=p2\ndevice.channels[2].type=ioport\n";
    const auto video = portContext("v");
    const auto p1 = portContext("p1");
    const auto p2 = portContext("p2");
    // A device-wide type makes every port an output unless it has its own.
    const FixtureCamera wide(
        (std::string(channels) + "device.ioport.type=output\ndevice.ioport.channels[2].type=input\n").c_str());
    // p1 has no type of its own and takes output from the section. p2 has input, which replaces
    // the section's type and does not add to it, so isIOOutput is false for it.
    EXPECT_TRUE(wide.isIOOutput(p1.get()));
    EXPECT_TRUE(wide.isIOInput(p2.get()));
    EXPECT_FALSE(wide.isIOOutput(p2.get()));
    EXPECT_TRUE(wide.isIOOutput(video.get())) << "a video channel is no port: the section key answers";
    // Without a section key, no port found reads channel 0's key, never the
    // video channel's own.
    const FixtureCamera first((std::string(channels) + "device.ioport.channels[0].type=door\n"
                                                       "device.ioport.channels[1].type=output\n")
                                  .c_str());
    EXPECT_TRUE(first.isDoor(video.get()));
    EXPECT_TRUE(first.isDoor(nullptr));
    // p1 is found at index 1, so its own output is read and the door type at channel 0 has no
    // effect.
    EXPECT_TRUE(first.isIOOutput(p1.get()));
}

TEST(DeviceIOTest, IsIOPortFromTheChannelList)
{
    EXPECT_TRUE(FixtureCamera(TvTest::kPtzCameraTree).isIOPort());
    EXPECT_TRUE(FixtureCamera(TvTest::kServerTree).isIOPort());
    // A channel without a type does not count as a port.
    EXPECT_FALSE(FixtureCamera("device.channels.count=1\ndevice.channels[0].id=1\n").isIOPort());
}

// The door's answers come from ioport.channels[5], with lockdown read from the section. A mode
// without a key is refused, the reverse of the output permissions below. The numbers 0, 3, 8 and
// 8192 are refused even though this door has access, unlock, lock and tamper.
TEST(DeviceIOTest, DoorModesTable)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    const auto door = portContext("door1");
    const struct {
        int mode;
        bool expected;
    } cases[] = {
        {Device::DoorAccess, true},
        {Device::DoorUnlock, true},
        {Device::DoorLock, true},
        {8, false},
        {Device::DoorTamper, true},
        {Device::DoorLockDown, true}, // section level
        {Device::DoorBlock, false},
        {Device::DoorAlarm, false},
        {0, false},
        {3, false},
        {Device::DoorFault, false},
        {8192, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(camera.doorModes(door.get(), c.mode), c.expected) << c.mode;

    EXPECT_FALSE(FixtureCamera("device.ioport.unlock=true\n").doorModes(nullptr, 8));
    EXPECT_TRUE(FixtureCamera("device.ioport.unlock=true\n").doorModes(nullptr, 5));
    // Without a section key, channel 0's key decides. When the section key exists its value is
    // final even if it is false, as the next check shows.
    EXPECT_TRUE(FixtureCamera("device.ioport.channels[0].access=true\n").doorModes(nullptr, 1));
    EXPECT_FALSE(
        FixtureCamera("device.ioport.access=false\ndevice.ioport.channels[0].access=true\n").doorModes(nullptr, 1));
}

// A missing key permits the operation. Once a key is present, the values false, TRUE and no each
// refuse it, as out1 and door1 show. in1 has none of these keys, so it may be activated although
// it is an input.
TEST(DeviceIOTest, OutputPermissionsDefaultToAllowed)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    const auto out = portContext("out1");
    const auto door = portContext("door1");
    const auto in = portContext("in1");
    EXPECT_FALSE(camera.canActivateIOOutput(out.get()));
    EXPECT_FALSE(camera.canDeactivateIOOutput(out.get())) << "\"TRUE\" is not \"true\"";
    EXPECT_TRUE(camera.canOverrideIOOutputDuration(out.get()));
    EXPECT_FALSE(camera.canOverrideIOOutputDuration(door.get()));
    EXPECT_TRUE(camera.canActivateIOOutput(in.get()));
    EXPECT_TRUE(camera.canDeactivateIOOutput(nullptr));
    const FixtureCamera empty("");
    EXPECT_TRUE(empty.canActivateIOOutput(nullptr));
    EXPECT_TRUE(empty.canDeactivateIOOutput(nullptr));
    EXPECT_TRUE(empty.canOverrideIOOutputDuration(nullptr));
}

// A command must arrive at the protocol with its channel or program id and number unchanged, and
// the protocol's answer must come back. script is declared before camera so that it is destroyed
// after it.
TEST(DeviceIOTest, DoorOutputAndProgramCommandsReachTheProtocol)
{
    TvTest::ProtocolScript script;
    FixtureCamera camera(TvTest::kPtzCameraTree, &script);
    const auto out = portContext("out1");
    const auto door = portContext("door1");
    const struct {
        std::function<bool()> command;
        const char *expected;
    } cases[] = {
        {[&] { return camera.doorAccess(door.get()); }, "doorAccess ctx=door1"},
        {[&] { return camera.doorLock(door.get()); }, "doorLock ctx=door1"},
        {[&] { return camera.doorUnlock(door.get()); }, "doorUnlock ctx=door1"},
        // activateIOOutput does not ask canActivateIOOutput: that is the caller's.
        {[&] { return camera.activateIOOutput(out.get(), 1500); }, "activateIOOutput ctx=out1 1500"},
        {[&] { return camera.deactivateIOOutput(out.get(), -1); }, "deactivateIOOutput ctx=out1 -1"},
        {[&] { return camera.triggerProgram("p1"); }, "triggerProgram p1"},
        {[&] { return camera.activateProgram("p2"); }, "activateProgram p2"},
        {[&] { return camera.deactivateProgram("p3"); }, "deactivateProgram p3"},
    };
    // Runs each command with both answers, so one that ignored the protocol's result would fail in
    // one of the two runs.
    for (const auto &k : cases) {
        script.commandAnswer = true;
        EXPECT_TRUE(k.command()) << k.expected;
        EXPECT_EQ(script.lastCall(), k.expected);
        script.commandAnswer = false;
        EXPECT_FALSE(k.command()) << k.expected;
    }
    // The expected 3, 1 and 2 differ from each other and from the starting 0, so swapped or
    // unwritten results would show.
    int32_t mode = 0, state = 0, lock = 0;
    script.commandAnswer = true;
    EXPECT_TRUE(camera.doorState(door.get(), &mode, &state, &lock));
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(lock, 2);
}

// No script is given, so createProtocol returns null and the commands have no object to go to.
TEST(DeviceIOTest, CommandsWithoutProtocolAnswerFalse)
{
    FixtureCamera camera(TvTest::kPtzCameraTree);
    const auto door = portContext("door1");
    int32_t mode = 0, state = 0, lock = 0;
    EXPECT_FALSE(camera.doorState(door.get(), &mode, &state, &lock));
    EXPECT_EQ(mode + state + lock, 0) << "the integers are left as the caller set them";
    EXPECT_FALSE(camera.doorLock(door.get()));
    EXPECT_FALSE(camera.activateIOOutput(door.get(), 100));
    EXPECT_FALSE(camera.triggerProgram("p1"));
}
