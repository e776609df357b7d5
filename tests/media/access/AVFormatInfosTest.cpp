// The recording information read from the custom chunks of the system's AVI
// files, and the per-frame metadata texts of their data streams.

#include "media/access/AVFormatInfos.h"
#include "media/access/AVFormatAccessModule.h"
#include "support/Peer.h"
#include "support/TempDir.h"
#include "support/media/AviBuilder.h"
#include "support/media/MediaClips.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace
{

using Tags = std::vector<std::pair<std::string, std::string>>;

IAccessContentInfos infosOf(const Tags &tags, int64_t duration = 0)
{
    AVDictionary *dict = nullptr;
    for (const auto &[k, v] : tags)
        av_dict_set(&dict, k.c_str(), v.c_str(), 0);
    IAccessContentInfos infos;
    EXPECT_TRUE(AVFormatInfos::readContentInfos(duration, dict, &infos));
    av_dict_free(&dict);
    return infos;
}

std::string text(const TkCore::String &s)
{
    return s.c_str() ? s.c_str() : "";
}

TEST(RecordingInformation, TextsTakeTheCharacterSetOfTheCsetChunk)
{
    struct Case {
        Tags tags;
        int encoding;
        std::string title;
    };
    const Case cases[] = {
        {{{"title", "Export"}, {"LOCA", "Hall"}}, 3, "Export"},
        {{{"CSET", "latin1"}, {"INAM", "Export"}, {"LOCA", "Hall"}}, 2, "Export"},
        {{{"CSET", "ascii"}, {"title", "Export"}, {"LOCA", "Hall"}}, 1, "Export"},
        {{{"CSET", "UTF8"}, {"title", "Export"}, {"LOCA", "Hall"}}, 0, "Export"},
        {{{"INAM", "From the chunk"}, {"title", "From the title"}, {"LOCA", "Hall"}}, 3, "From the title"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title + " " + std::to_string(c.encoding));
        const IAccessContentInfos infos = infosOf(c.tags);
        EXPECT_EQ(infos.textEncoding, c.encoding);
        EXPECT_EQ(text(infos.title), c.title);
        EXPECT_EQ(infos.title.encoding(), c.encoding);
        EXPECT_EQ(text(infos.location), "Hall");
        EXPECT_EQ(infos.location.encoding(), c.encoding);
    }
}

TEST(RecordingInformation, PropertiesChunkSetsViewpointAndEncryption)
{
    struct Case {
        std::string jpro;
        int mode, location, method, keyMode, keyVersion;
        std::string signature;
    };
    const Case cases[] = {
        {"image-viewpoint-mode=fisheye;;a=b=c;security-encryption-method=2", 1, -1, 2, 0, 0, ""},
        {"image-viewpoint-mode=STANDARD;image-viewpoint-location=Top;security-encryption-method=1;"
         "security-encryption-key-mode=2;security-encryption-key-version=7;security-encryption-signature=ab12",
         0, 2, 1, 2, 7, "ab12"},
        {"image-viewpoint-mode=round;image-viewpoint-location=side;security-encryption-key-mode=x2", -1, 1, 0, -1, 0,
         ""},
        {"Image-Viewpoint-Mode=fisheye;security-encryption-method=;=3", -1, -1, 0, 0, 0, ""},
        {"", -1, -1, 0, 0, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.jpro);
        const IAccessContentInfos infos = infosOf({{"JPRO", c.jpro}});
        EXPECT_EQ(infos.viewpointMode, c.mode);
        EXPECT_EQ(infos.viewpointLocation, c.location);
        EXPECT_EQ(infos.encryptionMethod, c.method);
        EXPECT_EQ(infos.encryptionKeyMode, c.keyMode);
        EXPECT_EQ(infos.encryptionKeyVersion, c.keyVersion);
        EXPECT_EQ(text(infos.encryptionSignature), c.signature);
    }
}

TEST(RecordingInformation, DatesNeedBothNumbersAndDurationComesFromTheContainer)
{
    IAccessContentInfos infos =
        infosOf({{"JDTB", "1700000000,000250"}, {"JDTE", "1700000010,500000"}, {"JSIG", "c0ffee"}}, 5500000);
    EXPECT_EQ(infos.startTime, TkCore::Timeval(1700000000, 250));
    EXPECT_EQ(infos.endTime, TkCore::Timeval(1700000010, 500000));
    EXPECT_EQ(infos.duration, TkCore::Timeval(5, 500000));
    EXPECT_EQ(text(infos.signature), "c0ffee");

    infos = infosOf({{"JDTB", "1700000000"}, {"JDTE", "soon"}}, AV_NOPTS_VALUE);
    EXPECT_TRUE(infos.startTime.isNull());
    EXPECT_TRUE(infos.endTime.isNull());
    EXPECT_TRUE(infos.duration.isNull()) << "an unknown duration stays null";
}

TEST(FrameMetadata, TextsAreReadCaseInsensitivelyWithTheirItems)
{
    struct Case {
        std::string text;
        bool valid;
        TkCore::Timeval time;
        int blockBytes;
        std::string mode;
    };
    const Case cases[] = {
        {"W4K-FRAME-META;FRAME-TIMESTAMP:12,000500", true, TkCore::Timeval(12, 500), 0, ""},
        {"w4k-frame-meta;frame-timestamp:1700000001,040000;frame-motion-detection-blocks:F0A5;"
         "frame-video-transformation-mode:crop_left",
         true, TkCore::Timeval(1700000001, 40000), 2, "crop_left"},
        {"w4k-frame-meta;frame-motion-detection-blocks:;frame-timestamp:12", true, TkCore::Timeval(), 0, ""},
        {"w4k-frame-meta", true, TkCore::Timeval(), 0, ""},
        {"frame-meta;frame-timestamp:12,000500", false, TkCore::Timeval(), 0, ""},
        {"", false, TkCore::Timeval(), 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        AVFormatFrameMeta meta;
        meta.valid = true;
        meta.text = "stale";
        meta.read(reinterpret_cast<const uint8_t *>(c.text.data()), int64_t(c.text.size()));
        EXPECT_EQ(meta.valid, c.valid);
        EXPECT_EQ(meta.time.isNull(), c.time.isNull());
        if (!c.time.isNull()) {
            EXPECT_EQ(meta.time, c.time);
        }
        EXPECT_EQ(meta.blocks.byteCount(), c.blockBytes);
        EXPECT_EQ(text(meta.text), c.mode);
    }
}

TEST(FrameMetadata, TextEndsAtTheFirstZeroByte)
{
    const char bytes[] = "w4k-frame-meta;frame-timestamp:5,000001\0;frame-video-transformation-mode:hidden";
    AVFormatFrameMeta meta;
    meta.read(reinterpret_cast<const uint8_t *>(bytes), sizeof bytes - 1);
    EXPECT_TRUE(meta.valid);
    EXPECT_EQ(meta.time, TkCore::Timeval(5, 1));
    EXPECT_TRUE(meta.text.isEmpty());
}

// The chunks of a file as ffprobe lists them: "TAG:key=value" lines.
std::map<std::string, std::string> probeTags(const std::string &path)
{
    std::string output;
    std::map<std::string, std::string> tags;
    if (TvTest::runCommand("ffprobe -v error -show_entries format_tags -of default '" + path + "'", &output) != 0)
        return tags;
    size_t at = 0;
    while (at < output.size()) {
        size_t end = output.find('\n', at);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(at, end - at);
        if (line.rfind("TAG:", 0) == 0) {
            const size_t eq = line.find('=');
            if (eq != std::string::npos)
                tags[line.substr(4, eq - 4)] = line.substr(eq + 1);
        }
        at = end + 1;
    }
    return tags;
}

TEST(RecordingInformation, CustomChunksOfARealFileReadBackAsFfprobeShowsThem)
{
    const std::vector<FhTest::Bytes> pictures = FhTest::splitJpegs(FhTest::makeMjpeg("160x120", 10));
    ASSERT_EQ(pictures.size(), 10u);
    FhTest::AviBuilder avi;
    const int video = avi.addVideo("MJPG", 160, 120, 25);
    avi.addInfo("INAM", "Export 12");
    avi.addInfo("CSET", "latin1");
    avi.addInfo("LOCA", "Entr\xe9"
                        "e nord");
    avi.addInfo("JSIG", "0a1b2c");
    avi.addInfo("JPRO", "image-viewpoint-mode=fisheye;image-viewpoint-location=top;security-encryption-method=1;"
                        "security-encryption-key-mode=2");
    avi.addInfo("JDTB", "1700000000,000000");
    avi.addInfo("JDTE", "1700000000,360000");
    for (const FhTest::Bytes &p : pictures)
        avi.addChunk(video, p);
    TvTest::TempDir dir;
    const std::string path = dir.file("export.avi");
    ASSERT_TRUE(avi.write(path));

    const std::map<std::string, std::string> tags = probeTags(path);
    EXPECT_EQ(tags.count("title"), 1u);
    EXPECT_EQ(tags.count("JDTB"), 1u);
    EXPECT_EQ(tags.count("JPRO"), 1u);

    AVFormatContext *format = nullptr;
    ASSERT_EQ(avformat_open_input(&format, path.c_str(), nullptr, nullptr), 0);
    ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
    IAccessContentInfos infos;
    AVFormatAccessModuleContext context(nullptr, 0);
    EXPECT_TRUE(context.readContentInfos(format, &infos));
    avformat_close_input(&format);

    EXPECT_EQ(text(infos.title), tags.count("title") ? tags.at("title") : "?");
    EXPECT_EQ(text(infos.title), "Export 12");
    EXPECT_EQ(infos.textEncoding, TkCore::String::EncodingLatin1);
    EXPECT_EQ(text(infos.location), "Entr\xe9"
                                    "e nord");
    EXPECT_EQ(text(infos.signature), "0a1b2c");
    EXPECT_EQ(infos.viewpointMode, 1);
    EXPECT_EQ(infos.viewpointLocation, 2);
    EXPECT_EQ(infos.encryptionMethod, 1);
    EXPECT_EQ(infos.encryptionKeyMode, 2);
    EXPECT_EQ(infos.startTime, TkCore::Timeval(1700000000, 0));
    EXPECT_EQ(infos.endTime, TkCore::Timeval(1700000000, 360000));
    EXPECT_EQ(infos.duration, TkCore::Timeval(0, 400000));
    EXPECT_EQ(text(infos.source), "");
}

} // namespace
