// The OpenGL canvas on a real X server (Xvfb started here on a free display):
// what its framebuffer holds for plain and dewarped pictures, how hand-overs
// become uploads and counted frames, the error state, and the live switch of
// a stream view between its QPainter and OpenGL canvases. The framebuffers are
// kept as PNGs after their checks.
#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/render/VideoOutputParams.h"
#include "app/paths/DisplayGlobals.h"
#include "gui/stream/QFrameOverview.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QOpenGLImageCanvas.h"
#include "gui/stream/QStreamCtrlActionsView.h"
#include "gui/stream/QStreamCtrlImageCtrlBar.h"
#include "gui/stream/QStreamCtrlView.h"
#include "gui/stream/QStreamView.h"
#include "media/filters/IVideoFilterParams.h"
#include "support/CaseReport.h"
#include "support/Peer.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "support/acquisition/RenderingCell.h"
#include "support/gui/XServerEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QtTest/QTest>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace
{

// Checks the condition between short runs of the GUI thread's event loop, so that the paints,
// queued calls and window events it depends on can happen. Must run in the GUI thread. A timeout
// is not reported: the function returns either way, so callers check the awaited value again
// afterwards.
void waitFor(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds costs no sleep.
    while (!condition() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // One more pass, so that events posted by the last step are handled before the caller looks at
    // the result.
    QCoreApplication::processEvents();
}

void keep(const QImage &image, const char *name)
{
    // QStringLiteral takes only a literal, so TV_GL_ARTEFACTS has to be a string macro set by the
    // build.
    TvTest::keepScreenshot(QStringLiteral(TV_GL_ARTEFACTS), image, QLatin1String(name));
}

// Compares red, green and blue separately and ignores alpha. The limit is inclusive: with
// tolerance 8, a channel of 247 matches 255 and one of 246 does not.
bool near(QRgb a, QRgb b, int tolerance = 8)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Top half red, bottom half with the memory bytes (B 255, G 0, R 0).
QSharedPointer<QImage> redOverBlue(int w = 64, int h = 64)
{
    // RGB32 is a 32-bit word 0xffRRGGBB, which a little-endian machine stores as the bytes B, G,
    // R, 0xFF. Writing bytes instead of calling setPixel fixes the memory order that the upload
    // has to cope with.
    auto picture = QSharedPointer<QImage>::create(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<uchar *>(picture->scanLine(y));
        for (int x = 0; x < w; ++x) {
            uchar *p = line + x * 4;
            // With h = 64, rows 0 to 31 are red and rows 32 to 63 blue. An odd height gives its
            // extra row to the lower half.
            p[0] = y < h / 2 ? 0 : 255;
            p[1] = 0;
            p[2] = y < h / 2 ? 255 : 0;
            // The fourth byte is unused as alpha in RGB32, but the format expects 0xFF there.
            p[3] = 255;
        }
    }
    return picture;
}

QSharedPointer<QImage> filled(QColor colour, int w = 64, int h = 64, QImage::Format format = QImage::Format_RGB32)
{
    auto picture = QSharedPointer<QImage>::create(w, h, format);
    // fill converts the colour to the format of the image, so the same helper serves RGB32, RGB888
    // and Grayscale8.
    picture->fill(colour);
    return picture;
}

// Runs the event loop for a full 150 ms, because its condition never holds. It is meant for the
// cases no condition can await: that nothing more happens, or that a repaint has had its time.
void settle()
{
    waitFor([] { return false; }, 150);
}

// Takes fractions instead of pixels, so checks don't depend on the frame's size. Scaling by width
// - 1 keeps 1.0 on the last pixel: in a frame 320 wide, 0.5 gives column 159 and 1.0 column 319.
QRgb at(const QImage &frame, double fx, double fy)
{
    return frame.pixel(int(fx * (frame.width() - 1)), int(fy * (frame.height() - 1)));
}

class OpenGLCanvasOnX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, where
        // resetting the empty canvas pointer does nothing.
        ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay();
        canvas = std::make_unique<QOpenGLImageCanvas>(&counter, nullptr, Qt::darkGreen);
        canvas->setWindowFlags(Qt::FramelessWindowHint);
        canvas->setGeometry(0, 0, 320, 240);
    }
    // Destroys the canvas after each test, while the counter it was given still exists.
    void TearDown() override { canvas.reset(); }
    // The assertion leaves only this helper, not the calling test, which then runs on and fails at
    // its own checks. The settling time lets the first paints pass before a test hands over
    // pictures or reads its counts.
    void showAndWait()
    {
        canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
        settle();
    }
    // The canvas writes its frame count through a pointer to this field. Declared before the
    // canvas, it is also destroyed after it.
    int counter = 0;
    std::unique_ptr<QOpenGLImageCanvas> canvas;
};

