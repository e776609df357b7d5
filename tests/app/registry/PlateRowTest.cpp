/*
 * Fills a registry in two steps, installing the table and then registering with empty properties,
 * and checks that the plate reading request, value 8, leads to the anpr2 module and to a context
 * of that module's own class.
 */
#include "app/registry/ModuleRegistry.h"
#include "media/modules/ModulesController.h"
#include "media/plates/ANPR2Module.h"
#include "toolkit/core/Properties.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

TEST(PlateReadingRow, LookupOfCapabilityEightCreatesAPlateReadingContext)
{
    ModulesController registry;
    ModuleRegistry::installModuleTable(&registry);
    registry.registerModules(TkCore::Properties());
    QSharedPointer<IVideoAnalyserModule> module = registry.findVideoAnalyserModule(VideoAnalyserCaps::PlateReading);
    ASSERT_TRUE(module);
    EXPECT_STREQ(module->name(), "anpr2");
    EXPECT_EQ(module->capabilities(), 8);
    std::unique_ptr<IVideoAnalyserModuleContext> context(module->createContext());
    ASSERT_TRUE(context);
    EXPECT_NE(dynamic_cast<ANPR2ModuleContext *>(context.get()), nullptr);
    registry.disposeModules();
}

} // namespace
