// Media description of a device read from its property tree: channels,
// sources, profiles, programs, encoder settings, overview and audio.

#include "DeviceFixtures.h"

#include "devices/model/AudioFormats.h"
#include "devices/model/Device.h"
#include "media/types/DataType.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace TkDevice;
using TvTest::FixtureCamera;

namespace
{

// Keeps a null text apart from an empty one in failure messages and comparisons.
std::string mediaText(const TkCore::String &s)
{
    return s.c_str() ? s.c_str() : "<null>";
}

// The context stays owned by the test. The device is given only the raw pointer from get(), so the
// returned pointer has to be kept in a variable for as long as it is used.
std::unique_ptr<DeviceContext> contextOn(const char *channelId)
{
    auto context = std::make_unique<DeviceContext>();
    context->setChannelId(channelId);
    return context;
}

// Reduces a channel list to its ids, so that one comparison checks selection, order and length.
std::vector<std::string> channelIds(const DeviceChannelList *list)
{
    std::vector<std::string> ids;
    for (unsigned i = 0; i < list->size(); ++i)
        ids.push_back(mediaText(list->at(static_cast<int>(i)).id()));
    return ids;
}

} // namespace

// Kinds 0, 1 and 2 each select a group of channels and 3 selects them all in tree order. An
// unknown kind such as 4 or -1 gives an empty list, never null.
TEST(DeviceMediaTest, ChannelsByKindWithMissingTypeAsVideo)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    using V = std::vector<std::string>;
    const struct {
        int kind;
        V ids;
    } cases[] = {
        {0, V{"1", "2"}},
        {1, V{"mic"}},
        {2, V{"in1", "out1", "door1"}},
        {3, V{"1", "2", "mic", "in1", "out1", "door1"}},
        {4, V{}},
        {-1, V{}},
    };
    for (const auto &c : cases) {
        // The caller owns the list that channels() returns, so each result goes straight into a
        // unique_ptr.
        std::unique_ptr<DeviceChannelList> list(camera.channels(c.kind));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(channelIds(list.get()), c.ids) << "kind " << c.kind;
    }
    std::unique_ptr<DeviceChannelList> video(camera.channels(0));
    // This channel has no type key; "video" is filled in while the list is built.
    EXPECT_EQ(mediaText(video->at(1).type()), "video");
    EXPECT_EQ(mediaText(video->at(0).videoSource()), "vs0");
    EXPECT_EQ(mediaText(video->at(0).name()), "Front");
}

// The position flag decides whether the other position keys are read at all, and only the exact
// text "true" sets it.
TEST(DeviceMediaTest, ChannelPositionOnlyWithExactTrueFlag)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    std::unique_ptr<DeviceChannelList> list(camera.channels(0));
    const DeviceChannel &front = list->at(0);
    EXPECT_TRUE(front.positionAvailable());
    EXPECT_DOUBLE_EQ(front.latitude(), 48.85);
    EXPECT_DOUBLE_EQ(front.longitude(), 2.35);
    EXPECT_FLOAT_EQ(front.direction(), 90.5f);
    EXPECT_FLOAT_EQ(front.angle(), 60.f);
    EXPECT_FLOAT_EQ(front.radius(), -1.f) << "a missing position number is -1";
    // "TRUE" is not "true": no position even though a latitude is stored.
    const DeviceChannel &rear = list->at(1);
    EXPECT_FALSE(rear.positionAvailable());
    EXPECT_DOUBLE_EQ(rear.latitude(), 0.0);
    // Without a position the radius is 0, while on the front channel, which has a position, a
    // missing radius is -1. The two values tell "no position" from "position without a radius".
    EXPECT_FLOAT_EQ(rear.radius(), 0.f);
}

