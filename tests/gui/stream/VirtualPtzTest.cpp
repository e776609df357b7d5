// The fisheye view's steering, the picture size the OpenGL canvas asks for and
// the pictures it makes: no display needed.
#include "gui/stream/VirtualPtz.h"
#include "gui/stream/QOpenGLImageCanvas.h"
#include "media/filters/IVideoFilterParams.h"
#include "media/types/PicturePixmap.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <memory>

namespace
{

// One row of the step table: run steers a VirtualPtz that the loop has just made, check reads it
// afterwards as const. Rows share no state, so a row that needs another view point or start angle
// sets it before its first step.
struct PtzCase {
    const char *name;
    std::function<void(VirtualPtz &)> run;
    std::function<void(const VirtualPtz &)> check;
};

// A step with the joystick flag: x and y are pan and tilt speeds.
void joystick(VirtualPtz &p, float pan, float tilt, float zoom = 0)
{
    // Joystick speeds act as whole degrees per step: a pan of 15 from 350 gives 365, which wraps
    // to 5.
    p.step(pan, tilt, zoom, true, 640, 480);
}

TEST(VirtualPtz, StepTable)
{
    // Rows that set no view point rely on the top view being the default, with angles of 0, a view
    // angle of 90 and -1 for the remembered pointer and zoom.
    const PtzCase cases[] = {
        {"top: tilt up stays level", [](VirtualPtz &p) { joystick(p, 0, 5); },
         [](const VirtualPtz &p) { EXPECT_FLOAT_EQ(p.xAngle, 0); }},
        {"top: tilt down stops at half the view below the horizon", [](VirtualPtz &p) { joystick(p, 0, -100); },
         [](const VirtualPtz &p) { EXPECT_FLOAT_EQ(p.xAngle, -45); }},
        {"top: pan wraps over 360",
         [](VirtualPtz &p) {
             p.yAngle = 350;
             joystick(p, 15, 0);
         },
         [](const VirtualPtz &p) { EXPECT_FLOAT_EQ(p.yAngle, 5); }},
        {"bottom: pan turns the other way and wraps below 0",
         [](VirtualPtz &p) {
             p.viewPoint = ViewPointBottom;
             // 10 - 15 is -5, which wraps to 355; seen from the bottom the pan is subtracted where
             // the top view adds it.
             p.yAngle = 10;
             joystick(p, 15, 0);
         },
         [](const VirtualPtz &p) { EXPECT_FLOAT_EQ(p.yAngle, 355); }},
        {"bottom: tilt kept between 0 and 90 - h",
         [](VirtualPtz &p) {
             p.viewPoint = ViewPointBottom;
             // With h as half the view angle, 90 / 2 = 45, the upper limit is 90 - 45 = 45, so a
             // tilt of 80 is cut to 45.
             joystick(p, 0, 80);
         },
         [](const VirtualPtz &p) { EXPECT_FLOAT_EQ(p.xAngle, 45); }},
        {"bottom: tilt below 0 becomes 0",
         [](VirtualPtz &p) {
             p.viewPoint = ViewPointBottom;
             joystick(p, 0, -10);
         },
         [](const VirtualPtz &p) { EXPECT_FLOAT_EQ(p.xAngle, 0); }},
        {"side: pan and tilt within h - 90 and 90 - h",
         [](VirtualPtz &p) {
             p.viewPoint = ViewPointSide;
             // The two values overshoot in opposite directions, so one step meets both ends of the
             // range: the pan stops at 45 and the tilt at -45.
             joystick(p, 100, -100);
         },
         [](const VirtualPtz &p) {
             EXPECT_FLOAT_EQ(p.zAngle, 45);
             EXPECT_FLOAT_EQ(p.xAngle, -45);
             // The side view keeps its pan in zAngle; yAngle, which carries the pan of the other
             // two views, must stay untouched.
             EXPECT_FLOAT_EQ(p.yAngle, 0);
         }},
        {"side: zooming in widens the limits, zooming out narrows them again",
         [](VirtualPtz &p) {
             p.viewPoint = ViewPointSide;
             // The order matters: zooming in by 60 takes the view angle to 30, h to 15 and the
             // limits to 75 either way. The turn can then pass 45, and only so has the last zoom
             // something to pull back.
             joystick(p, 0, 0, 60);
             joystick(p, 100, 100);
             joystick(p, 0, 0, -60);
         },
         [](const VirtualPtz &p) {
             EXPECT_FLOAT_EQ(p.viewAngle, 90);
             EXPECT_FLOAT_EQ(p.zAngle, 45);
             EXPECT_FLOAT_EQ(p.xAngle, 45);
         }},
        {"other view point: no turn, zoom still applies",
         [](VirtualPtz &p) {
             p.viewPoint = 7;
             joystick(p, 20, 20, 10);
         },
         [](const VirtualPtz &p) {
             EXPECT_FLOAT_EQ(p.xAngle, 0);
             EXPECT_FLOAT_EQ(p.yAngle, 0);
             EXPECT_FLOAT_EQ(p.viewAngle, 80);
         }},
        {"view angle stops at 30", [](VirtualPtz &p) { joystick(p, 0, 0, 500); },
         [](const VirtualPtz &p) { EXPECT_FLOAT_EQ(p.viewAngle, 30); }},
        {"view angle stops at 90", [](VirtualPtz &p) { joystick(p, 0, 0, -500); },
         [](const VirtualPtz &p) { EXPECT_FLOAT_EQ(p.viewAngle, 90); }},
        {"top: zooming out raises a low tilt to the new limit",
         [](VirtualPtz &p) {
             // At view angle 30 the tilt may fall to 15 - 90 = -75. Zooming out to 90 moves the
             // limit to -45, and the tilt must follow although that step has no tilt of its own.
             joystick(p, 0, 0, 60);
             joystick(p, 0, -100);
             joystick(p, 0, 0, -60);
         },
         [](const VirtualPtz &p) { EXPECT_FLOAT_EQ(p.xAngle, -45); }},
        {"pointer zoom 100 stores 90 without a change", [](VirtualPtz &p) { p.step(0, 0, 100, false, 640, 480); },
         [](const VirtualPtz &p) {
             // The first pointer zoom has no earlier angle to compare with, so it only becomes the
             // reference: 100 maps to 90.
             EXPECT_EQ(p.lastZoomAngle, 90);
             EXPECT_FLOAT_EQ(p.viewAngle, 90);
         }},
        {"pointer zoom 100 then 250 zooms in by 30",
         [](VirtualPtz &p) {
             p.step(0, 0, 100, false, 640, 480);
             // 250 maps to 60, which is 30 less than the remembered 90, so the view angle also
             // falls by 30. That is one degree for 5 units of zoom.
             p.step(0, 0, 250, false, 640, 480);
         },
         [](const VirtualPtz &p) {
             EXPECT_EQ(p.lastZoomAngle, 60);
             EXPECT_FLOAT_EQ(p.viewAngle, 60);
         }},
        {"pointer zoom 0 keeps the last zoom angle",
         [](VirtualPtz &p) {
             p.step(0, 0, 100, false, 640, 480);
             p.step(0, 0, 0, false, 640, 480);
         },
         [](const VirtualPtz &p) { EXPECT_EQ(p.lastZoomAngle, 90); }},
        {"first drag step only stores the position", [](VirtualPtz &p) { p.step(100, 200, 0, false, 640, 480); },
         [](const VirtualPtz &p) {
             EXPECT_EQ(p.lastPointerX, 100);
             EXPECT_EQ(p.lastPointerY, 200);
             EXPECT_FLOAT_EQ(p.yAngle, 0);
             EXPECT_FLOAT_EQ(p.xAngle, 0);
         }},
        {"second drag step turns by the distance",
         [](VirtualPtz &p) {
             p.step(100, 200, 0, false, 640, 480);
             // 64 pixels left of a 640-wide cell at view angle 90: 12 degrees of pan.
             p.step(36, 248, 0, false, 640, 480);
         },
         [](const VirtualPtz &p) {
             EXPECT_FLOAT_EQ(p.yAngle, 12);
             // 48 pixels down a 480-high cell is a tenth of the height, as 64 of 640 is a tenth of
             // the width, so both axes turn by 12 degrees; downwards counts as negative.
             EXPECT_FLOAT_EQ(p.xAngle, -12);
         }},
        {"joystick input forgets the pointer and zoom memory",
         [](VirtualPtz &p) {
             // Position and zoom are both given here so that all three remembered values are
             // filled before the joystick step clears them. Even a step with zero speeds does so.
             p.step(100, 200, 150, false, 640, 480);
             joystick(p, 0, 0);
         },
         [](const VirtualPtz &p) {
             EXPECT_EQ(p.lastPointerX, -1);
             EXPECT_EQ(p.lastPointerY, -1);
             EXPECT_EQ(p.lastZoomAngle, -1);
         }},
        {"pointer with one coordinate 0 forgets the drag and pans by the values",
         [](VirtualPtz &p) {
             p.step(100, 200, 0, false, 640, 480);
             // A coordinate of 0 is not taken as a drag position: the 97 pixels back from 100 are
             // ignored and the 3 is added as degrees of pan.
             p.step(3, 0, 0, false, 640, 480);
         },
         [](const VirtualPtz &p) {
             EXPECT_EQ(p.lastPointerX, -1);
             EXPECT_FLOAT_EQ(p.yAngle, 3);
         }},
        {"pointer step in a widget without area does nothing",
         [](VirtualPtz &p) {
             // A drag is measured against the cell's sides, so a side of 0 allows no turn. The
             // second call has another position and zoom, which would show if the first had been
             // remembered.
             p.step(100, 200, 150, false, 0, 0);
             p.step(50, 20, 250, false, 640, 0);
         },
         [](const VirtualPtz &p) {
             EXPECT_EQ(p.lastPointerX, -1);
             EXPECT_EQ(p.lastZoomAngle, -1);
             EXPECT_FLOAT_EQ(p.yAngle, 0);
         }},
    };
    for (const auto &c : cases) {
        // The checks inside the lambdas carry no message of their own, so the trace is what names
        // the failing row.
        SCOPED_TRACE(c.name);
        VirtualPtz ptz;
        c.run(ptz);
        c.check(ptz);
    }
}

TEST(VirtualPtz, PictureSizeTable)
{
    // The numbers fit a width of widget * 360 / viewAngle, never above the source: 640 * 4 = 2560
    // at 90 degrees, while 640 * 12 = 7680 at 30 leaves the source's 3000. Sides are rounded up to
    // a multiple of 4, so 1922 becomes 1924 and 1081 becomes 1084. A zero in the source or the
    // widget gives 0 x 0.
    const struct {
        TkCore::Size source;
        int widget;
        float viewAngle;
        TkCore::Size expected;
    } cases[] = {
        {{1920, 1920}, 640, 90, {1920, 1920}},
        {{3000, 3000}, 640, 90, {2560, 2560}},
        // The height keeps the source's aspect (not width over height).
        {{1920, 1080}, 640, 90, {1920, 1080}},
        {{3840, 2160}, 640, 90, {2560, 1440}},
        {{1922, 1081}, 1000, 90, {1924, 1084}},
        {{3000, 3000}, 640, 30, {3000, 3000}},
        {{3000, 3000}, 641, 90, {2564, 2564}},
        {{0, 1080}, 640, 90, {0, 0}},
        {{1920, 0}, 640, 90, {0, 0}},
        {{1920, 1080}, 0, 90, {0, 0}},
    };
    for (const auto &c : cases) {
        VirtualPtz ptz;
        ptz.viewAngle = c.viewAngle;
        const TkCore::Size size = ptz.pictureSize(c.source, c.widget);
        EXPECT_EQ(size.width, c.expected.width) << c.source.width << "x" << c.source.height << " in " << c.widget;
        EXPECT_EQ(size.height, c.expected.height) << c.source.width << "x" << c.source.height << " in " << c.widget;
    }
}

TEST(OpenGLCanvas, PictureSizeFollowsTheWidgetAndCreatedPicturesAreAlignedBgra)
{
    // Declared before the canvas, which is given its address, so that it is destroyed after it.
    int counter = 0;
    QOpenGLImageCanvas canvas(&counter, nullptr, Qt::black);
    canvas.resize(640, 480);
    // The canvas brings its own width of 640 and an unturned view of 90 degrees, so the answer
    // matches the 3000 x 3000 row of the size table.
    const TkCore::Size size = canvas.pictureSize(TkCore::Size(3000, 3000));
    EXPECT_EQ(size.width, 2560);
    EXPECT_EQ(size.height, 2560);

    // Odd widths show that the row alignment comes from four bytes per pixel and not from a
    // rounded width: 641 gives a stride of 2564.
    for (const int width : {1, 2, 3, 4, 641}) {
        std::unique_ptr<TkImage::PicturePixmap> picture(canvas.createPicture(TkCore::Size(width, 3)));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->format().value(), TkImage::PixmapFormat::BGRA);
        EXPECT_EQ(picture->planeCount(), 1);
        EXPECT_EQ(picture->stride(0), width * 4);
        EXPECT_EQ(picture->stride(0) % 4, 0);
        ASSERT_NE(picture->planeData(0), nullptr);
        EXPECT_EQ(picture->planeData(1), nullptr);
        EXPECT_EQ(picture->width(), width);
        EXPECT_EQ(picture->height(), 3);
    }
}

