// What a play reports of its variant (the listener beside the cell, on an
// H.264 clip made by ffmpeg) and how the selection tells variants apart when
// one selector serves several sizes (an Axis camera's, the size in the request).

#include "gui/media/AdaptiveStreamSelection.h"

#include "acquisition/frames/Frame.h"
#include "acquisition/frames/StreamInfos.h"
#include "devices/io/GenericStream.h"
#include "devices/model/DeviceContext.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/media/MediaClips.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <string>
#include <vector>

namespace
{

// A 640x360 H.264 clip of 30 frames: one key picture, the first.
const std::vector<QSharedPointer<FrameObject>> &clip()
{
    static const std::vector<QSharedPointer<FrameObject>> frames = [] {
        std::vector<QSharedPointer<FrameObject>> list;
        for (auto &buffer : FhTest::h264Buffers(
                 FhTest::makeMedia("-f lavfi -i testsrc=size=640x360:rate=25 -frames:v 30 -c:v libx264 -g 50 "
                                   "-keyint_min 50 -sc_threshold 0 -bf 0 -pix_fmt yuv420p -f h264",
                                   "h264")))
            list.push_back(FrameObject::create(new Frame(Frame::TypeMedia, buffer.release(), nullptr)));
        return list;
    }();
    return frames;
}

// Collects what the listener posts, in order: L(earned size), I(nterval), F(ailed), K(ey picture), P(ictures).
class Collector : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() != LearnedStreamSizeEvent::eventType())
            return QObject::event(event);
        const auto *learned = static_cast<LearnedStreamSizeEvent *>(event);
        EXPECT_EQ(learned->play, 9u);
        switch (learned->kind) {
        case LearnedStreamSizeEvent::Learned:
            seen += learned->keyIntervalMs > 0 ? 'I' : 'L';
            if (learned->keyIntervalMs > 0)
                intervals.push_back(learned->keyIntervalMs);
            break;
        case LearnedStreamSizeEvent::Failed:
            seen += 'F';
            reasons.push_back(learned->reason);
            break;
        case LearnedStreamSizeEvent::KeyPicture:
            seen += 'K';
            break;
        case LearnedStreamSizeEvent::Pictures:
            seen += 'P';
            break;
        case LearnedStreamSizeEvent::Started:
            seen += 'S';
            break;
        }
        return true;
    }
    std::string seen;
    std::vector<int64_t> intervals;
    std::vector<int> reasons;
};

