#include "devices/cameras/MobotixProtocol.h"

#include "devices/cameras/MobotixImageControl.h"
#include "devices/model/AnswerText.h"
#include "devices/model/Device.h"
#include "toolkit/core/Log.h"

#include <cstdlib>
#include <cstring>

namespace TkDevice
{

namespace
{

bool mobotixAnswered(int status)
{
    return status == 200 || status == 204;
}

// The identity text of an answer body, held to the cap: a camera answering a
// whole page in place of a short value does not fill the properties with it.
// A cut falls before a UTF-8 sequence, never inside one.
TkCore::String identityText(const char *body, const char *key)
{
    size_t length = std::strlen(body);
    if (length <= static_cast<size_t>(kMobotixIdentityMaxLength))
        return TkCore::String(body);
    TkCore::logWarning("[MobotixProtocol] %s: answer of %zu bytes, %d kept", key, length, kMobotixIdentityMaxLength);
    length = kMobotixIdentityMaxLength;
    while (length > 0 && (static_cast<unsigned char>(body[length]) & 0xC0) == 0x80)
        --length;
    return TkCore::String(body, static_cast<int>(length), TkCore::String::EncodingAscii);
}

} // namespace

bool MobotixProtocol::loadIdentity(const TkCore::Url &base, const char *message, const char *key,
                                   DeviceProperties *properties)
{
    TkCore::Url url(base);
    url.setPath("/control/rcontrol");
    url.addQueryItem("action", "gettext");
    url.addQueryItem("message", message);
    AnswerText body;
    const int status = m_device->executeUrlText(url, body.out());
    const bool ok = mobotixAnswered(status);
    // Stored as it comes (within the cap): the body is the value asked for.
    if (ok && body.get())
        properties->setString(key, identityText(body.get(), key));
    return ok;
}

bool MobotixProtocol::loadImageControlLists(const TkCore::Url &base, DeviceProperties *properties)
{
    TkCore::Url url(base);
    url.setPath("/control/control");
    url.addQueryItem("list", "");
    url.addQueryItem("section", "imagecontrol");
    AnswerText body;
    const int status = m_device->executeUrlText(url, body.out());
    const bool ok = mobotixAnswered(status);
    if (ok && body.get())
        readMobotixImageControl(body.get(), properties);
    return ok;
}

bool MobotixProtocol::loadProperties(DeviceProperties *properties, const DevicePropertiesLoadOptions &)
{
    if (!properties)
        return false;
    const TkCore::Url base = m_device->url(nullptr);
    properties->setString("device.global.product.brand", "Mobotix");
    bool any = loadIdentity(base, "$(ID.CFL)", "device.global.product.model", properties);
    any = loadIdentity(base, "$(ID.FIP)", "device.global.product.serialnumber", properties) || any;
    properties->setString("device.global.webinterface.available", "true");
    properties->setString("device.global.webinterface.port", "80");
    any = loadIdentity(base, "$(ID.SWV)", "device.global.firmware.version", properties) || any;
    any = loadIdentity(base, "$(ID.MAC)", "device.global.network.macaddress", properties) || any;
    any = loadImageControlLists(base, properties) || any;

    properties->setProfileCount(3);
    const char *const profiles[][3] = {{"1", "MJPEG", "JPEG"}, {"2", "MxPEG", "MxPEG"}, {"3", "H.264", "H.264"}};
    for (int i = 0; i < 3; ++i) {
        properties->setString(TkCore::String::format("device.profiles[%d].id", i), profiles[i][0]);
        properties->setString(TkCore::String::format("device.profiles[%d].name", i), profiles[i][1]);
        properties->setString(TkCore::String::format("device.profiles[%d].videoencoder.encoding", i), profiles[i][2]);
    }
    properties->setString("device.streaming.networkprotocols.count", "2");
    properties->setString("device.streaming.networkprotocols[0].name", "http");
    properties->setString("device.streaming.networkprotocols[0].port", "80");
    properties->setString("device.streaming.networkprotocols[0].enabled", "true");
    properties->setString("device.streaming.networkprotocols[1].name", "rtsp");
    properties->setString("device.streaming.networkprotocols[1].port", "554");
    properties->setString("device.streaming.networkprotocols[1].enabled", "true");
    return any;
}

} // namespace TkDevice