// Callers may loop over any of these lists without a null check, even for a device that describes
// nothing. The audio decoder formats are the exception and return null.
TEST(DeviceMediaTest, EmptyTreeGivesEmptyListsNotNull)
{
    const FixtureCamera camera("");
    for (int kind = 0; kind <= 3; ++kind) {
        std::unique_ptr<DeviceChannelList> list(camera.channels(kind));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->size(), 0u);
    }
    std::unique_ptr<DeviceVideoSourceList> sources(camera.videoSources());
    std::unique_ptr<DeviceProfileList> profiles(camera.profiles());
    std::unique_ptr<DeviceProgramList> programs(camera.programs());
    std::unique_ptr<IVideoFrameRateList> rates(camera.frameRates());
    std::unique_ptr<IVideoResolutionList> resolutions(camera.resolutions());
    std::unique_ptr<IVideoCodecList> codecs(camera.codecs());
    ASSERT_TRUE(sources && profiles && programs && rates && resolutions && codecs);
    EXPECT_EQ(sources->size() + profiles->size() + programs->size() + rates->size() + resolutions->size() +
                  codecs->size(),
              0u);
    EXPECT_EQ(camera.audioDecoderFormats(nullptr), nullptr) << "none stays distinct from empty";
    EXPECT_FALSE(camera.hasStreamSelector(nullptr, 0));
    EXPECT_FALSE(camera.hasStreamSelector(nullptr, 2));
    // A missing count reads 0, whereas one that cannot be read gives -1, as the next test shows.
    EXPECT_EQ(camera.streamingProtocolCount(), 0);
}

// The count key alone controls how many entries a list has, so its bad values need fixed results.
TEST(DeviceMediaTest, CountsThatAreNotNumbersOrTooLargeStayBounded)
{
    // A count that is not a whole number reads -1 and lists nothing; a huge
    // one is walked only up to the cap, giving entries of empty texts.
    FixtureCamera camera("device.channels.count=3x\n"
                         "device.channels[0].id=1\n"
                         "device.streaming.networkprotocols.count=rtsp\n"
                         "device.profiles.count=2\n");
    // "3x" is not read as 3, so even channel 0, which has an id, is not listed.
    std::unique_ptr<DeviceChannelList> channels(camera.channels(3));
    EXPECT_EQ(channels->size(), 0u);
    EXPECT_EQ(camera.streamingProtocolCount(), -1);
    std::unique_ptr<DeviceProfileList> profiles(camera.profiles());
    // The tree holds no profile entries, but the count of 2 still gives two profiles with empty
    // texts and a port of -1.
    ASSERT_EQ(profiles->size(), 2u);
    EXPECT_EQ(profiles->at(1).port(), -1);
    EXPECT_TRUE(profiles->at(1).id().isEmpty());

    camera.setProperty("device.videosources.count", "2000000000");
    std::unique_ptr<DeviceVideoSourceList> sources(camera.videoSources());
    // Without the cap this count would ask for two billion entries.
    EXPECT_EQ(sources->size(), static_cast<unsigned>(DeviceProperties::MaxListCount));
}

// Kind 0 looks at the channel keys and kind 2 at the profile keys; for each, either the available
// flag or a count above 0 is enough. "two" is not a number and so does not count as above 0. Kind
// 1 gives false even with both flags set.
TEST(DeviceMediaTest, StreamSelectorFromFlagOrCount)
{
    const struct {
        const char *tree;
        int kind;
        bool expected;
    } cases[] = {
        {"device.channels.available=true\n", 0, true},
        {"device.channels.count=2\n", 0, true},
        {"device.channels.count=0\ndevice.channels.available=false\n", 0, false},
        {"device.channels.count=two\n", 0, false},
        {"device.profiles.available=true\n", 2, true},
        {"device.profiles.count=1\n", 2, true},
        {"device.channels.count=2\n", 2, false},
        {"device.profiles.available=true\ndevice.channels.available=true\n", 1, false},
    };
    for (const auto &c : cases) {
        const FixtureCamera camera(c.tree);
        EXPECT_EQ(camera.hasStreamSelector(nullptr, c.kind), c.expected) << c.tree << " kind " << c.kind;
    }
}

// A source without a name still gets a text to show, here "vs1", so a user interface never has to
// deal with a blank entry.
TEST(DeviceMediaTest, VideoSourcesWithAndWithoutNames)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    std::unique_ptr<DeviceVideoSourceList> sources(camera.videoSources());
    ASSERT_EQ(sources->size(), 2u);
    EXPECT_EQ(mediaText(sources->at(0).displayName()), "Main sensor");
    EXPECT_EQ(mediaText(sources->at(1).displayName()), "vs1");
}

