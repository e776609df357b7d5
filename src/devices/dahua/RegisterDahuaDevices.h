#pragma once
// Dahua device classes.

namespace TkDevice
{

// Registers the creators of this library's device classes with the factory's class registry.
void registerDahuaDevices();

} // namespace TkDevice
