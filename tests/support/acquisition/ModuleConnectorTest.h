#pragma once
// A fixture for tests whose requests go through the real access modules and
// the program's default HTTP connector, as in the running program; the
// connector in place before the test is put back after it.
#include "acquisition/ModuleHttpConnector.h"
#include "support/HttpPolicyFixture.h"
#include "support/acquisition/LivePeers.h"
#include "toolkit/system/HttpConnector.h"

#include <gtest/gtest.h>

#include <string>

namespace AcqTest
{

class ModuleConnectorTest : public HttpTest::PolicyTest
{
protected:
    // A fixture calling this first returns when HasFatalFailure() says so.
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(registerRealModules(&why)) << why;
        m_previousConnector = TkCore::IHttpConnector::defaultConnector();
        ModuleHttpConnector::install(nullptr);
    }
    void TearDown() override
    {
        TkCore::IHttpConnector::setDefaultConnector(m_previousConnector);
        HttpTest::PolicyTest::TearDown();
    }

private:
    TkCore::IHttpConnector *m_previousConnector = nullptr;
};

} // namespace AcqTest
