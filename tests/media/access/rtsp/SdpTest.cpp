// SDP descriptions into media sessions.
#include "media/access/rtsp/MediaSession.h"

#include <gtest/gtest.h>

using namespace TvRtsp;

namespace
{

// The scheduler is declared before env because env is built from it; members are destroyed in
// reverse order, so env goes first. GoogleTest builds a new fixture for each test, so a result
// message left in env by one test cannot satisfy another.
struct SdpFixture : ::testing::Test {
    TaskScheduler scheduler;
    UsageEnvironment env{scheduler};
};

TEST_F(SdpFixture, CameraDescription)
{
    // The sections differ in what they leave out. Payload types 8, 0 and 26 have no rtpmap, so
    // codec and clock rate must come from the static RTP/AVP assignments. "0 8" offers two formats
    // and the first one counts. The last section is type 97, so the rtpmap for 98 must be ignored,
    // or L16 would turn into PCMA.
    const char *sdp = "v=0\r\n"
                      "o=- 1 1 IN IP4 127.0.0.1\r\n"
                      "s=Session streamed by the camera\r\n"
                      "c=IN IP4 0.0.0.0\r\n"
                      "t=0 0\r\n"
                      "a=control:*\r\n"
                      "a=range:npt=0-\r\n"
                      "m=video 0 RTP/AVP 96\r\n"
                      "a=rtpmap:96 H264/90000\r\n"
                      "a=fmtp:96 packetization-mode=1;profile-level-id=42C01E;"
                      "sprop-parameter-sets=Z0LAHtkDxWhAAAADAEAAAAwDxYuS,aMuMsg==\r\n"
                      "a=x-dimensions:1920,1080\r\n"
                      "a=framerate:25\r\n"
                      "a=control:trackID=1\r\n"
                      "m=audio 0 RTP/AVP 8\r\n"
                      "a=control:trackID=2\r\n"
                      "m=audio 0 RTP/AVP 0 8\r\n"
                      "m=video 0 RTP/AVP 26\r\n"
                      "a=framesize:26 640-480\r\n"
                      "m=application 0 RTP/AVP 107\r\n"
                      "a=rtpmap:107 vnd.onvif.metadata/90000\r\n"
                      "m=audio 0 RTP/AVP 97\r\n"
                      "a=rtpmap:97 L16/8000/2\r\n"
                      "a=rtpmap:98 PCMA/8000\r\n";
    auto session = MediaSession::createNew(env, sdp);
    ASSERT_TRUE(session);
    EXPECT_STREQ(session->sessionName(), "Session streamed by the camera");
    EXPECT_EQ(session->controlPath(), "*");
    // One row per m= line in the order of the description, since the loop below pairs rows and
    // subsessions by position. Missing values have fixed defaults: one channel, size 0 x 0 and an
    // empty control path.
    struct Expect {
        const char *medium, *codec;
        int pt;
        unsigned frequency, channels, width, height;
        const char *control;
    } expected[] = {
        {"video", "H264", 96, 90000, 1, 1920, 1080, "trackID=1"},
        {"audio", "PCMA", 8, 8000, 1, 0, 0, "trackID=2"},
        {"audio", "PCMU", 0, 8000, 1, 0, 0, ""},
        {"video", "JPEG", 26, 90000, 1, 640, 480, ""},
        {"application", "VND.ONVIF.METADATA", 107, 90000, 1, 0, 0, ""},
        {"audio", "L16", 97, 8000, 2, 0, 0, ""},
    };
    // Stops the test on a wrong count, because every later row would then be compared with the
    // wrong subsession.
    ASSERT_EQ(session->subsessions().size(), std::size(expected));
    MediaSubsessionIterator it(*session);
    for (const Expect &e : expected) {
        MediaSubsession *s = it.next();
        ASSERT_NE(s, nullptr);
        SCOPED_TRACE(e.codec);
        EXPECT_STREQ(s->mediumName(), e.medium);
        EXPECT_STREQ(s->codecName(), e.codec);
        EXPECT_EQ(s->rtpPayloadFormat(), e.pt);
        EXPECT_EQ(s->rtpTimestampFrequency(), e.frequency);
        EXPECT_EQ(s->numChannels(), e.channels);
        EXPECT_EQ(s->videoWidth(), e.width);
        EXPECT_EQ(s->videoHeight(), e.height);
        EXPECT_EQ(s->controlPath(), e.control);
    }
    EXPECT_EQ(it.next(), nullptr);
    MediaSubsession &video = *session->subsessions()[0];
    // Attribute names are looked up without regard to case, while the value keeps its case, its
    // comma and the trailing "==" padding.
    EXPECT_STREQ(video.attrVal_str("SPROP-parameter-sets"), "Z0LAHtkDxWhAAAADAEAAAAwDxYuS,aMuMsg==");
    EXPECT_EQ(video.attrVal_int("packetization-mode"), 1);
    // An absent attribute reads as an empty string and not as null; EXPECT_STREQ would fail on a
    // null pointer here.
    EXPECT_STREQ(video.attrVal_str("absent"), "");
    EXPECT_DOUBLE_EQ(video.videoFPS(), 25.0);
}

TEST_F(SdpFixture, Ranges)
{
    // A media-level range overrides the session's: with 0-10 above and 0-00:01:02.5 below, the end
    // is 60 + 2.5 = 62.5. Clock ranges fill only the absolute strings and leave the numeric times
    // at 0. Malformed values count as no range at all, but a clock value without the dash still
    // gives its start.
    struct Case {
        const char *sessionRange, *mediaRange;
        double start, end;
        const char *absStart, *absEnd;
    } cases[] = {
        {"a=range:npt=0-\r\n", "", 0, 0, "", ""},
        {"a=range:npt=0.000-12.5\r\n", "", 0, 12.5, "", ""},
        {"", "a=range:npt=now-\r\n", 0, 0, "", ""},
        {"a=range:npt=0-10\r\n", "a=range:npt=0-00:01:02.5\r\n", 0, 62.5, "", ""},
        {"a=range:clock=20261214T063000Z-20261214T064000.5Z\r\n", "", 0, 0, "20261214T063000Z", "20261214T064000.5Z"},
        {"a=range:clock=20261214T063000Z-\r\n", "", 0, 0, "20261214T063000Z", ""},
        {"a=range:npt=abc-\r\n", "", 0, 0, "", ""},
        {"a=range:clock=20261214T063000Z\r\n", "", 0, 0, "20261214T063000Z", ""},
        {"a=range:clock=2026-12-14\r\n", "", 0, 0, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sessionRange);
        // Position decides the level of a range line: before m= it belongs to the session, after
        // it to the subsession. The session's play times are checked in both cases, so a media
        // range has to reach the session as well.
        std::string sdp = std::string("v=0\r\ns=x\r\n") + c.sessionRange + "m=video 0 RTP/AVP 26\r\n" + c.mediaRange;
        auto session = MediaSession::createNew(env, sdp);
        ASSERT_TRUE(session);
        EXPECT_DOUBLE_EQ(session->playStartTime(), c.start);
        // An end of 0 stands for an open range as well as for an absent or unreadable one.
        EXPECT_DOUBLE_EQ(session->playEndTime(), c.end);
        EXPECT_EQ(session->absStartTime(), c.absStart);
        EXPECT_EQ(session->absEndTime(), c.absEnd);
    }
}

TEST_F(SdpFixture, UnusableAndOddDescriptions)
{
    EXPECT_FALSE(MediaSession::createNew(env, "RTSP/1.0 200 OK\r\n"));
    // A refusal must also leave a reason in the environment, here one that names the expected "v="
    // line.
    EXPECT_NE(std::string(env.getResultMsg()).find("v="), std::string::npos);
    EXPECT_FALSE(MediaSession::createNew(env, ""));

    // No media: a session without subsessions (the caller reports it).
    auto empty = MediaSession::createNew(env, "v=0\ns=only a name\n");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->hasSubsessions());

