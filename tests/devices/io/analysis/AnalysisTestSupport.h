#pragma once
// What the analysis server tests share: Strings as std::string, and a fixture
// that makes the program's HTTP connector the default one for a test (and
// empties the HTTP security policy after it).
#include "support/acquisition/LivePeers.h"

#include "acquisition/ModuleHttpConnector.h"
#include "support/FakeHttpConnector.h"
#include "toolkit/core/String.h"
#include "toolkit/system/HttpConnector.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace AnalysisTest
{

inline std::string text(const TkCore::String &s)
{
    return s.c_str() ? std::string(s.c_str(), size_t(s.length())) : std::string();
}

// The real modules registered and the module connector installed as the
// default one; the previous default comes back at tear-down.
class ConnectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        TkCore::IHttpConnector *previous = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
        TkCore::IHttpConnector::setDefaultConnector(previous);
        m_guard = std::make_unique<TvTest::DefaultConnectorGuard>(ModuleHttpConnector::instance());
    }
    // Allowances a test gave go with it.
    void TearDown() override { TkNetwork::HttpSecurityPolicy::instance().clear(); }

private:
    std::unique_ptr<TvTest::DefaultConnectorGuard> m_guard;
};

} // namespace AnalysisTest
