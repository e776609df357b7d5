// The FFmpeg container writer: H.264 Annex B into Matroska and MP4, MJPEG
// into NUT, time stamps from the frame times, and failures of the set-up.

#include "MuxFiles.h"
#include "media/output/writers/AVFormatMuxModule.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// Seconds added to the offset that write() is given, so a frame at offset 0 still carries a
// non-zero time. A time of exactly zero is a case of its own, tested further down with frames
// built by hand.
const int64_t Base = 1700000000;

// Each test gets a fresh fixture with its own directory and module. A test makes a context by
// name, begins it, writes frames, ends it and then inspects the file through path. The contexts
// are locals of the test body, so they are gone before TearDown() disposes of the module that
// created them.
class AVFormatMuxTest : public ::testing::Test
{
protected:
    // A failed assertion here makes GoogleTest skip the test body, while TearDown() still runs.
    void SetUp() override { ASSERT_TRUE(module.initialize()); }
    void TearDown() override { module.dispose(); }
    // Keeps the full path for the later probes, so a second call points path at the newer file.
    // The caller owns the context.
    std::unique_ptr<IMuxModuleContext> make(const std::string &name)
    {
        path = dir.file(name);
        return std::unique_ptr<IMuxModuleContext>(module.createContext(TkCore::String(path.c_str())));
    }
    // Splits the offset into seconds and microseconds: 1960 becomes Base + 1 seconds and 960000
    // microseconds. The frame is a local that ends with this call, and its result is the writer's
    // own.
    bool write(IMuxModuleContext *c, const std::vector<uint8_t> &bytes, uint32_t code, int64_t ms, bool key)
    {
        MuxTest::Frame f = MuxTest::videoFrame(bytes, code, TkCore::Timeval(Base + ms / 1000, (ms % 1000) * 1000), key);
        return c->write(f.buffer.get(), &f.meta);
    }
    TvTest::TempDir dir;
    AVFormatMuxModule module;
    std::string path;
};

TEST_F(AVFormatMuxTest, FramesLandInTheContainerOfTheNameFortyMsApart)
{
    const struct {
        const char *name;
        bool h264;
        const char *codec;
    } cases[] = {{"clip.mkv", true, "h264"}, {"clip.mp4", true, "h264"}, {"clip.nut", false, "mjpeg"}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        auto c = make(k.name);
        ASSERT_TRUE(c->begin());
        for (int i = 0; i < 50; ++i) {
            if (k.h264) {
                const auto &f = MuxTest::h264Frames().at(size_t(i));
                ASSERT_TRUE(write(c.get(), f.bytes, DataType::VideoH264, i * 40, f.key));
            } else {
                ASSERT_TRUE(write(c.get(), MuxTest::jpegPictures().at(size_t(i)), DataType::VideoJPEG, i * 40, true));
            }
        }
        // This writer reports a size of 0 even after 50 frames, unlike the AVI writer, whose size
        // grows with every frame.
        EXPECT_EQ(c->currentSize(), 0);
        ASSERT_TRUE(c->end());

        // The probe has to come after end(), when the container is complete. With -count_frames
        // ffprobe decodes the stream, so nb_read_frames counts decoded pictures and not header
        // entries.
        const std::string info =
            MuxTest::probe(path, "stream=codec_name,width,height,nb_read_frames -count_frames", "v:0");
        EXPECT_EQ(MuxTest::probeValue(info, "codec_name"), k.codec);
        EXPECT_EQ(MuxTest::probeValue(info, "width"), "160");
        EXPECT_EQ(MuxTest::probeValue(info, "nb_read_frames"), "50") << "every frame decodes";
        const std::vector<int64_t> times = MuxTest::packetTimesMs(path);
        ASSERT_EQ(times.size(), 50u);
        // Only the distances are compared, so a container may start its time stamps at any offset.
        for (size_t i = 1; i < times.size(); ++i)
            EXPECT_EQ(times[i] - times[i - 1], 40) << i;
    }
}

