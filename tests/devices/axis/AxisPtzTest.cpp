// Axis PTZ, presets and guard tours as the fake VAPIX device records them, and
// the rules of the probe before the first command.

#include "AxisPeerFixture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

using namespace TkDevice;
using namespace AxisTest;

namespace
{

const char *const kPtz = "/axis-cgi/com/ptz.cgi";
const char *const kImageSize = "/axis-cgi/view/imagesize.cgi";

// One command and what the peer must see of it. The cases fill the fields by position, so one that
// changes a late field has to spell out those before it: a different commandStatus also needs
// result, imageSize and zoomPosition. New fields belong at the end, with a default.
struct PtzCase {
    const char *what;
    // Takes the camera as an argument, because the loop builds a new one for each case.
    std::function<bool(AxisCamera &, const DeviceContext *)> run;
    std::vector<std::string> expected; // the answered requests, in order
    bool result = true;
    // Body of the picture size answer. Left empty, it makes the peer answer that request with 500.
    std::string imageSize = "image width = 1920\nimage height = 1080\n";
    // Zoom reported to query=position; it matters only to commands that zoom relatively.
    int zoomPosition = 1;
    // Status for the commands themselves. The position query and the picture size do not follow
    // it.
    int commandStatus = 200;
    const char *zoomMin = "1";
    const char *zoomMax = "9999";
};

// Builds an expected PTZ request. Empty items give the bare path without "?", the form of both the
// probe and a relative move with nothing to move.
std::string relative(const char *items)
{
    return std::string(kPtz) + (*items ? std::string("?") + items : std::string());
}

} // namespace

// Adds to the peer fixture a way to give a camera its PTZ properties and a view of the bare PTZ
// requests. Whether the PTZ is mechanical decides if a probe precedes the first command.
class AxisPtz : public AxisPeerTest
{
protected:
    // A camera whose PTZ is digital: no probe before its commands.
    void describe(AxisCamera &c, bool mechanical, const char *zoomMin = "1", const char *zoomMax = "9999")
    {
        c.setProperty("device.ptz.available", "true");
        c.setProperty("device.ptz.digitalptz", mechanical ? "false" : "true");
        // These ranges are what relative moves are percentages of: pan spans 360, so 10 becomes
        // rpan=36, and tilt spans 90, so -5 becomes rtilt=-4.5.
        c.setProperty("device.ptz.pan.min", "-180");
        c.setProperty("device.ptz.pan.max", "180");
        c.setProperty("device.ptz.tilt.min", "-90");
        c.setProperty("device.ptz.tilt.max", "0");
        c.setProperty("device.ptz.zoom.min", zoomMin);
        c.setProperty("device.ptz.zoom.max", zoomMax);
    }
    static std::vector<std::string> bareProbes()
    {
        // Unlike requests(), this keeps the requests without credentials and labels them
        // "challenge", so a probe refused before any credentials were sent can still be counted.
        std::vector<std::string> out;
        for (const auto &request : peer->log())
            if (request.path == kPtz && request.query.empty())
                out.push_back(request.header("Authorization").empty() ? "challenge" : "probe");
        return out;
    }
};

