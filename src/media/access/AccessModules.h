#pragma once
// Puts the access modules of this library in their rows of the module
// registry (the registry's library cannot link this one). Called once at
// start-up, before ModulesController::registerModules.

class ModulesController;

namespace AccessModules
{

// The real "libcurl" module in place of its stand-in; false when the
// registry has no such row.
bool registerWith(ModulesController *registry);

} // namespace AccessModules
