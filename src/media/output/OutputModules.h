#pragma once
// Puts the video filter modules of this library in their rows of the module
// registry (the registry's library cannot link this one). Called once at
// start-up, before ModulesController::registerModules.

class ModulesController;

namespace OutputModules
{

// The real "swscale", "avfilter" and "videodraw" modules in place of their
// stand-ins; false when the registry lacks one of their rows.
bool registerWith(ModulesController *registry);

} // namespace OutputModules
