#include "gui/main/views/GUIEventFilterFunctions.h"

#include "model/Preferences.h"

namespace
{
bool g_deviceActionsEnabled = true;

// Empty preferences answer each key's default.
const Preferences &orEmpty(const QSharedPointer<Preferences> &preferences)
{
    static const Preferences empty;
    return preferences ? *preferences : empty;
}
} // namespace

void setDeviceActionsEnabled(bool enabled)
{
    g_deviceActionsEnabled = enabled;
}

bool isDeviceActionsEnabled()
{
    return g_deviceActionsEnabled;
}

int preferencesViewInfos(const QSharedPointer<Preferences> &preferences)
{
    return orEmpty(preferences).getViewInfos();
}

int preferencesStreamListViewMode(const QSharedPointer<Preferences> &preferences)
{
    // The stored value counts the other way round from the list's modes.
    return orEmpty(preferences).getStreamListViewMode() == 0 ? 1 : 0;
}

int preferencesStreamListItemSize(const QSharedPointer<Preferences> &preferences)
{
    const int size = orEmpty(preferences).getStreamListItemSize();
    return size == 1 || size == 2 ? size : 0;
}
