// Lock or drop, the threads' rules of the cell (deleters in the object's own
// thread, the guarded view link, the refresh on its own video frame, the
// guarded 1204 view), decoding choices, analyses and the overview.
#include "CellTestSupport.h"

#include "acquisition/render/QPicturePixmapImage.h"
#include "acquisition/render/VideoOutputParams.h"
#include "app/events/StreamEvents.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramObjects.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QStreamLinesView.h"
#include "gui/stream/QStreamOverlayView.h"
#include "media/types/PicturePixmap.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedStreamDevice.h"
#include "services/threads/TaskThread.h"
#include "services/workers/ServiceHooks.h"
#include "support/QEventHandOver.h"
#include "support/QUserEvent.h"

#include <QMutex>
#include <QPair>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <cstring>
#include <semaphore>
#include <thread>

namespace
{

using namespace CellTest;

class FramePathRules : public CellFixture
{
};

// A frame in progress: the first picture that reaches its decoder waits there,
// with the cell's processing lock held, until release().
class FirstDecodeHeld
{
public:
    FirstDecodeHeld()
    {
        setDecodeHook([this] {
            if (m_holding.exchange(false)) {
                m_inside.release();
                m_release.acquire();
            }
        });
    }
    ~FirstDecodeHeld() { setDecodeHook(nullptr); }
    void waitInside() { m_inside.acquire(); }
    void release() { m_release.release(); }

private:
    std::binary_semaphore m_inside{0};
    std::binary_semaphore m_release{0};
    std::atomic<bool> m_holding{true};
};

TEST_F(FramePathRules, GuiRedrawGivesUpWhileAFrameIsProcessedAndTheAcquisitionFrameWaits)
{
    makeCell();
    feed(copyOf(jpegFrames()[0]));
    processEvents();
    const int before = painted();
    const int decodedBefore = controller->frameHandler().decodeCalls();
    FirstDecodeHeld held;
    std::atomic<bool> delivered{false};
    std::thread acquisition([&] {
        QSharedPointer<FrameObject> frame = copyOf(jpegFrames()[1]);
        controller->onFrame(nullptr, frame, nullptr);
        delivered = true;
    });
    held.waitInside();
    // The GUI's redraw and a task thread's re-render only try the lock.
    controller->redraw(false);
    controller->decodeAndRender(copyOf(jpegFrames()[2]), false, nullptr);
    EXPECT_FALSE(delivered.load());
    const int decodesWhileHeld = controller->frameHandler().decodeCalls();
    // A second acquisition frame waits for its turn.
    std::atomic<bool> secondDone{false};
    std::thread second([&] {
        QSharedPointer<FrameObject> frame = copyOf(jpegFrames()[2]);
        controller->onFrame(nullptr, frame, nullptr);
        secondDone = true;
    });
    QThread::msleep(50);
    EXPECT_FALSE(secondDone.load()) << "the acquisition frame waits for the render in progress";
    held.release();
    acquisition.join();
    second.join();
    EXPECT_EQ(decodesWhileHeld, decodedBefore + 1) << "only the held acquisition frame";
    EXPECT_EQ(controller->frameHandler().decodeCalls(), decodedBefore + 2)
        << "both acquisition frames, none of the dropped ones";
    processEvents();
    EXPECT_GT(painted(), before);
}

// The cell's size changes while a frame is in progress, and that frame draws
// nothing (it does not decode; a held cell drops every frame before the new
// stream's key picture): the picture shown is drawn again at the new size once
// the frame is done, not left at the old one until a next picture that may
// never come.
TEST_F(FramePathRules, ASizeChangeDuringAFrameThatDrawsNothingRedrawsThePictureAtTheNewSize)
{
    setVideoOutputFlags(VideoOutputFlag::FitWindow);
    makeCell();
    feed(copyOf(jpegFrames()[0]));
    ASSERT_TRUE(waitFor([&] { return controller->getVideoRect().width == 640; }, 5000))
        << controller->getVideoRect().width;
    FirstDecodeHeld held;
    std::thread acquisition([&] {
        QSharedPointer<FrameObject> frame = garbageVideoFrame();
        controller->onFrame(nullptr, frame, nullptr);
    });
    held.waitInside();
    view->resize(480, 270);
    processEvents();
    held.release();
    acquisition.join();
    EXPECT_TRUE(waitFor([&] { return controller->getVideoRect().width == 480; }, 5000))
        << controller->getVideoRect().width;
    EXPECT_EQ(controller->getVideoRect().height, 270);
}

TEST_F(FramePathRules, LastReferenceDroppedInTheAcquisitionThreadDeletesInTheGuiThread)
{
    makeCell();
    QPointer<QStreamViewController> guarded(controller.data());
    QSharedPointer<FrameListener> listener = controller;
    std::binary_semaphore inside(0);
    std::binary_semaphore go(0);
    std::atomic<bool> first{true};
    setDecodeHook([&] {
        if (first.exchange(false)) {
            inside.release();
            go.acquire();
        }
    });
    std::thread acquisition([&, listener]() mutable {
        QSharedPointer<FrameObject> frame = copyOf(jpegFrames()[0]);
        listener->onFrame(nullptr, frame, nullptr);
        listener.reset();
    });
    listener.reset();
    inside.acquire();
    // The GUI lets go while the frame is being delivered.
    controller.reset();
    go.release();
    acquisition.join();
    EXPECT_TRUE(guarded) << "not deleted in the acquisition thread";
    processEvents();
    EXPECT_FALSE(guarded) << "deleted later in its own thread";
}

TEST_F(FramePathRules, DetachedAndDeletedViewIsNeverTouchedByTheAcquisitionThread)
{
    makeCell();
    std::atomic<bool> stop{false};
    std::atomic<int> frames{0};
    QSharedPointer<FrameListener> listener = controller;
    std::thread acquisition([&, listener]() mutable {
        const auto &jpegs = jpegFrames();
        for (int i = 0; !stop.load(); ++i) {
            if (listener->hasRemovalMark())
                break;
            QSharedPointer<FrameObject> frame = copyOf(jpegs[size_t(i) % jpegs.size()]);
            listener->onFrame(nullptr, frame, nullptr);
            ++frames;
        }
        listener.reset();
    });
    while (frames.load() < 3)
        QThread::msleep(1);
    controller->detachStreamHandler();
    view.reset();
    for (int i = 0; i < 5; ++i) {
        QSharedPointer<FrameObject> frame = copyOf(jpegFrames()[0]);
        controller->onFrame(nullptr, frame, nullptr);
    }
    stop = true;
    acquisition.join();
    EXPECT_TRUE(controller->hasRemovalMark());
    EXPECT_FALSE(controller->getStreamView());
    controller->redraw(true);
}

TEST_F(FramePathRules, RefreshRendersANewVideoFrameAndLeavesTheLastOneAlone)
{
    makeCell();
    feed(copyOf(jpegFrames()[0]));
    const QSharedPointer<VideoFrame> last = controller->getLastVideoFrame();
    ASSERT_TRUE(last);
    const bool repeated = last->isRepeated();
    controller->updateVideoOutput(true);
    EXPECT_EQ(controller->getLastVideoFrame(), last);
    EXPECT_EQ(last->isRepeated(), repeated) << "the flags of the frame another thread may render stay";
}

TEST_F(FramePathRules, LinesEventWithAGoneViewIsSkipped)
{
    makeCell();
    auto other = std::make_unique<QStreamView>();
    QCoreApplication::postEvent(controller.data(), new QStreamLinesComputedEvent(other.get(), StreamLineList()));
    other.reset();
    processEvents();
    EXPECT_EQ(controller->linesEventsApplied(), 0);
}

TEST_F(FramePathRules, GhostFrameAdvancesTheDecoderButIsNeitherAnalysedPostedNorShown)
{
    makeCell();
    auto ghost = copyOf(jpegFrames()[0]);
    ghost->frame()->setGhost(true);
    feed(ghost);
    EXPECT_EQ(controller->frameHandler().decodeCalls(), 1);
    EXPECT_EQ(controller->getLastDecodedFrame(), ghost);
    EXPECT_FALSE(controller->getLastVideoFrame());
    EXPECT_FALSE(controller->isOverviewPosted());
}

// What the running fast task thread was asked to store as overview pictures.
struct OverviewsSeen {
    QMutex mutex;
    QList<QPair<uint32_t, bool>> calls; // stream id, overwrite
    QList<QPair<uint32_t, bool>> take()
    {
        QMutexLocker locker(&mutex);
        return calls;
    }
};

TEST_F(FramePathRules, OverviewIsPostedOncePerBindingForAKeyFrameAndNotInHeatMapMode)
{
    OverviewsSeen seen;
    const ServiceHooks::SaveStreamOverview previous = ServiceHooks::saveStreamOverviewHook();
    ServiceHooks::setSaveStreamOverviewHook([&](const QSharedPointer<NamedStreamDevice> &s,
                                                const QSharedPointer<Frame> &, bool overwrite, QError *, QString *) {
        QMutexLocker locker(&seen.mutex);
        seen.calls.append({s ? s->getId() : 0, overwrite});
        return true;
    });
    auto fast = QSharedPointer<TaskThread>::create();
    fast->start();
    setFastTaskThread(fast);
    auto sentinel = NamedStreamDevice::create({});
    sentinel->setId(999);
    // Every event posted before the sentinel's has been handled once the sentinel is seen.
    auto settle = [&] {
        postHandedOverEvent(fast.data(), new QStreamOverviewEvent(sentinel, QSharedPointer<Frame>(), false));
        for (int i = 0; i < 2000 && !seen.take().contains(qMakePair(uint32_t(999), false)); ++i)
            QThread::msleep(5);
        const auto calls = seen.take();
        QMutexLocker locker(&seen.mutex);
        seen.calls.clear();
        QList<QPair<uint32_t, bool>> own;
        for (const auto &c : calls)
            if (c.first != 999)
                own.append(c);
        return own;
    };
    const struct {
        const char *name;
        int overviewMode;
        int searchMode;
        bool keyFrameFirst;
        QList<QPair<uint32_t, bool>> expected;
    } cases[] = {
        {"overwrite", StreamCell::OverviewOverwrite, ISearchModeServices::ModeNone, true, {{61, true}}},
        {"if empty", StreamCell::OverviewIfEmpty, ISearchModeServices::ModeNone, true, {{61, false}}},
        {"heat map", StreamCell::OverviewOverwrite, ISearchModeServices::ModeHeatMap, true, {}},
        {"no key frame", StreamCell::OverviewOverwrite, ISearchModeServices::ModeNone, false, {}},
    };
    for (const auto &c : cases) {
        makeCell();
        controller->setOverviewMode(c.overviewMode);
        searchMode.mode = c.searchMode;
        const auto &h264 = h264Frames();
        if (c.keyFrameFirst) {
            for (int i = 0; i < 3; ++i)
                feed(copyOf(h264[size_t(i)]));
        } else {
            feed(copyOf(h264[1]));
        }
        EXPECT_EQ(settle(), c.expected) << c.name;
        controller.reset();
        processEvents();
    }
    searchMode.mode = ISearchModeServices::ModeNone;
    fast->exit(-1);
    EXPECT_TRUE(fast->wait(30000));
    setFastTaskThread({});
    ServiceHooks::setSaveStreamOverviewHook(previous);

    // Without a fast task thread nothing is posted, but the binding counts as done.
    makeCell();
    feed(copyOf(jpegFrames()[0]));
    EXPECT_TRUE(controller->isOverviewPosted());
}

TEST_F(FramePathRules, GrayPictureIsPaintedThroughARealCanvas)
{
    QSharedPointer<TkImage::PicturePixmap> gray(
        new TkImage::PicturePixmapDefault(TkImage::PixmapFormat(TkImage::PixmapFormat::GRAY), 64, 32));
    for (int y = 0; y < 32; ++y)
        memset(gray->data() + y * gray->stride(0), 0x80, size_t(64));
    QSharedPointer<QPicturePixmapImage> image(QPicturePixmapImage::create(gray));
    ASSERT_TRUE(image);
    view->getImageCanvas()->setQtRendering(true);
    view->setPicture(image);
    processEvents();
    const QImage shown = view->getImageCanvas()->canvasWidget()->grab().toImage();
    const QRgb centre = shown.pixel(shown.width() / 2, shown.height() / 2);
    EXPECT_NEAR(qRed(centre), 0x80, 2);
    EXPECT_NEAR(qGreen(centre), 0x80, 2);
}

} // namespace
