#pragma once
// Colour analysers of picture areas of a BGRA picture: the dominant colour of
// each area (recognition) and, per area, whether each asked colour is present
// (thresholding). Both answer with the same ten colour codes.

#include "media/modules/IVideoAnalyserModule.h"

#include <opencv2/core.hpp>

namespace ColourAnalysis
{
constexpr const char *Tag = "[ColorRecognition]";
constexpr int32_t RecognitionCapabilities = 0x2000;
constexpr int32_t ThresholdingCapabilities = 0x4000;
constexpr int HistogramTop = 400;
constexpr int AreaSide = 400;
constexpr int MorphologySide = 9;
constexpr float MinimumRatio = 0.01f;
constexpr int32_t ReferenceArea = 248320;
} // namespace ColourAnalysis

enum RecognizedColor {
    RecognizedColorBlack = 0,
    RecognizedColorWhite = 1,
    RecognizedColorGrey = 2,
    RecognizedColorRed = 3,
    RecognizedColorOrange = 4,
    RecognizedColorYellow = 5,
    RecognizedColorGreen = 6,
    RecognizedColorBlue = 7,
    RecognizedColorPurple = 8,
    RecognizedColorPink = 9,
};

class ColorRecognitionModuleContext : public IVideoAnalyserModuleContext
{
public:
    explicit ColorRecognitionModuleContext(IModule *module) : IVideoAnalyserModuleContext(module) {}
    ~ColorRecognitionModuleContext() override;

    bool process(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params);
    // The colour code of one area of the smoothed HSV image.
    static int classifyArea(const cv::Mat &hsvArea);
};

class ColorRecognitionModule : public IVideoAnalyserModule
{
public:
    explicit ColorRecognitionModule(TkThreading::IModuleThreading *threading);
    ~ColorRecognitionModule() override;

    int32_t capabilities() const override { return ColourAnalysis::RecognitionCapabilities; }
    IVideoAnalyserModuleContext *createContext() override;
    bool compute(IVideoAnalyserModuleContext *context, TkImage::PicturePixmap *picture,
                 IVideoAnalyserModuleComputeParams &params) override;
};

class ColorRecognitionThresholdingModuleContext : public IVideoAnalyserModuleContext
{
public:
    explicit ColorRecognitionThresholdingModuleContext(IModule *module) : IVideoAnalyserModuleContext(module) {}
    ~ColorRecognitionThresholdingModuleContext() override;

    bool process(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params);
    // Whether the colour is present in a 400 x 400 BGR area; false for codes without bounds.
    bool matchesColor(const cv::Mat &bgrArea, int code);

    int32_t channel0Min = 0;
    int32_t channel0Max = 180;
    int32_t channel1Min = 0;
    int32_t channel1Max = 255;
    int32_t channel2Min = 0;
    int32_t channel2Max = 255;
    float minimumRatio = ColourAnalysis::MinimumRatio;
    int32_t referenceArea = ColourAnalysis::ReferenceArea;
};

class ColorRecognitionThresholdingModule : public IVideoAnalyserModule
{
public:
    explicit ColorRecognitionThresholdingModule(TkThreading::IModuleThreading *threading);
    ~ColorRecognitionThresholdingModule() override;

    int32_t capabilities() const override { return ColourAnalysis::ThresholdingCapabilities; }
    IVideoAnalyserModuleContext *createContext() override;
    bool compute(IVideoAnalyserModuleContext *context, TkImage::PicturePixmap *picture,
                 IVideoAnalyserModuleComputeParams &params) override;
};