// Has to stay the colour that SetUp gives the canvas; the background checks compare with it.
const QRgb kBackground = QColor(Qt::darkGreen).rgb();

TEST_F(OpenGLCanvasOnX11, PlainModeShowsThePictureUprightWithItsColoursInPlace)
{
    showAndWait();
    canvas->setPicture(redOverBlue());
    waitFor([&] { return counter == 1; });
    const QImage frame = canvas->grabFramebuffer();
    keep(frame, "plain");
    EXPECT_EQ(counter, 1);
    // Row 23 of 240 lies well inside the red half. A vertical flip would turn this pixel blue, and
    // so would exchanged red and blue channels.
    EXPECT_TRUE(near(at(frame, 0.5, 0.1), qRgb(255, 0, 0))) << std::hex << at(frame, 0.5, 0.1);
    EXPECT_TRUE(near(at(frame, 0.5, 0.9), qRgb(0, 0, 255))) << std::hex << at(frame, 0.5, 0.9);
    // Stretched over the whole widget.
    EXPECT_TRUE(near(at(frame, 0.01, 0.01), qRgb(255, 0, 0)));
    // Keeping the proportions of the square picture in 320x240 would leave bars 40 pixels wide at
    // the left and right, and these columns, 3 and 315, would show the background.
    EXPECT_TRUE(near(at(frame, 0.99, 0.99), qRgb(0, 0, 255)));
}

TEST_F(OpenGLCanvasOnX11, TwoHandOversBeforeTheUploadGiveOneUploadOfTheSecondAndOneCount)
{
    showAndWait();
    canvas->setPicture(filled(Qt::red));
    waitFor([&] { return counter == 1; });
    // The first picture has already caused uploads, so the check below compares with this starting
    // value and not with zero.
    const int uploads = canvas->uploadCount();
    // From the renderer's thread, as in a cell: the upload runs later in the GUI thread.
    std::thread([&] {
        // The join below blocks the GUI thread until both calls have returned, so no upload can
        // slip in between them. The blue picture therefore replaces the white one while that is
        // still waiting.
        canvas->setPicture(filled(Qt::white));
        canvas->setPicture(filled(Qt::blue));
    }).join();
    waitFor([&] { return counter == 2; });
    // The wait above ends as soon as the count reaches 2. The extra time lets a surplus upload or
    // count show itself before the comparison.
    settle();
    EXPECT_EQ(canvas->uploadCount(), uploads + 1);
    EXPECT_EQ(counter, 2);
    EXPECT_TRUE(near(at(canvas->grabFramebuffer(), 0.5, 0.5), qRgb(0, 0, 255)));
}

TEST_F(OpenGLCanvasOnX11, ANewSizeMakesANewTextureTheSameSizeRefillsIt)
{
    showAndWait();
    canvas->setPicture(filled(Qt::red, 64, 64));
    waitFor([&] { return counter == 1; });
    const GLuint first = canvas->textureName();
    // OpenGL never gives the name 0 to a generated texture, so 0 would mean that none had been
    // made.
    EXPECT_NE(first, 0u);
    EXPECT_EQ(canvas->textureSize(), QSize(64, 64));
    canvas->setPicture(filled(Qt::blue, 64, 64));
    waitFor([&] { return counter == 2; });
    // An unchanged name shows that the 64x64 texture was filled again; the pixel check that
    // follows shows that its content is the new one.
    EXPECT_EQ(canvas->textureName(), first);
    EXPECT_TRUE(near(at(canvas->grabFramebuffer(), 0.5, 0.5), qRgb(0, 0, 255)));
    canvas->setPicture(filled(Qt::white, 96, 48));
    waitFor([&] { return counter == 3; });
    EXPECT_NE(canvas->textureName(), first);
    EXPECT_EQ(canvas->textureSize(), QSize(96, 48));
    EXPECT_TRUE(near(at(canvas->grabFramebuffer(), 0.5, 0.5), qRgb(255, 255, 255)));
}

