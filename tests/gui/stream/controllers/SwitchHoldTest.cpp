// A cell switched to another stream keeps its last picture until the new
// stream's first key picture, through a decoder that, as one with error
// concealment does, gives a picture for every frame it gets.

#include "CellTestSupport.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/render/VideoOutputParams.h"
#include "media/modules/ModuleProperties.h"
#include "media/modules/ModuleTable.h"
#include "media/modules/codecs/AVCodecModule.h"
#include "media/modules/codecs/AVCodecPicture.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameDecoded.h"
#include "media/types/PicturePixmap.h"
#include "support/acquisition/LivePeers.h"
#include "support/media/CodecMedia.h"
#include "support/media/MediaClips.h"

#include <QCoreApplication>
#include <QImage>
#include <QThread>

#include <cstring>
#include <span>
#include <thread>

using namespace CellTest;

namespace
{

// What a decoder with error concealment shows for a frame whose references it never saw.
constexpr QRgb Concealed = qRgb(255, 0, 255);
constexpr int ConcealedWidth = 640;
constexpr int ConcealedHeight = 360;

class ConcealingDecoder : public AVCodecModule
{
public:
    using AVCodecModule::AVCodecModule;
    bool decodeToQueue(ICodecModuleContext *context, FrameBuffer *buffer, ICodecModuleDecodeParams *params) override
    {
        AVCodecModule::decodeToQueue(context, buffer, params);
        if (buffer && !context->hasDecodedFrame()) {
            auto *frame = new FrameDecoded(buffer->dataType());
            frame->setTimestamp(buffer->timestamp());
            frame->setSize(ConcealedWidth, ConcealedHeight);
            auto *pixmap = new TkImage::PicturePixmapDefault(TkImage::PixmapFormat(TkImage::PixmapFormat::BGRA),
                                                             ConcealedWidth, ConcealedHeight);
            for (int y = 0; y < ConcealedHeight; ++y) {
                uint8_t *line = pixmap->data() + y * pixmap->stride(0);
                for (int x = 0; x < ConcealedWidth; ++x) {
                    const uint8_t bgra[4] = {uint8_t(qBlue(Concealed)), uint8_t(qGreen(Concealed)),
                                             uint8_t(qRed(Concealed)), 255};
                    std::memcpy(line + 4 * x, bgra, 4);
                }
            }
            frame->setPixmap(pixmap);
            context->pushDecodedFrame(frame);
        }
        return true;
    }
};

const AcqTest::ModuleReplacement ConcealingModules[] = {
    {"AVCodecModule", &createModule<ConcealingDecoder>},
};

// A plain-coloured H.264 clip in one slice a picture: a key picture every `group` frames (4 at 25 fps unless told).
std::vector<QSharedPointer<FrameObject>> colourClip(const char *colour, const char *size, int rate = 25, int count = 8,
                                                    int group = 4)
{
    std::vector<QSharedPointer<FrameObject>> frames;
    const std::string g = std::to_string(group);
    for (auto &buffer : FhTest::h264Buffers(FhTest::makeMedia(
             std::string("-f lavfi -i color=c=") + colour + ":size=" + size + ":rate=" + std::to_string(rate) +
                 " -frames:v " + std::to_string(count) + " -c:v libx264 -g " + g + " -keyint_min " + g +
                 " -sc_threshold 0 -bf 0 -pix_fmt yuv420p -f h264",
             "h264"))) {
        // Each picture at its time, as a camera's presentation times give them.
        buffer->setTimestamp(TkCore::Timeval(1000, int64_t(frames.size()) * 1000000 / rate));
        frames.push_back(FrameObject::create(new Frame(Frame::TypeMedia, buffer.release(), nullptr)));
    }
    return frames;
}

const std::vector<QSharedPointer<FrameObject>> &redFrames()
{
    static const std::vector<QSharedPointer<FrameObject>> frames = colourClip("red", "640x360");
    return frames;
}

// The new stream: another size, another colour.
const std::vector<QSharedPointer<FrameObject>> &blueFrames()
{
    static const std::vector<QSharedPointer<FrameObject>> frames = colourClip("blue", "320x180");
    return frames;
}

// A variant listed as 640x360 that sends pictures of another shape.
const std::vector<QSharedPointer<FrameObject>> &squarerFrames()
{
    static const std::vector<QSharedPointer<FrameObject>> frames = colourClip("green", "640x480");
    return frames;
}

class SwitchHold : public CellFixture
{
protected:
    static void SetUpTestSuite() { useModules(ConcealingModules); }
    static void TearDownTestSuite() { AcqTest::restoreModules(ConcealingModules); }
    // The program's modules with these rows replaced, no native output (the offscreen platform has none).
    static void useModules(std::span<const AcqTest::ModuleReplacement> rows)
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        TkCore::Properties properties;
        properties.setString(ModuleProperties::DirectDrawDisable, "true");
        ASSERT_TRUE(AcqTest::replaceModules(rows, properties));
    }

