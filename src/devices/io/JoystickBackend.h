#pragma once
// Where joystick slots, capabilities and positions come from: the Linux
// joystick interface (/dev/input/js*) by default, a fake one in tests.
// No joystick present is a normal state.

#include "toolkit/core/String.h"

#include <cstdint>

namespace TkDevice
{

// Slots looked at by a listing: js0 up to js15.
constexpr int JoystickSlotCount = 16;
// Axis range of the Linux joystick interface.
constexpr int JoystickAxisMaximum = 32767;
// Axes and buttons a state keeps; more are ignored.
constexpr int JoystickMaxAxes = 8;
constexpr int JoystickMaxButtons = 32;

struct JoystickCapabilities {
    TkCore::String name;
    int axisCount = 0;
    int buttonCount = 0;
    // X, Y, Z bounds.
    int minimum[3] = {0, 0, 0};
    int maximum[3] = {0, 0, 0};
};

struct JoystickPosition {
    int axis[3] = {0, 0, 0};
    uint32_t buttons = 0;
};

class IJoystickBackend
{
public:
    virtual ~IJoystickBackend();
    virtual int slotCount() = 0;
    // Whether a joystick answers at this slot (its position can be read).
    virtual bool isAttached(int index) = 0;
    virtual bool capabilities(int index, JoystickCapabilities *capabilities) = 0;
    virtual bool readPosition(int index, JoystickPosition *position) = 0;
};

// The process-wide back end; the Linux one unless a test installed another.
IJoystickBackend *joystickBackend();
// Installs a back end (not owned; null restores the Linux one).
void setJoystickBackend(IJoystickBackend *backend);

// The Linux joystick interface under a device folder ("/dev/input").
class LinuxJoystickBackend : public IJoystickBackend
{
public:
    explicit LinuxJoystickBackend(const char *folder = "/dev/input");
    ~LinuxJoystickBackend() override;
    LinuxJoystickBackend(const LinuxJoystickBackend &) = delete;
    LinuxJoystickBackend &operator=(const LinuxJoystickBackend &) = delete;

    int slotCount() override { return JoystickSlotCount; }
    bool isAttached(int index) override;
    bool capabilities(int index, JoystickCapabilities *capabilities) override;
    bool readPosition(int index, JoystickPosition *position) override;

private:
    struct Slot;
    Slot *slotOf(int index);

    TkCore::String m_folder;
    Slot *m_slots;
};

} // namespace TkDevice
