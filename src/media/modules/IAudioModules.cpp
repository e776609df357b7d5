/*
 * Capture, playback, sending and filter calls made on a context are forwarded to the module it was
 * built on, with the context passed along so that one shared module can tell its users apart. On
 * the output side ownership is a chain: the context deletes its parameters, and the parameters
 * delete their request.
 */
#include "media/modules/IAudioModules.h"

#include "devices/model/ChannelTypes.h"

IAudioInputModuleHandler::~IAudioInputModuleHandler() = default;

IAudioInputModule::~IAudioInputModule() = default;

IAudioInputModuleContext::~IAudioInputModuleContext() = default;

bool IAudioInputModuleContext::start(const TkAudio::AudioParameters *parameters)
{
    // The cast is unchecked, so the context must have been constructed with an IAudioInputModule.
    return static_cast<IAudioInputModule *>(module())->start(this, parameters);
}

bool IAudioInputModuleContext::stop()
{
    return static_cast<IAudioInputModule *>(module())->stop(this);
}

IAudioOutputModuleParams::IAudioOutputModuleParams(TkDevice::IAudioRequest *request) : m_request(request) {}

IAudioOutputModuleParams::~IAudioOutputModuleParams()
{
    delete m_request;
}

void IAudioOutputModuleParams::setRequest(TkDevice::IAudioRequest *request)
{
    // Setting the request already held has to do nothing, or the delete below would free the very
    // object that is then stored.
    if (request == m_request)
        return;
    delete m_request;
    m_request = request;
}

IAudioOutputModule::~IAudioOutputModule() = default;

IAudioOutputModuleContext::IAudioOutputModuleContext(IModule *module, IAudioOutputModuleParams *params)
    : IModuleContext(module, 0), m_params(params)
{
}

IAudioOutputModuleContext::~IAudioOutputModuleContext()
{
    // The request goes too, through the parameters' destructor, so pointers obtained from params()
    // or request() end with the context.
    delete m_params;
}

void IAudioOutputModuleContext::stop() {}

bool IAudioOutputModuleContext::playSample(TkAudio::AudioSample *sample)
{
    return static_cast<IAudioOutputModule *>(module())->playSample(this, sample);
}

bool IAudioOutputModuleContext::sendBuffer(FrameBuffer *buffer)
{
    return static_cast<IAudioOutputModule *>(module())->sendBuffer(this, buffer);
}

IAudioFilterParams::~IAudioFilterParams() = default;

IAudioFilterModule::~IAudioFilterModule() = default;

IAudioFilterModuleContext::~IAudioFilterModuleContext() = default;

bool IAudioFilterModuleContext::filter(TkAudio::AudioSample *input, const IAudioFilterParams &params,
                                       TkAudio::AudioSample **output)
{
    return static_cast<IAudioFilterModule *>(module())->filter(this, input, params, output);
}