TEST_F(OpenGLCanvasOnX11, TheErrorStateShowsOnlyTheBackgroundAndClearingItShowsPicturesAgainWithoutAResize)
{
    showAndWait();
    canvas->setPicture(filled(Qt::red));
    waitFor([&] { return counter == 1; });
    canvas->setErrorState(true);
    settle();
    QImage frame = canvas->grabFramebuffer();
    keep(frame, "error");
    EXPECT_TRUE(near(at(frame, 0.5, 0.5), kBackground));
    EXPECT_TRUE(near(at(frame, 0.1, 0.1), kBackground));
    // Handed over during the error state, this picture must not count as a shown frame, so the
    // counter stays at 1.
    canvas->setPicture(filled(Qt::blue));
    settle();
    EXPECT_EQ(counter, 1);
    // No picture is handed over between this call and the wait. The count can only reach 2 if the
    // blue picture was kept through the error state and is uploaded once the state ends.
    canvas->setErrorState(false);
    waitFor([&] { return counter == 2; });
    EXPECT_EQ(counter, 2);
    canvas->setPicture(filled(Qt::white));
    waitFor([&] { return counter == 3; });
    EXPECT_TRUE(near(at(canvas->grabFramebuffer(), 0.5, 0.5), qRgb(255, 255, 255)));
}

TEST_F(OpenGLCanvasOnX11, APictureHandedOverBeforeTheContextExistsIsUploadedAtTheFirstPaint)
{
    // The widget has not been shown yet, so there is no context to upload with and the picture has
    // to wait inside the canvas.
    canvas->setPicture(filled(Qt::blue));
    settle();
    EXPECT_EQ(canvas->uploadCount(), 0);
    showAndWait();
    waitFor([&] { return counter == 1; });
    EXPECT_EQ(canvas->uploadCount(), 1);
    EXPECT_TRUE(near(at(canvas->grabFramebuffer(), 0.5, 0.5), qRgb(0, 0, 255)));
}

TEST_F(OpenGLCanvasOnX11, WithoutAPictureNothingIsUploadedAndOnlyTheBackgroundShows)
{
    showAndWait();
    // Asks for a further paint, so that painting without a picture is exercised after the window's
    // first exposure too.
    canvas->update();
    settle();
    EXPECT_EQ(canvas->uploadCount(), 0);
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(near(at(canvas->grabFramebuffer(), 0.5, 0.5), kBackground));
}

// A cell given another stream takes its picture away: the last texture is
// not drawn again, and the next picture shows as usual.
TEST_F(OpenGLCanvasOnX11, APictureTakenAwayLeavesTheBackgroundAndTheNextOneShows)
{
    showAndWait();
    canvas->setPicture(filled(Qt::red));
    waitFor([&] { return counter == 1; });
    canvas->setPicture(QSharedPointer<QImage>());
    // Grabbed without waiting, so the red texture must already be out of use when setPicture
    // returns. The later count of 2 shows that taking a picture away is not counted as a frame.
    const QImage cleared = canvas->grabFramebuffer();
    keep(cleared, "taken-away");
    EXPECT_TRUE(near(at(cleared, 0.5, 0.5), kBackground)) << std::hex << at(cleared, 0.5, 0.5);
    canvas->setPicture(filled(Qt::blue));
    waitFor([&] { return counter == 2; });
    EXPECT_EQ(counter, 2);
    EXPECT_TRUE(near(at(canvas->grabFramebuffer(), 0.5, 0.5), qRgb(0, 0, 255)));
}

