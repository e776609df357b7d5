#include "media/modules/IDeviceModule.h"

#include "devices/model/Device.h"

IDeviceModuleDevice::~IDeviceModuleDevice()
{
    delete m_device;
    m_device = nullptr;
}

TkDevice::Device *IDeviceModuleDevice::takeDevice()
{
    TkDevice::Device *device = m_device;
    m_device = nullptr;
    return device;
}

IDeviceModule::~IDeviceModule() = default;

IDeviceModuleHandler::~IDeviceModuleHandler() = default;

IDeviceModuleContext::~IDeviceModuleContext() = default;

void IDeviceModuleContext::onDiscoveryHook() {}

bool IDeviceModuleContext::discover(int32_t option)
{
    return static_cast<IDeviceModule *>(module())->discover(this, option);
}
