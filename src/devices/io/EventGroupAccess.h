#pragma once
// How the IO modules reach the event group a context reads.

#include "devices/model/DeviceProperties.h"
#include "toolkit/system/Url.h"

namespace TkDevice
{

// Sets url's scheme and port from the access of the group with this id (an
// empty scheme and no port when there is none); returns the group's polling
// interval in milliseconds, -1 when missing.
int applyEventGroupAccess(const DeviceProperties &properties, const TkCore::String &groupId, TkCore::Url *url);

} // namespace TkDevice
