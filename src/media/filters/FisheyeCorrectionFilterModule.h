#pragma once
// Video filter "fisheye-correction": one dewarping algorithm per context, made
// for the request's fisheye mode and kept while the mode stays the same.

#include "media/modules/IVideoFilterModule.h"
#include "media/filters/FisheyeAlgorithm.h"

#include <cstdint>
#include <memory>

namespace FisheyeMode
{
constexpr int32_t TopToPano = 1;
constexpr int32_t BottomToPano = 2;
constexpr int32_t SideToPano = 3;
constexpr int32_t Quadview = 4;
constexpr int32_t Persp1 = 5;
constexpr int32_t Persp4 = 8;
constexpr int32_t PerspPtz = 9;
} // namespace FisheyeMode

class FisheyeCorrectionFilterModuleContext : public IVideoFilterModuleContext
{
public:
    explicit FisheyeCorrectionFilterModuleContext(IModule *module) : IVideoFilterModuleContext(module) {}

    int32_t mode = 0;
    std::unique_ptr<FisheyeAlgorithm> algorithm;
};

class FisheyeCorrectionFilterModule : public IVideoFilterModule
{
public:
    static constexpr int32_t Capability = 64;

    explicit FisheyeCorrectionFilterModule(TkThreading::IModuleThreading *threading = nullptr);
    ~FisheyeCorrectionFilterModule() override;

    int32_t capabilities() const override { return Capability; }
    bool supports(const TkImage::PixmapFormat &input, const TkImage::PixmapFormat &output) const override
    {
        return input == output;
    }
    IVideoFilterModuleContext *createContext() override;
    bool filter(IVideoFilterModuleContext *context, TkImage::PicturePixmap *input, const IVideoFilterParams &params,
                TkImage::PicturePixmap *output) override;
    bool filterToNew(IVideoFilterModuleContext *context, TkImage::PicturePixmap *input,
                     const IVideoFilterParams &params, TkImage::PicturePixmap **output) override;

    // The algorithm of a mode with its settings; null for a mode outside 1..9.
    static std::unique_ptr<FisheyeAlgorithm> makeAlgorithm(int32_t mode);

private:
    // Keeps or makes the context's algorithm for the request's mode; null with a log line when unsupported.
    FisheyeAlgorithm *chooseAlgorithm(FisheyeCorrectionFilterModuleContext *context, const IVideoFilterParams &params);
};
