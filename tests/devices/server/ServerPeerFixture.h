#pragma once
// A recording server on 127.0.0.1: the fake HTTP peer with the recording
// server's fixture, the program's modules registered and the module connector
// installed as the default one (restored afterwards), and a server device
// pointing at the peer.

#include "acquisition/ModuleHttpConnector.h"
#include "devices/server/Server.h"
#include "support/HttpPolicyFixture.h"
#include "support/acquisition/LivePeers.h"
#include "support/acquisition/ModuleConnectorTest.h"
#include "support/devices/DevicePeer.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ServerTest
{

class ServerPeerTest : public AcqTest::ModuleConnectorTest
{
protected:
    static void SetUpTestSuite()
    {
        peer = new DeviceTest::DevicePeer();
        DeviceTest::DevicePeer::Options options;
        options.fixtures = {"recording_server.json"};
        peerStarted = peer->start(options);
    }
    static void TearDownTestSuite()
    {
        delete peer;
        peer = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(peerStarted);
        AcqTest::ModuleConnectorTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(peer->reset());
        server = makeServer(peer->port());
    }
    void TearDown() override
    {
        server.reset();
        AcqTest::ModuleConnectorTest::TearDown();
    }
    static std::unique_ptr<TkDevice::Server> makeServer(int port)
    {
        auto device = std::make_unique<TkDevice::Server>();
        device->setAccessHostname("127.0.0.1");
        device->setAccessPort(port);
        return device;
    }
    // "path?query" of every request the peer has had, in order.
    static std::vector<std::string> requestLines()
    {
        std::vector<std::string> out;
        for (const DeviceTest::LoggedRequest &request : peer->log())
            out.push_back(request.query.empty() ? request.path : request.path + "?" + request.query);
        return out;
    }

    static DeviceTest::DevicePeer *peer;
    static bool peerStarted;
    std::unique_ptr<TkDevice::Server> server;
};

inline DeviceTest::DevicePeer *ServerPeerTest::peer = nullptr;
inline bool ServerPeerTest::peerStarted = false;

inline std::string textOf(const TkCore::String &s)
{
    return s.isNull() ? std::string("(null)") : std::string(s.c_str());
}

} // namespace ServerTest
