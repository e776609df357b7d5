#pragma once
// What the joystick manager tests share: a main window to activate or not,
// and recorders of what reaches the PTZ target and the hot-key handler.

#include "gui/main/holders/IJoystickPTZTarget.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/WindowMainSupport.h"
#include "gui/widgets/QKeySequenceDetector.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace JoystickTest
{

struct Move {
    int x, y, z;
    bool operator==(const Move &) const = default;
};

class RecordingTarget : public IJoystickPTZTarget
{
public:
    void moveByJoystick(int x, int y, int z) override { moves.push_back({x, y, z}); }
    std::vector<Move> moves;
};

struct Detection {
    int key1, key2, key3, key4;
    bool fromKeyboard;
    std::string identifier; // "<null>" for none
    bool operator==(const Detection &) const = default;
};

class RecordingHandler : public QKeySequenceDetectorHandler
{
public:
    bool keySequenceDetected(int key1, int key2, int key3, int key4, bool fromKeyboard,
                             const char *deviceIdentifier) override
    {
        detections.push_back({key1, key2, key3, key4, fromKeyboard, deviceIdentifier ? deviceIdentifier : "<null>"});
        return true;
    }
    void keySequenceRejected(bool) override { ++rejections; }
    std::vector<Detection> detections;
    int rejections = 0;
};

// The real main window, shown; tests make it the active window or not.
class MainWindowFixture
{
public:
    MainWindowFixture() : window(WindowMainTest::makeWindow(&models)) { window->show(); }
    // The offscreen platform does not give the focus back by itself.
    bool activate()
    {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
    WindowMainTest::WindowEnvironment environment;
    QApplicationGUIModels models;
    std::unique_ptr<QWindowMain> window;
};

} // namespace JoystickTest