    void SetUp() override
    {
        CellFixture::SetUp();
        ASSERT_TRUE(redFrames().size() >= 5 && redFrames()[0]->frame()->isKeyFrame());
        ASSERT_TRUE(blueFrames().size() >= 6 && blueFrames()[4]->frame()->isKeyFrame());
        for (size_t i : {1, 2, 3, 5})
            ASSERT_FALSE(blueFrames()[i]->frame()->isSyncFrame()) << i;
        setVideoOutputFlags(VideoOutputFlag::FitWindow | VideoOutputFlag::KeepAspectRatio);
        makeCell();
        QObject::connect(
            controller.data(), &QStreamViewController::switchShown, controller.data(),
            [this](quint64 hold, QSize size, QString encoding) {
                shown.push_back({hold, size, encoding});
                shownInGuiThread = shownInGuiThread && QThread::currentThread() == qApp->thread();
            },
            Qt::DirectConnection);
        QObject::connect(
            controller.data(), &QStreamViewController::switchFailed, controller.data(),
            [this](quint64 hold, int code) {
                failed.push_back({hold, code});
                failedInGuiThread = failedInGuiThread && QThread::currentThread() == qApp->thread();
            },
            Qt::DirectConnection);
    }

    // The canvas as it is painted now.
    QImage canvasPicture()
    {
        processEvents();
        return view->getImageCanvas()->canvasWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRgb centre()
    {
        const QImage shownNow = canvasPicture();
        return shownNow.pixel(shownNow.width() / 2, shownNow.height() / 2);
    }
    // The new stream's acquisition, bound to the held cell (never started: the test feeds its frames).
    void bindNextStream()
    {
        next = AcquisitionThread::create(AcquisitionParams::create(1, 61, QStringLiteral("switch-hold")));
        controller->bindAcquisition(item, next, QString());
    }

    struct Shown {
        quint64 hold;
        QSize size;
        QString encoding;
    };
    struct Failed {
        quint64 hold;
        int code;
    };
    std::vector<Shown> shown;
    std::vector<Failed> failed;
    bool shownInGuiThread = true;
    bool failedInGuiThread = true;
    QSharedPointer<AcquisitionThread> next;
};

// A new play that holds nothing is watched: its first key picture shown is
// reported (not a picture of another kind before it), and a key picture that
// does not decode is reported as such; a hidden cell, which decodes nothing,
// reports its first key picture received. Nothing is held meanwhile.
TEST_F(SwitchHold, AWatchedPlayReportsItsFirstKeyPictureShownOrUndecoded)
{
    bindNextStream();
    const quint64 first = controller->watchFirstPicture();
    EXPECT_FALSE(controller->isHoldingForSwitch());
    EXPECT_TRUE(controller->awaitsFirstPicture());
    feed(copyOf(blueFrames()[1]));
    processEvents();
    EXPECT_TRUE(shown.empty());
    feed(copyOf(blueFrames()[4]));
    ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 5000));
    EXPECT_EQ(shown.front().hold, first);
    EXPECT_FALSE(controller->awaitsFirstPicture());

    const quint64 second = controller->watchFirstPicture();
    // A key picture of a codec no module decodes.
    QSharedPointer<FrameObject> undecodable = undecodableVideoFrame();
    undecodable->frame()->setKeyFrame(true);
    feed(undecodable);
    ASSERT_TRUE(waitFor([&] { return !failed.empty(); }, 5000));
    EXPECT_EQ(failed.front().hold, second);
    EXPECT_EQ(failed.front().code, StreamCell::SwitchUndecodedCode);
    EXPECT_TRUE(shownInGuiThread);
    EXPECT_TRUE(failedInGuiThread);

    shown.clear();
    view->hide();
    processEvents();
    const quint64 third = controller->watchFirstPicture();
    feed(copyOf(blueFrames()[1]));
    processEvents();
    EXPECT_TRUE(shown.empty());
    feed(copyOf(blueFrames()[4]));
    ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 5000));
    EXPECT_EQ(shown.front().hold, third);
}

