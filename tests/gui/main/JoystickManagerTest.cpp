// The joystick manager on its own: which joystick events reach the PTZ target
// and the hot-key handler, with the main window active, behind another window
// or a modal dialog, and with device actions switched off.
#include "gui/main/QJoystickManager.h"

#include "JoystickSupport.h"
#include "app/events/JoystickEvents.h"
#include "devices/model/DeviceEvent.h"
#include "gui/main/views/GUIEventFilterFunctions.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>

#include <functional>

using namespace JoystickTest;

namespace JoystickManagerTestCases
{

QJoystickEvent *axisEvent(int x, int y, int z, const char *joystick = "0")
{
    TkDevice::JoystickEventRecord record;
    record.kind = TkDevice::JoystickEventRecord::KindAxis;
    auto *event = new QJoystickEvent(record);
    event->x = int16_t(x);
    event->y = int16_t(y);
    event->z = int16_t(z);
    event->deviceName = TkCore::String(joystick);
    return event;
}

QJoystickEvent *buttonEvent(int button, bool pressed, const char *joystick = "0")
{
    TkDevice::JoystickEventRecord record;
    record.kind = TkDevice::JoystickEventRecord::KindButton;
    record.index = int16_t(button);
    record.value = pressed ? 1 : 0;
    auto *event = new QJoystickEvent(record);
    event->deviceName = TkCore::String(joystick);
    return event;
}

class JoystickManagerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager.setWindowMain(main.window.get());
        manager.setHandler(&handler);
        manager.setPTZTarget(&target);
    }
    void TearDown() override { setDeviceActionsEnabled(true); }
    // Posted as the device manager thread does, then delivered.
    void post(QEvent *event)
    {
        QCoreApplication::postEvent(&manager, event);
        QCoreApplication::sendPostedEvents(&manager);
    }
    // The same events in every state: a move, a press, a release, the centring.
    void postTheSequence()
    {
        post(axisEvent(40, -60, 7));
        post(buttonEvent(3, true));
        post(buttonEvent(3, false, "1"));
        post(axisEvent(0, 0, 0));
    }

    MainWindowFixture main;
    QJoystickManager manager;
    RecordingTarget target;
    RecordingHandler handler;
};

} // namespace JoystickManagerTestCases
using namespace JoystickManagerTestCases;

TEST_F(JoystickManagerFixture, WithTheMainWindowActiveAxesMoveAndAReleasedButtonIsDetectedOnce)
{
    ASSERT_TRUE(main.activate());
    postTheSequence();
    EXPECT_EQ(target.moves, (std::vector<Move>{{40, -60, 7}, {0, 0, 0}}));
    EXPECT_EQ(handler.detections, (std::vector<Detection>{{3, 0, 0, 0, false, "1"}}));
    EXPECT_EQ(handler.rejections, 0);
}

TEST_F(JoystickManagerFixture, AxisValuesPassUnchangedAtTheirLimits)
{
    ASSERT_TRUE(main.activate());
    post(axisEvent(-32768, 32767, 0));
    post(axisEvent(0, 0, -1));
    EXPECT_EQ(target.moves, (std::vector<Move>{{-32768, 32767, 0}, {0, 0, -1}}));
}

TEST_F(JoystickManagerFixture, OtherKindsAndOtherEventsDoNothing)
{
    ASSERT_TRUE(main.activate());
    auto *other = axisEvent(1, 2, 3);
    other->kind = 3;
    post(other);
    auto *none = buttonEvent(2, false);
    none->kind = 0;
    post(none);
    post(new QEvent(QEvent::Type(QEvent::User + 1)));
    EXPECT_TRUE(target.moves.empty());
    EXPECT_TRUE(handler.detections.empty());
}

TEST_F(JoystickManagerFixture, DeviceActionsOffStopButtonsButNotAxes)
{
    ASSERT_TRUE(main.activate());
    setDeviceActionsEnabled(false);
    postTheSequence();
    EXPECT_EQ(target.moves, (std::vector<Move>{{40, -60, 7}, {0, 0, 0}}));
    EXPECT_TRUE(handler.detections.empty());
    setDeviceActionsEnabled(true);
    post(buttonEvent(5, false));
    EXPECT_EQ(handler.detections, (std::vector<Detection>{{5, 0, 0, 0, false, "0"}}));
}

// Another top-level window or a modal dialog takes the activation: moves and
// buttons are ignored, but a centring still goes to the target, so a dialog
// popping up during a continuous move cannot leave the camera moving.
TEST_F(JoystickManagerFixture, AJoystickStopIsNeverDroppedWhileTheMainWindowIsInactive)
{
    const std::function<std::unique_ptr<QWidget>()> others[] = {
        [] { return std::make_unique<QWidget>(); },
        [this] {
            auto dialog = std::make_unique<QDialog>(main.window.get());
            dialog->setModal(true);
            return std::unique_ptr<QWidget>(std::move(dialog));
        },
    };
    int which = 0;
    for (const auto &make : others) {
        SCOPED_TRACE(which++);
        target.moves.clear();
        handler.detections.clear();
        ASSERT_TRUE(main.activate());
        std::unique_ptr<QWidget> other = make();
        other->show();
        other->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(other.get()));
        ASSERT_TRUE(!main.window->isActiveWindow() || QApplication::activeModalWidget() == other.get());
        postTheSequence();
        post(axisEvent(0, 0, 9));
        EXPECT_EQ(target.moves, (std::vector<Move>{{0, 0, 0}}));
        EXPECT_TRUE(handler.detections.empty());
    }
}

TEST(JoystickManager, WithoutWindowTargetOrHandlerNothingRuns)
{
    QJoystickManager manager;
    EXPECT_EQ(manager.getWindowMain(), nullptr);
    EXPECT_EQ(manager.getHandler(), nullptr);
    EXPECT_EQ(manager.getPTZTarget(), nullptr) << "the PTZ manager is not there yet";
    RecordingTarget target;
    RecordingHandler handler;
    for (QEvent *event : {static_cast<QEvent *>(axisEvent(1, 2, 3)), static_cast<QEvent *>(buttonEvent(1, false)),
                          static_cast<QEvent *>(axisEvent(0, 0, 0))})
        QCoreApplication::postEvent(&manager, event);
    QCoreApplication::sendPostedEvents(&manager);
    // No window: never active; only the centring would pass, and there is no target.
    manager.setPTZTarget(&target);
    manager.setHandler(&handler);
    QCoreApplication::postEvent(&manager, axisEvent(0, 0, 0));
    QCoreApplication::postEvent(&manager, buttonEvent(1, false));
    QCoreApplication::sendPostedEvents(&manager);
    EXPECT_EQ(target.moves, (std::vector<Move>{{0, 0, 0}}));
    EXPECT_TRUE(handler.detections.empty());
}
