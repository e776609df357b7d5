// The AVI writer: chunk layout for the screencast and the default settings,
// filler timing, held-back audio, header rewrites, subtitles, and files read
// back by ffprobe, ffmpeg, the tests' chunk walker and the FFmpeg input access.

#include "AccessRecorder.h"
#include "MuxFiles.h"
#include "media/access/AVFormatAccessModule.h"
#include "media/output/writers/AVIMuxModule.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/QIModuleThreading.h"
#include "support/TempDir.h"
#include "toolkit/system/Url.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using MuxTest::Chunk;
using MuxTest::IndexEntry;
using MuxTest::le16;
using MuxTest::le32;

const int64_t T0 = 1700000000;

// Turns an offset in milliseconds into an absolute time, so at(1040) is T0 + 1 seconds and 40000
// microseconds. Offsets should not be negative, because the remainder would then be negative too.
TkCore::Timeval at(int64_t ms)
{
    return TkCore::Timeval(T0 + ms / 1000, (ms % 1000) * 1000);
}

std::vector<uint8_t> bytesOf(size_t n, uint8_t fill)
{
    return std::vector<uint8_t>(n, fill);
}

// Tests make a context, change its settings before begin(), write frames and call end(); load()
// then parses the finished file into bytes, top and index. The helpers movi(), moviIds() and
// streamHeaders() read that parsed state, so they need a successful load() first. A test that
// makes several files has to load each one before making the next, since path names only the
// latest.
class AviMuxTest : public ::testing::Test
{
protected:
    // Sets the video data type for every test, because begin() fails without one. Everything else
    // stays at the writer's defaults.
    std::unique_ptr<IMuxModuleContext> make(const std::string &name)
    {
        path = dir.file(name);
        std::unique_ptr<IMuxModuleContext> c(module.createContext(TkCore::String(path.c_str())));
        c->setDataType(DataType::video(DataType::VideoMJPG));
        return c;
    }
    // Leaves video as the only stream and drops the CSET chunk. It has to run before begin(), and
    // a test that wants one of these settings different must change it afterwards, as the subtitle
    // test does.
    void screencast(IMuxModuleContext *c)
    {
        c->setMetadata("title", "Screen");
        c->setAudioEnabled(false);
        c->setMetadataEnabled(false);
        c->setSubtitlesEnabled(false);
        c->setOption("avi-no-cset-chunk", "true");
    }
    bool video(IMuxModuleContext *c, const std::vector<uint8_t> &bytes, const TkCore::Timeval &time,
               const char *transformation = nullptr)
    {
        MuxTest::Frame f = MuxTest::videoFrame(bytes, DataType::VideoJPEG, time, true);
        const unsigned char grid[2] = {0xF0, 0x0F};
        // Every video frame carries the same 16 motion blocks, which come back as "F00F" in the
        // metadata chunk and in the reader's frame infos.
        f.meta.setBlocks(TkCore::Block8(16, grid), 1);
        if (transformation)
            f.meta.setText(transformation);
        return c->write(f.buffer.get(), &f.meta);
    }
    // The payload is 160 copies of one byte, so a test can tell from the first byte of a chunk
    // which frame it came from. That is how the tests check the order of writing.
    bool audio(IMuxModuleContext *c, const TkCore::Timeval &time, uint32_t code = DataType::AudioPCMA,
               uint8_t fill = 0xD5)
    {
        MuxTest::Frame f = MuxTest::audioFrame(160, code, time, fill);
        return c->write(f.buffer.get(), &f.meta);
    }
    // The file read back: its chunk tree and index.
    bool load()
    {
        bytes = MuxTest::readAll(path);
        // On failure index keeps what an earlier load left there, so callers must stop when this
        // returns false.
        if (!MuxTest::parseRiff(bytes, top))
            return false;
        index = MuxTest::parseIndex(bytes, top);
        return true;
    }
    const Chunk &movi() const { return *top.find("LIST", "movi"); }
    // Lists the chunk names in file order and marks an empty chunk, which is a filler, with a
    // dash: "00dc- " is a video filler and "00dc " a real picture.
    std::string moviIds() const
    {
        std::string out;
        for (const Chunk &c : movi().children)
            out += c.id + (c.size == 0 ? "- " : " ");
        return out;
    }
    // The strh data of each strl, in order.
    std::vector<std::string> streamHeaders() const
    {
        // The position in this list is the stream number that the chunk names in movi begin with,
        // so entry 2 describes the "02w4" chunks.
        std::vector<std::string> out;
        for (const Chunk &l : top.find("LIST", "hdrl")->children)
            if (l.listType == "strl")
                out.push_back(MuxTest::chunkData(bytes, *l.find("strh")));
        return out;
    }

