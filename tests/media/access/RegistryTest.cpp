// The "libcurl" module in the registry, its life cycle and its log lines.

#include "HttpTestSupport.h"
#include "media/access/AccessModules.h"
#include "media/access/LiveMediaModule.h"
#include "media/modules/ModulesController.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using HttpTest::Access;
using HttpTest::peerUrl;

namespace
{

TEST(AccessRegistryTest, HttpSchemesChooseLibcurlAndFilesTheFileModules)
{
    ModulesController registry;
    ASSERT_TRUE(AccessModules::registerWith(&registry));
    TvTest::LogCapture log;
    registry.registerModules(TkCore::Properties());
    EXPECT_TRUE(log.contains("[Access::libcurl] Module has been correctly initialized", TkCore::LogLevelInfo));

    // Scheme and what the registry picks ("" is a local path).
    const std::pair<const char *, const char *> cases[] = {
        {"http", "libcurl"},  {"https", "libcurl"}, {"jpeg+http", "libcurl"},
        {"file", "avformat"}, {"", "avformat"},     {"rtsp", "livemedia"},
    };
    for (const auto &[scheme, expected] : cases) {
        TkCore::Url url;
        url.setScheme(TkCore::String(scheme));
        if (*scheme)
            url.setHost(TkCore::String("127.0.0.1"));
        url.setPath(TkCore::String("/media/a.avi"));
        const auto module = registry.findAccessModule(url);
        ASSERT_TRUE(module) << scheme;
        EXPECT_STREQ(module->name(), expected) << scheme;
    }
    IAccessModuleContext *context =
        registry.createAccessContext(TkCore::Url::fromString(TkCore::String("http://127.0.0.1/a")), 0);
    EXPECT_NE(dynamic_cast<LibCURLModuleContext *>(context), nullptr);
    delete context;
    context = registry.createAccessContext(TkCore::Url::fromString(TkCore::String("rtsp://127.0.0.1/a")), 0);
    EXPECT_NE(dynamic_cast<LiveMediaModuleContext *>(context), nullptr) << "the real RTSP module is registered too";
    delete context;

    registry.disposeModules();
    EXPECT_TRUE(log.contains("[Access::libcurl] Module has been correctly disposed", TkCore::LogLevelInfo));
}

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
