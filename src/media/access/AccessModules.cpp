/*
 * Enters this library's access modules in the registry and reports whether each registration
 * succeeded.
 */
#include "media/access/AccessModules.h"

#include "media/access/LibCURLModule.h"
#include "media/access/LiveMediaModule.h"
#include "media/modules/ModulesController.h"

namespace AccessModules
{

bool registerWith(ModulesController *registry)
{
    if (!registry)
        return false;
    bool ok = registry->setModuleFactory("LibCURLModule", &createModule<LibCURLModule>);
    // The call stands before &&, so it runs even after a failure above.
    ok = LiveMediaModule::registerWith(registry) && ok;
    return ok;
}

} // namespace AccessModules