// The last frame has no successor to take its duration from. Frames start at 0, 40 and 80 ms, so
// the stream lasts 120 ms only if the last one is given the 40 ms of the gap before it.
TEST_F(AVFormatMuxTest, LastFrameOfAnMp4IsNotCutOff)
{
    auto c = make("last.mp4");
    ASSERT_TRUE(c->begin());
    for (int i = 0; i < 3; ++i) {
        const auto &f = MuxTest::h264Frames().at(size_t(i));
        ASSERT_TRUE(write(c.get(), f.bytes, DataType::VideoH264, i * 40, f.key));
    }
    ASSERT_TRUE(c->end());
    const std::string info = MuxTest::probe(path, "stream=nb_read_frames,duration -count_frames", "v:0");
    EXPECT_EQ(MuxTest::probeValue(info, "nb_read_frames"), "3");
    EXPECT_EQ(MuxTest::probeValue(info, "duration"), "0.120000") << "the last frame lasts as long as the one before";
}

// Ten pictures only 4 ms apart have to be accepted and stay ten packets. The stamps need only rise
// strictly; their exact distance is left open because the container's tick is coarser than the
// gap.
TEST_F(AVFormatMuxTest, AviFramesCloserThanOneTickKeepRisingTimeStamps)
{
    auto c = make("close.avi");
    ASSERT_TRUE(c->begin());
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(write(c.get(), MuxTest::jpegPictures().at(size_t(i)), DataType::VideoJPEG, 1000 + i * 4, true))
            << i;
    ASSERT_TRUE(c->end());
    const std::vector<int64_t> times = MuxTest::packetTimesMs(path);
    ASSERT_EQ(times.size(), 10u);
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GT(times[i], times[i - 1]);
}

// The frames are built directly because write() would add Base. A first frame at time zero must
// come out at 0, and the second must keep its distance of 80 ms.
TEST_F(AVFormatMuxTest, FirstFrameAtTimeZeroLeavesTheBaseUnset)
{
    auto c = make("zero.nut");
    ASSERT_TRUE(c->begin());
    MuxTest::Frame first =
        MuxTest::videoFrame(MuxTest::jpegPictures()[0], DataType::VideoJPEG, TkCore::Timeval(0, 0), true);
    ASSERT_TRUE(c->write(first.buffer.get(), &first.meta));
    MuxTest::Frame second =
        MuxTest::videoFrame(MuxTest::jpegPictures()[1], DataType::VideoJPEG, TkCore::Timeval(0, 80000), true);
    ASSERT_TRUE(c->write(second.buffer.get(), &second.meta));
    ASSERT_TRUE(c->end());
    EXPECT_EQ(MuxTest::packetTimesMs(path), (std::vector<int64_t>{0, 80}));
}

TEST_F(AVFormatMuxTest, UnwritablePathFailsTheFirstWriteAndEveryLaterOne)
{
    TvTest::LogCapture log;
    // The directory "missing" does not exist in the fresh temporary directory, so the file cannot
    // be created. begin() still succeeds, since the failure shows only at the first write.
    auto c = make("missing/clip.mkv");
    ASSERT_TRUE(c->begin());
    const auto &frames = MuxTest::h264Frames();
    EXPECT_FALSE(write(c.get(), frames[0].bytes, DataType::VideoH264, 0, true));
    EXPECT_TRUE(log.contains("[Mux::AVFormat] Could not open " + path));
    EXPECT_FALSE(write(c.get(), frames[1].bytes, DataType::VideoH264, 40, false));
    EXPECT_EQ(log.count("Could not open"), 1) << "the set-up is not tried again";
    // Ending after a failed set-up still counts as success, and no trailer message may appear for
    // a container that was never opened.
    EXPECT_TRUE(c->end());
    EXPECT_FALSE(log.contains("trailer"));
}

TEST_F(AVFormatMuxTest, OutputNamesMayOnlyBeFiles)
{
    TvTest::LogCapture log;
    // The context is created directly because make() would put the temporary directory in front of
    // the name and turn the URL into a file path.
    std::unique_ptr<IMuxModuleContext> c(module.createContext("tcp://127.0.0.1:9/clip.nut"));
    ASSERT_TRUE(c->begin());
    EXPECT_FALSE(write(c.get(), MuxTest::jpegPictures()[0], DataType::VideoJPEG, 0, true));
    EXPECT_TRUE(log.contains("[Mux::AVFormat] Could not open tcp://127.0.0.1:9/clip.nut"));
    EXPECT_TRUE(log.contains("not on whitelist")) << "refused before any connection";
    EXPECT_TRUE(c->end());
}

