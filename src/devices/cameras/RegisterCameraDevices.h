#pragma once
// Device classes of the camera brands reached by their own drivers or through ONVIF.

namespace TkDevice
{

// Registers the creators of this library's device classes with the factory's class registry.
void registerCameraDevices();

} // namespace TkDevice