// Moves take picture fractions from the centre, with y growing downwards: on 1920 by 1080, (-0.5,
// 0.5) is pixel 0,1080. A relative zoom first asks for the position, then sends a share of the
// zoom range: 50 percent of 1 to 9999 is 4999 when the zoom stands at 5000. Towards the wide end
// the step shrinks, to 1245 at 500, 799 at 300 and 500 at 1. An empty or inverted range sends no
// rzoom, but the request still goes out.
TEST_F(AxisPtz, CommandsAsTheDeviceReceivesThem)
{
    // A NaN corner counts as 0. For area zoom on 800 by 600 the corners (0, 0) and (0.25, 0.25)
    // then have their middle at 0.125, which gives pixel 500,375, and the zoom is 100 / 0.25 =
    // 400, taken from the height. A negative height gives zoom 0. Results beyond the int range are
    // held at its ends, so a height of 1e-30 sends 2147483647.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Preset and tour commands accept 204 as well as 200; relative moves accept 200 only. An empty
    // preset name means home when going to or saving one, while deleting sends the key without a
    // value. Names are encoded, so "A&B=C" becomes A%26B%3dC. A tour may be given as "3" or
    // "GuardTour.G3", with the prefix in any case, and both forms end up as GuardTour.G3. An empty
    // tour id sends nothing and still returns true.
    std::vector<PtzCase> cases = {
        {"move to the centre",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzMove(x, 0, 0); },
         {"/axis-cgi/view/imagesize.cgi?camera=1", relative("center=960,540")}},
        {"move to the bottom-left corner",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzMove(x, -0.5f, 0.5f); },
         {"/axis-cgi/view/imagesize.cgi?camera=1", relative("center=0,1080")}},
        {"move without a picture size",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzMove(x, 0, 0); },
         {"/axis-cgi/view/imagesize.cgi?camera=1"},
         false,
         "",
         1,
         200},
        {"relative pan only, no position query",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzMoveRelative(x, 10, 0, 0); },
         {relative("rpan=36")}},
        {"relative tilt",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzMoveRelative(x, 0, -5, 0); },
         {relative("rtilt=-4.5")}},
        {"nothing to move",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzMoveRelative(x, 0, 0, 0); },
         {relative("")}},
        {"zoom in at the widest",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzMoveRelative(x, 0, 0, 50); },
         {relative("query=position"), relative("rzoom=500")}},
        {"zoom out at the widest",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzMoveRelative(x, 0, 0, -50); },
         {relative("query=position"), relative("rzoom=-500")}},
        {"zoom from the middle",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzMoveRelative(x, 0, 0, 50); },
         {relative("query=position"), relative("rzoom=4999")},
         true,
         "",
         5000},
        {"zoom near the wide end",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzMoveRelative(x, 0, 0, 50); },
         {relative("query=position"), relative("rzoom=1245")},
         true,
         "",
         500},
        {"zoom close to the wide end",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzMoveRelative(x, 0, 0, 50); },
         {relative("query=position"), relative("rzoom=799")},
         true,
         "",
         300},
        {"pan and zoom together",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzMoveRelative(x, 10, 0, 50); },
         {relative("query=position"), relative("rpan=36&rzoom=4999")},
         true,
         "",
         5000},
        {"no zoom range: no rzoom",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzMoveRelative(x, 0, 0, 50); },
         {relative("query=position"), relative("")},
         true,
         "",
         100,
         200,
         "100",
         "100"},
        {"inverted zoom range: no rzoom",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzMoveRelative(x, 0, 0, 50); },
         {relative("query=position"), relative("")},
         true,
         "",
         5,
         200,
         "9999",
         "1"},
        {"relative move answered 204 is refused",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzMoveRelative(x, 10, 0, 0); },
         {relative("rpan=36")},
         false,
         "",
         1,
         204},
        {"area zoom",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzAreaZoom(x, -0.25f, -0.25f, 0.25f, 0.25f); },
         {"/axis-cgi/view/imagesize.cgi?camera=1", relative("areazoom=400,300,200")},
         true,
         "image width = 800\nimage height = 600\n"},
        {"area zoom upside down",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzAreaZoom(x, -0.25f, 0.25f, 0.25f, -0.25f); },
         {"/axis-cgi/view/imagesize.cgi?camera=1", relative("areazoom=400,300,0")},
         true,
         "image width = 800\nimage height = 600\n"},
        {"area zoom NaN corners count as the centre",
         [nan](AxisCamera &c, const DeviceContext *x) { return c.ptzAreaZoom(x, nan, nan, 0.25f, 0.25f); },
         {"/axis-cgi/view/imagesize.cgi?camera=1", relative("areazoom=500,375,400")},
         true,
         "image width = 800\nimage height = 600\n"},
        {"area zoom of a tiny height stays in the int range",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzAreaZoom(x, 0, 0, 0, 1e-30f); },
         {"/axis-cgi/view/imagesize.cgi?camera=1", relative("areazoom=400,300,2147483647")},
         true,
         "image width = 800\nimage height = 600\n"},
        {"area zoom on a huge picture",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzAreaZoom(x, 0.5f, 0.5f, 1.5f, 1.5f); },
         {"/axis-cgi/view/imagesize.cgi?camera=1", relative("areazoom=2147483647,-2147483648,100")},
         true,
         "image width = 99999999999\nimage height = -99999999999\n"},
        {"continuous move",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzContinuousStart(x, 5, -3, 2); },
         {relative("continuouspantiltmove=5,-3&continuouszoommove=2")}},
        {"continuous stop",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzContinuousStop(x); },
         {relative("continuouspantiltmove=0,0&continuouszoommove=0")}},
        {"go to a named preset",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzGotoPreset(x, TkCore::String("Door 1")); },
         {relative("gotoserverpresetname=Door+1")},
         true,
         "",
         1,
         204},
        {"go home",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzGotoPreset(x, TkCore::String("")); },
         {relative("move=home")}},
        {"preset refused",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzGotoPreset(x, TkCore::String("A")); },
         {relative("gotoserverpresetname=A")},
         false,
         "",
         1,
         500},
        {"save a preset",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzSavePreset(x, TkCore::String("A&B=C")); },
         {"/axis-cgi/com/ptzconfig.cgi?setserverpresetname=A%26B%3dC"}},
        {"save home",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzSavePreset(x, TkCore::String()); },
         {"/axis-cgi/com/ptzconfig.cgi?setserverpresetname=Home"},
         true,
         "",
         1,
         204},
        {"remove a preset",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzDeletePreset(x, TkCore::String("Gate")); },
         {"/axis-cgi/com/ptzconfig.cgi?removeserverpresetname=Gate"}},
        {"remove without a name",
         [](AxisCamera &c, const DeviceContext *x) { return c.ptzDeletePreset(x, TkCore::String("")); },
         {"/axis-cgi/com/ptzconfig.cgi?removeserverpresetname"}},
        {"start a tour by its group name",
         [](AxisCamera &c, const DeviceContext *x) { return c.startGuardTour(x, TkCore::String("GuardTour.G3")); },
         {"/axis-cgi/param.cgi?action=update&GuardTour.G3.Running=yes"},
         true,
         "",
         1,
         204},
        {"start a tour by its number",
         [](AxisCamera &c, const DeviceContext *x) { return c.startGuardTour(x, TkCore::String("3")); },
         {"/axis-cgi/param.cgi?action=update&GuardTour.G3.Running=yes"}},
        {"stop a tour, prefix in any case",
         [](AxisCamera &c, const DeviceContext *x) { return c.stopGuardTour(x, TkCore::String("guardtour.g1")); },
         {"/axis-cgi/param.cgi?action=update&GuardTour.G1.Running=no"}},
        {"a tour id is encoded",
         [](AxisCamera &c, const DeviceContext *x) { return c.stopGuardTour(x, TkCore::String("1&x")); },
         {"/axis-cgi/param.cgi?action=update&GuardTour.G1%26x.Running=no"}},
        {"no tour id: nothing sent",
         [](AxisCamera &c, const DeviceContext *x) { return c.startGuardTour(x, TkCore::String("")); },
         {}},
    };
    for (const PtzCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the log and the routes of the previous case, so the routes have to be served
        // again each time.
        ASSERT_TRUE(peer->reset());
        // Answers PTZ requests with the case's status; the position query gets its own route
        // below, so a refused command can still follow a successful position reading.
        ASSERT_TRUE(serve(kPtz, c.commandStatus));
        ASSERT_TRUE(serve("/axis-cgi/com/ptzconfig.cgi", c.commandStatus));
        ASSERT_TRUE(serve("/axis-cgi/param.cgi", c.commandStatus));
        ASSERT_TRUE(
            serve(kPtz, 200, "pan=10.5\ntilt=-3\nzoom=" + std::to_string(c.zoomPosition) + "\n", "query=position"));
        // With the 500 for an empty text, a move to a point stops after the size request and
        // returns false without sending a command.
        ASSERT_TRUE(serve(kImageSize, c.imageSize.empty() ? 500 : 200, c.imageSize));
        // A new camera for each case, so nothing it remembers from an earlier command can change
        // the requests expected here.
        AxisCamera device(105);
        point(&device);
        // Digital PTZ, so no probe appears in the expected lists.
        describe(device, false, c.zoomMin, c.zoomMax);
        // No channel is set, yet the picture size is asked for with camera=1.
        DeviceContext context;
        EXPECT_EQ(c.run(device, &context), c.result);
        EXPECT_EQ(requests(), c.expected);
        // The flag is raised by an answered probe, not by a successful command, so it stays down
        // for digital PTZ.
        EXPECT_FALSE(device.isPtzReady());
    }
}

