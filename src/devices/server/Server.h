#pragma once
// The recording server as a device: the video and event streams it serves,
// its default description, and the PTZ and guard-tour commands it relays to
// the cameras it records.

#include "devices/model/Device.h"

namespace TkDevice
{

class Server : public Device
{
public:
    // The header naming the method version of a server request.
    static constexpr const char *MethodVersionHeader = "X-Server-APIMethodVersion";
    static constexpr int WebInterfacePort = 25000;

    Server() = default;
    Server(const Server &other);
    ~Server() override = default;

    Device *clone() const override { return new Server(*this); }
    DeviceContext *createContext() const override { return new DeviceContext(); }
    // The server has no brand of its own.
    const char *brandName() const override { return nullptr; }
    // Kind 1 is always offered; the others follow the device's description.
    bool hasStreamSelector(const DeviceContext *context, int kind) const override;
    bool hasAccessSettings() const override { return true; }
    TkCore::StreamUrl streamUrl(const DeviceContext *context) override;
    // A server's stream is sized by the request the grid makes of it.
    StreamVariantList streamVariants(const DeviceContext *) const override { return {}; }
    bool hasVideo() const override { return true; }

    bool ptzMove(const DeviceContext *context, float x, float y) override;
    bool ptzMoveRelative(const DeviceContext *context, int pan, int tilt, int zoom) override;
    bool ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2) override;
    bool ptzContinuousStart(const DeviceContext *context, int pan, int tilt, int zoom) override;
    bool ptzContinuousStop(const DeviceContext *context) override;
    int presetNameEncoding() const override { return TkCore::String::EncodingUtf8; }
    bool ptzGotoPreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzSavePreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool ptzDeletePreset(const DeviceContext *context, const TkCore::String &preset) override;
    bool startGuardTour(const DeviceContext *context, const TkCore::String &tour) override;
    bool stopGuardTour(const DeviceContext *context, const TkCore::String &tour) override;

    // Writes the fixed description whatever sections are asked for.
    bool loadDefaultConfiguration(int sections, DeviceProperties *properties) override;
    bool loadPropertiesFromDevice(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;
    DeviceProtocol *createProtocol() override;

    // Format names the client accepts, each followed by ";"; null leaves the
    // stream URL's item out.
    void setSupportedVideoFormat(const TkCore::String &text) { m_supportedVideoFormat = text; }
    void setSupportedAudioFormat(const TkCore::String &text) { m_supportedAudioFormat = text; }
    const TkCore::String &supportedVideoFormat() const { return m_supportedVideoFormat; }
    const TkCore::String &supportedAudioFormat() const { return m_supportedAudioFormat; }

    // Requests for callers that hold only the device: the method-version
    // header is always sent, also for version 0. Return the query's status;
    // on a status above 0 the zero-terminated body goes to *body (freed by the caller).
    int executeUrlWithVersion(const TkCore::Url &url, char **body, int methodVersion);
    int executeRequestWithVersion(TkCore::HttpRequest *request, TkCore::HttpResponse *response, int methodVersion);

    // The fixed keys of a server's description (also written by the piecewise
    // load, which leaves out the brand).
    static void writeFixedKeys(DeviceProperties *properties, bool withBrand);

private:
    bool ptzCommand(const DeviceContext *context, const char *path, const char *action,
                    const TkCore::QueryItems &extra);
    bool namedCommand(const DeviceContext *context, const char *path, const char *action, const TkCore::String &name);

    TkCore::String m_supportedVideoFormat;
    TkCore::String m_supportedAudioFormat;
};

} // namespace TkDevice