TEST_F(OpenGLCanvasOnX11, PicturesOfOtherFormatsAreConvertedWithOneWarning)
{
    showAndWait();
    // Starts before the first foreign format arrives, since the one expected warning may come with
    // any of the three conversions.
    QtMessageCapture capture;
    // Lines of 3 and 1 bytes per pixel on an odd width: reading them as 4-byte pixels would run past their end.
    const struct {
        QImage::Format format;
        QColor colour;
        QRgb expected;
    } cases[] = {
        {QImage::Format_RGB888, Qt::red, qRgb(255, 0, 0)},
        {QImage::Format_Grayscale8, QColor(200, 200, 200), qRgb(200, 200, 200)},
        {QImage::Format_RGB888, Qt::blue, qRgb(0, 0, 255)},
    };
    int expectedCount = 0;
    for (const auto &c : cases) {
        // QImage pads lines to multiples of 4 bytes: 33 pixels take 100 bytes in RGB888 and 36 in
        // Grayscale8, but 132 in RGB32.
        canvas->setPicture(filled(c.colour, 33, 17, c.format));
        ++expectedCount;
        waitFor([&] { return counter == expectedCount; });
        EXPECT_TRUE(near(at(canvas->grabFramebuffer(), 0.5, 0.5), c.expected)) << int(c.format);
    }
    int warnings = 0;
    // Counts warnings of any text, so an unrelated Qt warning during the three pictures would also
    // fail the check.
    for (const auto &m : capture.messages())
        warnings += m.first == QtWarningMsg ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

TEST_F(OpenGLCanvasOnX11, AnotherTopLevelWindowGetsANewContextAndStillShowsThePicture)
{
    showAndWait();
    canvas->setPicture(filled(Qt::red));
    waitFor([&] { return counter == 1; });
    QWidget window;
    window.setGeometry(0, 0, 320, 240);
    // The new parent belongs to another window. No picture is handed over after this, so the
    // canvas has to show the one it kept, although its old texture belonged to the former context.
    canvas->setParent(&window);
    canvas->setGeometry(0, 0, 320, 240);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    settle();
    EXPECT_TRUE(near(at(canvas->grabFramebuffer(), 0.5, 0.5), qRgb(255, 0, 0)));
    // A QWidget deletes its children, but this canvas is owned by the fixture's unique_ptr.
    // Without taking it out first, the end of window would delete it and TearDown would do so a
    // second time.
    canvas->setParent(nullptr);
}

// --- fisheye dewarping against ffmpeg's v360 --------------------------------

bool runFfmpeg(const QStringList &arguments)
{
    QProcess ffmpeg;
    // With -y ffmpeg overwrites an existing file instead of asking, and -v error limits its output
    // to errors.
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments);
    // False after 60 seconds, and also when the program could not be started, so a missing ffmpeg
    // ends up as a failed assertion in the calling test.
    if (!ffmpeg.waitForFinished(60000))
        return false;
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// Peak signal-to-noise ratio in decibels over the three colour channels; higher means more alike.
// Loops over the size of a and reads b at the same places, so callers assert equal sizes first.
double psnr(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const double dr = qRed(p) - qRed(q), dg = qGreen(p) - qGreen(q), db = qBlue(p) - qBlue(q);
            sum += dr * dr + dg * dg + db * db;
        }
    const double mse = sum / (3.0 * a.width() * a.height());
    // Equal pictures would divide by zero, so 99 stands for a perfect match. A mean square error
    // of about 206, or some 14 steps per channel, gives 25 dB.
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// Centre of the strongly red pixels, in fractions of the picture.
QPointF redCentre(const QImage &image)
{
    // Averages the coordinates of all matching pixels. The thresholds leave room for marker edges
    // blended by interpolation.
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    // Without any red pixel the result is (-1, -1), which no real centre can be, so a caller can
    // tell a missing marker from one at the edge.
    return n == 0 ? QPointF(-1, -1) : QPointF(sx / n / image.width(), sy / n / image.height());
}

// A grid with a red marker right of and above the centre, as a 180-degree fisheye
// picture, and ffmpeg's 90-degree perspective view of its centre at 320x320.
bool makeFisheyeGrid(const TvTest::TempDir &dir, QString &fish, QString &reference)
{
    // Both files lie in the caller's temporary directory, which has to live until they have been
    // read. The paths are filled in even if ffmpeg fails afterwards.
    fish = QString::fromStdString(dir.path() + "/fish.png");
    reference = QString::fromStdString(dir.path() + "/reference.png");
    // The reference is computed from the finished fisheye file, so ffmpeg and the canvas start
    // from the same pixels; && skips that second run if the first fails. The marker spans x 600 to
    // 690 and y 380 to 440 of 1024, so its centre (645, 410) lies right of and above (512, 512).
    return runFfmpeg({"-f", "lavfi", "-i", "color=c=white:s=1024x1024", "-vf",
                      "drawgrid=w=64:h=64:t=4:c=black,drawbox=x=600:y=380:w=90:h=60:c=red:t=fill,"
                      "v360=input=flat:output=fisheye:ih_fov=150:iv_fov=150:h_fov=180:v_fov=180",
                      "-frames:v", "1", fish}) &&
           runFfmpeg({"-i", fish, "-vf",
                      "v360=input=fisheye:output=flat:ih_fov=180:iv_fov=180:h_fov=90:v_fov=90:w=320:h=320", "-frames:v",
                      "1", reference});
}

TEST_F(OpenGLCanvasOnX11, FisheyeDewarpingMatchesFfmpegsPerspectiveView)
{
    TvTest::TempDir dir;
    QString fish;
    QString reference;
    ASSERT_TRUE(makeFisheyeGrid(dir, fish, reference));
    QImage source(fish);
    ASSERT_FALSE(source.isNull());
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull());

    // Replaces the fixture's 320x240, because the comparison goes pixel by pixel against a 320x320
    // reference.
    canvas->setGeometry(0, 0, 320, 320);
    IVideoFilterParams dewarp;
    dewarp.setFisheyeMode(OpenGLCanvas::FisheyeToPerspPtz);
    dewarp.setViewPoint(ViewPointTop);
    dewarp.setJoystick(true);
    // Set before the picture arrives, so the first frame counted is already a dewarped one.
    canvas->setVideoFilterParams(&dewarp);
    showAndWait();
    canvas->setPicture(QSharedPointer<QImage>::create(source.convertToFormat(QImage::Format_RGB32)));
    waitFor([&] { return counter == 1; });
    const QImage frame = canvas->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    keep(frame, "fisheye");
    keep(expected, "fisheye-ffmpeg");
    // Has to hold before psnr runs. A display that scales widget pixels would also stop the test
    // here.
    ASSERT_EQ(frame.size(), expected.size());
    EXPECT_GE(psnr(frame, expected), 25.0);
    // The marker reveals a mirrored or turned view, which a regular grid alone would show poorly.
    // The position may differ by 0.05, that is 16 of 320 pixels.
    const QPointF ours = redCentre(frame);
    const QPointF theirs = redCentre(expected);
    // A negative value would mean that the reference itself has no marker, and the comparisons
    // below would say nothing.
    ASSERT_GE(theirs.x(), 0);
    EXPECT_GT(ours.x(), 0.5);
    EXPECT_LT(ours.y(), 0.5);
    EXPECT_NEAR(ours.x(), theirs.x(), 0.05);
    EXPECT_NEAR(ours.y(), theirs.y(), 0.05);

    // A wall mounting turned and tilted to its limits: one corner of the view looks more
    // than 90 degrees away from the lens axis, outside the lens circle, where the
    // background shows.
    IVideoFilterParams turn(dewarp);
    turn.setViewPoint(ViewPointSide);
    // The checks below expect these two ends of the pointer range, 100 and -100, to come out as
    // angles of 45 and -45 degrees.
    turn.setPointerX(100);
    turn.setPointerY(-100);
    canvas->setVideoFilterParams(&turn);
    EXPECT_NEAR(canvas->virtualPtz().zAngle, 45, 0.01);
    EXPECT_NEAR(canvas->virtualPtz().xAngle, -45, 0.01);
    canvas->update();
    settle();
    const QImage tilted = canvas->grabFramebuffer();
    keep(tilted, "fisheye-turned");
    int backgroundCorners = 0;
    for (const auto &corner : {QPointF(0, 0), QPointF(1, 0), QPointF(0, 1), QPointF(1, 1)})
        backgroundCorners += near(at(tilted, corner.x(), corner.y()), kBackground, 4) ? 1 : 0;
    // Asks for any one corner, so the check does not depend on which way the view turns.
    EXPECT_GE(backgroundCorners, 1);
    // Without this, a frame showing nothing but background would pass the corner check.
    EXPECT_FALSE(near(at(tilted, 0.5, 0.5), kBackground, 4));
}

