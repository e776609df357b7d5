// The "libcurl" module: its log lines, its context and what it supports.

#include "HttpTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using HttpTest::Access;
using HttpTest::peerUrl;

namespace
{

TEST(AccessRegistryTest, LogsAndHandlersNeverSeeThePassword)
{
    ASSERT_GT(HttpTest::peerPort(), 0);
    TvTest::LogCapture log;
    Access access;
    TkCore::Url url = peerUrl("/via?key=topsecret&x=1");
    url.setUserName(TkCore::String("viewer"));
    url.setPassword(TkCore::String("hunter2"));
    HttpTest::useConnectorMode(access, url);
    access.context->setVerbosity(3);
    ASSERT_EQ(access.start(url), 0);
    EXPECT_TRUE(
        log.contains("[Access::libcurl] Starting access to http://viewer:********@127.0.0.1:", TkCore::LogLevelInfo));
    EXPECT_TRUE(log.contains("[Access::libcurl] CURL session ended with status code: OK (200)"));
    EXPECT_TRUE(log.contains("[Access::libcurl] HTTP Global Headers ("));
    for (const std::string &line : log.texts()) {
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        EXPECT_EQ(line.find("topsecret"), std::string::npos) << line;
    }
    const auto begins = access.recorder.ofKind(HttpTest::Event::Begin);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].text.find("viewer"), std::string::npos);
    EXPECT_EQ(begins[0].text.find("hunter2"), std::string::npos);
}

TEST(AccessRegistryTest, ContextSettersOwnTheirTexts)
{
    Access access;
    std::string agent = "Agent/1";
    access.context->setUserAgent(agent.c_str());
    agent[0] = 'X';
    EXPECT_STREQ(access.context->userAgent(), "Agent/1");
    access.context->setUserAgent(nullptr);
    EXPECT_EQ(access.context->userAgent(), nullptr);
    access.context->setCookiesDirectory("/tmp");
    EXPECT_STREQ(access.context->cookiesDirectory(), "/tmp");
    EXPECT_TRUE(HttpTest::module().supports(1));
    EXPECT_TRUE(HttpTest::module().supports(2));
    EXPECT_TRUE(HttpTest::module().supports(6));
    EXPECT_FALSE(HttpTest::module().supports(0));
    EXPECT_FALSE(HttpTest::module().supports(3));
}

} // namespace
