#include "media/modules/IDeviceModule.h"

IDeviceModule::~IDeviceModule() = default;

IDeviceModuleHandler::~IDeviceModuleHandler() = default;

IDeviceModuleContext::~IDeviceModuleContext() = default;

void IDeviceModuleContext::onDiscoveryHook() {}

bool IDeviceModuleContext::discover(int32_t option)
{
    return static_cast<IDeviceModule *>(module())->discover(this, option);
}
