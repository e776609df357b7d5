#include "media/analysis/HarrisDetectorObjectTrackingModule.h"

#include "media/analysis/AnalyserContext.h"
#include "media/types/PicturePixmap.h"

HarrisDetectorObjectTrackingModuleContext::HarrisDetectorObjectTrackingModuleContext(IModule *module)
    : IVideoAnalyserModuleContext(module)
{
}

HarrisDetectorObjectTrackingModuleContext::~HarrisDetectorObjectTrackingModuleContext()
{
    m_movingObjects.clear();
    m_previousCorners.clear();
}

bool HarrisDetectorObjectTrackingModuleContext::analyse(TkImage::PicturePixmap *picture,
                                                        IVideoAnalyserModuleComputeParams &params)
{
    // A picture without pixels yields no corners (the detector reads nothing
    // from it): the tracks end and the call still succeeds, so the frame
    // handler keeps this context.
    TkCore::LinkedList<TkCore::Point> current;
    m_detector.detect(picture, params, current);
    const bool hasPicture = picture && picture->data();
    if (hasPicture && !current.isEmpty() && !m_previousCorners.isEmpty()) {
        const HarrisPointsTracker tracker(picture->stride(0), picture->height());
        m_movingObjects = tracker.track(current, m_previousCorners, m_movingObjects, params);
    } else {
        m_movingObjects.clear();
    }
    m_previousCorners = current;
    params.movingObjects = m_movingObjects;
    return true;
}

HarrisDetectorObjectTrackingModule::HarrisDetectorObjectTrackingModule(TkThreading::IModuleThreading *threading)
    : IVideoAnalyserModule("harris-detector", threading)
{
}

HarrisDetectorObjectTrackingModule::~HarrisDetectorObjectTrackingModule() = default;

IVideoAnalyserModuleContext *HarrisDetectorObjectTrackingModule::createContext()
{
    return new HarrisDetectorObjectTrackingModuleContext(this);
}

bool HarrisDetectorObjectTrackingModule::compute(IVideoAnalyserModuleContext *context, TkImage::PicturePixmap *picture,
                                                 IVideoAnalyserModuleComputeParams &params)
{
    auto *own = AnalyserContext::contextOf<HarrisDetectorObjectTrackingModuleContext>(context, HarrisTracking::Tag);
    if (!own)
        return false;
    return AnalyserContext::guarded(HarrisTracking::Tag, [&] { return own->analyse(picture, params); });
}
