// Frame intake of a stream cell over direct onFrame calls: one table of what
// each kind of frame does, then the sequences (a hidden cell shown again, an
// error and the next frame, a silent unselection, a data frame's stream).
#include "CellTestSupport.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/audio/AudioOutputThread.h"
#include "app/paths/ProgramObjects.h"
#include "model/NamedStreamDevice.h"
#include "support/LogCapture.h"
#include "support/QUserEvent.h"

#include <QSignalSpy>

#include <functional>

namespace
{

using namespace CellTest;

class FrameIntake : public CellFixture
{
};

// One row per kind of frame: the cell's state before, the frame, and what
// the cell keeps, decodes, paints, queues and posts afterwards.
TEST_F(FrameIntake, TableOfFramesOverDirectCalls)
{
    auto audio = QSharedPointer<AudioOutputThread>::create();
    setAudioOutputThread(audio);
    enum class Kept { None, TheFrame, Unchanged };
    struct Row {
        const char *name;
        bool visible;
        bool selected;
        bool sound;
        bool shownBefore; // a picture was rendered before the frame
        std::function<QSharedPointer<FrameObject>()> frame;
        int decodes;
        Kept pending;
        Kept lastVideo;
        int painted;
        int audioQueued;
        int dataEvents;
    };
    const Row rows[] = {
        {"video, visible", true, false, false, false, [] { return copyOf(jpegFrames()[0]); }, 1, Kept::None,
         Kept::TheFrame, 1, 0, 0},
        {"video, hidden", false, false, false, true, [] { return copyOf(jpegFrames()[1]); }, 0, Kept::TheFrame,
         Kept::None, 0, 0, 0},
        {"error", true, false, false, true, [] { return statusFrame(Frame::StatusError); }, 0, Kept::None, Kept::None,
         0, 0, 0},
        {"end", true, false, false, true, [] { return statusFrame(Frame::StatusEnd); }, 0, Kept::None, Kept::Unchanged,
         0, 0, 0},
        {"audio, selected, sound on", true, true, true, false, [] { return audioFrame(320); }, 0, Kept::None,
         Kept::None, 0, 1, 0},
        {"audio, selected, sound off", true, true, false, false, [] { return audioFrame(320); }, 0, Kept::None,
         Kept::None, 0, 0, 0},
        {"audio, not selected, sound on", true, false, true, false, [] { return audioFrame(320); }, 0, Kept::None,
         Kept::None, 0, 0, 0},
        {"data, hidden", false, false, false, false, [] { return dataFrame("<x/>"); }, 0, Kept::None, Kept::None, 0, 0,
         1},
    };
    for (const Row &row : rows) {
        makeCell();
        view->setVisible(true);
        processEvents();
        if (row.shownBefore)
            feed(copyOf(jpegFrames()[2]));
        processEvents();
        view->setVisible(row.visible);
        if (row.selected)
            view->select();
        else
            view->unselect(false);
        playback.sound = row.sound;
        processEvents();
        // The counters start from zero (painted pictures, audio frames).
        view->updateStatistics(1000);
        const int decodes = controller->frameHandler().decodeCalls();
        const int paintedBefore = painted();
        const int queued = audio->pendingFrames();
        const int dataEvents = playback.receiver.count(QUserEvent::ServerDataFrame);
        const QSharedPointer<VideoFrame> lastBefore = controller->getLastVideoFrame();

        const QSharedPointer<FrameObject> frame = row.frame();
        feed(frame);
        processEvents();

        EXPECT_EQ(controller->frameHandler().decodeCalls() - decodes, row.decodes) << row.name;
        EXPECT_EQ(painted() - paintedBefore, row.painted) << row.name;
        EXPECT_EQ(audio->pendingFrames() - queued, row.audioQueued) << row.name;
        view->updateStatistics(1000);
        EXPECT_DOUBLE_EQ(view->rates().audioFrameRate, double(row.audioQueued))
            << row.name << ": the view's audio counter";
        EXPECT_EQ(playback.receiver.count(QUserEvent::ServerDataFrame) - dataEvents, row.dataEvents) << row.name;
        if (row.pending == Kept::TheFrame)
            EXPECT_EQ(controller->getPendingFrame(), frame) << row.name;
        else
            EXPECT_FALSE(controller->getPendingFrame()) << row.name;
        const QSharedPointer<VideoFrame> last = controller->getLastVideoFrame();
        switch (row.lastVideo) {
        case Kept::None:
            EXPECT_FALSE(last) << row.name;
            break;
        case Kept::TheFrame:
            ASSERT_TRUE(last) << row.name;
            EXPECT_EQ(last->frame(), frame) << row.name;
            break;
        case Kept::Unchanged:
            EXPECT_EQ(last, lastBefore) << row.name;
            EXPECT_TRUE(last) << row.name;
            break;
        }
        controller.reset();
        processEvents();
        playback.receiver.clear();
    }
    setAudioOutputThread({});
}

TEST_F(FrameIntake, HiddenCellKeepsOnlyTheNewestFrameAndDecodesItWhenShown)
{
    makeCell();
    view->hide();
    processEvents();
    const auto &jpegs = jpegFrames();
    feed(jpegs[0]);
    feed(jpegs[1]);
    processEvents();
    EXPECT_EQ(controller->frameHandler().decodeCalls(), 0);
    EXPECT_EQ(controller->getPendingFrame(), jpegs[1]);
    EXPECT_FALSE(controller->getLastVideoFrame());
    EXPECT_EQ(painted(), 0);

    view->show();
    processEvents();
    EXPECT_EQ(controller->frameHandler().decodeCalls(), 1);
    EXPECT_EQ(controller->getLastDecodedFrame(), jpegs[1]);
    ASSERT_TRUE(controller->getLastVideoFrame());
    EXPECT_EQ(painted(), 1);
}

// Caught: a cell hidden by another's maximise kept a frame that came as it stopped, and at the restore's new
// play gave it to a fresh decoder, which had never seen the parameter sets nor the pictures it refers to ("non-existing
// PPS 0 referenced", logged as an error).
TEST_F(FrameIntake, AFrameKeptWhileHiddenIsNotGivenToTheNextPlaysDecoder)
{
    makeCell();
    const auto &h264 = h264Frames();
    for (int i = 0; i < 3; ++i)
        feed(copyOf(h264[i]));
    processEvents();
    ASSERT_GE(painted(), 1);
    view->hide();
    processEvents();
    feed(copyOf(h264[3]));
    ASSERT_TRUE(controller->getPendingFrame());
    TvTest::LogCapture log;
    // The restore shows the cell, then plays it again.
    view->show();
    controller->resetDecoder();
    processEvents();
    EXPECT_FALSE(controller->getPendingFrame());
    EXPECT_EQ(controller->frameHandler().decodeCalls(), 0);
    EXPECT_EQ(log.count("", TkCore::LogLevelError), 0) << log.linesWith("", TkCore::LogLevelError);
    // The new play's pictures show from its first key frame.
    const int before = painted();
    feed(copyOf(h264[0]));
    processEvents();
    EXPECT_EQ(painted(), before + 1);
    EXPECT_EQ(controller->frameHandler().decodeCalls(), 1);
}

// Caught: a cell stopped while hidden by another's maximise kept the frames it had counted until the restore
// played it again, and its first figures then read up to twice the stream's rates.
TEST_F(FrameIntake, ANewPlaysFirstFiguresCountOnlyItsOwnFrames)
{
    makeCell();
    const auto bind = [&](const char *name) {
        const auto acquisition = AcquisitionThread::create(AcquisitionParams::create(1, 61, QString::fromLatin1(name)));
        controller->bindAcquisition(item, acquisition, QString());
        return acquisition;
    };
    // Each frame painted before the next; the bytes fed since the last call.
    int bytes = 0;
    const auto feedFrames = [&](int count) {
        bytes = 0;
        for (int i = 0; i < count; ++i) {
            const QSharedPointer<FrameObject> frame = copyOf(jpegFrames()[size_t(i) % jpegFrames().size()]);
            bytes += int(frame->frame()->size());
            feed(frame);
            processEvents();
        }
    };
    bind("first");
    feedFrames(10);
    // Stopped, and played again.
    controller->stopAcquisition();
    controller->resetDecoder();
    const auto second = bind("second");
    feedFrames(4);
    view->computeStatistics(1000);
    EXPECT_DOUBLE_EQ(view->rates().videoFrameRate, 4.0);
    EXPECT_DOUBLE_EQ(view->rates().displayedRate, 4.0);
    EXPECT_DOUBLE_EQ(view->rates().videoDataRate, bytes / 1000.0);
    // Bound again to the play it has (a replay that keeps its acquisition): its frames still count.
    feedFrames(2);
    controller->bindAcquisition(item, second, QString());
    feedFrames(1);
    view->computeStatistics(1000);
    EXPECT_DOUBLE_EQ(view->rates().videoFrameRate, 3.0);
    controller->stopAcquisition();
}

TEST_F(FrameIntake, ErrorFrameEmptiesTheFramesUntilTheNextVideoFrameClearsTheError)
{
    makeCell();
    QSignalSpy errors(controller.data(), &QStreamViewController::errorStateChanged);
    feed(copyOf(jpegFrames()[0]));
    processEvents();
    ASSERT_EQ(painted(), 1);
    controller->onStreamError(42);
    feed(statusFrame(Frame::StatusError));
    EXPECT_FALSE(controller->getPendingFrame());
    EXPECT_FALSE(controller->getLastDecodedFrame());
    EXPECT_FALSE(controller->getLastVideoFrame());
    EXPECT_FALSE(controller->getCurrentFrame());
    processEvents();
    EXPECT_TRUE(view->isInError());
    controller->redraw(true);
    processEvents();
    EXPECT_EQ(painted(), 1) << "a refresh after an error shows nothing";

    errors.clear();
    feed(copyOf(jpegFrames()[1]));
    processEvents();
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toBool(), false);
    EXPECT_EQ(errors.at(0).at(1).toInt(), 0);
    EXPECT_FALSE(view->isInError());
    EXPECT_EQ(painted(), 2);
}

TEST_F(FrameIntake, CellUnselectedSilentlyByTheGridStopsItsAudio)
{
    auto audio = QSharedPointer<AudioOutputThread>::create();
    setAudioOutputThread(audio);
    makeCell();
    playback.sound = true;
    view->select();
    feed(audioFrame(320));
    EXPECT_EQ(audio->pendingFrames(), 1);
    // The grid unselects the other cells without their unselected() signal.
    view->unselect(false);
    feed(audioFrame(320));
    EXPECT_EQ(audio->pendingFrames(), 1);
    setAudioOutputThread({});
}

TEST_F(FrameIntake, DataFramesArePostedWithTheStreamEvenWhenHidden)
{
    makeCell();
    view->hide();
    processEvents();
    const QByteArray bytes("<tt:MetadataStream/>");
    feed(dataFrame(bytes));
    processEvents();
    EXPECT_EQ(playback.receiver.count(QUserEvent::ServerDataFrame), 1);
    EXPECT_EQ(playback.receiver.lastData(), bytes);
    EXPECT_EQ(playback.receiver.lastStream(), stream);
    EXPECT_EQ(controller->frameHandler().decodeCalls(), 0);
}

} // namespace
