// The cell's mouse and wheel, digital zoom, PTZ by mouse, forced
// transformations, fisheye virtual PTZ and smart stream restart, on a shown
// view with a recording PTZ target and manager fake.

#include "CellTestSupport.h"

#include "app/events/StreamEvents.h"
#include "app/paths/ProgramObjects.h"
#include "devices/model/Device.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/stream/IMediaGridIndex.h"
#include "gui/stream/QStreamCtrlActionsView.h"
#include "gui/stream/controllers/IMediaDeviceServices.h"
#include "gui/stream/controllers/IStreamCellServices.h"
#include "gui/stream/controllers/PTZScheduler.h"
#include "gui/stream/controllers/QPTZManager.h"
#include "gui/stream/controllers/QPlayStreamsParams.h"
#include "gui/stream/controllers/QStreamCtrlActionsViewController.h"
#include "gui/stream/controllers/QStreamCtrlViewPresenter.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "services/threads/PtzPendingRequests.h"
#include "services/threads/TaskThread.h"
#include "support/QEventHandOver.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QToolButton>
#include <QWheelEvent>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <semaphore>
#include <thread>

using namespace CellTest;

namespace
{
// Takes the place of the PTZ target and keeps every command in a list of its own kind. The mouse
// switch works both ways: tests set it, and the cell turns it off when a press comes outside live
// play.
class RecordingPTZ : public IStreamCellPTZ
{
public:
    bool isPTZByMouseEnabled() const override { return mouse; }
    void setPTZByMouseEnabled(bool enabled) override { mouse = enabled; }
    bool isControlAvailable() const override { return available; }
    void movePoint(float x, float y) override { points.append({x, y}); }
    void moveArea(float x1, float y1, float x2, float y2) override { areas.append({x1, y1, x2, y2}); }
    void moveRelative(int pan, int tilt, int zoom) override { relative.append({pan, tilt, zoom}); }
    void updateFisheyeView(double pan, double tilt, double zoom, bool absolute, bool refreshOnce) override
    {
        // The two flags are stored as 1 or 0 behind the numbers, so one list comparison covers the
        // whole command: {150, 120, 100, 1, 0} is an absolute drag position without a single
        // refresh.
        fisheye.append({pan, tilt, zoom, double(absolute), double(refreshOnce)});
    }

    bool mouse = false;
    bool available = true;
    QList<QList<float>> points;
    QList<QList<float>> areas;
    QList<QList<int>> relative;
    QList<QList<double>> fisheye;
};

class RecordingPresenter : public QStreamCtrlViewPresenter
{
public:
    // Title and text are joined with a bar and kept instead of opening a box, which would wait for
    // a user.
    void showCritical(QWidget *, const QString &title, const QString &text) override { boxes << title + "|" + text; }
    QStringList boxes;
};

// A camera whose PTZ capabilities the test chooses.
class PtzCamera : public TkDevice::Device
{
public:
    bool ptzCapabilities(const TkDevice::DeviceContext *, int capability) const override
    {
        // The list is read at every question, so a test can take a capability away in the middle
        // of a drag.
        return capabilities.contains(capability);
    }
    Device *clone() const override { return new PtzCamera(*this); }
    TkDevice::DeviceContext *createContext() const override { return new TkDevice::DeviceContext(); }
    const char *brandName() const override { return "test"; }
    QList<int> capabilities;
};

// The main grid's current cell as the PTZ panel asks for it.
class CurrentCell : public IMediaDeviceServices
{
public:
    bool isLiveMode() const override { return true; }
    bool isPlaying() const override { return true; }
    QSharedPointer<QAbstractMediaViewController> getCurrentViewController(int grid) const override
    {
        // Only grid 0 has a cell. The member is a shared reference and keeps the cell alive, so it
        // must be reset before the cell can be deleted.
        return grid == 0 ? cell : QSharedPointer<QAbstractMediaViewController>();
    }
    QSharedPointer<NamedStreamDevice> getCurrentNamedStreamDevice(int) const override { return {}; }
    void showErrorInfoMessage(const QString &) override {}
    QWidget *getMainGridWidget() const override { return nullptr; }
    void stopCycle() override { ++cycleStops; }
    bool accessDoor(int) override { return false; }
    bool lockDoor(int) override { return false; }
    bool unlockDoor(int) override { return false; }
    void activateOutputPort(int, int) override {}
    void deactivateOutputPort(int, int) override {}

