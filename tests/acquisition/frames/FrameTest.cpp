// Frames, their shared objects and the pictures kept with them.
#include "acquisition/frames/Frame.h"

#include "media/types/FrameMemory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace
{

// One report of the accounting callback, signed: a frame of 1000 bytes is expected to give {1,
// 1000} when built and {-1, -1000} when deleted.
struct MemoryDelta {
    int32_t count;
    int64_t bytes;
};

// The callback lambda captures nothing, so it reaches the list through this function's static.
std::vector<MemoryDelta> &deltas()
{
    static std::vector<MemoryDelta> d;
    return d;
}

// Records the acquisition frames' reports for the life of the object.
struct MemoryRecorder {
    MemoryRecorder()
    {
        // Clearing comes before the callback is set, so reports of an earlier case cannot be
        // counted in this one.
        deltas().clear();
        setMemoryAccountingCallback([](int32_t kind, int32_t count, int64_t bytes) {
            // Reports of other kinds are dropped; the tests count exact entries.
            if (kind == FrameMemoryAcquisition)
                deltas().push_back({count, bytes});
        });
    }
    // Without this, frames of later tests would go on filling the list.
    ~MemoryRecorder() { setMemoryAccountingCallback(nullptr); }
};

// Returns a raw pointer that the tests hand to a Frame and never delete themselves. A size of 0
// gives a buffer with a type but no bytes.
FrameBuffer *videoBuffer(int32_t size)
{
    auto *buffer = new FrameBuffer(DataType::video(DataType::VideoH264), 0);
    const std::string bytes(size_t(size), 'v');
    buffer->append(bytes.data(), bytes.size());
    return buffer;
}

TEST(FrameMemory, ConstructionAndDestructionReportUpAndDown)
{
    const struct {
        const char *name;
        int32_t size;
        bool status;
    } cases[] = {{"media", 1000, false}, {"empty buffer", 0, false}, {"status", 0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryRecorder recorder;
        {
            Frame *frame = c.status ? new Frame(Frame::TypeMedia, Frame::StatusError)
                                    : new Frame(Frame::TypeMedia, videoBuffer(c.size), nullptr);
            // A source buffer is not counted.
            frame->setSourceBuffer(videoBuffer(50));
            // Deleting while the recorder lives puts the second report in the list before it is
            // checked.
            delete frame;
        }
        // An assertion, because the lines below index both entries. A third entry would mean that
        // the 50-byte source buffer was reported too.
        ASSERT_EQ(deltas().size(), 2u);
        EXPECT_EQ(deltas()[0].count, 1);
        EXPECT_EQ(deltas()[0].bytes, c.size);
        EXPECT_EQ(deltas()[1].count, -1);
        EXPECT_EQ(deltas()[1].bytes, -int64_t(c.size));
    }
}

TEST(Frame, MetadataTimeIsNowUnlessGiven)
{
    // Taken before the frame is made, so a frame stamped at construction cannot be earlier.
    const TkCore::Timeval before = TkCore::Timeval::now();
    Frame stamped(Frame::TypeMedia, videoBuffer(10), nullptr);
    EXPECT_GE(stamped.frameTime(), before);
    auto *meta = new FrameMeta();
    meta->setTimestamp(TkCore::Timeval(42, 7));
    Frame given(Frame::TypeMedia, videoBuffer(10), meta);
    EXPECT_EQ(given.frameTime(), TkCore::Timeval(42, 7));
    // Pointer equality: the frame keeps the given object itself, not a copy of it.
    EXPECT_EQ(given.frameMeta(), meta);
    EXPECT_TRUE(given.isValid());
    EXPECT_TRUE(given.isVideo());
}

TEST(Frame, SourceBufferFallsBackToTheBuffer)
{
    // Until a source buffer is set, the source accessors answer with the frame's own buffer of 10
    // bytes. Afterwards they give the 4 JPEG bytes while size() stays 10.
    Frame frame(Frame::TypeMedia, videoBuffer(10), nullptr);
    EXPECT_EQ(frame.sourceData(), frame.data());
    EXPECT_EQ(frame.sourceSize(), 10);
    EXPECT_EQ(frame.sourceDataType(), frame.dataType());
    auto *source = new FrameBuffer(DataType::video(DataType::VideoJPEG), 0);
    source->append("jpeg", 4);
    frame.setSourceBuffer(source);
    EXPECT_EQ(frame.sourceSize(), 4);
    EXPECT_EQ(frame.sourceDataType(), DataType::video(DataType::VideoJPEG));
    EXPECT_EQ(frame.size(), 10);
}

TEST(Frame, AnalysisResultsAddUpAndPointsAreSeen)
{
    // Objects are appended by each add, while setPoints() replaces the list: 3 points make
    // hasPoints() true, and a list of 0 points makes it false again.
    Frame frame(Frame::TypeMedia, videoBuffer(10), nullptr);
    EXPECT_FALSE(frame.hasPoints());
    frame.addRecognizedObject(TkCore::RecognizedObject(TkCore::String("car"), 2, TkCore::Rect(1, 2, 3, 4)));
    frame.addRecognizedObject(TkCore::RecognizedObject(TkCore::String("van"), 2, TkCore::Rect(5, 6, 7, 8)));
    ASSERT_EQ(frame.recognizedObjects().size(), 2);
    EXPECT_EQ(frame.recognizedObjects()[1].id(), TkCore::String("van"));
    frame.setPoints(TkCore::StaticPointList(3));
    EXPECT_TRUE(frame.hasPoints());
    frame.setPoints(TkCore::StaticPointList(0));
    EXPECT_FALSE(frame.hasPoints());
}

TEST(FrameObject, DecodedPicturesAreFoundByIdentifier)
{
    QSharedPointer<FrameObject> object = FrameObject::create(new Frame(Frame::TypeMedia, videoBuffer(10), nullptr));
    const FrameDecodedIdentifier plain;
    EXPECT_TRUE(object->decoded(plain).isNull());
    QSharedPointer<FrameDecoded> first(new FrameDecoded(DataType::video(DataType::VideoH264)));
    QSharedPointer<FrameDecoded> second(new FrameDecoded(DataType::video(DataType::VideoH264)));
    QSharedPointer<FrameDecoded> scaled(new FrameDecoded(DataType::video(DataType::VideoH264)));
    object->addDecoded(plain, first);
    object->addDecoded(plain, second);
    object->addDecoded(FrameDecodedIdentifier(1, TkCore::Size(320, 240), false), scaled);
    // Two pictures were added under the same identifier, and the lookup gives the one added first.
    EXPECT_EQ(object->decoded(plain), first);
    EXPECT_EQ(object->decoded(FrameDecodedIdentifier(1, TkCore::Size(320, 240), false)), scaled);
    // Starts as true so that the check below proves find() writes the flag on a miss. The
    // identifier looked up differs from the stored one in its last flag only.
    bool found = true;
    EXPECT_TRUE(object->decodedList().find(FrameDecodedIdentifier(1, TkCore::Size(320, 240), true), &found).isNull());
    EXPECT_FALSE(found);

    // A copy shares the list; a clone starts empty on the same frame.
    FrameObject copy(*object);
    EXPECT_EQ(copy.decoded(plain), first);
    QSharedPointer<FrameObject> clone = object->clone();
    // The clone points at the same Frame, yet pictures decoded for the original are not found
    // through it.
    EXPECT_EQ(clone->frame(), object->frame());
    EXPECT_TRUE(clone->decodedList().isEmpty());
}

TEST(FrameObject, StatusFrameFactories)
{
    const struct {
        QSharedPointer<FrameObject> object;
        int32_t status;
    } cases[] = {{FrameObject::createStatusFrame(9, Frame::TypeMedia), Frame::StatusEnd},
                 {FrameObject::createStatusTwoFrame(9, Frame::TypeMedia), Frame::StatusTwo}};
    for (const auto &c : cases) {
        // The qualified call takes FrameWrapper's own frame(), whatever FrameObject declares under
        // that name.
        Frame *frame = c.object->FrameWrapper::frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->status(), c.status);
        EXPECT_EQ(frame->streamIdentifier(), StreamIdentifier(9, 1));
        EXPECT_EQ(frame->frameBuffer(), nullptr);
        EXPECT_TRUE(frame->dataType().isNull());
    }
    // A null frame still gives a usable object, whose wrapped frame is null. The cast gives the
    // null its Frame pointer type.
    EXPECT_EQ(FrameObject::create(static_cast<Frame *>(nullptr))->FrameWrapper::frame(), nullptr);
}

} // namespace