    TvTest::TempDir dir;
    AVIMuxModule module;
    std::string path;
    std::string bytes;
    Chunk top;
    std::vector<IndexEntry> index;
};

TEST_F(AviMuxTest, ScreencastOfFiftyJpegsFortyMsApartHasFillersAndPlaysAboutTwoSeconds)
{
    auto c = make("screen.avi");
    screencast(c.get());
    ASSERT_TRUE(c->begin());
    const auto &pictures = MuxTest::jpegPictures();
    ASSERT_EQ(pictures.size(), 50u);
    for (size_t i = 0; i < pictures.size(); ++i)
        ASSERT_TRUE(video(c.get(), pictures[i], at(int64_t(i) * 40)));
    // Has to be read before end(), since the point is that the size announced while recording
    // already covers what end() still adds, such as the index.
    const int64_t estimate = c->currentSize();
    ASSERT_TRUE(c->end());
    ASSERT_TRUE(load());
    EXPECT_LE(int64_t(bytes.size()), estimate);

    EXPECT_EQ(top.listType, "AVI ");
    EXPECT_EQ(top.childIds(), (std::vector<std::string>{"LIST:hdrl", "LIST:movi", "idx1"}));
    const Chunk &hdrl = *top.find("LIST", "hdrl");
    EXPECT_EQ(hdrl.childIds(), (std::vector<std::string>{"avih", "LIST:strl"}));
    const std::string avih = MuxTest::chunkData(bytes, *hdrl.find("avih"));
    EXPECT_EQ(le32(avih, 12), 0x10010u);
    // The fillers count as frames in both headers. 60 chunks of 33333 microseconds give 2.0
    // seconds, the time the 50 pictures really cover; without the fillers a player would run
    // through them in about 1.67 seconds.
    EXPECT_EQ(le32(avih, 16), 60u) << "50 frames and 10 fillers";
    EXPECT_EQ(le32(avih, 24), 1u);
    EXPECT_EQ(le32(avih, 32), 160u);
    EXPECT_EQ(le32(avih, 36), 120u);
    const std::string strh = streamHeaders().at(0);
    EXPECT_EQ(strh.substr(0, 8), "vidsMJPG");
    EXPECT_EQ(le32(strh, 20), 33333u);
    EXPECT_EQ(le32(strh, 24), 1000000u);
    EXPECT_EQ(le32(strh, 32), 60u);

    // 2 s of frames on a grid of 33 ms: ten fillers, the first after the
    // fifth frame, never two in a row; flags 0 and size 0.
    ASSERT_EQ(index.size(), 60u);
    int fillers = 0;
    for (size_t k = 0; k < index.size(); ++k) {
        SCOPED_TRACE(k);
        const bool filler = index[k].size == 0;
        fillers += filler;
        EXPECT_EQ(index[k].id, "00dc");
        EXPECT_EQ(index[k].flags, filler ? 0u : 0x10u);
        // The frame at 160 ms still falls in slot 4 of the 33 ms grid (160 / 33 = 4), but the one
        // at 200 ms falls in slot 6. Slot 5 is left over and becomes the first filler.
        if (k <= 5) {
            EXPECT_EQ(filler, k == 5) << "the first filler follows the fifth frame";
        }
        if (filler) {
            EXPECT_NE(index[k - 1].size, 0u);
        }
        EXPECT_EQ(bytes.substr(index[k].offset, 4), "00dc") << "offsets count from the start of the file";
    }
    EXPECT_EQ(fillers, 10);

    const std::string info = MuxTest::probe(path, "stream=codec_name,width,height,r_frame_rate,duration");
    EXPECT_EQ(MuxTest::probeValue(info, "codec_name"), "mjpeg");
    EXPECT_EQ(MuxTest::probeValue(info, "width"), "160");
    EXPECT_EQ(MuxTest::probeValue(info, "height"), "120");
    EXPECT_EQ(MuxTest::probeValue(info, "r_frame_rate"), "1000000/33333");
    EXPECT_NEAR(std::stod(MuxTest::probeValue(info, "duration")), 2.0, 0.1);
    std::string errors;
    EXPECT_EQ(TvTest::runFfmpeg("-i '" + path + "' -f null - 2>&1", &errors), 0);
    EXPECT_EQ(errors, "");
}

