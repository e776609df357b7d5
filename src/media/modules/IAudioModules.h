#pragma once
// Audio families: capture (input), playback and sending (output), and
// conversion (filter).

#include "media/modules/IModule.h"
#include "media/modules/IModuleContext.h"
#include "media/types/AudioParameters.h"

#include <cstdint>

namespace TkAudio
{
class AudioSample;
}

class IAudioInputModuleContext;
class IAudioOutputModuleContext;
class IAudioFilterModuleContext;
// Records defined with the audio modules.
class IAudioOutputModuleParams;
class IAudioFilterParams;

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
    // A context already capturing answers false.
    virtual bool start(IAudioInputModuleContext *context, IAudioInputModuleHandler *handler) = 0;
    virtual bool stop(IAudioInputModuleContext *context) = 0;
};

class IAudioInputModuleContext : public IModuleContext
{
public:
    explicit IAudioInputModuleContext(IModule *module) : IModuleContext(module, 0) {}
    ~IAudioInputModuleContext() override;

    void setSetting(int32_t value) { m_setting = value; }
    int32_t setting() const { return m_setting; }
    bool start(IAudioInputModuleHandler *handler);
    bool stop();

private:
    int32_t m_setting = 0;
};

// Output kinds.
namespace AudioOutputKind
{
constexpr int32_t LocalPlayback = 1;
constexpr int32_t SendToDevice = 2;
} // namespace AudioOutputKind

class IAudioOutputModule : public IModule
{
public:
    IAudioOutputModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~IAudioOutputModule() override;

    // The context owns the parameters, which may be null.
    virtual IAudioOutputModuleContext *createContext(IAudioOutputModuleParams *params) = 0;
    virtual bool supports(int32_t outputKind) const = 0;
    // A query whose use no caller shows; both output modules answer true.
    virtual bool unnamedQuery() const = 0;
    virtual bool play(IAudioOutputModuleContext *context, TkAudio::AudioSample *sample);
    virtual bool send(IAudioOutputModuleContext *context, TkAudio::AudioSample *sample);
};

class IAudioOutputModuleContext : public IModuleContext
{
public:
    explicit IAudioOutputModuleContext(IModule *module) : IModuleContext(module, 0) {}
    ~IAudioOutputModuleContext() override;
    // Used by the sending context.
    virtual void onOutputHook();

    void setSetting(int32_t value) { m_setting = value; }
    int32_t setting() const { return m_setting; }
    bool play(TkAudio::AudioSample *sample);
    bool send(TkAudio::AudioSample *sample);

private:
    int32_t m_setting = 0;
};

class IAudioFilterModule : public IModule
{
public:
    IAudioFilterModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~IAudioFilterModule() override;

    // A query whose use no caller shows; the registered filter answers false.
    virtual bool unnamedQuery() const = 0;
    virtual IAudioFilterModuleContext *createContext() = 0;
    // output is set only when a filtered sample is ready.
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
