#pragma once
// Motion blocks by difference with a running reference picture (the previous
// analysed picture, optionally smoothed). The motion analyser used when the
// zipfian analyser is switched off; it gives no moving-pixel mask.

#include "media/modules/IVideoAnalyserModule.h"
#include "media/types/PicturePixmap.h"
#include "toolkit/core/Block8.h"

#include <memory>
#include <vector>

namespace FrameDifference
{
constexpr const char *Tag = "[MotionDetection::frame-difference]";
constexpr int32_t Capabilities = 0x0301;
// A block is marked above this many changed pixels, whatever the caller's block threshold.
constexpr int BlockChangedPixels = 10;
constexpr uint8_t BorderLevel = 200;
constexpr uint8_t InnerLevel = 100;
} // namespace FrameDifference

class FrameDifferenceMotionDetectionModuleContext : public IVideoAnalyserModuleContext
{
public:
    explicit FrameDifferenceMotionDetectionModuleContext(IModule *module);
    ~FrameDifferenceMotionDetectionModuleContext() override;

    bool analyse(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params);

    const TkImage::PicturePixmapGrey *reference() const { return m_reference.get(); }

private:
    TkImage::PicturePixmap *illustrate(const uint8_t *ref, int w, int h, int s, const std::vector<int> &changed) const;
    bool prepareReference(TkImage::PicturePixmap *picture);

    TkCore::Size m_size;
    std::unique_ptr<TkImage::PicturePixmapGrey> m_reference;
    TkCore::Block8Frame m_cells;
};

class FrameDifferenceMotionDetectionModule : public IVideoAnalyserModule
{
public:
    explicit FrameDifferenceMotionDetectionModule(TkThreading::IModuleThreading *threading);
    ~FrameDifferenceMotionDetectionModule() override;

    int32_t capabilities() const override { return FrameDifference::Capabilities; }
    IVideoAnalyserModuleContext *createContext() override;
    bool compute(IVideoAnalyserModuleContext *context, TkImage::PicturePixmap *picture,
                 IVideoAnalyserModuleComputeParams &params) override;
};
