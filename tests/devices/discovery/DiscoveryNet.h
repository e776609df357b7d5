#pragma once
// Network set-up of the discovery tests, always inside a namespace the test
// made: veth pairs, named peer namespaces, multicast senders and receivers.

#include "devices/model/Device.h"
#include "media/modules/IDeviceModule.h"
#include "toolkit/system/NetworkInterface.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TvTest
{

// A veth pair with both ends in the calling thread's namespace:
// <prefix>0 at 10.<net>.0.1/24 and <prefix>1 at 10.<net>.0.2/24, both up.
bool makeLocalVethPair(const std::string &prefix, int net);

TkNetwork::NetworkInterface interfaceOf(const std::string &name, const std::string &address);

// A UDP socket bound to the group's port, joined on the interface address;
// -1 on failure.
int openGroupReceiver(const char *group, int port, const char *interfaceAddress);
// Sends one datagram from a socket bound to source (port 0) to host:port;
// multicast leaves through the source's interface.
bool sendDatagram(const char *source, const char *host, int port, const std::vector<uint8_t> &bytes);

// A thread answering every datagram that reaches a group receiver with what
// answer() makes of it (nothing when it returns an empty list); answers go
// to the sender, unicast, from the given source address.
class GroupResponder
{
public:
    using Answer = std::function<std::vector<std::vector<uint8_t>>(const std::vector<uint8_t> &request)>;
    GroupResponder(const char *group, int port, const char *interfaceAddress, const char *source, Answer answer);
    ~GroupResponder();
    bool ok() const { return m_fd >= 0; }
    int requests() const { return m_requests.load(); }

private:
    void loop();
    int m_fd;
    std::string m_source;
    Answer m_answer;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

// Keeps every device a discovery hands over, with its kind.
class CollectingHandler : public IDeviceModuleHandler
{
public:
    bool deviceFound(IDeviceModuleContext *, IDeviceModuleDevice *wrapper) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        kinds.push_back(wrapper->kind());
        devices.emplace_back(wrapper->takeDevice());
        return true;
    }
    std::mutex mutex;
    std::vector<int> kinds;
    std::vector<std::unique_ptr<TkDevice::Device>> devices;
};

// A device property as text, "" when missing.
inline std::string property(const TkDevice::Device &device, const char *key)
{
    const TkCore::String value = device.properties().value(key, "");
    return value.c_str() ? value.c_str() : "";
}

} // namespace TvTest