    QSharedPointer<QAbstractMediaViewController> cell;
    int cycleStops = 0;
};

// The PTZ manager's clock, stepped by the test: fire() runs the shots due so far.
class SteppedClock : public PTZScheduler
{
public:
    int singleShot(int, QObject *context, std::function<void()> call) override
    {
        // The delay is ignored; only the order of the calls counts. The QPointer turns null when
        // the context object is deleted, and fire() then skips the shot.
        shots.append({QPointer<QObject>(context), std::move(call)});
        return int(shots.size());
    }
    // A cancelled shot stays in the list and still runs at the next fire(). The joystick test
    // thereby also covers a shot that comes after the release.
    void cancel(int) override {}
    void fire()
    {
        // The list is emptied before the calls run. A call that schedules its successor adds it to
        // the new list, where it waits for the next fire() and does not disturb this loop.
        const auto due = std::exchange(shots, {});
        for (const auto &shot : due)
            if (shot.first)
                shot.second();
    }
    QList<QPair<QPointer<QObject>, std::function<void()>>> shots;
};

class MainGridIndex : public IMediaGridIndex
{
public:
    int getGridIndex() const override { return 0; }
};

class CellInput : public CellFixture
{
protected:
    void SetUp() override
    {
        CellFixture::SetUp();
        // The fakes are registered before makeCell, so the cell finds them from its first call on.
        IStreamCellPTZ::set(&ptz);
        IStreamCellServices::set(&services);
        QStreamViewController::setPresenter(&presenter);
        makeCell();
        // The camera starts with an empty capability list, so each test names the PTZ functions it
        // needs. It reaches the cell through the stream's named device.
        camera = QSharedPointer<PtzCamera>::create();
        auto named = QSharedPointer<NamedDevice>::create();
        named->setDevice(camera);
        stream->setNamedDevice(named);
        stream->setDeviceContext(QSharedPointer<TkDevice::DeviceContext>::create());
    }
    void TearDown() override
    {
        // The base class tears down first, while the fakes are still registered. The global
        // pointers lead to members of this fixture and must be cleared before those members are
        // destroyed.
        CellFixture::TearDown();
        IStreamCellPTZ::set(nullptr);
        IStreamCellServices::set(nullptr);
        QStreamViewController::setPresenter(nullptr);
    }

    void wheel(bool in, QPoint at = QPoint(320, 180))
    {
        // 120 is one notch of a common mouse wheel in Qt's units, so each call makes one zoom
        // step.
        QWheelEvent event(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, in ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &event);
    }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, at, button, button);
    }
    void move(QPoint at, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // Qt reports no button as the cause of a move and lists the held ones separately. For a
        // release it is the other way round: the button is the cause and is no longer held.
        mouse(QEvent::MouseMove, at, Qt::NoButton, buttons);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    // Renders a picture so that the cell knows where it lies in the view.
    void showPicture()
    {
        feed(copyOf(jpegFrames().at(0)));
        // A failed ASSERT leaves only this helper and not the test that called it; the failure is
        // recorded all the same.
        ASSERT_GT(controller->getVideoRect().width, 0);
    }

    RecordingPTZ ptz;
    FakeCellServices services;
    RecordingPresenter presenter;
    QSharedPointer<PtzCamera> camera;
};
} // namespace

TEST_F(CellInput, WheelStepsZoomBy14WithinTheBounds)
{
    for (int i = 0; i < 10; ++i)
        wheel(true);
    // Ten steps of 14 on top of 100 give 240; 50 steps give exactly 800, the upper bound.
    EXPECT_EQ(controller->getDigitalZoomPercent(), 240);
    for (int i = 10; i < 50; ++i)
        wheel(true);
    EXPECT_EQ(controller->getDigitalZoomPercent(), 800);
    wheel(true);
    EXPECT_EQ(controller->getDigitalZoomPercent(), 800) << "the 51st step in is refused";
    // The refused step counts as well: each use of the wheel stops the cycle, whether or not the
    // zoom changes.
    EXPECT_EQ(services.cycleStops, 51);
}

TEST_F(CellInput, StepOutAt114ReturnsToNoZoomAndResetsThePan)
{
    // A point away from the middle makes the zoom shift the picture, so the test can later see
    // that the shift was taken back.
    wheel(true, QPoint(600, 300));
    ASSERT_EQ(controller->getDigitalZoomPercent(), 114);
    EXPECT_NE(controller->getViewOrigin(), QPoint(0, 0));
    EXPECT_TRUE(controller->isZoomOverlayVisible());
    wheel(false);
    EXPECT_EQ(controller->getDigitalZoomPercent(), 100);
    EXPECT_EQ(controller->getViewOrigin(), QPoint(0, 0));
    // At 100 there is nothing left to step out of, and the zoom must not fall to 86.
    wheel(false);
    EXPECT_EQ(controller->getDigitalZoomPercent(), 100);
}

TEST_F(CellInput, DragOnAZoomedPicturePansWithinTheView)
{
    for (int i = 0; i < 5; ++i)
        wheel(true);
    const QPoint before = controller->getViewOrigin();
    press(QPoint(300, 180));
    move(QPoint(340, 200));
    // A position far outside the view asks for a much larger shift than the picture has room for;
    // the clamp has to hold the origin at 0 or below.
    move(QPoint(5000, 5000));
    release(QPoint(5000, 5000));
    const QPoint after = controller->getViewOrigin();
    EXPECT_NE(after, before);
    // The picture still covers the view: its origin never goes right of or below the view's.
    EXPECT_LE(after.x(), 0);
    EXPECT_LE(after.y(), 0);
    EXPECT_EQ(controller->getLastDrag().first, QPoint(300, 180));
    // The drag keeps the raw pointer position, not the clamped one.
    EXPECT_EQ(controller->getLastDrag().second, QPoint(5000, 5000));
}

TEST_F(CellInput, ZoomOverlayHidesWhenItsTimerRunsOut)
{
    EXPECT_FALSE(controller->isZoomOverlayVisible());
    wheel(true);
    EXPECT_TRUE(controller->isZoomOverlayVisible());
    EXPECT_TRUE(controller->zoomOverlayTimer().isActive());
    EXPECT_EQ(controller->zoomOverlayTimer().interval(), StreamCell::ZoomOverlayMs);
    // The timer is stopped and its handler called by hand, which checks the hiding without
    // waiting; the next test runs the real timer.
    controller->zoomOverlayTimer().stop();
    controller->zoomOverlayTimeout();
    EXPECT_FALSE(controller->isZoomOverlayVisible());
}

