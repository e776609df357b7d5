#include "devices/hikvision/RegisterHikVisionDevices.h"

#include "devices/hikvision/HikVisionCamera.h"
#include "devices/hikvision/HikVisionVideoEncoder.h"
#include "devices/model/DeviceFactory.h"

namespace TkDevice
{

namespace
{

Device *createHikVisionCamera(uint32_t)
{
    return new HikVisionCamera();
}

Device *createHikVisionVideoEncoder(uint32_t)
{
    return new HikVisionVideoEncoder();
}

} // namespace

void registerHikVisionDevices()
{
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 109, createHikVisionCamera);
    DeviceClassRegistry::registerClass(DeviceKind::VideoEncoder, 109, createHikVisionVideoEncoder);
}

} // namespace TkDevice
