// The first live picture in a grid cell on a real X server (Xvfb started by
// this program): the RTSP bars mount and the ffmpeg MJPEG server played
// through the view builder into grid 0, checked with QWidget::grab() and with
// what the screen shows (QScreen::grabWindow of the root window), which is
// kept as a PNG after its checks.
#include "FirstLivePicture.h"
#include "ScreenChecks.h"

#include "support/CaseReport.h"
#include "support/gui/XServerEnvironment.h"

#include <QDir>
#include <QScreen>

namespace
{

using namespace FirstPicture;

class FirstLivePictureOnX11 : public ::testing::TestWithParam<Source>
{
protected:
    void SetUp() override { ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay(); }
};

QImage screenOf(QWidget *widget)
{
    TvTest::syncX();
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void keep(const QImage &image, const std::string &name)
{
    TvTest::keepScreenshot(QStringLiteral(TV_MEDIA_ARTEFACTS), image, QString::fromStdString(name));
}

TEST_P(FirstLivePictureOnX11, BarsReachTheScreen)
{
    const Source source = GetParam();
    Peers peers;
    ASSERT_TRUE(peers.start(source));
    GridPlay play(QSize(800, 600));
    ASSERT_TRUE(play.registered) << play.registerError;
    const auto stream = peers.barsStream(source);
    const QImage empty = screenOf(&play.window);
    bool looked = false;
    const Outcome outcome = playAndLook(play, stream, [&](QStreamView *view, const QRect &picture) {
        looked = true;
        const QImage painted = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        expectBars(painted, picture, source.barLevel, "grab");
        // What the X server shows of the cell, after a fresh paint reached it.
        const int before = view->displayedPictures();
        waitFor([&] { return view->displayedPictures() >= before + 2; }, 3000);
        const QImage screen = screenOf(view);
        ASSERT_EQ(screen.size(), view->size());
        expectBars(screen, picture, source.barLevel, "screen");
        keep(screen, std::string("first-live-picture-") + source.name);

        // The same on the whole window's screenshot, through the shared checks.
        const QImage shot = screenOf(&play.window);
        const QPoint origin = play.window.mapToGlobal(QPoint(0, 0));
        const QRect cell = ScreenCheck::onScreen(view).translated(-origin);
        const QRect canvas = ScreenCheck::onScreen(view->getImageCanvas()->canvasWidget()).translated(-origin);
        const QRect onShot = picture.translated(cell.topLeft());
        const QRect box = ScreenCheck::onScreen(view->getMediaInfosView()).translated(-origin);
        EXPECT_TRUE(ScreenCheck::pictureFitted(onShot, canvas));
        EXPECT_TRUE(ScreenCheck::uniformBands(shot, canvas, onShot, {box}));
        EXPECT_TRUE(ScreenCheck::barsAt(shot, onShot, source.barLevel));
        EXPECT_TRUE(ScreenCheck::infoBox(shot, cell, box));
        EXPECT_TRUE(ScreenCheck::unchangedOutside(empty, shot, shot.rect(), cell));
    });
    expectOutcome(outcome, source.name);
    EXPECT_TRUE(looked);
}

INSTANTIATE_TEST_SUITE_P(Sources, FirstLivePictureOnX11, sources(), sourceName);

} // namespace

#include "support/XcbSanitizerOptions.h"

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    ::testing::AddGlobalTestEnvironment(new TvTest::XServerEnvironment("test_gui_media_x11", "1024x768x24"));
    return RUN_ALL_TESTS();
}
