#pragma once
// Video analyser family: motion detection, tracking, plate reading, colours.

#include "media/modules/IModule.h"
#include "media/modules/IModuleContext.h"

#include <cstdint>

class IVideoAnalyserModuleContext;
// Parameters and results of one analysis, defined with the analysers.
class IVideoAnalyserModuleComputeParams;

namespace TkImage
{
class PicturePixmap;
}

class IVideoAnalyserModule : public IModule
{
public:
    IVideoAnalyserModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~IVideoAnalyserModule() override;

    virtual IVideoAnalyserModuleContext *createContext() = 0;
    // Analyses one picture and writes the results into params.
    virtual bool compute(IVideoAnalyserModuleContext *context, TkImage::PicturePixmap *picture,
                         IVideoAnalyserModuleComputeParams &params) = 0;
};

class IVideoAnalyserModuleContext : public IModuleContext
{
public:
    explicit IVideoAnalyserModuleContext(IModule *module) : IModuleContext(module, 0) {}
    ~IVideoAnalyserModuleContext() override;

    bool compute(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params);
};
