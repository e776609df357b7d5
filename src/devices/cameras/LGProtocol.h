#pragma once
// LG protocol: identity, profile aliases and encoder settings through /httpapi.

#include "devices/model/AnswerText.h"
#include "devices/model/DeviceProtocol.h"

namespace TkDevice
{

class Device;

// Characters of the codec prefix in front of an LG "videoCodec" value.
inline constexpr int kLGCodecPrefixLength = 12;
// An answer shorter than this is no answer; "Error:" has the same length.
inline constexpr int kLGMinimumAnswerLength = 6;

class LGProtocol : public DeviceProtocol
{
public:
    explicit LGProtocol(Device *device) : m_device(device) {}
    ~LGProtocol() override = default;

    bool loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &options) override;

    // One request; on success *body holds the answer, which the caller frees.
    bool executeAuthorized(const TkCore::Url &url, AnswerText *body);
    bool loadDeviceInformation(const TkCore::Url &base, DeviceProperties *properties);
    bool loadVideoProfiles(const TkCore::Url &base, DeviceProperties *properties);
    bool loadVideoEncoderConfig(const TkCore::Url &base, DeviceProperties *properties, int index);

    // "videoCodec" without its prefix; empty when nothing follows the prefix.
    static TkCore::String codecName(const TkCore::String &value);

private:
    Device *m_device;
};

} // namespace TkDevice