TEST_F(AviMuxTest, CurrentSizeIsNeverBelowTheSizeOfTheFinishedFile)
{
    // The cases include zero frames, where the size right after begin() must already cover the
    // finished file, and seven frames, enough at 40 ms for a filler to be needed.
    const struct {
        const char *name;
        bool metadata;
        bool subtitles;
        int frames;
    } cases[] = {{"bare0", false, false, 0}, {"bare1", false, false, 1}, {"bare7", false, false, 7},
                 {"meta0", true, false, 0},  {"meta7", true, false, 7},  {"subs1", false, true, 1},
                 {"subs7", true, true, 7},   {"subs0", false, true, 0}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        auto c = make(std::string(k.name) + ".avi");
        c->setAudioEnabled(false);
        c->setMetadataEnabled(k.metadata);
        c->setSubtitlesEnabled(k.subtitles);
        // A long title makes the INFO list and the subtitle text large, so a size that left out
        // either of them would fall below the real one.
        c->setMetadata("title", std::string(300, 't').c_str());
        ASSERT_TRUE(c->begin());
        int64_t previous = c->currentSize();
        for (int i = 0; i < k.frames; ++i) {
            // An odd payload of 101 bytes makes RIFF add a padding byte to each chunk, which the
            // announced size has to cover as well.
            ASSERT_TRUE(video(c.get(), bytesOf(101, 1), at(i * 40)));
            EXPECT_GT(c->currentSize(), previous) << "grows with every frame";
            previous = c->currentSize();
        }
        ASSERT_TRUE(c->end());
        EXPECT_LE(int64_t(MuxTest::readAll(path).size()), previous);
    }
}

