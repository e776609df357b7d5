// Frame intake of a stream cell over direct onFrame calls: what a hidden cell
// keeps, what error, end, audio and data frames do.
#include "CellTestSupport.h"

#include "acquisition/audio/AudioOutputThread.h"
#include "app/paths/ProgramObjects.h"
#include "model/NamedStreamDevice.h"
#include "support/QUserEvent.h"

#include <QSignalSpy>

namespace
{

using namespace CellTest;

class FrameIntake : public CellFixture
{
};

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

TEST_F(FrameIntake, EndFrameChangesNothing)
{
    makeCell();
    feed(copyOf(jpegFrames()[0]));
    const auto last = controller->getLastVideoFrame();
    ASSERT_TRUE(last);
    feed(statusFrame(Frame::StatusEnd));
    EXPECT_EQ(controller->getLastVideoFrame(), last);
    EXPECT_TRUE(controller->getLastDecodedFrame());
}

TEST_F(FrameIntake, AudioReachesTheOutputOnlyForTheSelectedCellWithSoundOn)
{
    auto audio = QSharedPointer<AudioOutputThread>::create();
    setAudioOutputThread(audio);
    makeCell();
    const struct {
        bool selected;
        bool sound;
        int queued;
    } cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 0}, {true, true, 1}};
    int total = 0;
    for (const auto &c : cases) {
        if (c.selected)
            view->select();
        else
            view->unselect(true);
        playback.sound = c.sound;
        feed(audioFrame(320));
        total += c.queued;
        EXPECT_EQ(audio->pendingFrames(), total) << c.selected << c.sound;
    }
    view->updateStatistics(1000);
    EXPECT_DOUBLE_EQ(view->rates().audioFrameRate, 1.0) << "the view counts only the played frame";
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
