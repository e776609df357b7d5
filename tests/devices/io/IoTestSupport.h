#pragma once
// What the IO module tests share: the fake module peer, the program's HTTP
// connector installed for a test, and an access handler that hands every
// answer of an event-stream access to a device's event handler.

#include "acquisition/ModuleHttpConnector.h"
#include "devices/model/DeviceProtocol.h"
#include "media/modules/IAccessModule.h"
#include "media/modules/ModulesController.h"
#include "support/Peer.h"
#include "support/acquisition/LivePeers.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace IoTest
{

struct ModulePeer {
    TvTest::PeerProcess process;
    int port = -1;

    bool start(const std::string &script, const std::vector<std::string> &options)
    {
        std::vector<std::string> argv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/" + script};
        argv.insert(argv.end(), options.begin(), options.end());
        if (!process.start(argv))
            return false;
        port = process.waitForPort();
        return port > 0;
    }
    // The next request line ("GET /path?query body"), or "" when none comes.
    std::string nextRequest(int timeoutMs = 3000) { return process.waitForLine("REQ ", timeoutMs); }
};

// The program's connector (libcurl through the module table) as the default
// for one test; the policy table is emptied and the previous default restored.
class InstalledConnectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        m_previous = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
        TkNetwork::HttpSecurityPolicy::instance().clear();
    }
    void TearDown() override
    {
        TkNetwork::HttpSecurityPolicy::instance().clear();
        TkCore::IHttpConnector::setDefaultConnector(m_previous);
    }

private:
    TkCore::IHttpConnector *m_previous = nullptr;
};

// Feeds each answer of an access to an event-stream handler, in the access's
// thread, and aborts the access once stop says so.
class EventFeedingHandler : public IAccessModuleHandler
{
public:
    explicit EventFeedingHandler(TkDevice::IDeviceEventStreamHandler *events, const char *format = "")
        : m_events(events), m_format(format)
    {
    }
    bool onContentType(IAccessModuleContext *, int32_t, int32_t) override { return true; }
    void onError(const ModuleError &) override {}
    bool onAccessData(IAccessModuleContext *context, const uint8_t *data, uint32_t length, int32_t *,
                      IModuleDataInfos *) override
    {
        if (!data || length == 0)
            return true;
        const std::string text(reinterpret_cast<const char *>(data), length);
        answers.push_back(text);
        m_events->processEventStream(TkCore::String(text.c_str()), TkCore::String(m_format));
        if (stop && stop(*this))
            context->abort();
        return true;
    }

    std::vector<std::string> answers;
    std::function<bool(const EventFeedingHandler &)> stop;

private:
    TkDevice::IDeviceEventStreamHandler *m_events;
    const char *m_format;
};

} // namespace IoTest