// Only a failure before the first picture is the variant's: an error after
// pictures (a camera that drops its session in the first seconds) is a lost
// stream.
TEST(LearnedStreamSizeListener, OnlyAFailureBeforeTheFirstPictureIsReported)
{
    ASSERT_GE(clip().size(), 30u);
    ASSERT_TRUE(clip()[0]->frame()->isKeyFrame());
    const struct {
        const char *name;
        // Pictures of the clip before the error; -1 for no error.
        int pictures;
        bool sized;
        const char *expected;
    } rows[] = {
        {"an error first", 0, true, "F"},
        {"25 pictures, then an error", 25, true, "KL"},
        {"25 pictures without a size, then an error", 25, false, "K"},
        {"a whole clip", -1, true, "KL"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Collector collector;
        const auto receiver = QSharedPointer<LearnedStreamSizeReceiver>::create(&collector);
        LearnedStreamSizeListener listener(LearnedStreamKey{3, QStringLiteral("1"), QStringLiteral("102")}, receiver,
                                           9);
        StreamInfos infos;
        const int count = row.pictures < 0 ? int(clip().size()) : row.pictures;
        for (int i = 0; i < count; ++i) {
            QSharedPointer<FrameObject> frame = clip()[size_t(i)];
            if (row.sized)
                infos.update(frame->frame()->streamIdentifier(), TkCore::Size(640, 360));
            listener.onFrame(&infos, frame, nullptr);
        }
        if (row.pictures >= 0) {
            QSharedPointer<FrameObject> error = FrameObject::create(new Frame(Frame::TypeMedia, Frame::StatusError));
            listener.onFrame(&infos, error, nullptr);
        }
        QCoreApplication::sendPostedEvents(&collector, LearnedStreamSizeEvent::eventType());
        // The pictures' own reports come only between the first picture and the first key picture.
        std::string seen = collector.seen;
        std::erase(seen, 'P');
        EXPECT_EQ(seen, row.expected);
        receiver->detach();
    }
}

TkCore::Timeval msecs(int64_t ms)
{
    TkCore::Timeval time;
    time.setMsecs(ms);
    return time;
}

// The session's start is told once; key intervals are measured across key
// pictures for as long as the stream plays, however many pictures lie between
// them (a smart codec's key picture comes once in a minute); each longer one
// than any before is posted.
TEST(LearnedStreamSizeListener, LearnsKeyIntervalsOfManyPicturesAcrossKeyPictures)
{
    const QSharedPointer<FrameObject> key = clip()[0];
    const QSharedPointer<FrameObject> other = clip()[1];
    ASSERT_TRUE(key->frame()->isKeyFrame());
    ASSERT_FALSE(other->frame()->isKeyFrame());
    Collector collector;
    const auto receiver = QSharedPointer<LearnedStreamSizeReceiver>::create(&collector);
    LearnedStreamSizeListener listener(LearnedStreamKey{3, QStringLiteral("1"), QStringLiteral("102")}, receiver, 9);
    StreamInfos infos;
    infos.update(key->frame()->streamIdentifier(), TkCore::Size(640, 360));
    // The session's start, told once.
    for (int i = 0; i < 2; ++i) {
        QSharedPointer<FrameObject> started = FrameObject::createStatusTwoFrame(5, Frame::TypeMedia);
        listener.onFrame(&infos, started, nullptr);
    }
    // At 25 pictures a second: key pictures 28 s, then 56 s, then 20 s apart.
    int64_t at = 0;
    for (const int pictures : {0, 700, 1400, 500}) {
        for (int i = 1; i < pictures; ++i) {
            QSharedPointer<FrameObject> frame = other;
            frame->frame()->setFrameTime(msecs(at + i * 40));
            listener.onFrame(&infos, frame, nullptr);
        }
        at += int64_t(pictures) * 40;
        QSharedPointer<FrameObject> frame = key;
        frame->frame()->setFrameTime(msecs(at));
        listener.onFrame(&infos, frame, nullptr);
    }
    QCoreApplication::sendPostedEvents(&collector, LearnedStreamSizeEvent::eventType());
    std::string seen = collector.seen;
    std::erase(seen, 'P');
    EXPECT_EQ(seen, "SKLII");
    EXPECT_EQ(collector.intervals, (std::vector<int64_t>{28000, 56000}));
    receiver->detach();
}

// A failure before the first picture says whether the camera answered at all.
TEST(LearnedStreamSizeListener, AFailureSaysWhetherTheCameraAnswered)
{
    for (const bool noAnswer : {false, true}) {
        SCOPED_TRACE(noAnswer ? "no answer" : "answered");
        Collector collector;
        const auto receiver = QSharedPointer<LearnedStreamSizeReceiver>::create(&collector);
        LearnedStreamSizeListener listener(LearnedStreamKey{3, QStringLiteral("1"), QStringLiteral("102")}, receiver,
                                           9);
        auto *error = new Frame(Frame::TypeMedia, Frame::StatusError);
        error->setNoAnswer(noAnswer);
        QSharedPointer<FrameObject> frame = FrameObject::create(error);
        listener.onFrame(nullptr, frame, nullptr);
        QCoreApplication::sendPostedEvents(&collector, LearnedStreamSizeEvent::eventType());
        EXPECT_EQ(collector.seen, "F");
        EXPECT_EQ(collector.reasons, (std::vector<int>{noAnswer ? LearnedStreamSizeEvent::NoAnswer
                                                                : LearnedStreamSizeEvent::VariantFailed}));
        receiver->detach();
    }
}

// A camera whose device lists the variants it is given.
class VariantCamera : public TkDevice::GenericStream
{
public:
    explicit VariantCamera(TkDevice::StreamVariantList variants) : variants(std::move(variants)) {}
    Device *clone() const override { return new VariantCamera(*this); }
    TkDevice::StreamVariantList streamVariants(const TkDevice::DeviceContext *) const override { return variants; }

    TkDevice::StreamVariantList variants;
};

TkDevice::StreamVariant axisVariant(int width, int height, const char *resolution)
{
    TkDevice::StreamVariant v;
    v.selector = "Quality";
    v.name = resolution ? TkCore::String(resolution) : TkCore::String("Quality");
    v.width = width;
    v.height = height;
    if (resolution)
        v.resolution = resolution;
    return v;
}

QSharedPointer<NamedStreamDevice> axisStream()
{
    auto device = NamedDevice::create();
    device->setId(21);
    auto driver = QSharedPointer<TkDevice::Device>(
        new VariantCamera({axisVariant(1920, 1080, nullptr), axisVariant(640, 360, "640x360")}));
    driver->setAccessHostname("127.0.0.1");
    device->setDevice(driver);
    auto stream = NamedStreamDevice::create(device);
    stream->setId(22);
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    context->setType("video");
    context->setCodec("Quality");
    stream->setDeviceContext(context);
    return stream;
}

// One selector, two sizes: the cell's current variant, its learned entry and
// its failure mark are the variant's own.
TEST(AdaptiveStreamSelection, VariantsOfOneSelectorAreToldApartBySize)
{
    const QSharedPointer<NamedStreamDevice> stream = axisStream();
    const TkDevice::StreamVariantList variants =
        stream->getNamedDevice()->getDevice()->streamVariants(stream->getDeviceContext().data());
    const LearnedStreamKey large = AdaptiveStreamSelection::keyOf(stream, variants[0]);
    const LearnedStreamKey small = AdaptiveStreamSelection::keyOf(stream, variants[1]);
    EXPECT_FALSE(large == small);
    EXPECT_FALSE(AdaptiveStreamSelection::sameVariant(variants[0], variants[1]));

    AdaptiveStream::Inputs inputs;
    inputs.preference = true;
    inputs.tileWidth = 768;
    inputs.tileHeight = 432;
    inputs.cellsShown = 4;
    inputs.trigger = AdaptiveStream::Trigger::Automatic;
    inputs.msSinceLastSwitch = 60000;
    LearnedStreamSizes learned;
    // Playing the large one, resized to 768x432: the small one would be upscaled, the cell stays.
    CellStreamChoice choice = AdaptiveStreamSelection::chooseCellStream(stream, inputs, learned, &variants[0], 1000);
    ASSERT_TRUE(choice.decided);
    EXPECT_EQ(choice.choice.index, 0) << choice.choice.reason;
    EXPECT_TRUE(choice.key == large);
    // Playing the small one, in a tile that upscales it 1.2 times: it stays too.
    choice = AdaptiveStreamSelection::chooseCellStream(stream, inputs, learned, &variants[1], 1000);
    EXPECT_EQ(choice.choice.index, 1) << choice.choice.reason;
    EXPECT_TRUE(choice.key == small);

    // Learned apart: the small one's mark and size are not the large one's.
    learned.learn(small, QSize(640, 360));
    learned.learnKeyInterval(small, 2000);
    EXPECT_TRUE(learned.markFailed(small, 1000));
    EXPECT_TRUE(learned.find(large).size.isEmpty());
    EXPECT_FALSE(learned.find(large).isFailedAt(1000));
    EXPECT_EQ(learned.find(large).keyIntervalMs, 0);
    inputs.tileWidth = 320;
    inputs.tileHeight = 180;
    inputs.trigger = AdaptiveStream::Trigger::OperatorAction;
    choice = AdaptiveStreamSelection::chooseCellStream(stream, inputs, learned, &variants[0], 2000);
    EXPECT_EQ(choice.choice.index, 0) << "the small one is out: " << choice.choice.reason;
}

// A variant whose mark ended (or whose longer wait's keep-out ended) and that showed no picture since is tried
// again only by a play that holds no picture (a new layout, a reconnection after a lost stream), never over a picture
// a cell would hold still through the switch (a restore's replay of a hidden cell, the restored cell); a picture
// shown from it, or its camera found to have been down, ends that.
TEST(AdaptiveStreamSelection, AVariantWhoseMarkEndedIsTriedAgainOnlyWhereNoPictureWouldStandStill)
{
    const QSharedPointer<NamedStreamDevice> stream = axisStream();
    const TkDevice::StreamVariantList variants =
        stream->getNamedDevice()->getDevice()->streamVariants(stream->getDeviceContext().data());
    const LearnedStreamKey small = AdaptiveStreamSelection::keyOf(stream, variants[1]);
    AdaptiveStream::Inputs inputs;
    inputs.preference = true;
    inputs.tileWidth = 320;
    inputs.tileHeight = 180;
    inputs.cellsShown = 16;
    inputs.trigger = AdaptiveStream::Trigger::OperatorAction;
    inputs.msSinceLastSwitch = 600000;
    const int64_t markEnd = 1000 + AdaptiveStream::FailedVariantMs;
    const struct {
        const char *name;
        // 'M' marked, 'W' kept out for a longer wait, 'C' marked and found to be its camera's going down,
        // 'S' marked and a picture shown since.
        char history;
        int64_t atMs;
        bool holdsPicture;
        int index;
    } rows[] = {
        {"marked: out for every play", 'M', 2000, false, 0},
        {"mark ended, a play that holds nothing tries it", 'M', markEnd, false, 1},
        {"mark ended, a cell that holds a picture does not", 'M', markEnd, true, 0},
        {"longer wait's keep-out ended, a cell that holds a picture does not", 'W', 1000 + 16000, true, 0},
        {"longer wait's keep-out ended, a play that holds nothing tries it", 'W', 1000 + 16000, false, 1},
        {"its camera was down: it is tried over a picture", 'C', 2000, true, 1},
        {"a picture shown from it since: tried over a picture", 'S', markEnd, true, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        LearnedStreamSizes learned;
        learned.learn(small, QSize(640, 360));
        if (row.history == 'W')
            learned.waitLonger(small, 1000, 16000);
        else
            learned.markFailed(small, 1000);
        if (row.history == 'C')
            learned.unmarkFailed(small);
        if (row.history == 'S')
            learned.liftMark(small);
        const CellStreamChoice choice = AdaptiveStreamSelection::chooseCellStream(stream, inputs, learned, &variants[0],
                                                                                  row.atMs, row.holdsPicture);
        EXPECT_EQ(choice.choice.index, row.index) << choice.choice.reason;
    }
}

// The longest key interval seen is the one a switch waits for.
TEST(LearnedStreamSizes, KeepTheLongestKeyIntervalSeen)
{
    LearnedStreamSizes learned;
    const LearnedStreamKey key{7, QStringLiteral("1"), QStringLiteral("101")};
    for (int64_t ms : {2000, 8000, 4000})
        learned.learnKeyInterval(key, ms);
    EXPECT_EQ(learned.find(key).keyIntervalMs, 8000);
}

} // namespace