// Stream values such as protocol, port and path are read only when the profile's stream count
// allows it. The profile is still listed without them.
TEST(DeviceMediaTest, ProfilesReadOnlyTheFirstStreamAndOnlyWithACount)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    std::unique_ptr<DeviceProfileList> profiles(camera.profiles());
    // ASSERT stops the test here if the list is shorter, since the lines below index it up to 2.
    ASSERT_EQ(profiles->size(), 3u);
    const DeviceProfile &main = profiles->at(0);
    EXPECT_EQ(mediaText(main.name()), "Main stream");
    EXPECT_EQ(mediaText(main.videoEncoding()), "H.264");
    EXPECT_EQ(mediaText(main.resolution()), "1920x1080");
    EXPECT_EQ(mediaText(main.protocol()), "rtsp");
    EXPECT_EQ(main.port(), 554);
    // The path keeps its query part, so it can be appended to an address as it is.
    EXPECT_EQ(mediaText(main.pathQs()), "/live/main?audio=1");
    EXPECT_EQ(mediaText(main.videoSource()), "vs0");
    EXPECT_EQ(mediaText(main.channel()), "1");

    const DeviceProfile &sub = profiles->at(1); // stream count 0: stream keys ignored
    EXPECT_TRUE(sub.protocol().isEmpty());
    EXPECT_TRUE(sub.pathQs().isEmpty());
    EXPECT_EQ(sub.port(), -1);

    const DeviceProfile &mobile = profiles->at(2); // no port key
    EXPECT_EQ(mediaText(mobile.protocol()), "http");
    EXPECT_EQ(mobile.port(), -1);
    EXPECT_EQ(mediaText(mobile.pathQs()), "/mjpg");
}

// Event code and flags are read independently: p2 has an unreadable code and becomes None, but
// stays enabled.
TEST(DeviceMediaTest, ProgramsWithEventCodesAndFlags)
{
    const FixtureCamera server(TvTest::kServerTree);
    std::unique_ptr<DeviceProgramList> programs(server.programs());
    ASSERT_EQ(programs->size(), 3u);
    // One row per program in tree order, because the loop below pairs rows and programs by index.
    const struct {
        const char *id;
        DeviceEventType::Type event;
        bool enabled, trigger, activation;
    } expected[] = {
        {"p1", DeviceEventType::DigitalInputActivating, true, true, true},
        {"p2", DeviceEventType::None, true, false, false}, // "-3" is not an unsigned number
        {"p3", DeviceEventType::None, false, false, false},
    };
    for (unsigned i = 0; i < 3; ++i) {
        const DeviceProgram &p = programs->at(static_cast<int>(i));
        EXPECT_EQ(mediaText(p.id()), expected[i].id);
        EXPECT_EQ(p.eventType(), expected[i].event) << expected[i].id;
        EXPECT_EQ(p.isEnabled(), expected[i].enabled) << expected[i].id;
        EXPECT_EQ(p.isTriggerable(), expected[i].trigger) << expected[i].id;
        EXPECT_EQ(p.isActivationStateChangeable(), expected[i].activation) << expected[i].id;
    }
    EXPECT_EQ(mediaText(programs->at(0).name()), "Lights on");
}

// Protocol numbers are matched through their names in the tree, with case respected. Numbers
// without a match, including 99 and -1, give false.
TEST(DeviceMediaTest, StreamingProtocolsByExactName)
{
    FixtureCamera camera(TvTest::kPtzCameraTree);
    EXPECT_EQ(camera.streamingProtocolCount(), 2);
    const struct {
        int protocol;
        bool expected;
    } cases[] = {{3, true}, {1, true}, {2, false}, {0, false}, {6, false}, {99, false}, {-1, false}};
    for (const auto &c : cases)
        EXPECT_EQ(camera.supportsStreamingProtocol(c.protocol), c.expected) << c.protocol;

    // The name entries stay in the tree; only the count changes, and the search does not look
    // beyond it.
    camera.setProperty("device.streaming.networkprotocols.count", "0");
    EXPECT_FALSE(camera.supportsStreamingProtocol(1)) << "a count of 0 hides the entries";
    // The name "RTSP" does not satisfy protocol 3, which the camera above does support.
    const FixtureCamera upper("device.streaming.networkprotocols.count=1\n"
                              "device.streaming.networkprotocols[0].name=RTSP\n");
    EXPECT_FALSE(upper.supportsStreamingProtocol(3));
}

// Entry 0 is counted but has no name, and 42 is no known protocol. If both were turned into empty
// texts and compared, they would match and the device would claim a protocol that does not exist.
TEST(DeviceMediaTest, UnknownStreamingProtocolMatchesNoNamelessEntry)
{
    const FixtureCamera camera("device.streaming.networkprotocols.count=1\n");
    EXPECT_FALSE(camera.supportsStreamingProtocol(42));
}

