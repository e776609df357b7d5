/*
 * Tests frames and the containers that carry them: what a decoded frame reports to the
 * process-wide memory callback, what it owns, how metadata is copied, and that queues and lists
 * leave their frames alone. A decoded frame reports its creation and destruction as a count and
 * the pictures it gains or loses as bytes, so over its life both sums must return to zero. The
 * callbacks here feed global state, either an ordered list or two running totals.
 */
#include "media/types/FrameBuffer.h"
#include "media/types/FrameDecoded.h"
#include "media/types/FrameLists.h"
#include "media/types/FrameMemory.h"
#include "media/types/FrameMeta.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

using TkImage::PicturePixmapDefault;
using TkImage::PicturePixmapGrey;
using TkImage::PixmapFormat;

namespace
{

using Report = std::tuple<int32_t, int32_t, int64_t>;

// Guards reports against callbacks on several threads. The test that reads the list runs its
// frames on one thread, so it reads without the lock.
std::mutex reportsMutex;
std::vector<Report> reports;
// Atomic because the worker threads add to them at the same time.
std::atomic<int64_t> liveDecoded{0}, decodedBytes{0};

void recordReport(int32_t kind, int32_t count, int64_t bytes)
{
    std::lock_guard<std::mutex> lock(reportsMutex);
    reports.emplace_back(kind, count, bytes);
}

void sumReport(int32_t kind, int32_t count, int64_t bytes)
{
    if (kind != FrameMemoryDecoded)
        return;
    liveDecoded += count;
    decodedBytes += bytes;
}

// Restores the process-wide hook whatever the test's outcome.
class FrameMemoryTest : public ::testing::Test
{
protected:
    // The list is global, so entries of an earlier test must go first. The null callback in
    // TearDown turns reporting off.
    void SetUp() override { reports.clear(); }
    void TearDown() override { setMemoryAccountingCallback(nullptr); }
};

TEST_F(FrameMemoryTest, DecodedFramesReportCreationPicturesAndDestruction)
{
    // Set before the frame is built, or its creation would go unreported.
    setMemoryAccountingCallback(recordReport);
    {
        FrameDecoded frame(DataType::video(fourcc("H264")));
        frame.setPixmap(new PicturePixmapDefault(PixmapFormat::YUV420P, 4, 4)); // 24 bytes
        frame.setPixmap(new PicturePixmapGrey(6, 4));                           // same size
        frame.setPixmap(nullptr);
        frame.setPixmap(new PicturePixmapGrey(2, 2));
    }
    {
        FrameDecoded bare(DataType::audio(DataType::AudioPCMA));
    }
    // The first picture replaces none: no negative report for it.
    std::vector<Report> got = reports;
    ASSERT_FALSE(got.empty());
    // 4 x 4 in YUV420P is 16 + 4 + 4 = 24 bytes, and 6 x 4 grey is 24 too. A change reports the
    // old picture's loss, then the new one's gain: -24 and 24, then -24 and 0 for the null
    // picture. After that there is nothing to lose, so the 2 x 2 picture gives 4 alone.
    // Destruction reports -4 and then the count of -1; the frame without a picture gives only its
    // two counts.
    EXPECT_EQ(got, std::vector<Report>({{2, 1, 0},
                                        {2, 0, 24},
                                        {2, 0, -24},
                                        {2, 0, 24},
                                        {2, 0, -24},
                                        {2, 0, 0},
                                        {2, 0, 4},
                                        {2, 0, -4},
                                        {2, -1, 0},
                                        {2, 1, 0},
                                        {2, -1, 0}}));

    reports.clear();
    setMemoryAccountingCallback(nullptr);
    {
        FrameDecoded silent(DataType::video(fourcc("JPEG")));
    }
    reportFrameMemory(1, 1, 100);
    EXPECT_TRUE(reports.empty());
}

TEST_F(FrameMemoryTest, AccountingSumsToZeroAcrossThreads)
{
    liveDecoded = 0;
    decodedBytes = 0;
    setMemoryAccountingCallback(sumReport);
    constexpr int threads = 4, framesPerThread = 250;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // t is captured by value, since the loop changes it while the threads run.
        workers.emplace_back([t] {
            for (int i = 0; i < framesPerThread; ++i) {
                auto *frame = new FrameDecoded(DataType::video(fourcc("H264")));
                // Sizes differ by thread and round (widths 16 to 19, heights 8 to 12), so bytes
                // released with a wrong size would not cancel out.
                frame->setPixmap(new PicturePixmapDefault(PixmapFormat::YUV420P, 16 + t, 8 + i % 5));
                if (i % 3 == 0)
                    frame->setPixmap(new PicturePixmapGrey(8, 8 + t));
                delete frame;
            }
        });
    }
    for (std::thread &w : workers)
        w.join();
    EXPECT_EQ(liveDecoded.load(), 0);
    EXPECT_EQ(decodedBytes.load(), 0);
}