TEST(OpenGLCanvas, OnlyTheDewarpingRequestSelectsTheFisheyeProgramAndSteers)
{
    int counter = 0;
    QOpenGLImageCanvas canvas(&counter, nullptr, Qt::black);
    canvas.resize(640, 480);
    EXPECT_EQ(canvas.canvasKind(), CanvasKindOpenGL);
    EXPECT_TRUE(canvas.acceptsKind(CanvasKindOpenGL));
    EXPECT_TRUE(canvas.acceptsKind(CanvasKindOpenGL | CanvasKindQPainter));
    EXPECT_FALSE(canvas.acceptsKind(CanvasKindQPainter));
    EXPECT_TRUE(canvas.isQtPainted());
    canvas.setFlags(CanvasFlagPictures);
    EXPECT_EQ(canvas.flags(), 0);
    EXPECT_FALSE(canvas.testFlags(CanvasFlagPictures));

    // The spy has to exist before the first parameters are set, because the test counts each
    // switch between the programs from the start.
    QSignalSpy modeChanges(&canvas, &QOpenGLImageCanvas::updateCurrentShaderMode);
    IVideoFilterParams dewarp;
    dewarp.setFisheyeMode(OpenGLCanvas::FisheyeToPerspPtz);
    dewarp.setViewPoint(ViewPointTop);
    dewarp.setJoystick(true);
    // With the joystick flag this is a tilt speed, not a position; from 0 it runs into the top
    // view's limit of -45.
    dewarp.setPointerY(-100);
    // Before the widget was ever shown the rebuild has no program to replace.
    canvas.setVideoFilterParams(&dewarp);
    EXPECT_EQ(canvas.shaderMode(), OpenGLCanvas::ShaderFisheye);
    EXPECT_EQ(modeChanges.count(), 1);
    EXPECT_FLOAT_EQ(canvas.virtualPtz().xAngle, -45);

    // A drag position without the joystick flag: the first step only stores it.
    IVideoFilterParams drag(dewarp);
    drag.setJoystick(false);
    drag.setPointerX(100);
    drag.setPointerY(200);
    canvas.setVideoFilterParams(&drag);
    // The same program stays selected, so new steering values alone must not announce a mode
    // change.
    EXPECT_EQ(modeChanges.count(), 1);
    EXPECT_EQ(canvas.virtualPtz().lastPointerX, 100);
    EXPECT_FLOAT_EQ(canvas.virtualPtz().xAngle, -45);

    IVideoFilterParams otherFisheye;
    otherFisheye.setFisheyeMode(3);
    otherFisheye.setViewPoint(ViewPointTop);
    otherFisheye.setJoystick(true);
    // Had this speed been applied, the tilt would have risen from -45 to the top view's limit of
    // 0. The unchanged -45 below proves that another fisheye mode does not steer.
    otherFisheye.setPointerY(50);
    canvas.setVideoFilterParams(&otherFisheye);
    EXPECT_EQ(canvas.shaderMode(), OpenGLCanvas::ShaderPlain);
    EXPECT_EQ(modeChanges.count(), 2);
    EXPECT_FLOAT_EQ(canvas.virtualPtz().xAngle, -45);

    IVideoFilterParams plain;
    canvas.setVideoFilterParams(&plain);
    // Default parameters and no parameters at all both mean the plain program, which is already
    // selected, so the count stays at 2.
    canvas.setVideoFilterParams(nullptr);
    EXPECT_EQ(modeChanges.count(), 2);
}

} // namespace