TEST_F(CellInput, ZoomOverlayHidesAfterTwoSecondsInRealTime)
{
    wheel(true);
    EXPECT_TRUE(waitFor([&] { return !controller->isZoomOverlayVisible(); }, 5000));
}

TEST_F(CellInput, PanelZoomButtonsZoomAroundTheDragEnd)
{
    controller->updateZoom(true, QPoint(100, 50));
    EXPECT_EQ(controller->getLastDrag().second, QPoint(100, 50));
    EXPECT_EQ(controller->getDigitalZoomPercent(), 114);
}

// The PTZ panel's digital zoom group on the main grid's current cell.
class PanelDigitalZoom : public CellInput
{
protected:
    void SetUp() override
    {
        CellInput::SetUp();
        QApplicationGUIManagers::setMediaDeviceServices(&current);
        // The panel finds its cell through this object, so the controller made by the base SetUp
        // has to be put in before a button is clicked.
        current.cell = controller;
        panel.init(&panelView, nullptr);
        panel.setDigitalZoomEnabled(true);
    }
    void TearDown() override
    {
        QApplicationGUIManagers::setMediaDeviceServices(nullptr);
        // This reference would keep the cell alive beyond the base class's teardown.
        current.cell.reset();
        CellInput::TearDown();
    }
    CurrentCell current;
    QStreamCtrlActionsView panelView;
    QStreamCtrlActionsViewController panel;
};

TEST_F(PanelDigitalZoom, DirectionButtonsMoveTheDragEndByFiftyAndPanTheZoomedPicture)
{
    struct Case {
        const char *name;
        QToolButton *button;
        QPoint step;
    };
    // A button moves the drag end the opposite way to its name: to look further left the picture
    // is dragged to the right, so left adds 50 to x.
    const Case cases[] = {
        {"left", panelView.getDigitalZoomLeftButton(), QPoint(50, 0)},
        {"right", panelView.getDigitalZoomRightButton(), QPoint(-50, 0)},
        {"up", panelView.getDigitalZoomUpButton(), QPoint(0, 50)},
        {"down", panelView.getDigitalZoomDownButton(), QPoint(0, -50)},
    };
    for (int i = 0; i < 6; ++i)
        wheel(true);
    // A right and downward drag first, so that every direction has room to pan back.
    press(QPoint(320, 180));
    move(QPoint(330, 190));
    move(QPoint(200, 100));
    release(QPoint(200, 100));
    for (const Case &c : cases) {
        const QPair<QPoint, QPoint> before = controller->getLastDrag();
        const QPoint originBefore = controller->getViewOrigin();
        // Stopped before each click, so that an active timer afterwards can only have been started
        // by that click.
        controller->zoomOverlayTimer().stop();
        c.button->click();
        EXPECT_EQ(controller->getLastDrag().first, before.first) << c.name;
        EXPECT_EQ(controller->getLastDrag().second, before.second + c.step) << c.name;
        EXPECT_NE(controller->getViewOrigin(), originBefore) << c.name << ": the zoomed picture pans";
        // The picture still covers the view.
        EXPECT_LE(controller->getViewOrigin().x(), 0) << c.name;
        EXPECT_LE(controller->getViewOrigin().y(), 0) << c.name;
        EXPECT_TRUE(controller->zoomOverlayTimer().isActive()) << c.name;
    }
    // The wheel steps above report to the cell services and not to this object; the panel's
    // buttons stop no cycle here.
    EXPECT_EQ(current.cycleStops, 0);
}

TEST_F(PanelDigitalZoom, InAndOutZoomAroundTheDragEndAndNothingWithoutAStreamCell)
{
    wheel(true, QPoint(100, 60));
    ASSERT_EQ(controller->getDigitalZoomPercent(), 114);
    panelView.getDigitalZoomInButton()->click();
    EXPECT_EQ(controller->getDigitalZoomPercent(), 128);
    EXPECT_EQ(controller->getLastDrag().second, QPoint(100, 60));
    // One step in and two out: 128 goes to 114 and then to 100, where the pan is reset too.
    panelView.getDigitalZoomOutButton()->click();
    panelView.getDigitalZoomOutButton()->click();
    EXPECT_EQ(controller->getDigitalZoomPercent(), 100);
    EXPECT_EQ(controller->getViewOrigin(), QPoint(0, 0));

    // Only the panel's reference goes. The fixture still holds the controller, so its unchanged
    // zoom can be read after the clicks.
    current.cell.reset();
    panelView.getDigitalZoomInButton()->click();
    panelView.getDigitalZoomLeftButton()->click();
    EXPECT_EQ(controller->getDigitalZoomPercent(), 100);
    EXPECT_EQ(current.cycleStops, 0);
}

