/*
 * Passes a found device from module to handler under a single owner, and forwards discovery and
 * protocol queries from a context to its module.
 */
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
    // Clearing the member keeps the destructor from deleting a device the caller now owns; a
    // second call returns null.
    m_device = nullptr;
    return device;
}

IDeviceModule::~IDeviceModule() = default;

IDeviceModuleHandler::~IDeviceModuleHandler() = default;

IDeviceModuleContext::~IDeviceModuleContext() = default;

void IDeviceModuleContext::setProtocol(int32_t) {}

bool IDeviceModuleContext::startDiscovery(int32_t flags)
{
    return static_cast<IDeviceModule *>(module())->startDiscovery(this, flags);
}

bool IDeviceModuleContext::supportsProtocol(int32_t protocol) const
{
    return static_cast<IDeviceModule *>(module())->supportsProtocol(protocol);
}
