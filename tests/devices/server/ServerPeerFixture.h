#pragma once
// A recording server on 127.0.0.1: the fake HTTP peer with the recording
// server's fixture, the program's modules registered and the module connector
// installed as the default one (restored afterwards), and a server device
// pointing at the peer.

#include "devices/server/Server.h"
#include "support/devices/DevicePeerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ServerTest
{

class ServerPeerTest : public DeviceTest::SuitePeerFixture<ServerPeerTest>
{
public:
    static DeviceTest::DevicePeer::Options peerOptions()
    {
        DeviceTest::DevicePeer::Options options;
        options.fixtures = {"recording_server.json"};
        return options;
    }

protected:
    void SetUp() override
    {
        DeviceTest::SuitePeerFixture<ServerPeerTest>::SetUp();
        if (HasFatalFailure())
            return;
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

    std::unique_ptr<TkDevice::Server> server;
};

using DeviceTest::textOf;

} // namespace ServerTest