TEST(StreamViewOnX11, AServedFisheyeStreamIsDewarpedOnTheOpenGLCanvasThroughTheRenderer)
{
    ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay();
    std::string why;
    // The modules have to be registered before the acquisition thread is made and prepared below.
    ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    TvTest::TempDir dir;
    QString fish;
    QString reference;
    ASSERT_TRUE(makeFisheyeGrid(dir, fish, reference));
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);

    int port = 0;
    // Looping the single picture gives a stream that does not end by itself. The call also fills
    // in port, which the camera below needs, so the server has to start first.
    auto server = AcqTest::startMjpegInputServer(port, {"-loop", "1", "-framerate", "10", "-i", fish.toStdString()},
                                                 "/fish.mjpg", 2);
    ASSERT_TRUE(server);

    // The renderer choice is a global setting that other tests read too, so its value is
    // remembered here and put back after the run.
    const int renderer = getFisheyeRenderer();
    setFisheyeRenderer(1);
    QStreamView view;
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setGeometry(0, 0, 320, 320);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    auto cell = QSharedPointer<AcqTest::RenderingCell>::create(&view);
    VideoOutputParams request;
    request.transformation = QStringLiteral("fisheye_to_persp_ptz");
    cell->setRequest(request);
    auto thread = AcqTest::makeAcquisitionThread(
        AcqTest::makeCamera("/fish.mjpg", port), QSharedPointer<TkDevice::DeviceContext>::create(), 62,
        QStringLiteral("fish"), QSharedPointer<AcqTest::TestStreamHandler>::create(),
        AcquisitionThread::DefaultPauseStepMs);
    ASSERT_TRUE(thread->prepare());
    // The cell is added before the pool starts the thread, so it can receive frames from the first
    // one on.
    thread->addListener(cell);
    AcquisitionThreadPool pool;
    pool.addThread(thread);
    pool.startAll(QThread::LowestPriority);

    QOpenGLImageCanvas *gl = nullptr;
    waitFor(
        [&] {
            // Looked up again on every pass, because the view may exchange its canvas widget while
            // the stream runs. The cast gives null for any other kind of canvas.
            gl = qobject_cast<QOpenGLImageCanvas *>(view.getImageCanvas()->canvasWidget());
            // Three uploads, not one, show that frames keep coming through after the canvas was
            // exchanged.
            return gl && gl->uploadCount() >= 3;
        },
        20000);
    QImage frame;
    // Still null if the wait timed out. The fatal check comes only after the clean-up, so a
    // failure does not leave the acquisition running. The frame is grabbed while the stream is
    // still active.
    if (gl) {
        settle();
        frame = gl->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }
    pool.stopAll();
    pool.clear();
    thread->dispose();
    // Put back before the fatal checks below, which can leave the function early.
    setFisheyeRenderer(renderer);
    ASSERT_NE(gl, nullptr) << cell->rendered << " frames rendered";
    ASSERT_GE(gl->uploadCount(), 3);
    keep(frame, "stream-fisheye");
    EXPECT_EQ(gl->shaderMode(), OpenGLCanvas::ShaderFisheye);
    ASSERT_EQ(frame.size(), expected.size());
    // MJPEG coding loses some detail, so the limit is lower than the 25 dB for a picture handed
    // over directly. 22 dB is an average error of about 20 steps per channel.
    EXPECT_GE(psnr(frame, expected), 22.0);
    const QPointF ours = redCentre(frame);
    EXPECT_GT(ours.x(), 0.5);
    EXPECT_LT(ours.y(), 0.5);
}