// Most capabilities are asked here without a context. Capability 4 also depends on the channel:
// the rear channel says no, while a null context and an unknown channel id both get the
// device-wide answer, which is yes.
TEST(DeviceMediaTest, VideoCapabilities)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    const auto front = contextOn("1");
    const auto rear = contextOn("2");
    const auto elsewhere = contextOn("nope");
    const struct {
        const DeviceContext *context;
        int capability;
        bool expected;
    } cases[] = {
        {nullptr, 0, true},     {nullptr, 2, false}, {nullptr, 3, true},
        {nullptr, 1, false},    {nullptr, 5, false}, {front.get(), 4, true},
        {rear.get(), 4, false}, {nullptr, 4, true},  {elsewhere.get(), 4, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(camera.hasVideoCapability(c.context, c.capability), c.expected)
            << (c.context ? mediaText(c.context->channelId()) : "none") << " capability " << c.capability;

    // digitalptz=true turns capability 4 off although ptz.available is true as well.
    const FixtureCamera both("device.ptz.available=true\ndevice.ptz.digitalptz=true\n");
    EXPECT_FALSE(both.hasVideoCapability(nullptr, 4));
}

// The search covers every kind of channel and returns the first match in tree order: "in1" comes
// before "out1" and "door1". A type that no channel has gives an empty text, not null.
TEST(DeviceMediaTest, ChannelIdOfTypeUsesAllChannels)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    EXPECT_EQ(mediaText(camera.channelIdOfType("audio")), "mic");
    EXPECT_EQ(mediaText(camera.channelIdOfType("ioport")), "in1");
    EXPECT_EQ(mediaText(camera.channelIdOfType("video")), "1");
    EXPECT_EQ(mediaText(camera.channelIdOfType("thermal")), "");
}

// Dropping an entry that cannot be parsed would move the later ones to other positions, so it
// stays in the list. Users have to check isNull() before they use a rate.
TEST(DeviceMediaTest, FrameRatesKeepUnparsableEntries)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    std::unique_ptr<IVideoFrameRateList> rates(camera.frameRates());
    ASSERT_EQ(rates->size(), 3u);
    EXPECT_EQ(rates->at(0).count(), 1);
    EXPECT_EQ(rates->at(0).unit(), TkCore::Period::UnitSecond);
    EXPECT_EQ(rates->at(1).count(), 30);
    EXPECT_TRUE(rates->at(2).isNull()) << "kept, as a null frame rate";
}

// A resolution carries its name and label as texts only. Width and height stay 0 even where the
// label says "640x480 (VGA)", so they cannot be used for size calculations.
TEST(DeviceMediaTest, ResolutionsAndCodecs)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    std::unique_ptr<IVideoResolutionList> resolutions(camera.resolutions());
    ASSERT_EQ(resolutions->size(), 2u);
    const IVideoResolution &vga = resolutions->at(0);
    EXPECT_EQ(vga.width(), 0);
    EXPECT_EQ(vga.height(), 0);
    EXPECT_STREQ(vga.name(), "VGA");
    EXPECT_STREQ(vga.label(), "640x480 (VGA)");
    EXPECT_STREQ(resolutions->at(1).name(), "CIF");
    EXPECT_STREQ(resolutions->at(1).label(), "CIF") << "no label: the name stands in";

    std::unique_ptr<IVideoCodecList> codecs(camera.codecs());
    ASSERT_EQ(codecs->size(), 2u);
    // Looks for an equal codec value and does not depend on its position in the list.
    EXPECT_TRUE(codecs->contains(IVideoCodec("h264", "H.264")));
    EXPECT_EQ(mediaText(codecs->at(1).id()), "jpeg");
}

// The viewpoint belongs to the channel in the context. An audio channel and a null context both
// give an empty text instead of falling back to the first video channel.
TEST(DeviceMediaTest, ViewpointOfVideoChannelsOnly)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    const auto front = contextOn("1");
    const auto mic = contextOn("mic");
    EXPECT_EQ(mediaText(camera.viewpointMode(front.get())), "fisheye");
    EXPECT_EQ(mediaText(camera.viewpointLocation(front.get())), "ceiling");
    EXPECT_EQ(mediaText(camera.viewpointMode(mic.get())), "");
    EXPECT_EQ(mediaText(camera.viewpointMode(nullptr)), "");
}

