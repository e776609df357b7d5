#pragma once
// Modules whose subsystems are not built yet. Each answers the registry's
// questions (name, kind, capabilities, supports) as the real module will, so
// lookups are real, but creates no context and does no work.

#include "media/modules/ModuleTable.h"

namespace StandIn
{

// Every stand-in module also derives from this, so a test can tell a row
// whose module is still to be built.
class Marker
{
public:
    virtual ~Marker() = default;
};

bool isStandIn(const IModule *module);

IModule *zipfianAnalyser(TkThreading::IModuleThreading *threading);
IModule *harrisAnalyser(TkThreading::IModuleThreading *threading);
IModule *frameDifferenceAnalyser(TkThreading::IModuleThreading *threading);
IModule *colorRecognitionAnalyser(TkThreading::IModuleThreading *threading);
IModule *colorThresholdingAnalyser(TkThreading::IModuleThreading *threading);

} // namespace StandIn