// --- live switch inside a stream view --------------------------------------

TEST(StreamViewOnX11, TheOpenGLKindReplacesTheCanvasOnlyWithTheOpenGLFisheyeRenderer)
{
    ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay();
    const int renderer = getFisheyeRenderer();
    QStreamView view;
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setGeometry(0, 0, 320, 240);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    setFisheyeRenderer(0);
    // With renderer 0 the request is refused at once, and the next check makes sure that the
    // canvas was left alone.
    EXPECT_FALSE(view.setCanvasType(RenderCanvasType::OpenGL, false));
    EXPECT_EQ(qobject_cast<QOpenGLImageCanvas *>(view.getImageCanvas()->canvasWidget()), nullptr);

    setFisheyeRenderer(1);
    // Written by the other thread and read only after join, which orders the two accesses. As join
    // blocks the GUI thread, the call has to return without waiting for it: true means accepted,
    // not yet carried out.
    bool answer = false;
    // From the renderer's thread: carried out once the GUI thread runs it.
    std::thread([&] { answer = view.setCanvasType(RenderCanvasType::OpenGL, false); }).join();
    EXPECT_TRUE(answer);
    waitFor([&] { return qobject_cast<QOpenGLImageCanvas *>(view.getImageCanvas()->canvasWidget()) != nullptr; });
    auto *gl = qobject_cast<QOpenGLImageCanvas *>(view.getImageCanvas()->canvasWidget());
    ASSERT_NE(gl, nullptr);
    EXPECT_FALSE(view.isViewOverlayNeeded());
    EXPECT_TRUE(view.getImageCanvas()->supportsCanvasType(RenderCanvasType::OpenGL));

    IVideoFilterParams dewarp;
    dewarp.setFisheyeMode(OpenGLCanvas::FisheyeToPerspPtz);
    view.getImageCanvas()->setFilterParams(dewarp);
    EXPECT_EQ(gl->shaderMode(), OpenGLCanvas::ShaderFisheye);
    // Mode 0 turns the dewarping off again, so that the red over blue picture below arrives
    // undistorted.
    dewarp.setFisheyeMode(0);
    view.getImageCanvas()->setFilterParams(dewarp);
    const int before = gl->uploadCount();
    view.setPicture(redOverBlue());
    waitFor([&] { return gl->uploadCount() > before; });
    settle();
    const QImage frame = gl->grabFramebuffer();
    keep(frame, "stream-view-opengl");
    EXPECT_TRUE(near(at(frame, 0.5, 0.1), qRgb(255, 0, 0)));

    EXPECT_TRUE(view.setCanvasType(RenderCanvasType::Default, false));
    // The view exchanges its canvas here, so the widget is fetched anew each time and gl is not
    // used any more.
    waitFor([&] { return qobject_cast<QOpenGLImageCanvas *>(view.getImageCanvas()->canvasWidget()) == nullptr; });
    EXPECT_EQ(qobject_cast<QOpenGLImageCanvas *>(view.getImageCanvas()->canvasWidget()), nullptr);
    EXPECT_TRUE(view.isViewOverlayNeeded());
    setFisheyeRenderer(renderer);
}

