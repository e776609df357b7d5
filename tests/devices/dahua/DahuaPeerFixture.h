/*
 * Scripts HTTP answers on the fake device and gives each test a new camera and encoder aimed at
 * it. A test first lays down answers with cgi() or config(), then drives a device, then compares
 * requests() with the strings in Ask, which have the same path?query form. The peer is told the
 * same user and password that SetUp gives the devices, so the two must change together. The
 * answering and logging helpers are static and work on the shared `peer`, while the devices belong
 * to one test.
 */
#pragma once
// A Dahua camera and encoder pointing at the fake HTTP device on 127.0.0.1,
// which asks for Digest credentials on every CGI route, with the program's
// modules and the module HTTP connector installed (restored after).

#include "devices/dahua/DahuaCamera.h"
#include "devices/dahua/DahuaProtocol.h"
#include "devices/dahua/DahuaVideoEncoder.h"
#include "support/TestSecrets.h"
#include "support/devices/DevicePeerFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace DahuaTest
{

using DeviceTest::textOf;

// Copies the properties into plain strings in a map sorted by key, so tests can look up or compare
// them. If a key came twice, the later value would stay.
inline std::map<std::string, std::string> keysOf(const TkDevice::DeviceProperties &properties)
{
    std::map<std::string, std::string> out;
    for (const auto &entry : properties)
        out[textOf(entry.first)] = textOf(entry.second);
    return out;
}

// The options are built on the first call and live until the program ends, so the returned
// reference stays valid for callers that keep it.
inline const TkDevice::DevicePropertiesLoadOptions &allSections()
{
    static const TkDevice::DevicePropertiesLoadOptions options(TkDevice::DeviceProperties::AllSections, 0);
    return options;
}

// The class passes itself to its base as a template argument, which lets the base reach
// peerOptions() through the type. That method is therefore public and static, and needs no fixture
// object.
class DahuaPeerTest : public DeviceTest::SuitePeerFixture<DahuaPeerTest>
{
public:
    static DeviceTest::DevicePeer::Options peerOptions()
    {
        DeviceTest::DevicePeer::Options options;
        options.user = "admin";
        options.password = TvTest::Secrets::DahuaPeerPassword;
        return options;
    }

protected:
    void SetUp() override
    {
        DeviceTest::SuitePeerFixture<DahuaPeerTest>::SetUp();
        // A fatal failure in the base's SetUp only returns from that method, not from this one.
        // Without the check, the code below could dereference a peer that is not there.
        if (HasFatalFailure())
            return;
        camera = std::make_unique<TkDevice::DahuaCamera>();
        encoder = std::make_unique<TkDevice::DahuaVideoEncoder>();
        // The casts give both list entries the same pointer type, which the braced list needs for
        // its element type to be deduced.
        for (TkDevice::Device *device :
             {static_cast<TkDevice::Device *>(camera.get()), static_cast<TkDevice::Device *>(encoder.get())}) {
            pointAt(device, *peer, "admin", TvTest::Secrets::DahuaPeerPassword);
        }
    }
    void TearDown() override
    {
        // The devices are destroyed before the base's teardown, while what it set up is still in
        // place.
        camera.reset();
        encoder.reset();
        AcqTest::ModuleConnectorTest::TearDown();
    }

    // A CGI answer behind Digest for path and exact query (any query when empty).
    static bool cgi(const std::string &path, const std::string &query, const std::string &body, int status = 200)
    {
        // The JSON object is left open here so that a query can still be appended. The closing
        // brace is added in the return statement.
        std::string route = "{\"path\":" + DeviceTest::DevicePeer::quoted(path) +
                            ",\"auth\":\"digest\",\"status\":" + std::to_string(status) +
                            ",\"headers\":{\"Content-Type\":\"text/plain;charset=utf-8\"}," +
                            "\"body\":" + DeviceTest::DevicePeer::quoted(body);
        // An empty query adds no "query" key at all, so this helper cannot script an answer for
        // requests without a query alone.
        if (!query.empty())
            route += ",\"query\":" + DeviceTest::DevicePeer::quoted(query);
        return peer->route(route + "}");
    }
    static bool config(const std::string &table, const std::string &body, int status = 200)
    {
        // The table name goes into the query as it stands: "Network" gives
        // action=getConfig&name=Network, the request held in Ask::Network.
        return cgi("/cgi-bin/configManager.cgi", "action=getConfig&name=" + table, body, status);
    }

    // "path?query" of each request the device made, in order: a request that
    // the peer challenged and that came again with credentials counts once.
    static std::vector<std::string> requests()
    {
        const std::vector<DeviceTest::LoggedRequest> log = peer->log();
        std::vector<std::string> out;
        for (size_t i = 0; i < log.size(); ++i) {
            const DeviceTest::LoggedRequest &r = log[i];
            // An entry is dropped only if the very next one repeats its path and query with
            // credentials. A log of A, A with credentials, B with credentials gives A, B. A
            // challenged request that was never retried is kept. Requests that interleave, such as
            // A, B, A with credentials, would leave A in twice. The size check keeps the last
            // entry from reading past the end.
            if (!r.hasHeader("Authorization") && i + 1 < log.size() && log[i + 1].path == r.path &&
                log[i + 1].query == r.query && log[i + 1].hasHeader("Authorization"))
                continue;
            out.push_back(r.path + (r.query.empty() ? "" : "?" + r.query));
        }
        return out;
    }

    // SetUp makes both devices anew, so nothing a device has cached reaches the next test.
    std::unique_ptr<TkDevice::DahuaCamera> camera;
    std::unique_ptr<TkDevice::DahuaVideoEncoder> encoder;
};

// The loader's requests by name, in the order it makes them.
namespace Ask
{
// Being inline, these constants can sit in a header included by several test files without being
// defined twice.
inline const std::string SystemInfo = "/cgi-bin/magicBox.cgi?action=getSystemInfo";
inline const std::string Network = "/cgi-bin/configManager.cgi?action=getConfig&name=Network";
inline const std::string ChannelTitle = "/cgi-bin/configManager.cgi?action=getConfig&name=ChannelTitle";
inline const std::string AlarmOut = "/cgi-bin/configManager.cgi?action=getConfig&name=AlarmOut";
inline const std::string Alarm = "/cgi-bin/configManager.cgi?action=getConfig&name=Alarm";
inline const std::string Ptz = "/cgi-bin/configManager.cgi?action=getConfig&name=Ptz";
inline const std::string ProtocolList = "/cgi-bin/ptz.cgi?action=getProtocolList";
inline const std::string PtzPreset = "/cgi-bin/configManager.cgi?action=getConfig&name=PtzPreset";
inline const std::string PtzTour = "/cgi-bin/configManager.cgi?action=getConfig&name=PtzTour";
inline const std::string Events = "/cgi-bin/eventManager.cgi?action=getExposureEvents";
} // namespace Ask

} // namespace DahuaTest
