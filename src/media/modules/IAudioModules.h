#pragma once
// Audio families: capture (input), playback and sending (output), and
// conversion (filter), with their parameter records.

#include "media/modules/IModule.h"
#include "media/modules/IModuleContext.h"
#include "media/types/AudioParameters.h"

#include <cstdint>

namespace TkAudio
{
class AudioSample;
}
namespace TkDevice
{
class IAudioRequest;
}
class FrameBuffer;

class IAudioInputModuleContext;
class IAudioOutputModuleContext;
class IAudioFilterModuleContext;

// Output kinds handed to the output lookup and to IAudioOutputModule::supports.
namespace AudioOutputKind
{
constexpr int32_t LocalPlayback = 1;
constexpr int32_t SendToDevice = 2;
} // namespace AudioOutputKind

// Audio filter capability and feature bits.
namespace AudioFilterFeature
{
constexpr int32_t Volume = 1;
} // namespace AudioFilterFeature

// Receives the captured samples; a sample handed over belongs to the handler.
class IAudioInputModuleHandler
{
public:
    IAudioInputModuleHandler() = default;
    virtual ~IAudioInputModuleHandler();
    virtual bool onAudioSample(TkAudio::AudioSample *sample) = 0;
};

class IAudioInputModule : public IModule
{
public:
    IAudioInputModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~IAudioInputModule() override;

    virtual IAudioInputModuleContext *createContext() = 0;
    // parameters may be null (the module's defaults). A context already
    // capturing answers false.
    virtual bool start(IAudioInputModuleContext *context, const TkAudio::AudioParameters *parameters) = 0;
    virtual bool stop(IAudioInputModuleContext *context) = 0;
};

class IAudioInputModuleContext : public IModuleContext
{
public:
    explicit IAudioInputModuleContext(IModule *module) : IModuleContext(module, 0) {}
    ~IAudioInputModuleContext() override;

    void setHandler(IAudioInputModuleHandler *handler) { m_handler = handler; }
    IAudioInputModuleHandler *handler() const { return m_handler; }
    bool start(const TkAudio::AudioParameters *parameters);
    bool stop();

private:
    IAudioInputModuleHandler *m_handler = nullptr;
};

// What an output context is for: the device's HTTP audio request when
// sending, none for local playback.
class IAudioOutputModuleParams
{
public:
    // Owns the request.
    explicit IAudioOutputModuleParams(TkDevice::IAudioRequest *request = nullptr);
    IAudioOutputModuleParams(const IAudioOutputModuleParams &) = delete;
    IAudioOutputModuleParams &operator=(const IAudioOutputModuleParams &) = delete;
    virtual ~IAudioOutputModuleParams();

    TkDevice::IAudioRequest *request() const { return m_request; }
    // Deletes the previous request and owns the new one.
    void setRequest(TkDevice::IAudioRequest *request);

private:
    TkDevice::IAudioRequest *m_request = nullptr;
};

class IAudioOutputModule : public IModule
{
public:
    IAudioOutputModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~IAudioOutputModule() override;

    // The context owns the parameters, which may be null.
    virtual IAudioOutputModuleContext *createContext(IAudioOutputModuleParams *params) = 0;
    virtual bool supports(int32_t outputKind) const = 0;
    virtual bool isAvailable() const = 0;
    // The sample stays the caller's; true when it was handed to the device.
    virtual bool playSample(IAudioOutputModuleContext *context, TkAudio::AudioSample *sample) = 0;
    // The buffer stays the caller's; a module that keeps it keeps a copy.
    virtual bool sendBuffer(IAudioOutputModuleContext *context, FrameBuffer *buffer) = 0;
};

class IAudioOutputModuleContext : public IModuleContext
{
public:
    // Owns params, which may be null.
    IAudioOutputModuleContext(IModule *module, IAudioOutputModuleParams *params);
    ~IAudioOutputModuleContext() override;
    // Ends what the context runs on its own (the HTTP transfer) and waits for it.
    virtual void stop();

    bool playSample(TkAudio::AudioSample *sample);
    bool sendBuffer(FrameBuffer *buffer);
    // Milliseconds of audio the local output holds before it plays; 0 or
    // less selects the module's default.
    void setBufferingTime(int32_t milliseconds) { m_bufferingTime = milliseconds; }
    int32_t bufferingTime() const { return m_bufferingTime; }
    IAudioOutputModuleParams *params() const { return m_params; }

private:
    IAudioOutputModuleParams *m_params;
    int32_t m_bufferingTime = 0;
};

class IAudioFilterParams
{
public:
    static constexpr uint16_t DefaultVolume = 100;

    IAudioFilterParams() = default;
    explicit IAudioFilterParams(int32_t features) : m_features(features) {}
    IAudioFilterParams(const IAudioFilterParams &) = default;
    IAudioFilterParams &operator=(const IAudioFilterParams &) = default;
    virtual ~IAudioFilterParams();

    int32_t features() const { return m_features; }
    void addFeatures(int32_t bits) { m_features |= bits; }
    void removeFeatures(int32_t bits) { m_features &= ~bits; }
    bool hasFeature(int32_t bits) const { return (m_features & bits) > 0; }
    // Percent: 100 leaves the samples unchanged, 50 halves, 200 doubles.
    uint16_t volume() const { return m_volume; }
    void setVolume(uint16_t volume) { m_volume = volume; }

private:
    int32_t m_features = 0;
    uint16_t m_volume = DefaultVolume;
};

class IAudioFilterModule : public IModule
{
public:
    IAudioFilterModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~IAudioFilterModule() override;

    virtual bool supports() const = 0;
    virtual IAudioFilterModuleContext *createContext() = 0;
    // The input stays the caller's; output is set only when a filtered
    // sample is ready, and that sample is the caller's.
    virtual bool filter(IAudioFilterModuleContext *context, TkAudio::AudioSample *input,
                        const IAudioFilterParams &params, TkAudio::AudioSample **output) = 0;
};

class IAudioFilterModuleContext : public IModuleContext
{
public:
    explicit IAudioFilterModuleContext(IModule *module) : IModuleContext(module, 0) {}
    ~IAudioFilterModuleContext() override;

    virtual bool filter(TkAudio::AudioSample *input, const IAudioFilterParams &params, TkAudio::AudioSample **output);
};