TEST(FrameOverviewOnX11, MoveFramePlacesTheShownWindowBesideThePointer)
{
    ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay();
    QFrameOverview overview;
    // The file does not exist; only the placement of the window matters here.
    overview.showOverviewPicture("/nonexistent/overview.jpg");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&overview));
    overview.moveFrame(QPoint(), QPoint(300, 200));
    // The expected corner lies 20 right of and 10 below the pointer at (300, 200). The window
    // system may apply a move late, hence the wait.
    waitFor([&] { return overview.geometry().topLeft() == QPoint(320, 210); }, 2000);
    // pos includes a window frame and geometry does not, so both being equal also shows that no
    // frame shifts the window.
    EXPECT_EQ(overview.pos(), QPoint(320, 210));
    EXPECT_EQ(overview.geometry().topLeft(), QPoint(320, 210));
}

// --- the stream control dock as the operator sees it ------------------------

// The dock's rules of the application style sheet.
const char *const kDockStyle = R"(
QWidget#FirstCtrlRow { background-color: #4F4F4E; border-top: 3px solid #3F3F3E; }
QWidget#FirstCtrlRow QToolBar { border: none; }
QLabel#playStatus { font: bold 12px; color: white; padding: 0px; margin-top: 2px; margin-bottom: 2px; }
QLabel#error { font: bold 12px; color: red; padding: 0px; margin-top: 2px; margin-bottom: 2px; }
QWidget#FirstCtrlRow QToolButton, QWidget#FirstCtrlRow QPushButton {
    color: white; background-color: #3F3F3E; border-radius: 3px; outline: none; }
QWidget#FirstCtrlRow QToolButton:hover, QWidget#FirstCtrlRow QPushButton:hover {
    background-color: rgba(111,111,111,128); }
