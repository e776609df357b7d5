// The first live picture in a grid cell on the offscreen platform: the RTSP
// peer's bars mount and the ffmpeg MJPEG server, each played through the view
// builder into grid 0, seen with QWidget::grab() of the cell.
#include "FirstLivePicture.h"

namespace
{

using namespace FirstPicture;

class FirstLivePicture : public ::testing::TestWithParam<Source>
{
};

TEST_P(FirstLivePicture, BarsAreShownFittedCountedAndDescribed)
{
    const Source source = GetParam();
    Peers peers;
    ASSERT_TRUE(peers.start(source));
    GridPlay play(QSize(800, 600));
    ASSERT_TRUE(play.registered) << play.registerError;
    const auto stream = peers.barsStream(source);
    bool looked = false;
    const Outcome outcome = playAndLook(play, stream, [&](QStreamView *view, const QRect &picture) {
        looked = true;
        const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shot.size(), view->size());
        expectBars(shot, picture, source.barLevel, source.name);
    });
    expectOutcome(outcome, source.name);
    EXPECT_TRUE(looked);
}

INSTANTIATE_TEST_SUITE_P(Sources, FirstLivePicture, sources(), sourceName);

} // namespace
