#pragma once
// An Axis camera pointing at the fake VAPIX device on 127.0.0.1 (Digest
// credentials, the fixture parameter list behind "param.cgi"), with the
// program's modules and the module HTTP connector installed (restored after).

#include "acquisition/ModuleHttpConnector.h"
#include "devices/axis/AxisCamera.h"
#include "devices/axis/AxisProtocol.h"
#include "support/HttpPolicyFixture.h"
#include "support/TestSecrets.h"
#include "support/acquisition/LivePeers.h"
#include "support/acquisition/ModuleConnectorTest.h"
#include "support/devices/DevicePeer.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace AxisTest
{

inline std::string textOf(const TkCore::String &s)
{
    return s.isNull() ? std::string("(null)") : std::string(s.c_str());
}

inline const char *const kParameterPath = "/axis-cgi/admin/param.cgi";

class AxisPeerTest : public AcqTest::ModuleConnectorTest
{
protected:
    static void SetUpTestSuite()
    {
        DeviceTest::DevicePeer::Options options;
        options.user = "root";
        options.password = TvTest::Secrets::AxisPeerPassword;
        peer = new DeviceTest::DevicePeer();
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
        camera = std::make_unique<TkDevice::AxisCamera>(105);
        point(camera.get());
    }
    void TearDown() override
    {
        camera.reset();
        AcqTest::ModuleConnectorTest::TearDown();
    }
    static void point(TkDevice::Device *device)
    {
        device->setAccessHostname("127.0.0.1");
        device->setAccessPort(peer->port());
        device->setAccessUsername("root");
        device->setAccessPassword(TvTest::Secrets::AxisPeerPassword);
    }
    // The parameter service answering from a parameter text (the whole
    // fixture list when empty), behind Digest.
    static bool serveParameters(const std::string &text = std::string())
    {
        const std::string source =
            text.empty() ? "\"params_file\":" +
                               DeviceTest::DevicePeer::quoted(DeviceTest::DevicePeer::fixture("axis_parameters.txt"))
                         : "\"params\":" + DeviceTest::DevicePeer::quoted(text);
        return peer->route("{\"path\":\"" + std::string(kParameterPath) + "\",\"auth\":\"digest\"," + source + "}");
    }
    // A plain answer behind Digest (for that raw query only, when given).
    static bool serve(const std::string &path, int status, const std::string &body = std::string(),
                      const char *query = nullptr)
    {
        std::string route = "{\"path\":" + DeviceTest::DevicePeer::quoted(path) +
                            ",\"auth\":\"digest\",\"status\":" + std::to_string(status) +
                            ",\"body\":" + DeviceTest::DevicePeer::quoted(body);
        if (query)
            route += ",\"query\":" + DeviceTest::DevicePeer::quoted(query);
        return peer->route(route + "}");
    }
    // Path and raw query of every answered request (the Digest challenges left out).
    static std::vector<std::string> requests()
    {
        std::vector<std::string> out;
        for (const DeviceTest::LoggedRequest &request : peer->log()) {
            if (!request.hasHeader("Authorization"))
                continue;
            out.push_back(request.path + (request.query.empty() ? "" : "?" + request.query));
        }
        return out;
    }

    static DeviceTest::DevicePeer *peer;
    static bool peerStarted;
    std::unique_ptr<TkDevice::AxisCamera> camera;
};

inline DeviceTest::DevicePeer *AxisPeerTest::peer = nullptr;
inline bool AxisPeerTest::peerStarted = false;

} // namespace AxisTest