TEST_F(SwitchHold, HeldPictureStaysUntilTheNewStreamsKeyPicture)
{
    struct Case {
        const char *name;
        bool errorFrame;
    };
    const Case cases[] = {{"P-frames then the key picture", false}, {"an error frame among them", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        failed.clear();
        view->resize(640, 360);
        processEvents();
        feed(copyOf(redFrames()[0]));
        ASSERT_TRUE(near(centre(), qRgb(255, 0, 0), 40)) << std::hex << centre();
        const int before = painted();

        const quint64 hold = controller->holdForSwitch();
        EXPECT_TRUE(controller->isHoldingForSwitch());
        // A late frame of the stopped stream is no picture of the new one.
        feed(copyOf(redFrames()[4]));
        EXPECT_EQ(painted(), before);
        // The new play's figures count its own pictures.
        bindNextStream();
        EXPECT_EQ(painted(), 0);
        for (size_t i : {1, 2, 3}) {
            feed(copyOf(blueFrames()[i]));
            EXPECT_TRUE(near(centre(), qRgb(255, 0, 0), 40)) << "after P-frame " << i << ": " << std::hex << centre();
            if (c.errorFrame && i == 2) {
                feed(statusFrame(Frame::StatusError));
                EXPECT_TRUE(near(centre(), qRgb(255, 0, 0), 40)) << "after the error frame: " << std::hex << centre();
                EXPECT_FALSE(view->isInError());
                ASSERT_TRUE(waitFor([&] { return !failed.empty(); }, 5000));
                EXPECT_EQ(failed.front().hold, hold);
                EXPECT_EQ(failed.front().code, StreamCell::AcquisitionErrorCode);
            }
        }
        EXPECT_EQ(painted(), 0);
        // The held picture is drawn again at a new cell size.
        view->resize(480, 270);
        EXPECT_TRUE(waitFor([&] { return controller->getVideoRect().width == 480; }, 5000))
            << controller->getVideoRect().width;
        EXPECT_TRUE(near(centre(), qRgb(255, 0, 0), 40)) << std::hex << centre();
        EXPECT_TRUE(controller->isHoldingForSwitch());
        EXPECT_TRUE(shown.empty());
        const int held = painted();

        // The key picture, in one paint: the first new picture is its own.
        feed(copyOf(blueFrames()[4]));
        EXPECT_TRUE(near(centre(), qRgb(0, 0, 255), 40)) << std::hex << centre();
        EXPECT_EQ(painted(), held + 1);
        EXPECT_FALSE(controller->isHoldingForSwitch());
        ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 5000));
        EXPECT_EQ(shown.front().hold, hold);
        EXPECT_EQ(shown.front().size, QSize(320, 180));
        EXPECT_EQ(shown.front().encoding, QString::fromLatin1(blueFrames()[4]->frame()->dataType().displayName()));
        EXPECT_FALSE(shown.front().encoding.isEmpty());
        EXPECT_EQ(failed.size(), c.errorFrame ? 1u : 0u);

        // Out of the hold, the stream plays on.
        feed(copyOf(blueFrames()[5]));
        EXPECT_TRUE(near(centre(), qRgb(0, 0, 255), 40)) << std::hex << centre();
        EXPECT_EQ(painted(), held + 2);
        controller->stopAcquisition();
        next.reset();
    }
}