TEST_F(AviMuxTest, DefaultSettingsWriteFourStreamsInfoListAndMetadataBeforeEachFrame)
{
    auto c = make("default.avi");
    c->setMetadata("title", "Hall");
    // Setting the same key again replaces the value: the file must hold one INAM chunk with
    // "Entrance" and no trace of "Hall".
    c->setMetadata("title", "Entrance");
    c->setMetadata("charset", "UTF-8");
    c->setMetadata("location", "Gate 2");
    c->setMetadata("properties", "image-viewpoint-mode=1");
    c->setSignatureLength(12);
    ASSERT_TRUE(c->begin());
    // Odd and even sizes; frames 40 ms apart with one filler after the fifth.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(video(c.get(), bytesOf(size_t(11 + i), uint8_t(i)), at(1000 + i * 40), "crop_left"));
    ASSERT_TRUE(c->end());
    ASSERT_TRUE(load());

    EXPECT_EQ(top.childIds(), (std::vector<std::string>{"CSET", "LIST:hdrl", "LIST:INFO", "LIST:movi", "idx1"}));
    const std::string cset = MuxTest::chunkData(bytes, *top.find("CSET"));
    // The length is given because the text contains zero bytes, at which a string built from the
    // literal alone would end. The date checks below do the same to keep the closing zero.
    EXPECT_EQ(cset, std::string("\xEC\x03\0\0\x01\0\0\0\x09\0\0\0\x01\0\0\0", 16));
    const std::vector<std::string> strh = streamHeaders();
    ASSERT_EQ(strh.size(), 4u);
    EXPECT_EQ(strh[0].substr(0, 4), "vids");
    EXPECT_EQ(strh[1].substr(0, 4), "auds");
    EXPECT_EQ(strh[2].substr(0, 4), "dats");
    EXPECT_EQ(strh[3].substr(0, 4), "dats");
    EXPECT_EQ(le32(strh[1], 32), 0u) << "the audio stream exists without any audio";
    // Six frames and one filler make seven, because a filler puts an empty chunk into the metadata
    // stream as well as into the video stream.
    EXPECT_EQ(le32(strh[2], 32), 7u) << "metadata chunks, fillers included";
    EXPECT_EQ(le32(MuxTest::chunkData(bytes, *top.find("avih")), 24), 4u);

    const Chunk &info = *top.find("LIST", "INFO");
    EXPECT_EQ(info.childIds(),
              (std::vector<std::string>{"W4VE", "CSET", "JSIG", "INAM", "LOCA", "JPRO", "JDTB", "JDTE"}));
    auto infoText = [&](const char *id) { return MuxTest::chunkData(bytes, *info.find(id)); };
    EXPECT_EQ(infoText("W4VE"), "0001");
    EXPECT_EQ(infoText("CSET"), "UTF-8");
    EXPECT_EQ(infoText("JSIG"), std::string(12, '0'));
    // The offset points at the first byte of the signature's data, past the eight bytes of chunk
    // name and size, so the placeholder zeros can be overwritten in place.
    EXPECT_EQ(c->signatureOffset(), int32_t(info.find("JSIG")->offset + 8));
    EXPECT_EQ(infoText("INAM"), "Entrance");
    EXPECT_EQ(infoText("LOCA"), "Gate 2");
    EXPECT_EQ(infoText("JPRO"), "image-viewpoint-mode=1");
    EXPECT_EQ(infoText("JDTB"), std::string("1700000001,000000\0", 18));
    EXPECT_EQ(infoText("JDTE"), std::string("1700000001,200000\0", 18));

    // Each metadata chunk stands directly before the picture it describes. The pair of empty
    // chunks fills slot 5 between the fifth and the sixth frame.
    EXPECT_EQ(moviIds(), "02w4 00dc 02w4 00dc 02w4 00dc 02w4 00dc 02w4 00dc 02w4- 00dc- 02w4 00dc ");
    EXPECT_EQ(MuxTest::chunkData(bytes, movi().children[0]),
              "w4k-frame-meta;frame-timestamp:1700000001,000000;frame-motion-detection-blocks:F00F;"
              "frame-video-transformation-mode:crop_left;");
    ASSERT_EQ(index.size(), 14u) << "two entries per frame";
    for (size_t k = 0; k < index.size(); ++k) {
        SCOPED_TRACE(k);
        // Index entry k has to describe chunk k of movi, fillers included. A chunk written without
        // its entry, or the other way round, would shift all later pairs.
        const Chunk &chunk = movi().children[k];
        EXPECT_EQ(index[k].id, chunk.id);
        EXPECT_EQ(index[k].offset, chunk.offset);
        EXPECT_EQ(index[k].size, chunk.size);
        EXPECT_EQ(index[k].flags, chunk.size == 0 ? 0u : 0x10u);
    }
    // Entry 0 is the metadata chunk, so entry 1 is the first picture, of 11 bytes. The padding
    // byte that follows it in the file is not part of the size.
    EXPECT_EQ(index[1].size, 11u) << "odd sizes stay odd in the index";
}

