// The access rows of the program's table: which module each scheme reaches, and
// the libcurl module's life cycle in the registry.

#include "app/registry/ModuleRegistry.h"
#include "media/access/LibCURLModule.h"
#include "media/access/LiveMediaModule.h"
#include "media/modules/ModulesController.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{

TEST(AccessRegistryTest, HttpSchemesChooseLibcurlAndFilesTheFileModules)
{
    ModulesController registry;
    // Made before registration so that it catches the initialization messages, and kept to the end
    // for the disposal messages.
    TvTest::LogCapture log;
    ASSERT_TRUE(ModuleRegistry::registerAllModules(&registry, TkCore::Properties()));
    EXPECT_TRUE(log.contains("[Access::libcurl] Module has been correctly initialized", TkCore::LogLevelInfo));
    EXPECT_TRUE(log.contains("[Access::livemedia] Module initialized", TkCore::LogLevelInfo));

    // Scheme and what the registry picks ("" is a local path).
    const std::pair<const char *, const char *> cases[] = {
        {"http", "libcurl"},  {"https", "libcurl"}, {"jpeg+http", "libcurl"},
        {"file", "avformat"}, {"", "avformat"},     {"rtsp", "livemedia"},
    };
    for (const auto &[scheme, expected] : cases) {
        TkCore::Url url;
        url.setScheme(TkCore::String(scheme));
        // An empty scheme starts with the terminating zero, so the local path case gets no host,
        // only /media/a.avi.
        if (*scheme)
            url.setHost(TkCore::String("127.0.0.1"));
        url.setPath(TkCore::String("/media/a.avi"));
        const auto module = registry.findAccessModule(url);
        // Stops the test when nothing was found, because the next line dereferences the module.
        ASSERT_TRUE(module) << scheme;
        EXPECT_STREQ(module->name(), expected) << scheme;
    }
    // The caller owns the returned context, hence the deletes below. A dynamic_cast of null gives
    // null, so the check also fails when no context was made.
    IAccessModuleContext *context =
        registry.createAccessContext(TkCore::Url::fromString(TkCore::String("http://127.0.0.1/a")), 0);
    EXPECT_NE(dynamic_cast<LibCURLModuleContext *>(context), nullptr);
    delete context;
    // The pointer is reused only after the first context has been deleted; otherwise that context
    // would leak.
    context = registry.createAccessContext(TkCore::Url::fromString(TkCore::String("rtsp://127.0.0.1/a")), 0);
    EXPECT_NE(dynamic_cast<LiveMediaModuleContext *>(context), nullptr) << "the real RTSP module is registered too";
    delete context;

    // Both contexts are gone by now, so neither outlives the disposal of its module.
    registry.disposeModules();
    EXPECT_TRUE(log.contains("[Access::libcurl] Module has been correctly disposed", TkCore::LogLevelInfo));
    EXPECT_TRUE(log.contains("[Access::livemedia] Module disposed", TkCore::LogLevelInfo));
}

} // namespace
