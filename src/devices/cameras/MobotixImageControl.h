#pragma once
// Reader of the Mobotix image-control answer (cameras, sizes, frame rates, rotations).

#include "devices/model/DeviceProperties.h"

namespace TkDevice
{

// Writes the lists of an image-control answer into properties.
void readMobotixImageControl(const char *body, DeviceProperties *properties);

} // namespace TkDevice