// Numbers are handed out in the order video, audio, metadata, audio metadata, subtitles, and a
// disabled stream leaves no hole. Metadata is therefore 01 without audio but 02 with it, and
// subtitles move from 01 to 04 when everything is on, because the audio has a metadata stream of
// its own.
TEST_F(AviMuxTest, StreamsAreNumberedByWhatIsEnabled)
{
    const struct {
        bool audio, metadata, subtitles;
        const char *expected;
    } cases[] = {
        {false, true, false, "01w4 00dc 01w4 00dc "},
        {true, false, false, "00dc 00dc "},
        {false, false, true, "00dc 00dc 01tx "},
        {true, true, true, "02w4 00dc 02w4 00dc 04tx "},
    };
    int n = 0;
    for (const auto &k : cases) {
        SCOPED_TRACE(k.expected);
        auto c = make("numbers" + std::to_string(n++) + ".avi");
        c->setAudioEnabled(k.audio);
        c->setMetadataEnabled(k.metadata);
        c->setSubtitlesEnabled(k.subtitles);
        ASSERT_TRUE(c->begin());
        ASSERT_TRUE(video(c.get(), bytesOf(4, 1), at(0)));
        // At 30 ms the second frame comes within one 33 ms step, so no filler gets into the
        // expected lists.
        ASSERT_TRUE(video(c.get(), bytesOf(4, 2), at(30)));
        ASSERT_TRUE(c->end());
        ASSERT_TRUE(load());
        EXPECT_EQ(moviIds(), k.expected);
    }
}

TEST_F(AviMuxTest, FillersFollowTheGapsUpToADiscontinuity)
{
    // The counts follow a grid of 33 ms that starts at the first frame. With a gap of 10000 ms the
    // third frame comes at 10040 ms, which is slot 304 (10040 / 33); the first two frames hold
    // slots 0 and 1, so slots 2 to 303 need 302 fillers. A step of 33.333 ms would give only 299.
    // An hour's gap or a step backwards counts as a break in time and is not filled.
    const struct {
        const char *name;
        int64_t gapMs;
        int fillers;
    } cases[] = {
        {"second", 1000, 29},     {"fast", 10, 0},         {"ten-seconds", 10000, 302},
        {"hour", 3600 * 1000, 0}, {"backwards", -5000, 0},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        auto c = make(std::string(k.name) + ".avi");
        c->setAudioEnabled(false);
        c->setMetadataEnabled(false);
        ASSERT_TRUE(c->begin());
        // Starting 100 seconds in leaves room for the case that goes back by 5 seconds, so the
        // offset given to at() stays positive.
        ASSERT_TRUE(video(c.get(), bytesOf(2, 1), at(100000)));
        ASSERT_TRUE(video(c.get(), bytesOf(2, 2), at(100040)));
        ASSERT_TRUE(video(c.get(), bytesOf(2, 3), at(100040 + k.gapMs)));
        ASSERT_TRUE(c->end());
        ASSERT_TRUE(load());
        EXPECT_EQ(movi().children.size(), size_t(3 + k.fillers));
    }
}

TEST_F(AviMuxTest, LateAudioWaitsForALaterVideoFrameOrTheEnd)
{
    auto c = make("audio.avi");
    ASSERT_TRUE(c->begin());
    ASSERT_TRUE(video(c.get(), bytesOf(4, 1), at(0)));
    // The frames arrive as 10, 50 and 30 ms with the fill bytes 1, 3 and 2, so the fill bytes give
    // the order by time. Audio is held back and sorted; the video frame at 40 ms releases those at
    // 10 and 30, and end() writes the one at 50.
    ASSERT_TRUE(audio(c.get(), at(10), DataType::AudioPCMU, 1));
    ASSERT_TRUE(audio(c.get(), at(50), DataType::AudioPCMU, 3));
    ASSERT_TRUE(audio(c.get(), at(30), DataType::AudioPCMA, 2));
    // Not earlier than the next video frame: stays for the end.
    ASSERT_TRUE(video(c.get(), bytesOf(4, 2), at(40)));
    ASSERT_TRUE(c->end());
    ASSERT_TRUE(load());
    EXPECT_EQ(moviIds(), "02w4 00dc 03w4 01wb 03w4 01wb 02w4 00dc 03w4 01wb ");
    const auto &chunks = movi().children;
    EXPECT_EQ(MuxTest::chunkData(bytes, chunks[3])[0], 1);
    EXPECT_EQ(MuxTest::chunkData(bytes, chunks[5])[0], 2);
    EXPECT_EQ(MuxTest::chunkData(bytes, chunks[9])[0], 3);
    EXPECT_EQ(MuxTest::chunkData(bytes, chunks[2]), "w4k-frame-meta;frame-timestamp:1700000000,010000;");

    const Chunk *audioStrl = nullptr;
    for (const Chunk &l : top.find("LIST", "hdrl")->children)
        if (l.listType == "strl" && MuxTest::chunkData(bytes, *l.find("strh")).substr(0, 4) == "auds")
            audioStrl = &l;
    ASSERT_TRUE(audioStrl);
    const std::string wave = MuxTest::chunkData(bytes, *audioStrl->find("strf"));
    // The stream has one format entry, and the first audio frame settles it. The A-law frame that
    // comes later does not change it.
    EXPECT_EQ(le16(wave, 0), 7u) << "the first audio frame was mu-law";
    EXPECT_EQ(le32(wave, 4), 8000u);
    const std::vector<std::string> strh = streamHeaders();
    EXPECT_EQ(le32(strh[1], 32), 3u);
    // The audio metadata stream gets the average distance of its chunks: from 10 to 50 ms is 40
    // ms, which over the two gaps between three chunks makes 20000 microseconds.
    EXPECT_EQ(le32(strh[3], 20), 20000u) << "40 ms over two gaps";
    EXPECT_EQ(le32(strh[3], 24), 1000000u);
    for (const IndexEntry &e : index)
        if (e.id == "01wb") {
            EXPECT_EQ(e.flags, 0x10u);
        }
}

