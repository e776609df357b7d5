#pragma once
// An Axis camera pointing at the fake VAPIX device on 127.0.0.1 (Digest
// credentials, the fixture parameter list behind "param.cgi"), with the
// program's modules and the module HTTP connector installed (restored after).

#include "devices/axis/AxisCamera.h"
#include "devices/axis/AxisProtocol.h"
#include "support/TestSecrets.h"
#include "support/devices/DevicePeerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace AxisTest
{

using DeviceTest::textOf;

inline const char *const kParameterPath = "/axis-cgi/admin/param.cgi";

class AxisPeerTest : public DeviceTest::SuitePeerFixture<AxisPeerTest>
{
public:
    static DeviceTest::DevicePeer::Options peerOptions()
    {
        DeviceTest::DevicePeer::Options options;
        options.user = "root";
        options.password = TvTest::Secrets::AxisPeerPassword;
        return options;
    }

protected:
    void SetUp() override
    {
        DeviceTest::SuitePeerFixture<AxisPeerTest>::SetUp();
        if (HasFatalFailure())
            return;
        camera = std::make_unique<TkDevice::AxisCamera>(105);
        point(camera.get());
    }
    void TearDown() override
    {
        camera.reset();
        AcqTest::ModuleConnectorTest::TearDown();
    }
    static void point(TkDevice::Device *device) { pointAt(device, *peer, "root", TvTest::Secrets::AxisPeerPassword); }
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

    std::unique_ptr<TkDevice::AxisCamera> camera;
};

} // namespace AxisTest
