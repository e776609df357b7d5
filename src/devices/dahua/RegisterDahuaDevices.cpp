#include "devices/dahua/RegisterDahuaDevices.h"

#include "devices/dahua/DahuaCamera.h"
#include "devices/dahua/DahuaVideoEncoder.h"
#include "devices/model/DeviceFactory.h"

namespace TkDevice
{

namespace
{

Device *createDahuaCamera(uint32_t)
{
    return new DahuaCamera();
}

Device *createDahuaVideoEncoder(uint32_t)
{
    return new DahuaVideoEncoder();
}

} // namespace

void registerDahuaDevices()
{
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 115, createDahuaCamera);
    DeviceClassRegistry::registerClass(DeviceKind::VideoEncoder, 115, createDahuaVideoEncoder);
}

} // namespace TkDevice
