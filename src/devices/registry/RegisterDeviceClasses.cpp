#include "devices/registry/RegisterDeviceClasses.h"

#include "devices/axis/RegisterAxisDevices.h"
#include "devices/cameras/RegisterCameraDevices.h"
#include "devices/dahua/RegisterDahuaDevices.h"
#include "devices/hikvision/RegisterHikVisionDevices.h"
#include "devices/io/RegisterIODevices.h"

namespace TkDevice
{

void registerDeviceClasses()
{
    registerHikVisionDevices();
    registerAxisDevices();
    registerDahuaDevices();
    registerCameraDevices();
    registerIODevices();
}

} // namespace TkDevice
