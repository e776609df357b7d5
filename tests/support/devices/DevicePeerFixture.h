#pragma once
// What the device-driver tests share: the program's modules and the module
// HTTP connector installed for each test (restored after), the fake device
// peer on 127.0.0.1, devices pointed at it and the answers it gives.
// SuitePeerFixture starts one peer for a whole suite, with the
// options the suite gives, and empties its routes and log before each test.

#include "devices/model/Device.h"
#include "support/acquisition/ModuleConnectorTest.h"
#include "support/devices/DevicePeer.h"

#include <gtest/gtest.h>

#include <string>

namespace DeviceTest
{

// "(null)" for a null text, so that expectations can tell it from "".
inline std::string textOf(const TkCore::String &s)
{
    return s.isNull() ? std::string("(null)") : std::string(s.c_str());
}

class DevicePeerFixture : public AcqTest::ModuleConnectorTest
{
public:
    // Points the device at the peer, with the credentials when a user is given.
    static void pointAt(TkDevice::Device *device, const DevicePeer &peer, const std::string &user = std::string(),
                        const char *password = nullptr)
    {
        device->setAccessHostname("127.0.0.1");
        device->setAccessPort(peer.port());
        if (!user.empty()) {
            device->setAccessUsername(user.c_str());
            device->setAccessPassword(password ? password : "");
        }
    }
    // A route answering path (for that raw query only, when one is given)
    // with the status and a plain-text body; `extra` adds members to the route.
    static std::string textRoute(const std::string &path, const std::string &body, int status = 200,
                                 const std::string &query = std::string(), const std::string &extra = std::string())
    {
        return "{\"path\":" + DevicePeer::quoted(path) +
               (query.empty() ? std::string() : ",\"query\":" + DevicePeer::quoted(query)) +
               ",\"status\":" + std::to_string(status) +
               ",\"headers\":{\"Content-Type\":\"text/plain\"},\"body\":" + DevicePeer::quoted(body) + extra + "}";
    }
};

// One peer for the suite: Suite::peerOptions() gives its options.
template <class Suite> class SuitePeerFixture : public DevicePeerFixture
{
protected:
    static void SetUpTestSuite()
    {
        peer = new DevicePeer();
        peerStarted = peer->start(Suite::peerOptions());
    }
    static void TearDownTestSuite()
    {
        delete peer;
        peer = nullptr;
    }
    // A fixture calling this first returns when HasFatalFailure() says so.
    void SetUp() override
    {
        ASSERT_TRUE(peerStarted);
        AcqTest::ModuleConnectorTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(peer->reset());
    }

    static inline DevicePeer *peer = nullptr;
    static inline bool peerStarted = false;
};

} // namespace DeviceTest
