#pragma once
// A HikVision camera pointing at the fake ISAPI device on 127.0.0.1, with the
// program's modules and the module HTTP connector installed (restored after).

#include "devices/hikvision/HikVisionCamera.h"
#include "devices/hikvision/HikVisionProtocol.h"
#include "support/devices/DevicePeerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace HikVisionTest
{

using DeviceTest::textOf;

class HikVisionPeerTest : public DeviceTest::SuitePeerFixture<HikVisionPeerTest>
{
public:
    static DeviceTest::DevicePeer::Options peerOptions() { return DeviceTest::DevicePeer::Options(); }

protected:
    void SetUp() override
    {
        DeviceTest::SuitePeerFixture<HikVisionPeerTest>::SetUp();
        if (HasFatalFailure())
            return;
        camera = std::make_unique<TkDevice::HikVisionCamera>();
        pointAt(camera.get(), *peer);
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

    std::unique_ptr<TkDevice::HikVisionCamera> camera;
};

} // namespace HikVisionTest
