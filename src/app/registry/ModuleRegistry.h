#pragma once
// The program's module table: one row per media module in the registry's
// fixed order, each naming the factory of its module. This library links
// every library that provides modules, so a row cannot name a module the
// program lacks.
//
// Start-up calls registerAllModules once, after reading the preferences. The
// other registrations start-up has to make, outside this table:
//   ModuleHttpConnector::install(app)            device requests through the access modules
//   initApplicationDirectories(<config folder>)  cookie files of device requests in its HTTP cache
//   TkDevice::registerDeviceClasses()             every brand's device classes (devices/registry)
//   SecretSettings::setFileName(<config>/secrets.ini)

#include "media/modules/ModuleTable.h"
#include "toolkit/core/Properties.h"

#include <span>

class ModulesController;

namespace ModuleRegistry
{

// Every row, in registration order.
std::span<const ModuleRow> moduleTable();

// Gives the registry the table without building the modules: tests put their
// own factories in afterwards with setModuleFactory, then call registerModules.
void installModuleTable(ModulesController *registry);

// The table, then every module built, configured and initialised.
bool registerAllModules(ModulesController *registry, const TkCore::Properties &properties);

} // namespace ModuleRegistry