TEST(FrameDecodedTest, OwnsItsPictureAndSample)
{
    // Four samples of two bytes each match the 8 bytes of storage.
    class Sample : public TkAudio::AudioSample
    {
    public:
        Sample() : AudioSample(TkAudio::SampleFormatS16, 4) {}
        uint8_t *data() override { return bytes; }
        uint8_t bytes[8] = {};
    };
    FrameDecoded frame(DataType::video(fourcc("JPEG")));
    EXPECT_TRUE(frame.timestamp().isNull());
    EXPECT_EQ(frame.subsampling(), FrameDecoded::SubsamplingNone);
    auto *picture = new PicturePixmapDefault(PixmapFormat::YUVJ422, 33, 17);
    frame.setPixmap(picture);
    frame.setPixmap(picture); // the same picture again stays alive
    frame.setSubsampling(picture->format().subsampling());
    EXPECT_EQ(frame.subsampling(), FrameDecoded::Subsampling422);
    EXPECT_EQ(frame.pixelCount(), 33 * 17);
    EXPECT_EQ(frame.pixmapSize(), TkCore::Size(33, 17));
    // The frame owns the sample: the second call replaces the first, and the test deletes neither.
    frame.setAudioSample(new Sample);
    frame.setAudioSample(new Sample);
    EXPECT_EQ(frame.audioSample()->byteSize(), 8);
}

TEST(FrameMetaTest, CopiesShareNothing)
{
    FrameMeta source;
    EXPECT_EQ(source.sequence(), 0);
    EXPECT_TRUE(source.timestamp().isNull());
    EXPECT_EQ(source.blockData(), nullptr);
    EXPECT_TRUE(source.eventTypes().isEmpty());

    source.setSequence(7);
    source.setTimestamp(100, 5);
    source.addLicensePlate(TkCore::LicensePlate(TkCore::Rect(1, 2, 3, 4), TkCore::String("AB-123")));
    TkCore::Block8 grid(16);
    source.setBlocks(grid, 1);
    source.addEventType(10010001);
    source.addEventType(12010001);
    source.setGhostFrame(true);
    source.setText(TkCore::String("rotate90"));

    FrameMeta copy(source);
    // Changes go to the copy only; the source must keep its own plate, events and block memory.
    copy.licensePlates()[0].setPlateNumber(TkCore::String("ZZ-999"));
    copy.addEventType(10070003);
    EXPECT_EQ(source.licensePlates()[0].plateNumber(), "AB-123");
    EXPECT_EQ(source.eventTypes().size(), 2u);
    EXPECT_EQ(copy.eventTypes().size(), 3u);
    EXPECT_EQ(copy.eventTypes().first(), 10010001);
    EXPECT_EQ(copy.sequence(), 7);
    EXPECT_EQ(copy.blocksFlag(), 1);
    EXPECT_EQ(copy.blockCount(), 16);
    EXPECT_NE(copy.blockData(), source.blockData());
    EXPECT_TRUE(copy.isGhostFrame());
    EXPECT_EQ(copy.text(), "rotate90");
    EXPECT_EQ(copy.timestamp(), TkCore::Timeval(100, 5));
}

// The frames live on the stack, so a container that deleted one would free memory that never came
// from new. The reads after the inner scope show that both are still usable.
TEST(FrameListsTest, ContainersNeverOwnTheirFrames)
{
    FrameBuffer frame(DataType::video(fourcc("H264")), 4);
    FrameDecoded decoded(DataType::video(fourcc("H264")));
    {
        FrameBufferQueue queue;
        queue.enqueue(&frame);
        queue.enqueue(nullptr);
        FrameDecodedRawQueue decodedQueue;
        decodedQueue.enqueue(&decoded);
        FrameBufferList list;
        list.append(&frame);
        FrameDecodedRawList decodedList;
        decodedList.append(&decoded);
    }
    EXPECT_EQ(frame.capacity(), 4);
    EXPECT_TRUE(decoded.dataType().isVideo());
}

} // namespace
