/*
 * Supplies modules that answer questions about themselves from values fixed at construction but
 * refuse to work: contexts come back null and processing calls return false. Each class joins a
 * real module interface with StandIn::Marker, which is how isStandIn recognises it through a plain
 * IModule pointer. The factory functions pass on the threading object they are given and fix the
 * name and capabilities.
 */
#include "app/registry/StandInModules.h"

#include "media/modules/IAccessModule.h"
#include "media/modules/ICodecModule.h"
#include "media/modules/IDemuxModule.h"
#include "media/modules/IVideoAnalyserModule.h"
#include "media/modules/IVideoFilterModule.h"
#include "toolkit/core/Log.h"

namespace
{

class DemuxStandIn : public IDemuxModule, public StandIn::Marker
{
public:
    DemuxStandIn(const char *name, TkThreading::IModuleThreading *t, int32_t containerType)
        : IDemuxModule(name, t), m_containerType(containerType)
    {
    }
    IDemuxModuleContext *createContext(int32_t, int32_t) override { return nullptr; }
    // Matches exactly one container type, the one given at construction.
    bool supports(int32_t containerType) const override { return containerType == m_containerType; }
    bool demux(IDemuxModuleContext *, const uint8_t *, uint32_t, int32_t *, IModuleDataInfos *) override
    {
        return false;
    }

private:
    int32_t m_containerType;
};

class AnalyserStandIn : public IVideoAnalyserModule, public StandIn::Marker
{
public:
    AnalyserStandIn(const char *name, TkThreading::IModuleThreading *t, int32_t caps)
        : IVideoAnalyserModule(name, t), m_caps(caps)
    {
    }
    int32_t capabilities() const override { return m_caps; }
    IVideoAnalyserModuleContext *createContext() override { return nullptr; }
    bool compute(IVideoAnalyserModuleContext *, TkImage::PicturePixmap *, IVideoAnalyserModuleComputeParams &) override
    {
        // A plain refusal: neither the picture nor the parameters are touched, so a caller must
        // not read results after it.
        return false;
    }

private:
    int32_t m_caps;
};

class FilterStandIn : public IVideoFilterModule, public StandIn::Marker
{
public:
    FilterStandIn(const char *name, TkThreading::IModuleThreading *t, int32_t caps, bool anyPair)
        : IVideoFilterModule(name, t), m_caps(caps), m_anyPair(anyPair)
    {
    }
    int32_t capabilities() const override { return m_caps; }
    bool supports(const TkImage::PixmapFormat &in, const TkImage::PixmapFormat &out) const override
    {
        // With anyPair set every conversion is accepted; otherwise only input and output formats
        // that compare equal, meaning no conversion.
        return m_anyPair || in == out;
    }
    IVideoFilterModuleContext *createContext() override { return nullptr; }

private:
    int32_t m_caps;
    bool m_anyPair;
};

} // namespace

namespace StandIn
{

bool isStandIn(const IModule *module)
{
    // Marker is not a base of IModule, so this is a cast across the object's bases that only
    // dynamic_cast can make. A null module gives false.
    return dynamic_cast<const Marker *>(module) != nullptr;
}

using T = TkThreading::IModuleThreading;

IModule *zipfianAnalyser(T *t)
{
    // The object comes from new and no pointer to it is kept here, so ownership goes to the
    // caller; the same holds for the factories below.
    return new AnalyserStandIn("zipfian-estimation", t, 1793);
}
IModule *harrisAnalyser(T *t)
{
    return new AnalyserStandIn("harris-detector", t, 6);
}
IModule *frameDifferenceAnalyser(T *t)
{
    return new AnalyserStandIn("frame-difference", t, 769);
}
IModule *colorRecognitionAnalyser(T *t)
{
    return new AnalyserStandIn("ColorRecognition", t, 8192);
}
IModule *colorThresholdingAnalyser(T *t)
{
    return new AnalyserStandIn("ColorRecognitionThresholding", t, 16384);
}

} // namespace StandIn