TEST_F(AxisPtz, MechanicalPtzIsProbedOnceThenNeverAgain)
{
    ASSERT_TRUE(serve(kPtz, 200));
    // The empty query is not the same as none: serve() leaves the query out only for a null
    // pointer, so this route matches just the bare probe. Its 204 shows that a probe is accepted
    // with that status while the commands get 200.
    ASSERT_TRUE(serve(kPtz, 204, "", ""));
    describe(*camera, true);
    DeviceContext context;
    // The first command carries the probe with it, which raises the ready flag. Three commands
    // therefore make four requests, with the bare one in front.
    EXPECT_TRUE(camera->ptzContinuousStart(&context, 1, 0, 0));
    EXPECT_TRUE(camera->isPtzReady());
    EXPECT_TRUE(camera->ptzGotoPreset(&context, TkCore::String("Gate")));
    EXPECT_TRUE(camera->ptzContinuousStop(&context));
    EXPECT_EQ(requests(),
              (std::vector<std::string>{relative(""), relative("continuouspantiltmove=1,0&continuouszoommove=0"),
                                        relative("gotoserverpresetname=Gate"),
                                        relative("continuouspantiltmove=0,0&continuouszoommove=0")}));
    // A copy probes again.
    std::unique_ptr<Device> copy(camera->clone());
    // The ready flag is state of one camera object and is not taken over by clone(), although the
    // original is ready at this point.
    EXPECT_FALSE(dynamic_cast<AxisCamera *>(copy.get())->isPtzReady());
}

