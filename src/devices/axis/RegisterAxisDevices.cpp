#include "devices/axis/RegisterAxisDevices.h"

#include "devices/axis/AxisCamera.h"
#include "devices/axis/AxisIONetworkModule.h"
#include "devices/axis/AxisSpeaker.h"
#include "devices/axis/AxisVideoEncoder.h"
#include "devices/model/DeviceFactory.h"

namespace TkDevice
{

namespace
{

Device *createAxisCamera(uint32_t productId)
{
    return new AxisCamera(AxisCamera::modelFamily(productId));
}

Device *createAxisVideoEncoder(uint32_t)
{
    return new AxisVideoEncoder();
}

Device *createAxisSpeaker(uint32_t)
{
    return new AxisSpeaker();
}

Device *createAxisIONetworkModule(uint32_t)
{
    return new AxisIONetworkModule();
}

} // namespace

void registerAxisDevices()
{
    DeviceClassRegistry::registerClass(DeviceKind::Camera, 100, createAxisCamera);
    DeviceClassRegistry::registerClass(DeviceKind::VideoEncoder, 100, createAxisVideoEncoder);
    DeviceClassRegistry::registerClass(DeviceKind::Speaker, 100, createAxisSpeaker);
    DeviceClassRegistry::registerClass(DeviceKind::IONetworkModule, 100, createAxisIONetworkModule);
}

} // namespace TkDevice