TEST_F(AVFormatMuxTest, EndingWithoutAFrameWritesNothing)
{
    auto c = make("nothing.mkv");
    ASSERT_TRUE(c->begin());
    EXPECT_TRUE(c->end());
    EXPECT_TRUE(MuxTest::readAll(path).empty());
    EXPECT_TRUE(c->end()) << "ending twice is harmless";
}

TEST(AVFormatMuxNames, ContainerKindFollowsTheSuffixWhateverItsCase)
{
    // The suffix is compared without regard to case. A bare "mkv" without a dot still gives 9,
    // while an unlisted suffix such as "mov" and an empty name both give 0.
    const struct {
        const char *name;
        int32_t kind;
    } cases[] = {{"a.MKV", 9}, {"a.avi", 4}, {"b.Mp4", 10}, {"c.nut", 11}, {"d.mov", 0}, {"mkv", 9}, {"", 0}};
    for (const auto &k : cases)
        EXPECT_EQ(AVFormatMux::containerKindOf(k.name), k.kind) << k.name;
    EXPECT_EQ(AVFormatMux::containerKindOf(TkCore::String()), 0);
}

TEST(AVFormatMuxNames, ParameterSetsAreTakenFromAnAnnexBKeyFrame)
{
    // Start codes of three and four bytes are mixed on purpose. The units beginning with 0x67 and
    // 0x68 are kept, each with a four-byte start code in the result, and those beginning with 0x06
    // and 0x65 are dropped.
    const std::vector<uint8_t> frame = {0, 0, 0, 1, 0x67, 1, 2, 0, 0, 1,    0x68, 3,
                                        0, 0, 0, 1, 0x06, 9, 0, 0, 1, 0x65, 7};
    EXPECT_EQ(AVFormatMux::parameterSets(frame.data(), frame.size(), false),
              (std::vector<uint8_t>{0, 0, 0, 1, 0x67, 1, 2, 0, 0, 0, 1, 0x68, 3}));
    const std::vector<uint8_t> hevc = {0, 0, 1, 0x40, 1, 5, 0, 0, 1, 0x42, 1, 6, 0, 0, 1, 0x26, 1, 7};
    EXPECT_EQ(AVFormatMux::parameterSets(hevc.data(), hevc.size(), true),
              (std::vector<uint8_t>{0, 0, 0, 1, 0x40, 1, 5, 0, 0, 0, 1, 0x42, 1, 6}));
    const std::vector<uint8_t> noStart = {0x67, 1, 2};
    EXPECT_TRUE(AVFormatMux::parameterSets(noStart.data(), noStart.size(), false).empty());
    // A null pointer gives an empty result even with a length of 10, so the length alone must not
    // lead to a read.
    EXPECT_TRUE(AVFormatMux::parameterSets(nullptr, 10, false).empty());
}

TEST_F(AVFormatMuxTest, Mp4OfAnnexBFramesCarriesItsParameterSetsInTheHeader)
{
    auto c = make("extradata.mp4");
    ASSERT_TRUE(c->begin());
    for (int i = 0; i < 5; ++i) {
        const auto &f = MuxTest::h264Frames().at(size_t(i));
        ASSERT_TRUE(write(c.get(), f.bytes, DataType::VideoH264, i * 40, f.key));
    }
    ASSERT_TRUE(c->end());
    const std::string info = MuxTest::probe(path, "stream=extradata_size,profile", "v:0");
    EXPECT_GT(std::stoi(MuxTest::probeValue(info, "extradata_size")), 8);
    EXPECT_NE(MuxTest::probeValue(info, "profile"), "unknown");
    std::string errors;
    // Standard error is folded into the captured text, so anything ffmpeg prints while decoding
    // the file fails the test, even if it exits with 0.
    EXPECT_EQ(TvTest::runFfmpeg("-i '" + path + "' -f null - 2>&1", &errors), 0);
    EXPECT_EQ(errors, "");
}

} // namespace