TEST_F(AviMuxTest, AudioWithoutVideoIsHeldOnlyUpToTheCap)
{
    auto c = make("audio-only.avi");
    // Without metadata each audio frame is a single chunk in movi, so the number of children can
    // be compared with the number of frames.
    c->setMetadataEnabled(false);
    ASSERT_TRUE(c->begin());
    const int64_t empty = c->currentSize();
    const int total = int(AviMux::MaxHeldAudioFrames) + 10;
    for (int i = 0; i < total; ++i)
        ASSERT_TRUE(audio(c.get(), at(i * 20), DataType::AudioPCMA, uint8_t(i)));
    // Frames that are still held do not count towards the size. Only the ten pushed out by the cap
    // do, at 200 bytes each, of which 8 are the chunk header and 160 the payload.
    EXPECT_EQ(c->currentSize() - empty, 10 * (8 + 160 + 32)) << "the oldest ten went to the file";
    ASSERT_TRUE(c->end());
    ASSERT_TRUE(load());
    ASSERT_EQ(movi().children.size(), size_t(total));
    // Both sides are cut to eight bits, so the comparison still holds when there are more than 256
    // frames.
    for (int i = 0; i < total; ++i)
        ASSERT_EQ(uint8_t(MuxTest::chunkData(bytes, movi().children[size_t(i)])[0]), uint8_t(i)) << "in order";
}

// A single chunk has no gap to average, and dividing by the number of gaps would mean dividing by
// zero. The header therefore keeps its starting values of 1 and 8000.
TEST_F(AviMuxTest, ExactlyOneAudioChunkLeavesTheAudioMetadataRate)
{
    auto c = make("one-audio.avi");
    ASSERT_TRUE(c->begin());
    ASSERT_TRUE(audio(c.get(), at(0)));
    ASSERT_TRUE(video(c.get(), bytesOf(4, 1), at(40)));
    ASSERT_TRUE(c->end());
    ASSERT_TRUE(load());
    const std::vector<std::string> strh = streamHeaders();
    EXPECT_EQ(le32(strh[3], 20), 1u);
    EXPECT_EQ(le32(strh[3], 24), 8000u);
    EXPECT_EQ(le32(strh[3], 32), 1u);
    // The children of hdrl are avih, the video strl and the audio strl, so number 2 holds the
    // audio format.
    EXPECT_EQ(le16(MuxTest::chunkData(bytes, *top.find("LIST", "hdrl")->children[2].find("strf")), 0), 6u)
        << "a-law by default";
}

