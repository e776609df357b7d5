#pragma once
// HikVision device classes.

namespace TkDevice
{

// Registers the creators of this library's device classes with the factory's class registry.
void registerHikVisionDevices();

} // namespace TkDevice
