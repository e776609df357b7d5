#include "media/modules/IAudioModules.h"

IAudioInputModuleHandler::~IAudioInputModuleHandler() = default;

IAudioInputModule::~IAudioInputModule() = default;

IAudioInputModuleContext::~IAudioInputModuleContext() = default;

bool IAudioInputModuleContext::start(IAudioInputModuleHandler *handler)
{
    return static_cast<IAudioInputModule *>(module())->start(this, handler);
}

bool IAudioInputModuleContext::stop()
{
    return static_cast<IAudioInputModule *>(module())->stop(this);
}

IAudioOutputModule::~IAudioOutputModule() = default;

bool IAudioOutputModule::play(IAudioOutputModuleContext *, TkAudio::AudioSample *)
{
    return false;
}

bool IAudioOutputModule::send(IAudioOutputModuleContext *, TkAudio::AudioSample *)
{
    return false;
}

IAudioOutputModuleContext::~IAudioOutputModuleContext() = default;

void IAudioOutputModuleContext::onOutputHook() {}

bool IAudioOutputModuleContext::play(TkAudio::AudioSample *sample)
{
    return static_cast<IAudioOutputModule *>(module())->play(this, sample);
}

bool IAudioOutputModuleContext::send(TkAudio::AudioSample *sample)
{
    return static_cast<IAudioOutputModule *>(module())->send(this, sample);
}

IAudioFilterModule::~IAudioFilterModule() = default;

IAudioFilterModuleContext::~IAudioFilterModuleContext() = default;

bool IAudioFilterModuleContext::filter(TkAudio::AudioSample *input, const IAudioFilterParams &params,
                                       TkAudio::AudioSample **output)
{
    return static_cast<IAudioFilterModule *>(module())->filter(this, input, params, output);
}
