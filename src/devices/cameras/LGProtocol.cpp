#include "devices/cameras/LGProtocol.h"

#include "devices/model/AnswerText.h"
#include "devices/model/Device.h"
#include "toolkit/core/Base64.h"
#include "toolkit/core/Log.h"
#include "toolkit/core/Properties.h"
#include "toolkit/system/Http.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <cstdlib>
#include <cstring>

namespace TkDevice
{

namespace
{

TkCore::Properties readLGAnswer(const char *body)
{
    TkCore::Properties answer;
    answer.loadFromText(body, TkCore::String::EncodingAscii, TkCore::PropertiesLoadParams(':'));
    return answer;
}

TkCore::Url lgRequestUrl(const TkCore::Url &base, const char *query)
{
    TkCore::Url url(base);
    url.setPath("/httpapi");
    url.addQueryItem(query, "");
    return url;
}

} // namespace

TkCore::String LGProtocol::codecName(const TkCore::String &value)
{
    // Not midFrom: past the end it gives the whole text back.
    if (value.length() <= kLGCodecPrefixLength)
        return TkCore::String("");
    return TkCore::String(value.c_str() + kLGCodecPrefixLength, value.encoding());
}

bool LGProtocol::executeAuthorized(const TkCore::Url &url, AnswerText *body)
{
    body->reset();
    TkCore::HttpRequest request;
    request.setUrl(url);
    // Pre-emptive Basic sends the password readable on plain HTTP: only over
    // HTTPS or where the operator allowed it for this camera. Elsewhere the
    // HTTP layer answers the camera's challenge (Digest where offered).
    const bool secure = url.scheme() == "https";
    const bool allowed =
        secure || TkNetwork::HttpSecurityPolicy::instance().isBasicOverPlainHttpAllowed(url.host(), url.port(80));
    if (allowed) {
        const std::string credentials = std::string(url.userName().c_str() ? url.userName().c_str() : "") + ":" +
                                        std::string(url.password().c_str() ? url.password().c_str() : "");
        const TkCore::String encoded = TkCore::base64Encode(reinterpret_cast<const unsigned char *>(credentials.data()),
                                                            static_cast<int>(credentials.size()));
        request.setHeader("Authorization", "Basic " + encoded);
    }
    const int status = m_device->executeRequestText(&request, body->out());
    if (status == 401 && !allowed)
        TkCore::logWarning("[LG] %s:%d refused the login; Basic authentication over plain HTTP needs the "
                           "operator's allowance for this address",
                           url.host().c_str(), url.port(80));
    const char *text = body->get();
    const bool ok = (status == 200 || status == 204) && text && std::strlen(text) >= kLGMinimumAnswerLength &&
                    std::strncmp(text, "Error:", kLGMinimumAnswerLength) != 0;
    if (!ok)
        body->reset();
    return ok;
}

bool LGProtocol::loadDeviceInformation(const TkCore::Url &base, DeviceProperties *properties)
{
    AnswerText body;
    if (!executeAuthorized(lgRequestUrl(base, "GetDeviceInformation"), &body))
        return false;
    const TkCore::Properties answer = readLGAnswer(body.get());
    const char *const keys[][2] = {{"Manufacturer", "device.global.product.brand"},
                                   {"Model", "device.global.product.model"},
                                   {"SoftwareVersion", "device.global.firmware.version"},
                                   {"MacAddress", "device.global.network.macaddress"}};
    for (const auto &key : keys) {
        const TkCore::String value = answer.getString(key[0]);
        if (!value.isEmpty())
            properties->setString(key[1], value);
    }
    return true;
}

bool LGProtocol::loadVideoEncoderConfig(const TkCore::Url &base, DeviceProperties *properties, int index)
{
    TkCore::Url url = lgRequestUrl(base, "GetVideoEncoderConfig");
    url.addQueryItem("channel", "0");
    url.addQueryItem("master", TkCore::String::number(index));
    AnswerText body;
    if (!executeAuthorized(url, &body))
        return false;
    const TkCore::Properties answer = readLGAnswer(body.get());
    properties->setIndexedValue("device.profiles[%d].videoencoder.encoding", index,
                                codecName(answer.getString("videoCodec")));
    TkCore::String resolution = answer.getString("width");
    resolution += "x";
    resolution += answer.getString("height");
    properties->setIndexedValue("device.profiles[%d].videoencoder.resolution", index, resolution);
    return true;
}

bool LGProtocol::loadVideoProfiles(const TkCore::Url &base, DeviceProperties *properties)
{
    AnswerText body;
    if (!executeAuthorized(lgRequestUrl(base, "GetVideoProfileAlias"), &body))
        return false;
    const TkCore::Properties answer = readLGAnswer(body.get());
    int count = 0;
    for (int i = 0; i < 5; ++i) {
        const TkCore::String key = TkCore::String::format("Alias%d", i);
        if (!answer.contains(key))
            continue;
        properties->setIndexedInt("device.profiles[%d].id", count, count + 1);
        properties->setIndexedValue("device.profiles[%d].name", count, answer.getString(key));
        loadVideoEncoderConfig(base, properties, count);
        ++count;
    }
    properties->setProfileCount(count);
    return true;
}

bool LGProtocol::loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &)
{
    if (!properties)
        return false;
    const TkCore::Url base = m_device->url(nullptr);
    properties->setString("device.global.product.brand", "LG");
    const bool identity = loadDeviceInformation(base, properties);
    const bool profiles = loadVideoProfiles(base, properties);
    properties->setInt("device.streaming.networkprotocols.count", 1);
    properties->setString("device.streaming.networkprotocols[0].name", "rtsp");
    properties->setString("device.streaming.networkprotocols[0].port", "554");
    properties->setString("device.streaming.networkprotocols[0].enabled", "true");
    return identity || profiles;
}

} // namespace TkDevice