QWidget#FirstCtrlRow QToolButton:pressed, QWidget#FirstCtrlRow QPushButton:pressed {
    background-color: rgba(111,111,111,200); }
QWidget#FirstCtrlRow QDateEdit { border: 1px solid #6F6F6E; background-color: #3F3F3E; color: white;
    padding: 3px 2px 3px 2px; min-height: 2ex; min-width: 14em; }
QWidget#FirstCtrlRow QSpinBox { border: 1px solid #6F6F6E; background-color: #3F3F3E; color: white;
    padding: 3px 2px 3px 2px; margin-right: 0px; min-height: 2ex; min-width: 3em; }
QWidget#SecondCtrlRow QToolButton::menu-indicator { image: none; }
QWidget#SecondCtrlRow QSpinBox { min-width: 2em; }
)";

QImage windowShot(QWidget *window)
{
    // Gives layout, style and page changes time to take effect before the widget is rendered.
    waitFor([] { return false; }, 150);
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(ControlDockOnX11, DockUnderTheStyleSheetAndItsPagesAsScreenshots)
{
    ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay();
    // The style sheet applies to the whole application, so the old one is kept and put back at the
    // end. The inner blocks destroy their widgets before that.
    const QString previous = qApp->styleSheet();
    qApp->setStyleSheet(QString::fromLatin1(kDockStyle));
    {
        QStreamCtrlView dock;
        dock.setGeometry(0, 0, 1000, 240);
        dock.setPlayStatusText("Playback x1");
        dock.setErrorText("Stream not found");
        dock.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock));
        // Found by the object name that the style sheet's selectors use as well, so renaming the
        // row would break both.
        QWidget *firstRow = dock.findChild<QWidget *>("FirstCtrlRow");
        ASSERT_NE(firstRow, nullptr);
        QImage shot = windowShot(&dock);
        keep(shot, "dock");
        // The row's background in its left margin, below its top border.
        const QPoint inRow = firstRow->mapTo(&dock, QPoint(1, firstRow->height() / 2));
        EXPECT_TRUE(near(shot.pixel(inRow), qRgb(0x4F, 0x4F, 0x4E), 2)) << std::hex << shot.pixel(inRow);
        // Red text in the error label.
        const QRect error(dock.errorLabel()->mapTo(&dock, QPoint(0, 0)), dock.errorLabel()->size());
        // Counts pixels instead of checking one, since the exact place of the letters depends on
        // the font.
        int red = 0;
        for (int y = error.top(); y <= error.bottom(); ++y)
            for (int x = error.left(); x <= error.right(); ++x) {
                const QRgb p = shot.pixel(x, y);
                red += qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80 ? 1 : 0;
            }
        EXPECT_GT(red, 20);

        // isVisible is true only if all parents are visible too, so the page has to be the current
        // one before the button check below can pass.
        dock.tabWidget()->setCurrentIndex(QStreamCtrlView::PtzPage);
        dock.getActionsView()->useJoystickLayout();
        keep(windowShot(&dock), "dock-ptz-joystick");
        dock.getActionsView()->useArrowsLayout();
        keep(windowShot(&dock), "dock-ptz-arrows");
        EXPECT_TRUE(dock.getActionsView()->getTiltUpButton()->isVisible());
    }
    {
        QStreamCtrlImageCtrlBar bar;
        bar.setGeometry(0, 0, 900, 40);
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        keep(windowShot(&bar), "image-control-bar");
        bar.setExportMode(true);
        keep(windowShot(&bar), "image-control-bar-export");
        EXPECT_TRUE(bar.exportPanel()->isVisible());
    }
    qApp->setStyleSheet(previous);
}

} // namespace

#include "support/XcbSanitizerOptions.h"

// A main of its own is needed to register the X server environment before the run; gtest then sets
// it up ahead of the first test and takes ownership of it.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    ::testing::AddGlobalTestEnvironment(new TvTest::XServerEnvironment("test_gui_stream_gl", "1024x768x24", [] {
        // An empty string means that OpenGL works; any other text is the reason why it does not.
        return QImageCanvas::isOpenGLAvailable() ? std::string() : std::string("no OpenGL context on the X server");
    }));
    return RUN_ALL_TESTS();
}
