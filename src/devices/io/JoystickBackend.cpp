#include "devices/io/JoystickBackend.h"

#include "toolkit/core/Log.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <linux/joystick.h>
#include <mutex>
#include <sys/ioctl.h>
#include <unistd.h>

namespace TkDevice
{

IJoystickBackend::~IJoystickBackend() = default;

namespace
{

std::atomic<IJoystickBackend *> installedJoystickBackend{nullptr};

LinuxJoystickBackend &linuxJoystickBackend()
{
    static LinuxJoystickBackend backend;
    return backend;
}

} // namespace

IJoystickBackend *joystickBackend()
{
    IJoystickBackend *backend = installedJoystickBackend.load();
    return backend ? backend : &linuxJoystickBackend();
}

void setJoystickBackend(IJoystickBackend *backend)
{
    installedJoystickBackend.store(backend);
}

// One /dev/input/jsN kept open between reads: the interface reports changes
// as events, so the current position is the sum of what was read.
struct LinuxJoystickBackend::Slot {
    std::mutex mutex;
    int fd = -1;
    int axes[JoystickMaxAxes] = {};
    uint32_t buttons = 0;
};

LinuxJoystickBackend::LinuxJoystickBackend(const char *folder) : m_folder(folder), m_slots(new Slot[JoystickSlotCount])
{
}

LinuxJoystickBackend::~LinuxJoystickBackend()
{
    for (int i = 0; i < JoystickSlotCount; ++i)
        if (m_slots[i].fd >= 0)
            ::close(m_slots[i].fd);
    delete[] m_slots;
}

LinuxJoystickBackend::Slot *LinuxJoystickBackend::slotOf(int index)
{
    if (index < 0 || index >= JoystickSlotCount)
        return nullptr;
    return &m_slots[index];
}

namespace
{

// Opens the slot's device when needed and drains its pending events; false
// when no joystick is there (the descriptor is then closed for a later try).
bool refreshSlot(int &fd, int *axes, uint32_t &buttons, const TkCore::String &folder, int index)
{
    if (fd < 0) {
        // A stack buffer: a poll while no joystick is there allocates nothing either.
        char path[PATH_MAX];
        const int length = std::snprintf(path, sizeof path, "%s/js%d", folder.isNull() ? "" : folder.c_str(), index);
        if (length < 0 || length >= static_cast<int>(sizeof path))
            return false;
        fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        for (int i = 0; i < JoystickMaxAxes; ++i)
            axes[i] = 0;
        buttons = 0;
    }
    js_event event{};
    for (;;) {
        const ssize_t count = ::read(fd, &event, sizeof event);
        if (count == static_cast<ssize_t>(sizeof event)) {
            const int type = event.type & ~JS_EVENT_INIT;
            if (type == JS_EVENT_AXIS && event.number < JoystickMaxAxes)
                axes[event.number] = event.value;
            else if (type == JS_EVENT_BUTTON && event.number < JoystickMaxButtons) {
                const uint32_t bit = 1u << event.number;
                buttons = event.value ? (buttons | bit) : (buttons & ~bit);
            }
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno == EAGAIN)
            return true;
        // Unplugged (ENODEV) or a short record: forget the device.
        ::close(fd);
        fd = -1;
        return false;
    }
}

} // namespace

bool LinuxJoystickBackend::isAttached(int index)
{
    Slot *slot = slotOf(index);
    if (!slot)
        return false;
    std::lock_guard<std::mutex> lock(slot->mutex);
    return refreshSlot(slot->fd, slot->axes, slot->buttons, m_folder, index);
}

bool LinuxJoystickBackend::capabilities(int index, JoystickCapabilities *capabilities)
{
    Slot *slot = slotOf(index);
    if (!slot || !capabilities)
        return false;
    std::lock_guard<std::mutex> lock(slot->mutex);
    if (!refreshSlot(slot->fd, slot->axes, slot->buttons, m_folder, index))
        return false;
    char name[128] = {};
    if (ioctl(slot->fd, JSIOCGNAME(sizeof name - 1), name) < 0)
        name[0] = '\0';
    uint8_t axes = 0;
    uint8_t buttons = 0;
    if (ioctl(slot->fd, JSIOCGAXES, &axes) < 0)
        axes = 0;
    if (ioctl(slot->fd, JSIOCGBUTTONS, &buttons) < 0)
        buttons = 0;
    capabilities->name = TkCore::String(name);
    capabilities->axisCount = axes;
    capabilities->buttonCount = buttons;
    for (int i = 0; i < 3; ++i) {
        capabilities->minimum[i] = -JoystickAxisMaximum;
        capabilities->maximum[i] = JoystickAxisMaximum;
    }
    return true;
}

bool LinuxJoystickBackend::readPosition(int index, JoystickPosition *position)
{
    Slot *slot = slotOf(index);
    if (!slot || !position)
        return false;
    std::lock_guard<std::mutex> lock(slot->mutex);
    if (!refreshSlot(slot->fd, slot->axes, slot->buttons, m_folder, index))
        return false;
    for (int i = 0; i < 3; ++i)
        position->axis[i] = slot->axes[i];
    position->buttons = slot->buttons;
    return true;
}

} // namespace TkDevice