TEST_F(SwitchHold, ReportsReachTheGuiThread)
{
    feed(copyOf(redFrames()[0]));
    ASSERT_TRUE(near(centre(), qRgb(255, 0, 0), 40));
    const quint64 first = controller->holdForSwitch();
    bindNextStream();
    // The acquisition thread's part: an access module's error, then the new stream's frames.
    std::thread acquisition([this] {
        controller->onStreamError(7);
        for (size_t i : {3, 4, 5})
            feed(copyOf(blueFrames()[i]));
    });
    // The GUI thread reads the hold while the acquisition thread ends it.
    const bool reported = waitFor(
        [&] {
            (void)controller->isHoldingForSwitch();
            return !shown.empty() && !failed.empty();
        },
        10000);
    acquisition.join();
    ASSERT_TRUE(reported);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed.front().hold, first);
    EXPECT_EQ(failed.front().code, 7);
    EXPECT_FALSE(view->isInError());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().hold, first);
    EXPECT_EQ(shown.front().size, QSize(320, 180));
    EXPECT_TRUE(shownInGuiThread);
    EXPECT_TRUE(failedInGuiThread);

    // A second switch has its own number; one released meanwhile reports nothing.
    const quint64 second = controller->holdForSwitch();
    EXPECT_GT(second, first);
    controller->releaseMediaItem();
    EXPECT_FALSE(controller->isHoldingForSwitch());
    processEvents();
    EXPECT_EQ(shown.size(), 1u);
    next.reset();
}

// A frame of the old stream kept undecoded while the view was hidden is not
// decoded for the new one when the view shows again.
TEST_F(SwitchHold, AFrameKeptWhileHiddenIsNotTheNewStreamsPicture)
{
    feed(copyOf(redFrames()[0]));
    ASSERT_TRUE(near(centre(), qRgb(255, 0, 0), 40));
    view->hide();
    processEvents();
    feed(copyOf(redFrames()[1]));
    ASSERT_TRUE(controller->getPendingFrame());
    controller->holdForSwitch();
    bindNextStream();
    view->show();
    processEvents();
    EXPECT_TRUE(near(centre(), qRgb(255, 0, 0), 40)) << std::hex << centre();
    EXPECT_TRUE(controller->isHoldingForSwitch());
    EXPECT_TRUE(shown.empty());
    feed(copyOf(blueFrames()[4]));
    EXPECT_TRUE(near(centre(), qRgb(0, 0, 255), 40)) << std::hex << centre();
    EXPECT_FALSE(controller->isHoldingForSwitch());
    controller->stopAcquisition();
    next.reset();
}

