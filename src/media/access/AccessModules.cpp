#include "media/access/AccessModules.h"

#include "media/access/LibCURLModule.h"
#include "media/modules/ModulesController.h"

namespace AccessModules
{

bool registerWith(ModulesController *registry)
{
    if (!registry)
        return false;
    return registry->setModuleFactory("LibCURLModule", &createModule<LibCURLModule>);
}

} // namespace AccessModules
