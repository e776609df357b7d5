#include "devices/cameras/DLinkCamera.h"

#include "devices/cameras/DLinkProtocol.h"
#include "devices/model/AnswerText.h"
#include "toolkit/core/Log.h"
#include "toolkit/system/URLTools.h"

#include <cstdlib>

namespace TkDevice
{

namespace
{

const char kDLinkDefaults[] = "#######################################\n"
                              "# DLink camera default configuration\n"
                              "#######################################\n"
                              "\n"
                              "device.global.product.brand=DLink\n"
                              "device.global.webinterface.available=true\n"
                              "device.global.webinterface.port=80\n"
                              "\n"
                              "device.streaming.networkprotocols.count=2\n"
                              "device.streaming.networkprotocols[0].name=rtsp\n"
                              "device.streaming.networkprotocols[0].enabled=true\n"
                              "device.streaming.networkprotocols[0].port=554\n"
                              "device.streaming.networkprotocols[1].name=http\n"
                              "device.streaming.networkprotocols[1].enabled=true\n"
                              "device.streaming.networkprotocols[1].port=80\n";

// Steps on the camera's relative move scale for a full offset.
constexpr long double kDLinkMoveScale = 64.0L;

TkCore::String dlinkNumber(long double value)
{
    return TkCore::String::number(static_cast<int>(value)); // truncates toward zero
}

} // namespace

DLinkCamera::DLinkCamera(const DLinkCamera &other) : Camera(other)
{
    std::lock_guard<std::mutex> lock(other.m_cacheMutex);
    m_profileCount = other.m_profileCount;
    for (int i = 0; i < m_profileCount && i < kDLinkMaxProfiles; ++i)
        m_profiles[i] = other.m_profiles[i];
    m_ptzAbilities = other.m_ptzAbilities;
}

bool DLinkCamera::loadDefaultConfiguration(int sections, DeviceProperties *properties)
{
    return loadDefaultConfigurationText(sections, kDLinkDefaults, sizeof(kDLinkDefaults) - 1, properties);
}

DeviceProtocol *DLinkCamera::createProtocol()
{
    return new DLinkProtocol(this);
}

TkCore::Url DLinkCamera::requestUrl(const char *path) const
{
    TkCore::Url result = url(nullptr);
    result.setPath(path);
    return result;
}

bool DLinkCamera::ptzMove(const DeviceContext *, float x, float y)
{
    TkCore::Url request = requestUrl("/config/ptz_move_rel.cgi");
    request.addQueryItem("p", dlinkNumber(static_cast<long double>(x) * kDLinkMoveScale));
    request.addQueryItem("t", dlinkNumber(static_cast<long double>(y) * -kDLinkMoveScale));
    request.addQueryItem("z", "0");
    return executeUrlExpect(request, 200);
}

bool DLinkCamera::ptzMoveRelative(const DeviceContext *, int pan, int tilt, int zoom)
{
    TkCore::Url request = requestUrl("/config/ptz_move_rel.cgi");
    request.addQueryItem("p", dlinkNumber(pan / 100.0L * kDLinkMoveScale));
    request.addQueryItem("t", dlinkNumber(tilt / 100.0L * -kDLinkMoveScale));
    request.addQueryItem("z", dlinkNumber(zoom / 100.0L * kDLinkMoveScale));
    return executeUrlExpect(request, 200);
}

// The name is percent-encoded here; the URL text leaves "%" as it stands, so nothing is encoded twice.
bool DLinkCamera::presetRequest(const char *act, const TkCore::String &preset)
{
    TkCore::Url request = requestUrl("/config/ptz_preset.cgi");
    request.addQueryItem("act", act);
    request.addQueryItem("name", URLTools::encode(preset));
    return executeUrlExpect(request, 200);
}

bool DLinkCamera::ptzGotoPreset(const DeviceContext *, const TkCore::String &preset)
{
    if (preset.isEmpty()) {
        TkCore::Url request = requestUrl("/config/ptz_home.cgi");
        request.addQueryItem("act", "go");
        return executeUrlExpect(request, 200);
    }
    return presetRequest("go", preset);
}

bool DLinkCamera::ptzSavePreset(const DeviceContext *, const TkCore::String &preset)
{
    if (!preset.isEmpty())
        return presetRequest("add", preset);
    // The home position is saved with the current position; without one nothing is sent.
    int32_t pan = 0;
    int32_t tilt = 0;
    int32_t zoom = 0;
    if (!readPtzPosition(requestUrl("/config/ptz_pos.cgi"), &pan, &tilt, &zoom)) {
        TkCore::logWarning("[Device::DLink] current PTZ position unreadable, home position not saved");
        return false;
    }
    TkCore::Url request = requestUrl("/config/ptz_home.cgi");
    request.addQueryItem("act", "set");
    request.addQueryItem("p", TkCore::String::number(pan));
    request.addQueryItem("t", TkCore::String::number(tilt));
    request.addQueryItem("z", TkCore::String::number(zoom));
    return executeUrlExpect(request, 200);
}

bool DLinkCamera::ptzDeletePreset(const DeviceContext *, const TkCore::String &preset)
{
    return presetRequest("del", preset);
}

bool DLinkCamera::parseStreamInfo(const TkCore::Url &url, DLinkStreamProfile *table, int *count, bool *unauthorized)
{
    if (count)
        *count = 0;
    AnswerText body;
    const int status = executeUrlText(url, body.out());
    if (status != 200) {
        if (unauthorized)
            *unauthorized = status == 401;
        return false;
    }
    const int read = parseDLinkStreamInfo(body.get(), table, kDLinkMaxProfiles);
    if (count)
        *count = read;
    return true;
}

bool DLinkCamera::readStreamInfo()
{
    DLinkStreamProfile table[kDLinkMaxProfiles];
    int count = 0;
    bool unauthorized = false;
    bool ok = parseStreamInfo(requestUrl("/config/stream_info.cgi"), table, &count, &unauthorized);
    if (!ok && unauthorized)
        ok = parseStreamInfo(requestUrl("/users/stream_info.cgi"), table, &count, nullptr);
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    m_profileCount = count;
    for (int i = 0; i < count; ++i)
        m_profiles[i] = table[i];
    return ok;
}

bool DLinkCamera::parsePtzAbilities(const TkCore::Url &url, int32_t *abilities)
{
    if (abilities)
        *abilities = 0;
    AnswerText body;
    const bool ok = executeUrlTextExpect(url, body.out(), 200);
    if (ok && abilities)
        *abilities = parseDLinkPtzAbilities(body.get());
    return ok;
}

bool DLinkCamera::readPtzAbilities()
{
    int32_t abilities = 0;
    const bool ok = parsePtzAbilities(requestUrl("/common/info.cgi"), &abilities);
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    m_ptzAbilities = abilities;
    return ok;
}

bool DLinkCamera::readPtzPosition(const TkCore::Url &url, int32_t *pan, int32_t *tilt, int32_t *zoom)
{
    AnswerText body;
    const bool ok = executeUrlTextExpect(url, body.out(), 200);
    const bool given = ok && body.get() && parseDLinkPtzPosition(body.get(), pan, tilt, zoom);
    return given;
}

int DLinkCamera::profileCount() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_profileCount;
}

DLinkStreamProfile DLinkCamera::profile(int index) const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return index >= 0 && index < m_profileCount ? m_profiles[index] : DLinkStreamProfile();
}

int32_t DLinkCamera::ptzAbilities() const
{
    std::lock_guard<std::mutex> lock(m_cacheMutex);
    return m_ptzAbilities;
}

} // namespace TkDevice
