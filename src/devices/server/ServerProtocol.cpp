// The recording server's commands: doors, IO outputs, audio, programs, and
// the request convention they share with the loader.

#include "devices/server/ServerProtocol.h"

#include "devices/model/AudioFormats.h"
#include "devices/server/Server.h"
#include "devices/server/ServerAnswerHandlers.h"
#include "devices/server/ServerEventHandler.h"
#include "media/types/AudioParameters.h"
#include "media/types/DataType.h"
#include "toolkit/system/URLTools.h"

#include <cstdlib>
#include <cstring>

namespace TkDevice
{

namespace
{

constexpr const char *kDoorPath = "/service/device/door_control";
constexpr const char *kIOPortPath = "/service/device/ioport_control";
constexpr const char *kAudioControlPath = "/service/audio_control";
constexpr const char *kAudioOutputPath = "/stream/audio_output";
constexpr const char *kProgramTriggerPath = "/service/program/trigger";
constexpr const char *kProgramActivationPath = "/service/program/change_activation_state";

// The only audio the server takes: G.711 mu-law, 8 kHz mono.
constexpr int kAudioSampleFormat = 0;
constexpr int kAudioBitRate = 64000;
constexpr int kAudioSampleRate = 8000;
constexpr int kAudioChannels = 1;

} // namespace

int ServerProtocol::perform(TkCore::HttpRequest *request, TkCore::HttpResponse *response, int methodVersion)
{
    if (!m_server || !request)
        return -1;
    if (methodVersion > 0)
        request->setHeader(Server::MethodVersionHeader, TkCore::String::number(methodVersion));
    return m_server->executeQuery(request, response);
}

bool ServerProtocol::executeRequest(TkCore::HttpRequest *request, TkCore::HttpResponse *response, int methodVersion)
{
    return perform(request, response, methodVersion) == 200;
}

bool ServerProtocol::executeUrlData(const TkCore::Url &url, char **body, int methodVersion)
{
    TkCore::HttpRequest request(url, TkCore::HttpRequest::MethodGet);
    TkCore::HttpResponse response;
    if (perform(&request, &response, methodVersion) != 200)
        return false;
    if (body) {
        response.body().appendByte(0);
        *body = reinterpret_cast<char *>(response.body().detach());
    }
    return true;
}

int ServerProtocol::get(const TkCore::Url &base, const char *path, const TkCore::QueryItems &items, int methodVersion,
                        TkCore::HttpResponse *response)
{
    TkCore::Url url = base;
    url.setPath(path);
    for (const TkCore::QueryItem &item : items.items())
        url.addQueryItem(item.key, item.value);
    TkCore::HttpRequest request(url, TkCore::HttpRequest::MethodGet);
    return perform(&request, response, methodVersion);
}

// Doors and IO outputs.

bool ServerProtocol::doorCommand(const DeviceContext *context, const char *action, TkCore::HttpResponse *response)
{
    if (!m_server)
        return false;
    TkCore::QueryItems items;
    items.set("id", context ? context->channelId() : TkCore::String(""));
    items.set("action", action);
    return get(m_server->url(nullptr), kDoorPath, items, 0, response) == 200;
}

bool ServerProtocol::doorState(const DeviceContext *context, int32_t *mode, int32_t *door, int32_t *lock)
{
    TkCore::HttpResponse response;
    if (!doorCommand(context, "status", &response))
        return false;
    ServerGetDoorStateHandler handler;
    if (!parseServerAnswer(response.body().constCharData(), response.body().size(), &handler))
        return false;
    if (mode)
        *mode = handler.mode();
    if (door)
        *door = handler.door();
    if (lock)
        *lock = handler.lock();
    return true;
}

bool ServerProtocol::doorAccess(const DeviceContext *context)
{
    TkCore::HttpResponse response;
    return doorCommand(context, "access", &response);
}

bool ServerProtocol::doorLock(const DeviceContext *context)
{
    TkCore::HttpResponse response;
    return doorCommand(context, "lock", &response);
}

bool ServerProtocol::doorUnlock(const DeviceContext *context)
{
    TkCore::HttpResponse response;
    return doorCommand(context, "unlock", &response);
}

bool ServerProtocol::ioCommand(const DeviceContext *context, const char *action, int duration)
{
    if (!m_server)
        return false;
    TkCore::QueryItems items;
    items.set("id", context ? context->channelId() : TkCore::String(""));
    items.set("action", action);
    if (duration >= 0)
        items.set("duration", TkCore::String::number(duration));
    TkCore::HttpResponse response;
    return get(m_server->url(nullptr), kIOPortPath, items, 0, &response) == 200;
}

bool ServerProtocol::activateIOOutput(const DeviceContext *context, int duration)
{
    return ioCommand(context, "activate", duration);
}

bool ServerProtocol::deactivateIOOutput(const DeviceContext *context, int duration)
{
    return ioCommand(context, "deactivate", duration);
}

// Events.

IDeviceEventStreamHandler *ServerProtocol::createEventStreamHandler(const DeviceContext *context)
{
    return new ServerDeviceEventHandler(context);
}

// Audio.

TkCore::Vector<TkAudio::AudioParameters> *ServerProtocol::audioOutputParameters(const DeviceContext *, int format)
{
    if (static_cast<uint32_t>(format) != AudioFormat::PCMU)
        return nullptr;
    auto *list = new TkCore::Vector<TkAudio::AudioParameters>();
    list->append(TkAudio::AudioParameters(kAudioSampleFormat, kAudioBitRate, kAudioSampleRate, kAudioChannels));
    return list;
}

IAudioRequest *ServerProtocol::sendAudioOutput(const DeviceContext *context, int format)
{
    if (!m_server)
        return nullptr;
    TkCore::Url url = m_server->url(context);
    url.setPath(kAudioOutputPath);
    if (context && !context->channelId().isEmpty())
        url.addQueryItem("id", context->channelId());
    TkCore::HttpRequest request(url, TkCore::HttpRequest::MethodPost);
    request.setHeader("Content-Type",
                      TkCore::String::format("multipart/form-data; boundary=%s", ServerRequests::AudioBoundary));
    auto *audio = new IAudioRequest(request, IAudioRequest::ModeParts);
    const char *mime = DataType::audioMimeType(static_cast<uint32_t>(format));
    audio->setPartHeader(TkCore::String::format("Content-Type: %s", mime ? mime : ""));
    return audio;
}

bool ServerProtocol::playAudioPreset(const DeviceContext *context, const IAudioPreset &preset)
{
    if (!m_server)
        return false;
    TkCore::Url url = m_server->url(context);
    url.setPath(kAudioControlPath);
    url.addQueryItem("id", context ? context->channelId() : TkCore::String(""));
    url.addQueryItem("action", "play_preset");
    if (!preset.id().isEmpty())
        url.addQueryItem("name", URLTools::encode(preset.id()));
    return m_server->executeUrlExpect(url, 200);
}

// Programs.

bool ServerProtocol::programCommand(const char *path, const TkCore::String &programId, const char *action)
{
    if (!m_server)
        return false;
    TkCore::Url url = m_server->url(nullptr);
    url.setPath(path);
    // Ids go as stored; the URL text escapes what could split the query.
    url.addQueryItem("id", programId.isNull() ? TkCore::String("") : programId);
    if (action)
        url.addQueryItem("action", action);
    return m_server->executeUrlExpect(url, 200);
}

bool ServerProtocol::triggerProgram(const TkCore::String &programId)
{
    return programCommand(kProgramTriggerPath, programId, nullptr);
}

bool ServerProtocol::activateProgram(const TkCore::String &programId)
{
    return programCommand(kProgramActivationPath, programId, "activate");
}

bool ServerProtocol::deactivateProgram(const TkCore::String &programId)
{
    return programCommand(kProgramActivationPath, programId, "deactivate");
}

} // namespace TkDevice