// A date is seconds, a comma and six digits, filled up with zero bytes to a fixed 18. Ten zeros
// follow "5,000001"; eleven digits of seconds take all 18 bytes and leave no closing zero; twelve
// would need 19, so the field stays all zeros, as it does for a null time.
TEST_F(AviMuxTest, DateChunksKeepEighteenBytesForNullAndLongTimes)
{
    const struct {
        const char *name;
        TkCore::Timeval first;
        TkCore::Timeval last;
        std::string jdtb;
        std::string jdte;
    } cases[] = {
        {"null", TkCore::Timeval(), TkCore::Timeval(), std::string(18, '\0'), std::string(18, '\0')},
        {"eleven-digits", TkCore::Timeval(5, 1), TkCore::Timeval(10000000000, 0),
         std::string("5,000001") + std::string(10, '\0'), "10000000000,000000"},
        {"twelve-digits", TkCore::Timeval(1, 0), TkCore::Timeval(100000000000, 0),
         std::string("1,000000") + std::string(10, '\0'), std::string(18, '\0')},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        auto c = make(std::string(k.name) + ".avi");
        c->setAudioEnabled(false);
        ASSERT_TRUE(c->begin());
        ASSERT_TRUE(video(c.get(), bytesOf(3, 1), k.first));
        ASSERT_TRUE(video(c.get(), bytesOf(3, 2), k.last));
        ASSERT_TRUE(c->end());
        ASSERT_TRUE(load()) << "the chunk tree still holds together";
        const Chunk &info = *top.find("LIST", "INFO");
        EXPECT_EQ(MuxTest::chunkData(bytes, *info.find("JDTB")), k.jdtb);
        EXPECT_EQ(MuxTest::chunkData(bytes, *info.find("JDTE")), k.jdte);
        // JDTE is the last chunk of the list, so its 8 header and 18 data bytes must end exactly
        // where the list ends. A date of any other length would break this and shift the chunks
        // behind it.
        EXPECT_EQ(info.find("JDTE")->offset + 26, info.offset + 8 + info.size);
    }
}

TEST_F(AviMuxTest, SubtitlesReadBackAsSubRipEntries)
{
    auto c = make("subs.avi");
    screencast(c.get());
    // Has to follow screencast(), which switches subtitles off and sets another title.
    c->setSubtitlesEnabled(true);
    c->setMetadata("title", "Hall");
    ASSERT_TRUE(c->begin());
    const auto &pictures = MuxTest::jpegPictures();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(video(c.get(), pictures[size_t(i)], at(i * 1000)));
    ASSERT_TRUE(c->end());
    ASSERT_TRUE(load());
    // The subtitles are one chunk written at the end of movi, after the last picture, and it is
    // stream 01 because audio and metadata are off.
    EXPECT_EQ(movi().children.back().id, "01tx");
    EXPECT_EQ(index.back().id, "01tx");
    EXPECT_EQ(index.back().flags, 0x10u);

    std::string srt;
    ASSERT_EQ(TvTest::runFfmpeg("-i '" + path + "' -map 0:s:0 -f srt -", &srt), 0);
    // The reader hands out an entry once the video has reached its start, so
    // the entry closing the last frame, which no video follows, is not shown.
    std::string expected;
    const char *clocks[] = {"00:00:00,000 --> 00:00:01,000", "00:00:01,000 --> 00:00:02,000"};
    for (int i = 0; i < 2; ++i) {
        char date[64];
        const time_t t = time_t(T0 + i);
        tm local{};
        // The writer puts local time into the subtitles, so the expected text is built with the
        // same conversion and the test passes in any time zone.
        localtime_r(&t, &local);
        std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
        expected += std::to_string(i + 1) + "\n" + clocks[i] + "\nHall\r\n" + date + ",000000\n\n";
    }
    EXPECT_EQ(srt, expected);
}

TEST_F(AviMuxTest, BeginNeedsADataTypeAndAWritablePath)
{
    TvTest::LogCapture log;
    auto c = make("untyped.avi");
    // An empty data type undoes the one that make() has set. The refusal comes before any output,
    // so nothing may be found under the path.
    c->setDataType(DataType());
    EXPECT_FALSE(c->begin());
    EXPECT_TRUE(log.contains("[MUX::avi] Video datatype must be set"));
    EXPECT_TRUE(MuxTest::readAll(path).empty());
    std::unique_ptr<IMuxModuleContext> nowhere(
        module.createContext(TkCore::String((dir.path() + "/missing/x.avi").c_str())));
    nowhere->setDataType(DataType::video(DataType::VideoMJPG));
    EXPECT_FALSE(nowhere->begin());
    EXPECT_TRUE(log.contains("[MUX::avi] Cannot create output file"));
    // After a failed begin() there is no file to finish, and end() reports that as a failure.
    EXPECT_FALSE(nowhere->end());
}

