#pragma once
// The recording server's protocol object: the request convention of its API
// (method-version header, 200 as the only success), the property loader, and
// the door, IO-output, audio, program and event-stream operations.

#include "devices/model/DeviceProtocol.h"
#include "toolkit/system/Http.h"
#include "toolkit/system/Url.h"

namespace TkDevice
{

class Server;

namespace ServerRequests
{
// The boundary parameter of the audio POST, the same for every request; the
// parts begin with this text itself.
constexpr const char *AudioBoundary = "--Boundary-D7969B69-53F2-4646-A289-7D24435D508F";
// Only the presets list is asked with a method version.
constexpr int PresetsMethodVersion = 1;
} // namespace ServerRequests

class ServerProtocol : public DeviceProtocol
{
public:
    explicit ServerProtocol(Server *server) : m_server(server) {}
    ~ServerProtocol() override = default;

    bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;

    bool doorState(const DeviceContext *context, int32_t *mode, int32_t *door, int32_t *lock) override;
    bool doorAccess(const DeviceContext *context) override;
    bool doorLock(const DeviceContext *context) override;
    bool doorUnlock(const DeviceContext *context) override;
    bool activateIOOutput(const DeviceContext *context, int duration) override;
    bool deactivateIOOutput(const DeviceContext *context, int duration) override;
    IDeviceEventStreamHandler *createEventStreamHandler(const DeviceContext *context) override;
    TkCore::Vector<TkAudio::AudioParameters> *audioOutputParameters(const DeviceContext *context, int format) override;
    IAudioRequest *sendAudioOutput(const DeviceContext *context, int format) override;
    bool playAudioPreset(const DeviceContext *context, const IAudioPreset &preset) override;
    bool triggerProgram(const TkCore::String &programId) override;
    bool activateProgram(const TkCore::String &programId) override;
    bool deactivateProgram(const TkCore::String &programId) override;

    // A version above 0 is sent as the method-version header; true only for 200.
    bool executeRequest(TkCore::HttpRequest *request, TkCore::HttpResponse *response, int methodVersion);
    // A GET on the same road; on 200 the zero-terminated body goes to *body (freed by the caller).
    bool executeUrlData(const TkCore::Url &url, char **body, int methodVersion);

    // Steps of the loader, each on a copy of the base URL.
    bool getFeatures(const TkCore::Url &base, DeviceProperties *properties);
    bool getListStreams(const TkCore::Url &base, DeviceProperties *properties);
    bool getPTZCapacity(const TkCore::Url &base, int channel, const TkCore::String &channelId,
                        DeviceProperties *properties);
    bool getPTZPresets(const TkCore::Url &base, int channel, const TkCore::String &channelId,
                       DeviceProperties *properties);
    bool getPTZGuardTours(const TkCore::Url &base, int channel, const TkCore::String &channelId,
                          DeviceProperties *properties);
    bool getProperties(const TkCore::Url &base, DeviceProperties *properties, int sections);

    // Whether a capacity answer's content type names XML: the media type
    // before any parameter, trimmed, in any case.
    static bool isXmlContentType(const TkCore::String &contentType);

private:
    int perform(TkCore::HttpRequest *request, TkCore::HttpResponse *response, int methodVersion);
    // GETs path with the query items on base; the answer's status.
    int get(const TkCore::Url &base, const char *path, const TkCore::QueryItems &items, int methodVersion,
            TkCore::HttpResponse *response);
    bool doorCommand(const DeviceContext *context, const char *action, TkCore::HttpResponse *response);
    bool ioCommand(const DeviceContext *context, const char *action, int duration);
    bool programCommand(const char *path, const TkCore::String &programId, const char *action);
    void runPtzPass(const TkCore::Url &base, DeviceProperties *properties);

    Server *m_server;
};

} // namespace TkDevice
