/*
 * Clears the singleton policy after each test, even a failed one.
 */
#include "support/HttpPolicyFixture.h"

#include "toolkit/system/HttpSecurityPolicy.h"

namespace HttpTest
{

void PolicyTest::TearDown()
{
    TkNetwork::HttpSecurityPolicy::instance().clear();
}

} // namespace HttpTest
