#pragma once
// One local IPv4 network interface: name, dotted address and the system's
// interface index as decimal text.

#include "toolkit/core/String.h"
#include "toolkit/core/Vector.h"

namespace TkNetwork
{

class NetworkInterface
{
public:
    NetworkInterface();
    NetworkInterface(const NetworkInterface &other);
    NetworkInterface &operator=(const NetworkInterface &other);
    virtual ~NetworkInterface();

    TkCore::String name() const { return m_name; }
    void setName(const TkCore::String &name) { m_name = name; }
    TkCore::String address() const { return m_address; }
    void setAddress(const TkCore::String &address) { m_address = address; }
    TkCore::String index() const { return m_index; }
    void setIndex(const TkCore::String &index) { m_index = index; }

private:
    TkCore::String m_name;
    TkCore::String m_address;
    TkCore::String m_index;
};

// The interfaces in the order the system reports them.
class NetworkInterfaceList : public TkCore::Vector<NetworkInterface>
{
public:
    NetworkInterfaceList();
    // The first interface of that name (case-sensitive), or null.
    const NetworkInterface *find(const TkCore::String &name) const;
};

} // namespace TkNetwork
