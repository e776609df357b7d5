#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using TkNetwork::HttpSecurityPolicy;

struct Seen {
    int kind;
    std::string host;
    int port;
    std::string value;
    bool allowed;
};

TEST(HttpSecurityPolicyChanges, SettersReportAcceptedChangesOnlyAndClearReportsNothing)
{
    HttpSecurityPolicy policy;
    std::vector<Seen> seen;
    policy.setChangeCallback([&](const HttpSecurityPolicy::Change &change) {
        seen.push_back({change.kind, change.host.isNull() ? std::string() : change.host.c_str(), change.port,
                        change.value.isNull() ? std::string() : change.value.c_str(), change.allowed});
    });
    const std::string pin = std::string(43, 'A') + "=";
    EXPECT_TRUE(policy.setPinnedPublicKey(TkCore::String("cam.local"), 443, TkCore::String(pin.c_str())));
    EXPECT_FALSE(policy.setPinnedPublicKey(TkCore::String("cam.local"), 443, TkCore::String("not a pin")));
    EXPECT_FALSE(policy.setBasicOverPlainHttpAllowed(TkCore::String("cam.local"), 0, true));
    EXPECT_TRUE(policy.setBasicOverPlainHttpAllowed(TkCore::String("cam.local"), 80, true));
    EXPECT_TRUE(policy.setPinnedPublicKey(TkCore::String("cam.local"), 443, TkCore::String()));
    policy.clear();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, HttpSecurityPolicy::Change::Pin);
    EXPECT_EQ(seen[0].value, "sha256//" + pin);
    EXPECT_TRUE(seen[0].allowed);
    EXPECT_EQ(seen[1].kind, HttpSecurityPolicy::Change::BasicOverPlainHttp);
    EXPECT_EQ(seen[1].port, 80);
    EXPECT_TRUE(seen[1].allowed);
    EXPECT_EQ(seen[2].kind, HttpSecurityPolicy::Change::Pin);
    EXPECT_EQ(seen[2].value, "");
    EXPECT_FALSE(seen[2].allowed);

    // The callback may read the policy: it runs without the table's lock.
    bool read = false;
    policy.setChangeCallback([&](const HttpSecurityPolicy::Change &change) {
        read = policy.isBasicOverPlainHttpAllowed(change.host, change.port);
    });
    policy.setBasicOverPlainHttpAllowed(TkCore::String("cam.local"), 8080, true);
    EXPECT_TRUE(read);
    policy.setChangeCallback({});
    policy.setBasicOverPlainHttpAllowed(TkCore::String("cam.local"), 8080, false);
    EXPECT_TRUE(read);
}

} // namespace
