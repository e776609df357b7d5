#pragma once
// Avigilon protocol: identity and video inputs from the JSON of /cgi-x/get-general.

#include "devices/model/DeviceProtocol.h"
#include "toolkit/system/JsonHandler.h"

namespace TkDevice
{

class Device;
class DeviceProperties;

// Reads identity members and channels of a get-general answer, names without case.
class AvigilonGeneralHandler : public TkCore::JSONDefaultHandler
{
public:
    explicit AvigilonGeneralHandler(DeviceProperties *properties) : m_properties(properties) {}
    ~AvigilonGeneralHandler() override = default;

    void endDocument() override;
    void keyValue(const TkCore::String &key, const TkCore::String &value) override;
    void arrayValue(int index, const TkCore::String &name, const TkCore::String &value) override;
    void fatalError(const TkCore::JSONParseException &exception) override;

    bool hasFailed() const { return m_failed; }
    int channelCount() const { return m_channels; }

    // Parses one answer into properties; the reader's result.
    static bool parse(const char *text, DeviceProperties *properties);

private:
    DeviceProperties *m_properties;
    bool m_failed = false;
    int m_channels = 0;
};

class AvigilonProtocol : public DeviceProtocol
{
public:
    explicit AvigilonProtocol(Device *device) : m_device(device) {}
    ~AvigilonProtocol() override = default;

    bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;
    bool loadGeneral(const TkCore::Url &base, DeviceProperties *properties);
    bool fetchText(const TkCore::Url &url, char **body);

    // Stream URLs of the camera (encoder false) and the video encoder.
    static TkCore::StreamUrl buildStreamUrl(Device *device, const DeviceContext *context, bool encoder);

private:
    Device *m_device;
};

} // namespace TkDevice