// Without a context the section key answers, with a context the channel's own key does. The two
// can disagree in either direction: this camera has no overview as a whole but has one on channel
// "1".
TEST(DeviceMediaTest, OverviewWithAndWithoutContext)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    const auto front = contextOn("1");
    const auto rear = contextOn("2"); // no type key: not a "video" match
    EXPECT_FALSE(camera.isOverviewAvailable(nullptr));
    EXPECT_TRUE(camera.isOverviewAvailable(front.get()));
    EXPECT_FALSE(camera.isOverviewAvailable(rear.get()));

    // Here the section says true, channel index 1 says false and channel index 0 has no key, so
    // each of the three questions below takes a different path.
    const FixtureCamera second("device.channels.count=2\n"
                               "device.channels[0].id=a\ndevice.channels[0].type=video\n"
                               "device.channels[1].id=b\ndevice.channels[1].type=video\n"
                               "device.overview.available=true\n"
                               "device.overview.channels[1].available=false\n");
    const auto b = contextOn("b");
    const auto a = contextOn("a");
    EXPECT_TRUE(second.isOverviewAvailable(nullptr));
    EXPECT_FALSE(second.isOverviewAvailable(b.get())) << "the channel key wins over the section";
    EXPECT_FALSE(second.isOverviewAvailable(a.get())) << "a channel without its key has none";
}

// A context that names an audio channel uses that channel's key; any other falls back to the first
// audio channel. Capability numbers 0 and 3 give false even on the microphone channel.
TEST(DeviceMediaTest, AudioCapabilitiesAndOutputProtocol)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    const auto mic = contextOn("mic");
    const auto front = contextOn("1");
    EXPECT_TRUE(camera.isAudioAvailable());
    EXPECT_TRUE(camera.hasAudioCapability(mic.get(), 1));
    EXPECT_TRUE(camera.hasAudioCapability(nullptr, 1));
    EXPECT_TRUE(camera.hasAudioCapability(mic.get(), 2));
    EXPECT_TRUE(camera.hasAudioCapability(nullptr, 2)) << "no context: the first audio channel's key";
    // A video channel is no audio channel: it reads as no channel, which falls
    // back to the first audio channel's key.
    EXPECT_TRUE(camera.hasAudioCapability(front.get(), 2));
    // Only the second microphone has presets, so the two answers below differ depending on whether
    // the context leads to index 1 or the fallback leads to index 0.
    const FixtureCamera twoMics("device.channels.count=2\n"
                                "device.channels[0].id=m0\ndevice.channels[0].type=audio\n"
                                "device.channels[1].id=m1\ndevice.channels[1].type=audio\n"
                                "device.audio.channels[1].presets=true\n");
    const auto m1 = contextOn("m1");
    EXPECT_TRUE(twoMics.hasAudioCapability(m1.get(), 2));
    EXPECT_FALSE(twoMics.hasAudioCapability(nullptr, 2)) << "no context: the first audio channel has none";
    EXPECT_FALSE(camera.hasAudioCapability(mic.get(), 0));
    EXPECT_FALSE(camera.hasAudioCapability(mic.get(), 3));

    EXPECT_TRUE(camera.supportsAudioOutputProtocol(mic.get(), 0));
    EXPECT_TRUE(camera.supportsAudioOutputProtocol(nullptr, 0));
    EXPECT_FALSE(camera.supportsAudioOutputProtocol(mic.get(), 1));
    // The protocol name is compared with case respected, so "HTTP" is not accepted for protocol 0.
    const FixtureCamera upper("device.audio.outputprotocol=HTTP\n");
    EXPECT_FALSE(upper.supportsAudioOutputProtocol(nullptr, 0));
}

