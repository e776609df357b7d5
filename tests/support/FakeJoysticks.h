#pragma once
// A joystick back end of sticks set by the test, installed as the process's
// back end for its lifetime (header only: its users link devices_io).

#include "devices/io/JoystickBackend.h"

#include <map>
#include <mutex>

namespace TvTest
{

class FakeJoysticks : public TkDevice::IJoystickBackend
{
public:
    struct Stick {
        TkDevice::JoystickCapabilities capabilities;
        TkDevice::JoystickPosition position;
    };

    FakeJoysticks() { TkDevice::setJoystickBackend(this); }
    ~FakeJoysticks() override { TkDevice::setJoystickBackend(nullptr); }
    FakeJoysticks(const FakeJoysticks &) = delete;
    FakeJoysticks &operator=(const FakeJoysticks &) = delete;

    int slotCount() override { return slotTotal; }
    bool isAttached(int index) override
    {
        std::lock_guard<std::mutex> guard(lock);
        return sticks.count(index) != 0;
    }
    bool capabilities(int index, TkDevice::JoystickCapabilities *out) override
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!sticks.count(index))
            return false;
        *out = sticks[index].capabilities;
        return true;
    }
    bool readPosition(int index, TkDevice::JoystickPosition *out) override
    {
        std::lock_guard<std::mutex> guard(lock);
        if (!sticks.count(index))
            return false;
        *out = sticks[index].position;
        return true;
    }

    // A stick with the Linux interface's axis ranges, centred, nothing pressed.
    Stick &attach(int index, const char *name, int axes = 3, int buttons = 12)
    {
        Stick stick;
        stick.capabilities.name = name;
        stick.capabilities.axisCount = axes;
        stick.capabilities.buttonCount = buttons;
        sticks[index] = stick;
        setRange(index, -TkDevice::JoystickAxisMaximum, TkDevice::JoystickAxisMaximum);
        return sticks[index];
    }
    void setRange(int index, int minimum, int maximum)
    {
        for (int i = 0; i < 3; ++i) {
            sticks[index].capabilities.minimum[i] = minimum;
            sticks[index].capabilities.maximum[i] = maximum;
        }
    }

    // While the device manager thread polls: one axis position or the buttons held.
    void setAxis(int index, int axis, int position)
    {
        std::lock_guard<std::mutex> guard(lock);
        sticks[index].position.axis[axis] = position;
    }
    void setButtons(int index, uint32_t buttons)
    {
        std::lock_guard<std::mutex> guard(lock);
        sticks[index].position.buttons = buttons;
    }

    int slotTotal = TkDevice::JoystickSlotCount;
    std::mutex lock;
    std::map<int, Stick> sticks;
};

} // namespace TvTest
