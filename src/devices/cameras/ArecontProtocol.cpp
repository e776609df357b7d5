#include "devices/cameras/ArecontProtocol.h"

#include "devices/cameras/StreamingProtocols.h"
#include "devices/model/AnswerText.h"
#include "devices/model/Device.h"
#include "toolkit/core/Properties.h"

#include <cstdlib>
#include <cstring>

namespace TkDevice
{

bool ArecontProtocol::executeUrlOk(const TkCore::Url &url, char **body)
{
    return m_device->executeUrlText(url, body) == 200;
}

bool ArecontProtocol::getParameter(const TkCore::Url &base, const char *name, TkCore::String *value)
{
    TkCore::Url url(base);
    url.setPath("/get");
    url.addQueryItem(name, "");
    AnswerText body;
    bool ok = executeUrlOk(url, body.out()) && body.get();
    if (ok) {
        TkCore::Properties answer;
        answer.loadFromText(body.get());
        const auto found = answer.find(TkCore::String(name));
        ok = found != answer.end();
        if (ok)
            *value = found->second.isNull() ? TkCore::String("") : found->second;
    }
    return ok;
}

bool ArecontProtocol::loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &)
{
    if (!properties)
        return false;
    const TkCore::Url base = m_device->url(nullptr);
    properties->setString("device.global.product.brand", "Arecont");
    bool any = false;
    const char *const identity[][2] = {{"model", "device.global.product.model"},
                                       {"fwversion", "device.global.firmware.version"},
                                       {"mac", "device.global.network.macaddress"}};
    for (const auto &entry : identity) {
        TkCore::String value;
        if (!getParameter(base, entry[0], &value))
            continue;
        any = true;
        if (value.isEmpty())
            continue;
        const bool mac = std::strcmp(entry[0], "mac") == 0;
        properties->setString(entry[1], mac ? value.replace('-', ':') : value);
    }
    properties->setString("device.global.webinterface.available", "true");
    properties->setString("device.global.webinterface.port", "80");

    bool result = any;
    TkCore::String mask;
    if (getParameter(base, "channelenable", &mask)) {
        result = true;
        if (!mask.isEmpty()) {
            bool converted = false;
            const int bits = mask.toInt(&converted, 10);
            result = converted;
            if (converted) {
                int count = 0;
                for (int bit = 0; bit < kArecontMaxSensors; ++bit) {
                    if (bits & (1 << bit)) {
                        properties->setIndexedInt("device.channels[%d].id", count, count + 1);
                        ++count;
                    }
                }
                properties->setChannelCount(count);
            }
        }
    }

    properties->setResolutionCount(2);
    properties->setString("device.videoencoder.resolutions[0].id", "full");
    properties->setString("device.videoencoder.resolutions[1].id", "half");
    setRtspAndHttpProtocols(properties);
    return result;
}

} // namespace TkDevice