TEST_F(AxisPtz, ProbeRefusedWith401IsTriedAgainAtTheNextCommand)
{
    // Answered 401 whatever the credentials: the device refuses PTZ to this user.
    ASSERT_TRUE(serve(kPtz, 200));
    // Written by hand because serve() adds Digest to its routes. Here the 401 comes without regard
    // to credentials, and only for the bare probe; the commands would still get 200.
    ASSERT_TRUE(peer->route("{\"path\":\"/axis-cgi/com/ptz.cgi\",\"query\":\"\",\"status\":401}"));
    describe(*camera, true);
    DeviceContext context;
    EXPECT_FALSE(camera->ptzMoveRelative(&context, 10, 0, 0));
    EXPECT_FALSE(camera->isPtzReady());
    // The refused probe carried no Authorization header, so requests() leaves it out and only
    // bareProbes() shows it.
    EXPECT_TRUE(requests().empty()) << "the command is not sent after a refused probe";
    EXPECT_EQ(bareProbes().size(), 1u);
    // Takes the 401 route away. The bare path is now answered by the general PTZ route, so the
    // same camera can probe with success.
    ASSERT_TRUE(peer->reset());
    ASSERT_TRUE(serve(kPtz, 200));
    EXPECT_TRUE(camera->ptzMoveRelative(&context, 10, 0, 0));
    EXPECT_TRUE(camera->isPtzReady());
    // The failed probe was not remembered as final: the next command probes again and, once that
    // is answered, follows with its own request.
    EXPECT_EQ(requests(), (std::vector<std::string>{relative(""), relative("rpan=36")}));
    EXPECT_TRUE(camera->ptzMoveRelative(&context, 10, 0, 0));
    // One probe and two commands since the reset.
    EXPECT_EQ(requests().size(), 3u) << "no probe once ready";
}

TEST_F(AxisPtz, DigitalOnlyPtzIsNeverProbed)
{
    ASSERT_TRUE(serve(kPtz, 200));
    describe(*camera, false);
    DeviceContext context;
    // Two commands, so a probe put off until the second one would be noticed too.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(camera->ptzContinuousStop(&context));
    EXPECT_TRUE(bareProbes().empty());
    EXPECT_FALSE(camera->isPtzReady());
    // Without PTZ at all neither.
    AxisCamera plain(0);
    point(&plain);
    EXPECT_TRUE(plain.ptzGotoPreset(&context, TkCore::String("")));
    EXPECT_TRUE(bareProbes().empty());
}

// Four threads send commands through one camera whose ready flag starts down. Several may see it
// down and probe at once, which is allowed; what must hold is that all commands succeed and the
// flag ends up raised.
TEST_F(AxisPtz, PtzReadyFlagIsSharedSafelyBetweenThreads)
{
    ASSERT_TRUE(serve(kPtz, 200));
    ASSERT_TRUE(serve(kPtz, 204, "", ""));
    describe(*camera, true);
    // Atomic, because all threads add to it. The threads only count, and the checks run after they
    // are joined.
    std::atomic<int> succeeded{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // Each thread has its own context, so the camera is the only device object they share.
            DeviceContext context;
            for (int i = 0; i < 3; ++i)
                if (camera->ptzContinuousStart(&context, 1, 1, 0))
                    ++succeeded;
        });
    for (std::thread &thread : threads)
        thread.join();
    // 4 threads with 3 commands each: an extra probe must not cost a command.
    EXPECT_EQ(succeeded.load(), 12);
    EXPECT_TRUE(camera->isPtzReady());
    // Probes run only until one was answered: at most one per thread.
    const std::vector<std::string> seen = bareProbes();
    // Counts only the bare requests with credentials; the challenges before them would make the
    // number too high.
    const size_t probes = size_t(std::count(seen.begin(), seen.end(), std::string("probe")));
    EXPECT_GE(probes, 1u);
    // The exact number depends on timing: 1 if one thread is answered before the others start, 4
    // if all of them start before any answer is in.
    EXPECT_LE(probes, 4u);
}