// The control bar's fisheye joystick through the PTZ manager, the fast task
// thread and the real cell: commands are not absolute, so the cell's render
// parameters carry the joystick flag; while paused the 40 ms steps re-render
// the last picture from the task thread until the joystick is released.
class FisheyeJoystickChain : public CellInput
{
protected:
    void SetUp() override
    {
        CellInput::SetUp();
        stream->setImageMode(StreamCell::FisheyeImageMode);
        controller->forceVideoTransformation(StreamCell::FisheyePtzMode);
        // A paused view re-renders its last picture, so one must have been shown before the
        // joystick moves.
        showPicture();
        task = QSharedPointer<TaskThread>::create();
        // sync belongs to the task thread, so a call handed to it runs there, behind everything
        // posted earlier. It is moved before the thread starts, while this thread still owns it.
        sync.moveToThread(task.get());
        task->start();
        setFastTaskThread(task);
        current.cell = controller;
        QApplicationGUIManagers::setMediaDeviceServices(&current);
        manager.setScheduler(&clock);
    }
    void TearDown() override
    {
        // This object is shared by the whole program, so a refresh left switched on would carry
        // over into the next test.
        PtzPendingRequests::instance()->setFisheyeRefreshEnabled(false);
        QApplicationGUIManagers::setMediaDeviceServices(nullptr);
        setFastTaskThread({});
        task->exit(0);
        // The thread has to be finished before the cell's last references go, since a refresh that
        // is still running calls into the cell.
        EXPECT_TRUE(task->wait(30000));
        current.cell.reset();
        CellInput::TearDown();
    }
    // Returns once the task thread handled what was posted to it before, and
    // the paints it asked for are done. Waited on through a flag of its own,
    // posted as a handed-over call: Qt's queue and semaphores lie where the
    // thread checker cannot see, so a plain queued call looked like the task
    // thread touching the flag's memory unordered with its making here.
    void drainTaskThread()
    {
        // The flag is owned by this function and by the posted call together, so its memory is
        // valid for whichever of them ends last.
        const auto done = std::make_shared<std::atomic<bool>>(false);
        invokeHandedOver(&sync, [done] { done->store(true); });
        while (!done->load())
            std::this_thread::yield();
        // The refreshes only ask for a paint; the painting itself happens here, so painted() is up
        // to date when the function returns.
        processEvents();
    }

    class PausedCell : public CurrentCell
    {
    public:
        bool isPlaying() const override { return playing; }
        bool playing = false;
    };
    PausedCell current;
    SteppedClock clock;
    QPTZManager manager;
    QSharedPointer<TaskThread> task;
    QObject sync;
};

TEST_F(FisheyeJoystickChain, PausedViewReRendersEveryStepUntilTheJoystickIsReleased)
{
    const int before = painted();
    // The speeds reach the cell divided by 20, with the tilt's sign turned: 40 becomes 2 and 20
    // becomes -1.
    manager.updateFisheyeView(40, 20, 0, false, false);
    EXPECT_TRUE(manager.isFisheyeRefreshActive());
    const VideoOutputParams held = controller->getRenderParams();
    EXPECT_TRUE(held.fisheyeJoystick);
    EXPECT_EQ(held.fisheyePointerX, 2);
    EXPECT_EQ(held.fisheyePointerY, -1);
    drainTaskThread();
    EXPECT_GT(painted(), before) << "the first refresh goes at once";

    for (int step = 0; step < 3; ++step) {
        const int shown = painted();
        // Exactly one shot waits at a time: each step that runs schedules its successor, and a
        // second one would double the pace.
        ASSERT_EQ(clock.shots.size(), 1) << step;
        clock.fire();
        drainTaskThread();
        EXPECT_GT(painted(), shown) << "step " << step;
        EXPECT_TRUE(controller->getRenderParams().fisheyeJoystick) << step;
    }

    manager.updateFisheyeView(0, 0, 0, false, false);
    EXPECT_FALSE(manager.isFisheyeRefreshActive());
    // The shot scheduled before the release still runs. It may paint once more, so the count to
    // compare with is taken only after it.
    clock.fire();
    drainTaskThread();
    const int released = painted();
    EXPECT_TRUE(clock.shots.isEmpty()) << "the chain ends with the release";
    clock.fire();
    drainTaskThread();
    EXPECT_EQ(painted(), released);
}

// Caught: the task thread checked that the cell still existed, then called it,
// while the GUI could delete it in between (the sanitizer build sees the call
// land on freed memory). The refresh holds the cell for its call; the last
// reference, dropped there, hands the deletion back to the GUI thread.
TEST_F(FisheyeJoystickChain, CellLetGoWhileRefreshesRunIsDeletedInTheGuiThreadAfterTheLastOne)
{
    // The QPointer does not keep the cell alive; it turns null once the cell is deleted, which is
    // how the test sees the deletion.
    QPointer<QStreamViewController> guarded(controller.data());
    const int before = painted();
    // Many refreshes are queued so that the thread is still likely to be busy with them when the
    // references are dropped below.
    for (int i = 0; i < 400; ++i)
        postHandedOverEvent(task.data(), new QStreamUpdateFisheyePTZEvent(controller.data(), false, true));
    ASSERT_TRUE(waitFor([&] { return painted() > before; }, 20000)) << "the refreshes run";
    current.cell.reset();
    controller.reset();
    drainTaskThread();
    // The deletion arrives as work for the GUI thread, so it needs waitFor and may come later than
    // the end of the task thread's queue.
    EXPECT_TRUE(waitFor([&] { return guarded.isNull(); }, 20000)) << "never deleted";
    const int shown = painted();
    // A refresh without a cell must be passed over: the thread handles it and nothing is painted.
    postHandedOverEvent(task.data(), new QStreamUpdateFisheyePTZEvent(nullptr, false, true));
    drainTaskThread();
    EXPECT_EQ(painted(), shown);
}

