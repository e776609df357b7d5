/*
 * Swaps the factories of three registry rows for ones that build this library's filter modules.
 */
#include "media/output/OutputModules.h"

#include "media/modules/ModulesController.h"
#include "media/output/AVFilterModule.h"
#include "media/output/SwScaleModule.h"
#include "media/output/VideoDrawFilterModule.h"

namespace OutputModules
{

bool registerWith(ModulesController *registry)
{
    if (!registry)
        return false;
    bool ok = registry->setModuleFactory("SwScaleModule", &createModule<SwScaleModule>);
    // The call stands left of && so that a missing row does not keep the later ones from being
    // set.
    ok = registry->setModuleFactory("AVFilterModule", &createModule<AVFilterModule>) && ok;
    ok = registry->setModuleFactory("VideoDrawFilterModule", &createModule<VideoDrawFilterModule>) && ok;
    return ok;
}

} // namespace OutputModules