// A smaller variant whose pictures turn out shaped otherwise than its
// configured stream's is not shown stretched to the cell while it is given
// up: a held picture stays held, a cell that showed nothing yet stays so.
// Pictures of a cell on its configured stream, or whose configured size is
// not known, show as ever.
TEST_F(SwitchHold, PicturesOfAnotherAspectThanTheConfiguredStreamsAreNotShown)
{
    ASSERT_TRUE(squarerFrames().size() >= 2 && squarerFrames()[0]->frame()->isKeyFrame());
    struct Case {
        const char *name;
        bool held;
        QSize configured;
        bool shown;
    };
    const Case cases[] = {
        {"a new play of a 16:9 stream", false, QSize(1920, 1080), false},
        {"a new play, the configured size not known", false, QSize(0, 0), true},
        {"held, the configured stream", true, QSize(), true},
        {"held, a 16:9 stream", true, QSize(1920, 1080), false},
    };
    const QRgb green = qRgb(0, 128, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        failed.clear();
        controller->setConfiguredStreamSize(QSize());
        view->resize(640, 360);
        processEvents();
        quint64 hold = 0;
        if (c.held) {
            feed(copyOf(redFrames()[0]));
            ASSERT_TRUE(near(centre(), qRgb(255, 0, 0), 40)) << std::hex << centre();
            hold = controller->holdForSwitch();
        } else {
            ASSERT_FALSE(near(centre(), green, 40)) << std::hex << centre();
        }
        bindNextStream();
        controller->setConfiguredStreamSize(c.configured);
        const int before = painted();
        feed(copyOf(squarerFrames()[0]));
        feed(copyOf(squarerFrames()[1]));
        processEvents();
        EXPECT_EQ(near(centre(), green, 40), c.shown) << std::hex << centre();
        if (c.shown) {
            EXPECT_GT(painted(), before);
        } else {
            EXPECT_EQ(painted(), before);
            EXPECT_EQ(near(centre(), qRgb(255, 0, 0), 40), c.held) << std::hex << centre();
        }
        EXPECT_EQ(controller->isHoldingForSwitch(), c.held && !c.shown);
        if (c.held && c.shown) {
            ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 5000));
            EXPECT_EQ(shown.front().hold, hold);
            EXPECT_EQ(shown.front().size, QSize(640, 480));
        } else {
            EXPECT_TRUE(shown.empty());
        }
        controller->stopAcquisition();
        next.reset();
    }
}

// A 4K stream at 30 fps in one slice, which the decoder of an 8-CPU machine runs on 2 frame threads: each picture
// comes out one call after its frame. Key pictures at 0 and 6.
const std::vector<QSharedPointer<FrameObject>> &frameThreadFrames()
{
    static const std::vector<QSharedPointer<FrameObject>> frames = colourClip("blue", "3840x2160", 30, 12, 6);
    return frames;
}

// The same key frame with its slice header replaced by one no decoder takes (the first macroblock 0, a slice
// type of 30): its parameter sets tell the decoder's threads, its picture is refused.
QSharedPointer<FrameObject> refusedKeyFrame(const QSharedPointer<FrameObject> &key)
{
    QSharedPointer<FrameObject> copy = copyOf(key);
    FrameBuffer *buffer = copy->frame()->frameBuffer();
    uint8_t *data = buffer->data();
    const int size = buffer->size();
    for (int i = 0; i + 5 < size; ++i)
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1 && (data[i + 3] & 0x1F) == 5) {
            data[i + 4] = 0x87;
            data[i + 5] = 0xE0;
        }
    return copy;
}

const AcqTest::ModuleReplacement EightCpuModules[] = {
    {"AVCodecModule", &CodecMedia::createAVCodecOnEightCpus},
};

// The same cell with the program's decoder on a machine where a large stream gets frame threads.
class FrameThreadsHold : public SwitchHold
{
protected:
    static void SetUpTestSuite() { useModules(EightCpuModules); }
    static void TearDownTestSuite() { AcqTest::restoreModules(EightCpuModules); }

    void SetUp() override
    {
        SwitchHold::SetUp();
        ASSERT_EQ(frameThreadFrames().size(), 12u);
        for (size_t i = 0; i < frameThreadFrames().size(); ++i)
            ASSERT_EQ(frameThreadFrames()[i]->frame()->isSyncFrame(), i % 6 == 0) << i;
    }
    // The frame threads of the decoder that gave the picture shown last (0 when none shown).
    int shownDecoderThreads()
    {
        const QSharedPointer<VideoFrame> last = controller->getLastVideoFrame();
        const auto *picture = last && last->decodedFrame()
                                  ? dynamic_cast<const PicturePixmapAVCodec *>(last->decodedFrame()->pixmap())
                                  : nullptr;
        return picture ? picture->decoderThreads() : 0;
    }
};

