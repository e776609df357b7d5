#pragma once
// IO modules, analysis servers, the stream capture and the generic input devices.

namespace TkDevice
{

// Registers the creators of this library's device classes with the factory's class registry.
void registerIODevices();

// Registers every brand library's device classes: call once at start-up,
// before DeviceFactory::initialize serves its first request.
void registerDeviceClasses();

} // namespace TkDevice