// close() gives the file up without finishing it: no index is written and the sizes in the header
// are not filled in. Later frames are refused. The bytes are searched directly instead of through
// load(), since a RIFF size of 4 does not describe the chunks that follow.
TEST_F(AviMuxTest, ClosedFileStaysIncompleteAndRefusesFurtherFrames)
{
    auto c = make("closed.avi");
    screencast(c.get());
    ASSERT_TRUE(c->begin());
    ASSERT_TRUE(video(c.get(), bytesOf(8, 1), at(0)));
    c->close();
    EXPECT_FALSE(video(c.get(), bytesOf(8, 2), at(40)));
    const std::string partial = MuxTest::readAll(path);
    EXPECT_EQ(partial.find("idx1"), std::string::npos);
    EXPECT_EQ(le32(partial, 4), 4u) << "the RIFF size was never patched";
}

// The FFmpeg input access reads the file back.
TEST_F(AviMuxTest, DefaultFileReadsBackWithItsContentInfosAndFrameMetadata)
{
    auto c = make("roundtrip.avi");
    c->setMetadata("title", "Entrance");
    c->setMetadata("location", "Gate 2");
    ASSERT_TRUE(c->begin());
    const auto &pictures = MuxTest::jpegPictures();
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(video(c.get(), pictures[size_t(i)], at(i * 40), i % 2 ? "crop_left" : nullptr));
    ASSERT_TRUE(c->end());

    // The access module holds a pointer to the threading object, so that object is declared first
    // and is destroyed last.
    QIModuleThreading threading;
    AVFormatAccessModule access(&threading);
    ASSERT_TRUE(access.initialize());
    std::unique_ptr<IAccessModuleContext> reader(access.createContext(3));
    AccessTest::AccessRecorder recorder;
    reader->setHandler(&recorder);
    TkCore::Url url;
    url.setScheme("file");
    url.setPath(path.c_str());
    // start() returns only when the file has been read to its end, so the recorder holds every
    // note by the time the checks begin.
    EXPECT_EQ(reader->start(url, nullptr), IAccessModule::StartEnded);

    const std::vector<AccessTest::Note> infos = recorder.ofKind(AccessTest::Note::Infos);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_STREQ(infos[0].content.title.c_str(), "Entrance");
    EXPECT_STREQ(infos[0].content.location.c_str(), "Gate 2");
    EXPECT_EQ(infos[0].content.startTime, at(0));
    // Ten frames 40 ms apart end at 9 * 40 = 360 ms. The times come from the JDTB and JDTE chunks,
    // as the time of the last frame and not the end of its display.
    EXPECT_EQ(infos[0].content.endTime, at(360));

    std::vector<AccessTest::Note> frames;
    for (const AccessTest::Note &n : recorder.frames())
        if (n.infos.dataType.isVideo())
            frames.push_back(n);
    ASSERT_EQ(frames.size(), 10u) << "fillers carry no picture";
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].infos.metadataTime, at(int64_t(i) * 40));
        EXPECT_EQ(frames[i].infos.motionBlocks, TkCore::Block8("F00F"));
        // Even frames were written without a mode, so the string must be null there and not just
        // empty. This also shows that the mode of one frame does not carry over to the next.
        EXPECT_STREQ(frames[i].infos.transformationMode.c_str(), i % 2 ? "crop_left" : nullptr);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary picture.
        EXPECT_TRUE(frames[i].text == std::string(pictures[i].begin(), pictures[i].end())) << "the picture bytes";
    }
    // The reader has to go first. It still points at the recorder, which as the later local would
    // be destroyed before it, and it belongs to the module that is disposed of next.
    reader.reset();
    access.dispose();
}

} // namespace
