#pragma once
// What belongs with the application event filter but is called from below it:
// the process-wide device-actions flag and three preference readers of the
// media list and the cells. The filter itself lives with the main window's
// controllers.

#include <QSharedPointer>

class Preferences;

// True at start. Cleared while keys and joystick buttons must run no device
// action: the Identifier call dialog is open, or a configuration page records
// a hot key. Written and read in the GUI thread only.
void setDeviceActionsEnabled(bool enabled);
bool isDeviceActionsEnabled();

// The device actions held off while a configuration page records a hot key.
// Only what a hold switched off is switched on again, at the latest when the
// hold goes: a dialog closed during a capture never leaves them dead, and a
// switch-off made elsewhere (the Identifier call dialog) is left alone.
class DeviceActionsHold
{
public:
    DeviceActionsHold() = default;
    DeviceActionsHold(const DeviceActionsHold &) = delete;
    DeviceActionsHold &operator=(const DeviceActionsHold &) = delete;
    ~DeviceActionsHold() { release(); }

    void hold()
    {
        m_held = true;
        setDeviceActionsEnabled(false);
    }
    void release()
    {
        if (!m_held)
            return;
        m_held = false;
        setDeviceActionsEnabled(true);
    }

private:
    bool m_held = false;
};

// Callers hold the preferences' read lock. A null pointer reads as empty
// preferences.
// The cells' information mask ("settings.visualization.viewinfos").
int preferencesViewInfos(const QSharedPointer<Preferences> &preferences);
// The media list's view mode from "settings.streamlist.view.mode": 0 gives 1,
// anything else 0.
int preferencesStreamListViewMode(const QSharedPointer<Preferences> &preferences);
// The media list's item size from "settings.streamlist.item.size": 1 and 2
// stand, anything else gives 0.
int preferencesStreamListItemSize(const QSharedPointer<Preferences> &preferences);
