#include "toolkit/system/NetworkInterface.h"

namespace TkNetwork
{

NetworkInterface::NetworkInterface() = default;
NetworkInterface::NetworkInterface(const NetworkInterface &other) = default;
NetworkInterface &NetworkInterface::operator=(const NetworkInterface &other) = default;
NetworkInterface::~NetworkInterface() = default;

NetworkInterfaceList::NetworkInterfaceList() = default;

const NetworkInterface *NetworkInterfaceList::find(const TkCore::String &name) const
{
    for (const NetworkInterface &entry : *this)
        if (entry.name() == name)
            return &entry;
    return nullptr;
}

} // namespace TkNetwork