// The key picture of a new play comes out with the next frame's call: it counts as shown then.
TEST_F(FrameThreadsHold, AWatchedPlayCountsItsKeyPictureShownWhicheverCallPutItOut)
{
    bindNextStream();
    const quint64 watch = controller->watchFirstPicture();
    const int before = painted();
    feed(copyOf(frameThreadFrames()[0]));
    processEvents();
    EXPECT_EQ(painted(), before) << "the key picture came out with its own frame: no frame threads";
    EXPECT_TRUE(shown.empty());
    feed(copyOf(frameThreadFrames()[1]));
    ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 5000));
    EXPECT_EQ(shown.front().hold, watch);
    EXPECT_EQ(shown.front().size, QSize(3840, 2160));
    EXPECT_TRUE(failed.empty());
    EXPECT_FALSE(controller->awaitsFirstPicture());
    EXPECT_EQ(shownDecoderThreads(), 2);
    EXPECT_TRUE(near(centre(), qRgb(0, 0, 255), 40)) << std::hex << centre();
    controller->stopAcquisition();
    next.reset();
}

// A held switch gives the decoder the key picture's group until the key picture comes out, and shows it in one
// paint, one frame after its own: not at the next key frame.
TEST_F(FrameThreadsHold, AHeldSwitchShowsItsKeyPictureWithTheFrameAfterIt)
{
    feed(copyOf(redFrames()[0]));
    ASSERT_TRUE(near(centre(), qRgb(255, 0, 0), 40)) << std::hex << centre();
    const quint64 hold = controller->holdForSwitch();
    bindNextStream();
    // The new play's figures count its own pictures.
    const int before = painted();
    ASSERT_EQ(before, 0);
    // The new stream starts in the middle of a group: its frames up to the key frame are dropped.
    for (size_t i : {3, 4, 5, 6})
        feed(copyOf(frameThreadFrames()[i]));
    EXPECT_EQ(painted(), before);
    EXPECT_TRUE(near(centre(), qRgb(255, 0, 0), 40)) << std::hex << centre();
    EXPECT_TRUE(controller->isHoldingForSwitch());
    feed(copyOf(frameThreadFrames()[7]));
    EXPECT_TRUE(near(centre(), qRgb(0, 0, 255), 40)) << std::hex << centre();
    EXPECT_EQ(painted(), before + 1);
    EXPECT_FALSE(controller->isHoldingForSwitch());
    ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 5000));
    EXPECT_EQ(shown.front().hold, hold);
    EXPECT_EQ(shown.front().size, QSize(3840, 2160));
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(shownDecoderThreads(), 2);
    feed(copyOf(frameThreadFrames()[8]));
    processEvents();
    EXPECT_EQ(painted(), before + 2);
    controller->stopAcquisition();
    next.reset();
}

// A key picture the decoder refuses a call late is reported undecoded, and the picture of the frame before it,
// which came out with the key frame's call, is not taken for the key picture.
TEST_F(FrameThreadsHold, AKeyPictureRefusedACallLateIsReportedUndecoded)
{
    bindNextStream();
    const quint64 first = controller->watchFirstPicture();
    for (size_t i = 0; i < 6; ++i)
        feed(copyOf(frameThreadFrames()[i]));
    ASSERT_TRUE(waitFor([&] { return !shown.empty(); }, 5000));
    ASSERT_EQ(shown.front().hold, first);
    ASSERT_EQ(shownDecoderThreads(), 2);
    shown.clear();

    const quint64 second = controller->watchFirstPicture();
    const int before = painted();
    feed(refusedKeyFrame(frameThreadFrames()[6]));
    processEvents();
    EXPECT_EQ(painted(), before + 1) << "the picture of the frame before the key frame";
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(failed.empty());
    feed(copyOf(frameThreadFrames()[7]));
    ASSERT_TRUE(waitFor([&] { return !failed.empty(); }, 5000));
    EXPECT_EQ(failed.front().hold, second);
    EXPECT_EQ(failed.front().code, StreamCell::SwitchUndecodedCode);
    processEvents();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(controller->awaitsFirstPicture());
    controller->stopAcquisition();
    next.reset();
}

} // namespace
