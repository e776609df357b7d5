#pragma once
// The registry's modules as data: one row per module in the fixed
// registration order. The table itself lives above every library that
// provides modules (app/registry) and is handed to the registry at start-up.

#include "toolkit/system/ModuleThreading.h"

#include <cstddef>
#include <span>

class IModule;

enum class ModuleFamily {
    Access,
    Demux,
    Device,
    Mux,
    Packetizer,
    Codec,
    VideoAnalyser,
    VideoFilter,
    VideoOutput,
    AudioFilter,
    AudioInput,
    AudioOutput,
};

// When a row is registered, decided from the registry's property set.
enum class ModuleCondition {
    Always,
    ZipfianOn,
    ZipfianOff,
    VideoOutputEnabled,
};

using ModuleFactory = IModule *(*)(TkThreading::IModuleThreading *threading);

struct ModuleRow {
    ModuleFamily family;
    const char *className;
    ModuleCondition condition;
    // Debug line logged when the module is added.
    const char *logLine;
    ModuleFactory factory;
};

template <typename T> IModule *createModule(TkThreading::IModuleThreading *threading)
{
    return new T(threading);
}