// Entries with an unknown or empty type are left out of the list, unlike frame rates, which are
// kept as null values.
TEST(DeviceMediaTest, AudioDecoderFormatsSkipUnknownAndEmpty)
{
    const FixtureCamera camera(TvTest::kPtzCameraTree);
    std::unique_ptr<TkCore::Vector<int>> formats(camera.audioDecoderFormats(nullptr));
    // Null is a valid answer from audioDecoderFormats(), so it has to be ruled out before the size
    // is read.
    ASSERT_NE(formats, nullptr);
    ASSERT_EQ(formats->size(), 2u);
    EXPECT_EQ(formats->at(0), static_cast<int>(AudioFormat::PCMU));
    EXPECT_EQ(formats->at(1), static_cast<int>(AudioFormat::G726_32));
    EXPECT_TRUE(camera.hasAudioDecoderFormat(nullptr, static_cast<int>(AudioFormat::PCMU)));
    EXPECT_FALSE(camera.hasAudioDecoderFormat(nullptr, static_cast<int>(AudioFormat::PCMA)));

    const FixtureCamera unknown("device.audio.decoderformats.count=1\n"
                                "device.audio.decoderformats[0].id=audio/x-speex\n");
    // When no known format remains the result is null and not an empty list, just as for a device
    // that names no formats.
    EXPECT_EQ(unknown.audioDecoderFormats(nullptr), nullptr);
    // 0 is the code fromMimeType() gives for a null text, so asking for it must not find the
    // unknown entry.
    EXPECT_FALSE(unknown.hasAudioDecoderFormat(nullptr, 0));
}

// The two lookups are compared with each other rather than with fixed codes, so changing one
// without the other fails here. The samples include mixed case, a parameter after a semicolon, an
// unknown name, a video type and an empty text.
TEST(DeviceMediaTest, AudioFormatCodesMatchTheMediaLayer)
{
    for (const char *mime : {"audio/pcma", "audio/PCMU", "audio/g726-24", "audio/g726-32", "audio/mpeg4-generic",
                             "audio/pcmu;rate=8000", "audio/x-speex", "video/H264", "", "audio/"}) {
        EXPECT_EQ(AudioFormat::fromMimeType(mime), DataType::audioCodeFromMimeType(mime)) << mime;
    }
    // Checked separately because the loop above passes only texts that are not null.
    EXPECT_EQ(AudioFormat::fromMimeType(TkCore::String()), 0u);
}

// Without a protocol these calls return null or false, so callers must be ready for both.
TEST(DeviceMediaTest, AudioForwardersWithoutProtocol)
{
    FixtureCamera camera(TvTest::kPtzCameraTree);
    EXPECT_EQ(camera.audioOutputParameters(nullptr, 1), nullptr);
    EXPECT_EQ(camera.sendAudioOutput(nullptr, 1), nullptr);
    EXPECT_FALSE(camera.playAudioPreset(nullptr, IAudioPreset("bark")));

    // Declared before the camera that receives its address, so it is destroyed after it.
    TvTest::ProtocolScript script;
    FixtureCamera withProtocol(TvTest::kPtzCameraTree, &script);
    const auto mic = contextOn("mic");
    EXPECT_TRUE(withProtocol.playAudioPreset(mic.get(), IAudioPreset("bark")));
    // The recorded call shows that the context and the preset both reached the protocol.
    EXPECT_EQ(script.lastCall(), "playAudioPreset ctx=mic bark");
}

// A list holds the values from the moment it was requested. Later changes to the tree appear only
// in a list requested afterwards.
TEST(DeviceMediaTest, ListsAreSnapshots)
{
    FixtureCamera camera(TvTest::kPtzCameraTree);
    std::unique_ptr<DeviceChannelList> before(camera.channels(3));
    // The keys of the other five channels remain in the tree; the lower count alone hides them
    // from the new list.
    camera.setProperty("device.channels.count", "1");
    camera.setProperty("device.channels[0].name", "Renamed");
    EXPECT_EQ(before->size(), 6u);
    EXPECT_EQ(mediaText(before->at(0).name()), "Front");
    std::unique_ptr<DeviceChannelList> after(camera.channels(3));
    EXPECT_EQ(after->size(), 1u);
}

// A context without a channel id is not the same as no context: it is matched against the ids like
// any other value. Channel 0 has the id "x" and is passed over, while channel 1 has none and
// matches, which gives "panorama". A null context would give an empty text.
TEST(DeviceMediaTest, ContextWithoutChannelIdFindsChannelWithoutId)
{
    const FixtureCamera camera("device.channels.count=2\n"
                               "device.channels[0].id=x\ndevice.channels[0].type=video\n"
                               "device.channels[1].type=video\n"
                               "device.channels[1].image.viewpoint.mode=panorama\n");
    const DeviceContext noId;
    EXPECT_EQ(mediaText(camera.viewpointMode(&noId)), "panorama");
}
