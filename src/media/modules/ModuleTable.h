#pragma once
// The registry's modules as data: one row per module in the fixed
// registration order. A module still to be built stands in its row with its
// real name, kind and capability answers; putting the real one in place is a
// change of the row's factory (or ModulesController::setModuleFactory from a
// library above this one).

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

// Every row, in registration order.
std::span<const ModuleRow> moduleTable();
