#pragma once
// IO modules, analysis servers, the stream capture and the generic input devices.

namespace TkDevice
{

// Registers the creators of this library's device classes with the factory's class registry.
void registerIODevices();

} // namespace TkDevice
