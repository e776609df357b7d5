#pragma once
// A HikVision camera pointing at the fake ISAPI device on 127.0.0.1, with the
// program's modules and the module HTTP connector installed (restored after).

#include "acquisition/ModuleHttpConnector.h"
#include "devices/hikvision/HikVisionCamera.h"
#include "devices/hikvision/HikVisionProtocol.h"
#include "support/HttpPolicyFixture.h"
#include "support/acquisition/LivePeers.h"
#include "support/acquisition/ModuleConnectorTest.h"
#include "support/devices/DevicePeer.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace HikVisionTest
{

inline std::string textOf(const TkCore::String &s)
{
    return s.isNull() ? std::string("(null)") : std::string(s.c_str());
}

class HikVisionPeerTest : public AcqTest::ModuleConnectorTest
{
protected:
    static void SetUpTestSuite()
    {
        peer = new DeviceTest::DevicePeer();
        peerStarted = peer->start();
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
        camera = std::make_unique<TkDevice::HikVisionCamera>();
        camera->setAccessHostname("127.0.0.1");
        camera->setAccessPort(peer->port());
    }
    void TearDown() override
    {
        camera.reset();
        AcqTest::ModuleConnectorTest::TearDown();
    }
    static std::vector<std::string> requestPaths()
    {
        std::vector<std::string> out;
        for (const DeviceTest::LoggedRequest &request : peer->log())
            out.push_back(request.path);
        return out;
    }

    static DeviceTest::DevicePeer *peer;
    static bool peerStarted;
    std::unique_ptr<TkDevice::HikVisionCamera> camera;
};

inline DeviceTest::DevicePeer *HikVisionPeerTest::peer = nullptr;
inline bool HikVisionPeerTest::peerStarted = false;

} // namespace HikVisionTest