    // Broken media lines and attributes are skipped, LF line ends are read.
    auto odd = MediaSession::createNew(env, "v=0\nm=video\na=rtpmap:96 H264/90000\nm=audio 0 RTP/AVP 96\n"
                                            "a=rtpmap:96 G726-24/0\na=rtpmap:96 /8000\na=x-dimensions:-1,5\n"
                                            "garbage line\nm=video 0 RTP/AVP 300\n");
    ASSERT_TRUE(odd);
    // Of the three m= lines one yields no subsession, and the bad lines around them do not make
    // the whole description fail.
    ASSERT_EQ(odd->subsessions().size(), 2u);
    // Neither rtpmap for type 96 is usable, one having a clock rate of 0 and the other no codec
    // name. The subsession stays in the list with an empty codec name, and initiate() then refuses
    // it.
    EXPECT_STREQ(odd->subsessions()[0]->codecName(), "");
    EXPECT_EQ(odd->subsessions()[0]->videoWidth(), 0u);
    EXPECT_FALSE(odd->subsessions()[0]->initiate());

    std::string many = "v=0\n";
    // The <= is deliberate: it writes MaxSubsessions + 1 media lines, one over the limit. The
    // description is then refused as a whole, not cut down to the limit.
    for (size_t i = 0; i <= MediaSession::MaxSubsessions; ++i)
        many += "m=audio 0 RTP/AVP 0\n";
    EXPECT_FALSE(MediaSession::createNew(env, many));
}

