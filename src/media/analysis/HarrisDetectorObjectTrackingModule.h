#pragma once
// Object tracking on the moving-pixel mask: corners of the moving outlines,
// matched with the previous frame's, extend the moving objects and count the
// crossings of the counting lines.

#include "media/analysis/HarrisDetector.h"
#include "media/analysis/HarrisPointsTracker.h"
#include "media/modules/IVideoAnalyserModule.h"

namespace HarrisTracking
{
constexpr const char *Tag = "[Tracking::harris-tracking]";
constexpr int32_t Capabilities = 0x0006;
} // namespace HarrisTracking

class HarrisDetectorObjectTrackingModuleContext : public IVideoAnalyserModuleContext
{
public:
    explicit HarrisDetectorObjectTrackingModuleContext(IModule *module);
    ~HarrisDetectorObjectTrackingModuleContext() override;

    bool analyse(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params);

    HarrisDetector &detector() { return m_detector; }
    const TkCore::LinkedList<TkCore::Point> &previousCorners() const { return m_previousCorners; }
    const TkCore::LinkedList<IVideoAnalyserMovingObject> &movingObjects() const { return m_movingObjects; }

private:
    HarrisDetector m_detector;
    TkCore::LinkedList<TkCore::Point> m_previousCorners;
    TkCore::LinkedList<IVideoAnalyserMovingObject> m_movingObjects;
};

class HarrisDetectorObjectTrackingModule : public IVideoAnalyserModule
{
public:
    explicit HarrisDetectorObjectTrackingModule(TkThreading::IModuleThreading *threading);
    ~HarrisDetectorObjectTrackingModule() override;

    int32_t capabilities() const override { return HarrisTracking::Capabilities; }
    IVideoAnalyserModuleContext *createContext() override;
    bool compute(IVideoAnalyserModuleContext *context, TkImage::PicturePixmap *picture,
                 IVideoAnalyserModuleComputeParams &params) override;
};
