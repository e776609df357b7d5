#pragma once
// The volume of decoded audio, through a libavfilter graph of four filters
// (abuffer, volume, aformat, abuffersink) per context. The output is always a
// packed format the sound devices play: signed 16-bit for integer input of up
// to 16 bits, float otherwise.

#include "media/modules/IAudioModules.h"
#include "media/types/AudioSample.h"

#include <cstdint>

struct AVFilterGraph;
struct AVFilterContext;

// A filtered sample owning copies of the filtered planes.
class AudioSampleAVFilter : public TkAudio::AudioSample
{
public:
    static constexpr int MaxPlanes = 8;

    AudioSampleAVFilter(int32_t sampleFormat, int32_t sampleCount);
    ~AudioSampleAVFilter() override;

    uint8_t *data() override { return planes[0]; }
    uint8_t *plane(int index) override { return index >= 0 && index < MaxPlanes ? planes[index] : nullptr; }
    // Copies size bytes into the plane; false when it cannot be allocated.
    bool setPlane(int index, const uint8_t *source, int32_t size);

    uint8_t *planes[MaxPlanes] = {};
    int32_t planeSizes[MaxPlanes] = {};
};

class AVAudioFilterModuleContext : public IAudioFilterModuleContext
{
public:
    explicit AVAudioFilterModuleContext(IModule *module) : IAudioFilterModuleContext(module) {}
    ~AVAudioFilterModuleContext() override;
    void freeGraph();

    AVFilterGraph *graph = nullptr;
    AVFilterContext *source = nullptr;
    AVFilterContext *sink = nullptr;
    uint16_t graphVolume = 0;
    // The input the graph was built for: another input needs another graph.
    int32_t graphFormat = -1;
    int32_t graphRate = 0;
    int32_t graphChannels = 0;
};

class AVFilterAudioModule : public IAudioFilterModule
{
public:
    explicit AVFilterAudioModule(TkThreading::IModuleThreading *threading);
    ~AVFilterAudioModule() override;

    int32_t capabilities() const override { return AudioFilterFeature::Volume; }
    bool supports() const override { return false; }
    IAudioFilterModuleContext *createContext() override;
    bool filter(IAudioFilterModuleContext *context, TkAudio::AudioSample *input, const IAudioFilterParams &params,
                TkAudio::AudioSample **output) override;

    // The packed format the graph converts a sample format to.
    static int32_t outputFormatFor(int32_t sampleFormat);
    // The volume as the volume filter reads it ("1", "0.5", "1.5"), in the C locale.
    static std::string volumeText(uint16_t volume);
    // Builds the graph of the context; an FFmpeg error code (0 on success).
    static int buildGraph(AVAudioFilterModuleContext *context, const TkAudio::AudioSample *input, uint16_t volume);
};
