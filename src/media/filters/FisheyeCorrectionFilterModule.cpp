/*
 * Dewarps fisheye pictures by handing each request to an algorithm object picked by the request's
 * mode. Both filter and filterToNew go through chooseAlgorithm first, which stores the mode and
 * the algorithm in the filter context, so successive frames of one mode run on the same object.
 * filter writes into a picture the caller supplies, while filterToNew works out a size, allocates
 * a picture and then runs filter on it.
 */
#include "media/filters/FisheyeCorrectionFilterModule.h"

#include "media/filters/IVideoFilterParams.h"
#include "media/types/PicturePixmap.h"
#include "toolkit/core/Log.h"

#include <algorithm>

FisheyeCorrectionFilterModule::FisheyeCorrectionFilterModule(TkThreading::IModuleThreading *threading)
    : IVideoFilterModule("fisheye-correction", threading)
{
}

FisheyeCorrectionFilterModule::~FisheyeCorrectionFilterModule() = default;

IVideoFilterModuleContext *FisheyeCorrectionFilterModule::createContext()
{
    return new FisheyeCorrectionFilterModuleContext(this);
}

std::unique_ptr<FisheyeAlgorithm> FisheyeCorrectionFilterModule::makeAlgorithm(int32_t mode)
{
    // Pans of the fixed perspective views 5 to 8, degrees.
    static constexpr double FixedPans[4] = {0, 90, 180, -90};
    static constexpr double FixedTilt = -45;
    switch (mode) {
    case FisheyeMode::TopToPano:
    case FisheyeMode::BottomToPano:
        return std::make_unique<FisheyeAlgorithmFish2Pano>();
    case FisheyeMode::SideToPano:
        return std::make_unique<FisheyeAlgorithmFrontFish2Pano>();
    case FisheyeMode::Quadview:
        return std::make_unique<FisheyeAlgorithmFish2Quadview>();
    case FisheyeMode::PerspPtz:
        return std::make_unique<FisheyeAlgorithmFish2Persp>();
    default:
        if (mode >= FisheyeMode::Persp1 && mode <= FisheyeMode::Persp4) {
            auto algorithm = std::make_unique<FisheyeAlgorithmFish2Persp>();
            // Mode 5 gives index 0 and pan 0, mode 6 pan 90, mode 8 index 3 and pan -90; the range
            // check above keeps the index within the four entries.
            algorithm->pan = FixedPans[mode - FisheyeMode::Persp1];
            algorithm->tilt = FixedTilt;
            return algorithm;
        }
        return nullptr;
    }
}

FisheyeAlgorithm *FisheyeCorrectionFilterModule::chooseAlgorithm(FisheyeCorrectionFilterModuleContext *context,
                                                                 const IVideoFilterParams &params)
{
    const int32_t mode = int32_t(params.fisheyeMode());
    // A changed mode destroys the old algorithm, so a pointer returned by an earlier call is valid
    // only while the mode stays the same.
    if (mode != context->mode)
        context->algorithm.reset();
    if (context->algorithm)
        return context->algorithm.get();
    // The mode is stored even when it has no algorithm. The pointer then stays null, so the next
    // call with that mode tries, and logs, again.
    context->mode = mode;
    context->algorithm = makeAlgorithm(mode);
    if (!context->algorithm)
        TkCore::logError("[FisheyeCorrection] Mode %d is not supported", mode);
    return context->algorithm.get();
}

bool FisheyeCorrectionFilterModule::filter(IVideoFilterModuleContext *base, TkImage::PicturePixmap *input,
                                           const IVideoFilterParams &params, TkImage::PicturePixmap *output)
{
    auto *context = static_cast<FisheyeCorrectionFilterModuleContext *>(base);
    if (!context || !input || !output)
        return false;
    FisheyeAlgorithm *algorithm = chooseAlgorithm(context, params);
    if (!algorithm)
        return false;
    if (output->format() != input->format())
        return false;
    // Exists only for this call. The zoom is not part of it: it enters only through the output
    // size that filterToNew asks for.
    FisheyeCorrectionExtraData extra;
    extra.interactive = true;
    extra.pointerX = params.pointerX();
    extra.pointerY = params.pointerY();
    extra.viewPoint = params.viewPoint();
    extra.pointerReleased = params.pointerReleased();
    return algorithm->process(input, output, &extra);
}

bool FisheyeCorrectionFilterModule::filterToNew(IVideoFilterModuleContext *base, TkImage::PicturePixmap *input,
                                                const IVideoFilterParams &params, TkImage::PicturePixmap **output)
{
    auto *context = static_cast<FisheyeCorrectionFilterModuleContext *>(base);
    if (!context || !input)
        return false;
    FisheyeAlgorithm *algorithm = chooseAlgorithm(context, params);
    if (!algorithm)
        return false;
    TkCore::Size size = algorithm->outputSize(input->size(), params.zoom(), params.viewPoint());
    // A requested size can shrink the picture but not enlarge it. The larger factor wins, so the
    // proportions hold and the request is covered rather than fitted into: 2000x1000 with a
    // request of 1000x400 gives factors 0.5 and 0.4 and becomes 1000x500. With no requested width,
    // the height alone decides.
    if (!params.size.isNull() && size.width > 0 && size.height > 0) {
        const double fw = params.size.width >= 1 ? double(params.size.width) / size.width : 0;
        double f = fw;
        if (params.size.height > 0) {
            const double fh = double(params.size.height) / size.height;
            f = fw == 0 ? fh : std::max(fw, fh);
        }
        if (f < 1) {
            const double single = double(float(f));
            size.width = int32_t(size.width * single);
            size.height = int32_t(size.height * single);
        }
    }
    // Odd sides grow by one, such as 853 to 854. This comes after the scaling because its
    // truncation can produce odd values.
    if (size.width % 2 != 0)
        size.width += 1;
    if (size.height % 2 != 0)
        size.height += 1;
    auto *picture = new TkImage::PicturePixmapDefault(input->format(), size.width, size.height, true);
    // filter chooses the algorithm again, but the mode is the same, so it gets the one that gave
    // the size.
    const bool result = filter(context, input, params, picture);
    // The caller owns the picture even when the result is false; the early returns above leave
    // *output untouched.
    if (output)
        *output = picture;
    else
        delete picture;
    return result;
}
