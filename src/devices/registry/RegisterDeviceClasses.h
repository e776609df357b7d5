#pragma once
// The one place that knows every device library: brand drivers add their
// registration call here.

namespace TkDevice
{

// Registers every device library's classes with the factory's class registry:
// call once at start-up, before DeviceFactory::initialize serves its first request.
void registerDeviceClasses();

} // namespace TkDevice