TEST_F(SdpFixture, InitiateOnlyForCodecsTheLayerCanFrame)
{
    auto session = MediaSession::createNew(env, "v=0\nm=audio 0 RTP/AVP 97\na=rtpmap:97 L16/8000\n"
                                                "m=audio 0 RTP/AVP 98\na=rtpmap:98 X-UNKNOWN/8000\n"
                                                "m=audio 0 RTP/AVP 8\nm=video 0 UDP 33\n");
    ASSERT_TRUE(session);
    auto &subs = session->subsessions();
    // Asserted, because the port, source and RTCP checks below make sense only after a successful
    // initiate().
    ASSERT_TRUE(subs[0]->initiate());
    // RTP conventionally takes an even port and RTCP the odd one above it. Zero is even too, so
    // the next check has to rule it out separately.
    EXPECT_EQ(subs[0]->clientPortNum() % 2, 0);
    EXPECT_NE(subs[0]->clientPortNum(), 0);
    ASSERT_NE(subs[0]->rtpSource(), nullptr);
    ASSERT_NE(subs[0]->rtcpInstance(), nullptr);
    // For L16 nothing sits between the RTP source and the reader, so both calls return the same
    // object.
    EXPECT_EQ(subs[0]->readSource(), subs[0]->rtpSource());

    EXPECT_FALSE(subs[1]->initiate());
    EXPECT_NE(std::string(env.getResultMsg()).find("X-UNKNOWN"), std::string::npos);
    // A failed initiate() leaves no half-built source behind.
    EXPECT_EQ(subs[1]->rtpSource(), nullptr);

    ASSERT_TRUE(subs[2]->initiate());
    // Both subsessions are open at the same time, so they need different ports.
    EXPECT_NE(subs[2]->clientPortNum(), subs[0]->clientPortNum());
    EXPECT_FALSE(subs[3]->initiate());

    // A codec registered later frames too.
    registerPayloadFormat("x-unknown", [](const MediaSubsession &) { return std::make_unique<PacketFramer>(); });
    // The name was registered in lower case and the SDP has it in upper case, so the lookup
    // ignores case. This is also the subsession that failed above: a failed initiate() can be
    // tried again.
    EXPECT_TRUE(subs[1]->initiate());
    // Registration takes neither a session nor an environment, so it is not tied to this fixture.
    // The null factory replaces the lambda, so that later tests in the same process do not find
    // it.
    registerPayloadFormat("X-UNKNOWN", nullptr);
}

} // namespace