TEST_F(FisheyeJoystickChain, PlayingViewTakesTheCommandWithoutARefreshChain)
{
    current.playing = true;
    manager.updateFisheyeView(-60, 40, 0, false, false);
    // While playing, the next frame shows the new command anyway, so no timed re-rendering is
    // started.
    EXPECT_FALSE(manager.isFisheyeRefreshActive());
    EXPECT_TRUE(clock.shots.isEmpty());
    const VideoOutputParams params = controller->getRenderParams();
    EXPECT_TRUE(params.fisheyeJoystick);
    // -60 / 20 is -3, and a tilt of 40 becomes -2 with its sign turned.
    EXPECT_EQ(params.fisheyePointerX, -3);
    EXPECT_EQ(params.fisheyePointerY, -2);
    const int before = painted();
    feed(copyOf(jpegFrames().at(1)));
    processEvents();
    EXPECT_GT(painted(), before) << "the next frame renders with the command";

    // An absolute command (a position, not speeds) clears the joystick flag.
    manager.updateFisheyeView(10, 20, 150, true, false);
    EXPECT_FALSE(controller->getRenderParams().fisheyeJoystick);
}

TEST_F(CellInput, ClickAtThePictureEdgeMovesTheCameraThere)
{
    camera->capabilities = {TkDevice::Device::PtzMovePoint};
    showPicture();
    ptz.mouse = true;
    // The x lies on the view's right border, one past the last pixel, and must still count as part
    // of the picture.
    press(QPoint(view->width(), view->height() / 2));
    release(QPoint(view->width(), view->height() / 2));
    ASSERT_EQ(ptz.points.size(), 1);
    // Points are sent relative to the middle of the picture, as parts of its size: the right edge
    // is 0.5 and half the height is 0.
    EXPECT_NEAR(ptz.points[0][0], 0.5, 1e-3);
    EXPECT_NEAR(ptz.points[0][1], 0.0, 1e-3);
    EXPECT_EQ(controller->getDigitalZoomPercent(), 100);
}

TEST_F(CellInput, PointMoveWithoutPictureIsConsumedAndSendsNothing)
{
    camera->capabilities = {TkDevice::Device::PtzMovePoint, TkDevice::Device::PtzAreaZoom};
    ptz.mouse = true;
    // Without a picture its width is 0, and a position relative to it could not be computed.
    ASSERT_EQ(controller->getVideoRect().width, 0);
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Called directly because the return value matters: the press counts as handled, though no
    // command goes out.
    EXPECT_TRUE(controller->streamBlocksMousePressed(&event));
    EXPECT_TRUE(ptz.points.isEmpty());
    // The area zoom too: no infinity or NaN reaches a camera.
    press(QPoint(10, 10), Qt::RightButton);
    move(QPoint(100, 100), Qt::RightButton);
    release(QPoint(100, 100), Qt::RightButton);
    EXPECT_TRUE(ptz.areas.isEmpty());
}

TEST_F(CellInput, RightDragDrawsARubberBandAndItsReleaseZoomsOnTheArea)
{
    camera->capabilities = {TkDevice::Device::PtzAreaZoom};
    showPicture();
    ptz.mouse = true;
    press(QPoint(320, 180), Qt::RightButton);
    move(QPoint(480, 90), Qt::RightButton);
    // The band has its corners in order even when the drag runs upwards: from (320, 180) to (480,
    // 90) the top left corner is (320, 90).
    EXPECT_EQ(controller->getPTZAreaRect(), QRect(QPoint(320, 90), QPoint(480, 180)));
    release(QPoint(480, 90), Qt::RightButton);
    ASSERT_EQ(ptz.areas.size(), 1);
    EXPECT_NEAR(ptz.areas[0][0], 0.0, 1e-3);
    EXPECT_NEAR(ptz.areas[0][1], 0.0, 1e-3);
    // 160 pixels right of the middle are 160 / 640 = 0.25, and 90 pixels above it are 90 / 360 =
    // 0.25, so up counts as positive here.
    EXPECT_NEAR(ptz.areas[0][2], 0.25, 1e-3);
    EXPECT_NEAR(ptz.areas[0][3], 0.25, 1e-3);
    EXPECT_TRUE(controller->getPTZAreaRect().isNull());
}

TEST_F(CellInput, ReleaseWithoutAreaZoomStillClearsTheBand)
{
    camera->capabilities = {TkDevice::Device::PtzAreaZoom};
    showPicture();
    ptz.mouse = true;
    press(QPoint(100, 100), Qt::RightButton);
    move(QPoint(200, 200), Qt::RightButton);
    ASSERT_FALSE(controller->getPTZAreaRect().isNull());
    // The capability disappears between drag and release. No command may follow, yet the band must
    // not stay on the screen.
    camera->capabilities.clear();
    release(QPoint(200, 200), Qt::RightButton);
    EXPECT_TRUE(ptz.areas.isEmpty());
    EXPECT_TRUE(controller->getPTZAreaRect().isNull());
}

