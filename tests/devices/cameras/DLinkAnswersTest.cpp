#include "devices/cameras/DLinkAnswers.h"
#include "devices/cameras/DLinkCamera.h"
#include "devices/model/DeviceContext.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

#include <string>

using namespace TkDevice;

namespace
{

struct ReadProfiles {
    int count = 0;
    DLinkStreamProfile table[kDLinkMaxProfiles];
};

ReadProfiles readProfiles(const std::string &body)
{
    ReadProfiles read;
    read.count = parseDLinkStreamInfo(body.c_str(), read.table, kDLinkMaxProfiles);
    return read;
}

} // namespace

TEST(DLinkStreamInfoReader, TwoEntryExample)
{
    const ReadProfiles read = readProfiles("vprofilenum=2\nvprofileformat1=x\nvprofile1=MJPEG\nvprofileres1=640x480\n"
                                           "vprofileurl1=video.mjpg\r\nvprofile2=H264\n");
    ASSERT_EQ(read.count, 2);
    EXPECT_EQ(read.table[0].valid, 1);
    EXPECT_EQ(read.table[0].number, 1);
    EXPECT_EQ(read.table[0].codec, DLinkCodecMjpeg);
    EXPECT_EQ(read.table[0].width, 640);
    EXPECT_EQ(read.table[0].height, 480);
    EXPECT_STREQ(read.table[0].url, "video.mjpg");
    EXPECT_EQ(read.table[1].number, 2);
    EXPECT_EQ(read.table[1].codec, DLinkCodecH264);
    EXPECT_EQ(read.table[1].width, 0);
    EXPECT_STREQ(read.table[1].url, "");
}

TEST(DLinkStreamInfoReader, CodecKindsAndEndOfReading)
{
    struct Case {
        const char *body;
        int count;
        int lastCodec;
    };
    const Case cases[] = {
        {"vprofile1=H.264\n", 1, DLinkCodecH264},
        {"vprofile1=MPEG4\n", 1, DLinkCodecMpeg4},
        {"vprofile1=JPEG2000\n", 1, DLinkCodecNone},
        {"vprofile1=MJPEG\nvprofile2\nvprofile3=H264\n", 1, DLinkCodecMjpeg},        // no "=": reading ends
        {"vprofile1=MJPEG\nvprofileres1=640\nvprofile2=H264\n", 1, DLinkCodecMjpeg}, // no "x": reading ends
        {"other=1\n\n\nvprofile4=MJPEG\n", 1, DLinkCodecMjpeg},
        {"", 0, DLinkCodecNone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        const ReadProfiles read = readProfiles(c.body);
        ASSERT_EQ(read.count, c.count);
        if (c.count) {
            EXPECT_EQ(read.table[c.count - 1].codec, c.lastCodec);
        }
    }
}

// A seventh profile was written past the six-entry table.
TEST(DLinkStreamInfoReader, SeventhProfileIsIgnored)
{
    std::string body;
    for (int i = 1; i <= 7; ++i)
        body += "vprofile" + std::to_string(i) + "=MJPEG\nvprofileres" + std::to_string(i) + "=" + std::to_string(i) +
                "x1\nvprofileurl" + std::to_string(i) + "=url" + std::to_string(i) + "\n";
    const ReadProfiles read = readProfiles(body);
    ASSERT_EQ(read.count, kDLinkMaxProfiles);
    EXPECT_EQ(read.table[5].number, 6);
    // The seventh profile's resolution and URL lines do not land on the sixth entry.
    EXPECT_EQ(read.table[5].width, 6);
    EXPECT_STREQ(read.table[5].url, "url6");
}

// Resolution and URL lines before any entry were written at index -1.
TEST(DLinkStreamInfoReader, LinesBeforeAnyProfileAreIgnored)
{
    const ReadProfiles read = readProfiles("vprofileres1=640x480\nvprofileurl1=orphan\nvprofile1=MJPEG\n");
    ASSERT_EQ(read.count, 1);
    EXPECT_EQ(read.table[0].width, 0);
    EXPECT_STREQ(read.table[0].url, "");
}

// A URL longer than the field overran it.
TEST(DLinkStreamInfoReader, LongUrlIsCutToTheField)
{
    const std::string url(300, 'u');
    const ReadProfiles read = readProfiles("vprofile1=MJPEG\nvprofileurl1=" + url + "\n");
    ASSERT_EQ(read.count, 1);
    EXPECT_EQ(std::string(read.table[0].url), url.substr(0, kDLinkProfileUrlSize - 1));
}

TEST(DLinkPtzReaders, PositionAndAbilities)
{
    struct Case {
        const char *body;
        bool given;
        int32_t pan, tilt, zoom;
    };
    const Case cases[] = {
        {"p=120\nt=-15\nz=3\n", true, 120, -15, 3},
        {"p=1\np=7abc\n", true, 7, 9, 9},
        {"t=+4\n", true, 9, 4, 9},
        {"pan=1\nx=2\n", false, 9, 9, 9},
        {"p=99999999999\nz=-99999999999\n", true, 2147483647, 9, -2147483647 - 1},
        {"", false, 9, 9, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        int32_t pan = 9, tilt = 9, zoom = 9;
        EXPECT_EQ(parseDLinkPtzPosition(c.body, &pan, &tilt, &zoom), c.given);
        EXPECT_EQ(pan, c.pan);
        EXPECT_EQ(tilt, c.tilt);
        EXPECT_EQ(zoom, c.zoom);
    }
    EXPECT_EQ(parseDLinkPtzAbilities("model=x\nptz=PT\n"), DLinkPtzPan | DLinkPtzTilt);
    EXPECT_EQ(parseDLinkPtzAbilities("ptz=Z\nptz=P\n"), DLinkPtzPan | DLinkPtzZoom);
    EXPECT_EQ(parseDLinkPtzAbilities("PTZ=PTZ\n"), 0);
}

// The camera keeps the base stream URL: the protocol builds it.
TEST(DLinkStreamUrl, ByAccessProtocolAndCodec)
{
    struct Case {
        const char *type;
        int accessProtocol;
        const char *codec;
        const char *expected;
    };
    const Case cases[] = {
        {"video", 1, "", "http://cam/video/mjpg.cgi?profileid=1"},
        {"video", 2, "2", "https://cam/video/mjpg.cgi?profileid=2"},
        {"video", 3, "", "rtsp://cam/live.sdp"},
        {"video", 3, "3", "rtsp://cam/live3.sdp"},
        {"video", -1, "2", "http://cam/"},
        {"audio", 3, "", ""},
        {"event", 1, "", ""},
    };
    DLinkCamera camera;
    camera.setAccessHostname("cam");
    camera.setAccessPort(80);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        DeviceContext context;
        context.setType(c.type);
        context.setAccessProtocol(c.accessProtocol);
        context.setCodec(c.codec);
        const TkCore::String text = camera.streamUrl(&context).toString();
        EXPECT_EQ(text.isEmpty() ? std::string() : TvTest::str(text), c.expected);
    }
    EXPECT_EQ(TvTest::str(camera.streamUrl(nullptr).toString()), "http://cam/");
}