TEST_F(CellInput, WheelZoomsAPtzCameraByTwentyAndDoubleClickDoesNothing)
{
    stream->setCapacityPtz(NamedStreamDevice::CapacityPtzYes);
    ptz.mouse = true;
    wheel(true);
    wheel(false);
    // With mouse control on, the wheel goes to the camera as plus or minus 20, and the digital
    // zoom stays at 100.
    EXPECT_EQ(ptz.relative, (QList<QList<int>>{{0, 0, 20}, {0, 0, -20}}));
    EXPECT_EQ(controller->getDigitalZoomPercent(), 100);
    mouse(QEvent::MouseButtonDblClick, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(services.maximized.isEmpty());
    // With mouse control off the same double click maximizes the cell, so it was the switch and
    // not the event that held it back before.
    ptz.mouse = false;
    mouse(QEvent::MouseButtonDblClick, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(services.maximized, (QList<QAbstractMediaViewController *>{controller.data()}));
    EXPECT_EQ(services.toggles, QList<bool>{true});
}

TEST_F(CellInput, OutsideLivePlayThePressSwitchesMouseControlOffAndTheWheelWarnsOnly)
{
    camera->capabilities = {TkDevice::Device::PtzMovePoint};
    stream->setCapacityPtz(NamedStreamDevice::CapacityPtzYes);
    showPicture();
    ptz.mouse = true;
    ptz.available = false;
    wheel(true);
    EXPECT_EQ(presenter.boxes, QStringList{"Not in live mode|You can use PTZ control only in live mode."});
    // The wheel only warns. The press further down warns with a different text and also switches
    // mouse control off.
    EXPECT_TRUE(ptz.mouse);
    press(QPoint(320, 180));
    release(QPoint(320, 180));
    // value() gives an empty string when there is no second message, so a missing warning fails
    // the comparison and not the access.
    EXPECT_EQ(presenter.boxes.value(1), "Not in live mode|You have to use PTZ capacity in live mode !");
    EXPECT_FALSE(ptz.mouse);
    EXPECT_TRUE(ptz.points.isEmpty());
    EXPECT_TRUE(ptz.relative.isEmpty());
}

TEST_F(CellInput, RightClickTogglesTheExclusionInDoubtRemovalModeOnly)
{
    MainGridIndex index;
    controller->setGridViewController(&index);
    // Outside doubt removal a right click must change neither the cell's mark nor tell a grid
    // about it.
    searchMode.mode = ISearchModeServices::ModeNone;
    press(QPoint(10, 10), Qt::RightButton);
    release(QPoint(10, 10), Qt::RightButton);
    EXPECT_FALSE(controller->isExcludedFromTimeBar());
    EXPECT_TRUE(services.exclusionGrids.isEmpty());
    searchMode.mode = ISearchModeServices::ModeDoubtRemoval;
    press(QPoint(10, 10), Qt::RightButton);
    release(QPoint(10, 10), Qt::RightButton);
    EXPECT_TRUE(controller->isExcludedFromTimeBar());
    EXPECT_EQ(services.exclusionGrids, QList<int>{0});
    // The index is local to this test and the cell lives on until TearDown, so the pointer is
    // taken back here.
    controller->setGridViewController(nullptr);
}

// The redraws that show a change of the cell's flags or overlay never wait for the frame in progress: the
// frame's thread shows the change before it lets the cell's lock go. Here the frame brings no picture of its
// own, as the last one of a paused, stalled or ended stream may not. A watchdog lets the frame go after a
// bound, so that a redraw that waits fails instead of hanging.
TEST_F(CellInput, RedrawsThatShowAChangeNeverWaitForTheFrameInProgress)
{
    constexpr auto WatchdogBound = std::chrono::seconds(10);
    MainGridIndex index;
    controller->setGridViewController(&index);
    showPicture();
    processEvents();
    QStreamOverlayView *overlay = view->getOverlayView();
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    const auto exclusionShown = [&] {
        return controller->getRenderParams().showIndicator == controller->isExcludedFromTimeBar();
    };
    // prepare sets the start state, call makes the redraw and shown tells whether the change is
    // visible. The rows share one cell and run in order: the first two each toggle the exclusion,
    // so the check compares the indicator with the current state and not with a fixed value.
    const struct {
        const char *name;
        std::function<void()> prepare;
        std::function<void()> call;
        std::function<bool()> shown;
    } paths[] = {
        {"the time-bar exclusion toggled", [] {}, [&] { controller->toggleExcludedFromTimeBar(); }, exclusionShown},
        {"a right click in doubt removal mode", [&] { searchMode.mode = ISearchModeServices::ModeDoubtRemoval; },
         [&] { press(QPoint(10, 10), Qt::RightButton); }, exclusionShown},
        {"a click that shows the overlay",
         [&] {
             searchMode.mode = ISearchModeServices::ModeNone;
             view->setHighlightMode(1);
             overlay->hide();
         },
         [&] { press(QPoint(10, 10)); }, [&] { return !overlay->isHidden(); }},
        {"the pointer entering", [&] { overlay->hide(); }, [&] { controller->streamViewEntered(&enter); },
         [&] { return !overlay->isHidden(); }},
        {"the pointer leaving", [&] { overlay->show(); }, [&] { controller->streamViewLeft(&leave); },
         [&] { return overlay->isHidden(); }},
    };
    for (const auto &path : paths) {
        path.prepare();
        processEvents();
        const int before = painted();
        // inside tells that the frame has reached the decoder, letGo allows it to go on, and
        // returned tells the watchdog that the redraw call came back.
        std::binary_semaphore inside(0);
        std::binary_semaphore letGo(0);
        std::binary_semaphore returned(0);
        std::atomic<bool> holding{true};
        setDecodeHook([&] {
            // exchange lets only the first decode stop here; a later one finds false and passes,
            // so it cannot wait for a release that never comes.
            if (holding.exchange(false)) {
                inside.release();
                letGo.acquire();
            }
        });
        std::thread frame([&] { feed(garbageVideoFrame()); });
        // Only from here on is the frame surely in progress; calling earlier could find the lock
        // free and prove nothing.
        inside.acquire();
        std::atomic<bool> watchdogFired{false};
        std::thread watchdog([&] {
            if (!returned.try_acquire_for(WatchdogBound))
                watchdogFired = true;
            // Released on both ways out, after the call returned or after the bound, so the
            // frame's thread can end and be joined in either case.
            letGo.release();
        });
        path.call();
        // Both results are read before returned is released. After that the frame may finish, and
        // its own paint could be taken for one made while it was held.
        const bool returnedWhileHeld = !watchdogFired.load();
        const bool paintedWhileHeld = painted() > before;
        returned.release();
        watchdog.join();
        frame.join();
        // The hook refers to locals of this loop pass, so it is removed before they go, and only
        // after the thread that uses it has ended.
        setDecodeHook(nullptr);
        EXPECT_TRUE(returnedWhileHeld) << path.name << ": the redraw waited for the frame in progress";
        EXPECT_FALSE(paintedWhileHeld) << path.name;
        EXPECT_TRUE(waitFor([&] { return painted() > before && path.shown(); }, 5000))
            << path.name << ": not shown once the frame let the lock go";
    }
    view->setHighlightMode(0);
    controller->setGridViewController(nullptr);
}

TEST_F(CellInput, FisheyeCommandWithoutRenderStoresTruncatedValuesAndDrawsNothing)
{
    showPicture();
    processEvents();
    const int before = painted();
    // The fractions are cut off towards zero: 2.9 becomes 2, and -2.9 becomes -2 rather than -3.
    controller->updateFisheyePTZ(false, 2.9f, -2.9f, 150.7f, false);
    processEvents();
    const VideoOutputParams request = controller->getRenderParams();
    EXPECT_EQ(request.fisheyePointerX, 2);
    EXPECT_EQ(request.fisheyePointerY, -2);
    EXPECT_EQ(request.fisheyeZoom, 150);
    EXPECT_TRUE(request.fisheyeJoystick) << "not absolute: joystick speeds";
    EXPECT_EQ(painted(), before);
    controller->updateFisheyePTZ(false, 1, 1, 100, true);
    EXPECT_FALSE(controller->getRenderParams().fisheyeJoystick);
}

TEST_F(CellInput, FisheyeRenderShowsTheLastPictureAgainUnlessAFrameIsInProgress)
{
    showPicture();
    controller->updateFisheyePTZ(false, 5, 6, 200, true);
    processEvents();
    const int before = painted();
    // The numbers differ from the stored command on purpose, so the zoom of 200 below shows that a
    // pure refresh does not take them over.
    controller->updateFisheyePTZ(true, 99, 99, 999, false);
    processEvents();
    EXPECT_GT(painted(), before);
    EXPECT_EQ(controller->getRenderParams().fisheyeZoom, 200) << "render true ignores its numbers";

    // Inside a frame's processing the lock is held: the refresh gives up.
    int during = -1;
    int after = -1;
    setDecodeHook([&] {
        const QSharedPointer<VideoFrame> last = controller->getLastVideoFrame();
        during = last.isNull() ? 0 : 1;
        // The hook runs within the frame's processing, in the same thread. A refresh that waited
        // for that frame would never return.
        controller->updateFisheyePTZ(true);
        // -2 stands for a last frame that changed during the refresh. If the hook never ran, both
        // values stay at -1 and the check for at least 0 fails.
        after = controller->getLastVideoFrame() == last ? during : -2;
    });
    feed(copyOf(jpegFrames().at(1)));
    setDecodeHook(nullptr);
    EXPECT_GE(during, 0);
    EXPECT_EQ(after, during);
}

TEST_F(CellInput, ForcingAModeKeepsOrResetsTheFisheyeZoom)
{
    controller->forceVideoTransformation(StreamCell::FisheyePtzMode);
    EXPECT_TRUE(controller->isTransformationForced());
    EXPECT_EQ(controller->getRenderParams().transformation, "fisheye_to_persp_ptz");
    wheel(true);
    wheel(true);
    EXPECT_EQ(controller->getFisheyeZoom(), 128);
    EXPECT_EQ(controller->getDigitalZoomPercent(), 100) << "the wheel steers the virtual PTZ, not the digital zoom";
    // Forcing the mode that is already set keeps the zoom of 128; only a change to another mode
    // puts it back to 100.
    controller->forceVideoTransformation(StreamCell::FisheyePtzMode);
    EXPECT_EQ(controller->getFisheyeZoom(), 128);
    controller->forceVideoTransformation(TkCore::VideoTransformation::ModeCropLeft);
    EXPECT_EQ(controller->getFisheyeZoom(), 100);
    EXPECT_EQ(controller->getRenderParams().transformation, "crop_left");
    controller->forceVideoTransformation(TkCore::VideoTransformation::ModeNone);
    EXPECT_FALSE(controller->isTransformationForced());
    EXPECT_TRUE(controller->getRenderParams().transformation.isEmpty());
}

TEST_F(CellInput, FisheyeWheelZoomsThePerspectiveViewAndLeavesItAt100)
{
    controller->forceVideoTransformation(StreamCell::FisheyePtzMode);
    wheel(true);
    ASSERT_EQ(ptz.fisheye.size(), 1);
    // The wheel sends no pan or tilt, only the new zoom of 114, as an absolute command that asks
    // for one refresh.
    EXPECT_EQ(ptz.fisheye[0], (QList<double>{0, 0, 114, 1, 1}));
    EXPECT_EQ(controller->getHwAccelKind(), 0);
    wheel(false);
    EXPECT_EQ(controller->getFisheyeZoom(), 100);
    wheel(false);
    EXPECT_EQ(controller->getFisheyeZoom(), 100);
    EXPECT_EQ(ptz.fisheye.size(), 2) << "leaving goes through the control bar, not the PTZ manager";
    // 60 steps are more than the 50 that lead from 100 to 800, so the last ones must be refused.
    for (int i = 0; i < 60; ++i)
        wheel(true);
    EXPECT_EQ(controller->getFisheyeZoom(), 800);
}

TEST_F(CellInput, FisheyeDragAndReleaseSteerThePerspectiveView)
{
    controller->forceVideoTransformation(StreamCell::FisheyePtzMode);
    press(QPoint(100, 100));
    move(QPoint(150, 120));
    release(QPoint(150, 120));
    ASSERT_EQ(ptz.fisheye.size(), 2);
    // During the drag the pointer's position is sent without a single refresh; the release sends
    // 0, 0 with one.
    EXPECT_EQ(ptz.fisheye[0], (QList<double>{150, 120, 100, 1, 0}));
    EXPECT_EQ(ptz.fisheye[1], (QList<double>{0, 0, 100, 1, 1}));
}

TEST_F(CellInput, SmartStreamBurstRestartsOnceAfterTheLastStep)
{
    services.smart = true;
    wheel(true);
    wheel(true);
    wheel(true);
    EXPECT_TRUE(controller->smartStreamTimer().isActive());
    EXPECT_EQ(controller->smartStreamTimer().interval(), StreamCell::SmartStreamRestartMs);
    // None of the three steps restarts the stream at once; the restart waits for the timer, so a
    // burst costs one and not three.
    EXPECT_TRUE(services.restarted.isEmpty());
    EXPECT_TRUE(waitFor([&] { return !services.replays.isEmpty(); }, 5000));
    processEvents();
    EXPECT_EQ(services.restarted.size(), 1);
    EXPECT_EQ(services.replays.size(), 1);
}

TEST_F(CellInput, SmartStreamRequestFollowsThePlayState)
{
    struct Case {
        bool live;
        bool playing;
        int playMode;
    };
    // The play mode follows the playing state and not the live one: a paused live view gives 1,
    // while a running playback gives 0 like a running live view.
    for (const Case c : {Case{true, true, 0}, Case{true, false, 1}, Case{false, true, 0}}) {
        services.replays.clear();
        services.restarted.clear();
        services.live = c.live;
        services.playing = c.playing;
        controller->refreshSmartStream();
        ASSERT_EQ(services.replays.size(), 1);
        EXPECT_EQ(services.replays[0].getPlayMode(), c.playMode);
        EXPECT_FALSE(services.replays[0].isNewSelection());
        EXPECT_FALSE(services.replays[0].isFromCycle());
        EXPECT_EQ(services.restarted, (QList<QAbstractMediaViewController *>{controller.data()}));
        if (c.live && c.playing)
            EXPECT_FALSE(services.replays[0].hasStartTime());
    }
}

TEST_F(CellInput, WheelOnAFisheyeStreamSwitchesToTheVirtualPtzInsteadOfZooming)
{
    stream->setImageMode(StreamCell::FisheyeImageMode);
    // The cell is reset and bound again after the stream's image mode was changed, so that it
    // works with the fisheye setting.
    controller->resetBeforePlay();
    controller->bindAcquisition(item, {}, QString());
    wheel(true);
    EXPECT_EQ(controller->getDigitalZoomPercent(), 100);
    // The switch of the view restarts the stream through the same delayed timer that a zoom uses.
    EXPECT_TRUE(controller->smartStreamTimer().isActive());
    EXPECT_EQ(controller->getHwAccelKind(), 0);
}

// The fast task thread re-renders while the acquisition path renders frames and
// the GUI thread changes the command: the request is only read under the cell's
// lock, and the re-render never waits for a frame in progress.
TEST_F(CellInput, FisheyeRefreshFromAnotherThreadBesideFramesAndCommands)
{
    controller->forceVideoTransformation(StreamCell::FisheyePtzMode);
    showPicture();
    std::atomic<bool> stop{false};
    std::atomic<int> refreshes{0};
    QThread *refresher = QThread::create([&] {
        while (!stop.load()) {
            controller->updateFisheyePTZ(true);
            ++refreshes;
        }
    });
    refresher->start();
    for (int i = 0; i < 20; ++i) {
        // Every second command is absolute, so the joystick flag changes along with the numbers
        // while the other thread renders.
        controller->updateFisheyePTZ(false, float(i), float(-i), 100.0f + float(i), i % 2 == 0);
        feed(copyOf(jpegFrames().at(size_t(i) % jpegFrames().size())));
    }
    stop = true;
    // The thread uses the two atomics and the controller by reference, so it must have ended
    // before the test goes on to its last checks.
    refresher->wait();
    delete refresher;
    processEvents();
    EXPECT_GT(refreshes.load(), 0);
    // The last command has i = 19, hence 100 + 19. The refreshes running beside it must not have
    // written any numbers of their own.
    EXPECT_EQ(controller->getRenderParams().fisheyeZoom, 119);
}
