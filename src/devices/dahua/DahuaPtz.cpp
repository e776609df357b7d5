#include "devices/dahua/DahuaProtocol.h"
#include "devices/model/AnswerText.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/TextFunctions.h"
#include "toolkit/system/URLTools.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace TkDevice
{

namespace
{

struct Direction {
    const char *code;
    int arg1;
    int arg2;
};

// First matching row of tilt, then pan, then zoom; diagonals carry the
// vertical speed first.
bool continuousDirection(int pan, int tilt, int zoom, Direction *out)
{
    if (tilt > 0 && pan > 0)
        *out = {"RightUp", DahuaProtocol::speedValue(tilt), DahuaProtocol::speedValue(pan)};
    else if (tilt > 0 && pan < 0)
        *out = {"LeftUp", DahuaProtocol::speedValue(tilt), DahuaProtocol::speedValue(pan)};
    else if (tilt > 0)
        *out = {"Up", 0, DahuaProtocol::speedValue(tilt)};
    else if (tilt < 0 && pan > 0)
        *out = {"RightDown", DahuaProtocol::speedValue(tilt), DahuaProtocol::speedValue(pan)};
    else if (tilt < 0 && pan < 0)
        *out = {"LeftDown", DahuaProtocol::speedValue(tilt), DahuaProtocol::speedValue(pan)};
    else if (tilt < 0)
        *out = {"Down", 0, DahuaProtocol::speedValue(tilt)};
    else if (pan > 0)
        *out = {"Right", 0, DahuaProtocol::speedValue(pan)};
    else if (pan < 0)
        *out = {"Left", 0, DahuaProtocol::speedValue(pan)};
    else if (zoom > 0)
        *out = {"ZoomTele", 0, DahuaProtocol::speedValue(zoom)};
    else if (zoom < 0)
        *out = {"ZoomWide", 0, DahuaProtocol::speedValue(zoom)};
    else
        return false;
    return true;
}

} // namespace

TkCore::String DahuaProtocol::contextChannel(const DeviceContext *context)
{
    if (context) {
        const TkCore::String id = context->channelId();
        if (!id.isEmpty())
            return id;
    }
    return TkCore::String("0");
}

TkCore::String DahuaProtocol::pointValue(float v)
{
    return TkCore::String::number(static_cast<double>(v) + 0.5, -1);
}

int DahuaProtocol::areaValue(float v)
{
    return TkCore::GeometryMath::toIntRound((static_cast<double>(v) + 0.5) * AreaFrame);
}

int DahuaProtocol::speedValue(int v)
{
    return TkCore::GeometryMath::toIntRound(std::fabs(static_cast<double>(v)) / 100.0 * MaxSpeed);
}

TkCore::Url DahuaProtocol::ptzUrl(const DeviceContext *context, const char *path) const
{
    TkCore::Url url = m_device->url(context);
    url.setPath(path);
    return url;
}

bool DahuaProtocol::execute200(const TkCore::Url &url)
{
    if (!m_device)
        return false;
    AnswerText body;
    const bool ok = m_device->executeUrlTextExpect(url, body.out(), OkStatus);
    return ok;
}

bool DahuaProtocol::ptzMove(const DeviceContext *context, float x, float y)
{
    if (!m_device)
        return false;
    TkCore::Url url = ptzUrl(context, PtzPath);
    url.appendQueryItem("action", "moveDirectly");
    url.appendQueryItem("channel", contextChannel(context));
    url.appendQueryItem("arg1", pointValue(x));
    url.appendQueryItem("arg2", pointValue(y));
    url.appendQueryItem("arg3", "0");
    return execute200(url);
}

bool DahuaProtocol::ptzMoveRelative(const DeviceContext *context, int pan, int tilt, int zoom)
{
    if (!m_device)
        return false;
    TkCore::Url url = ptzUrl(context, PtzPath);
    url.appendQueryItem("action", "start");
    url.appendQueryItem("channel", contextChannel(context));
    url.appendQueryItem("code", "Position");
    url.appendQueryItem("arg1", TkCore::String::number(pan));
    url.appendQueryItem("arg2", TkCore::String::number(tilt));
    url.appendQueryItem("arg3", TkCore::String::number(zoom));
    return execute200(url);
}

bool DahuaProtocol::ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2)
{
    if (!m_device)
        return false;
    if (x2 > x1) {
        TkCore::Url url = ptzUrl(context, PtzBasePath);
        url.appendQueryItem("action", "moveDirectly");
        url.appendQueryItem("channel", contextChannel(context));
        url.appendQueryItem("startPoint[0]", TkCore::String::number(areaValue(x1)));
        url.appendQueryItem("startPoint[1]", TkCore::String::number(areaValue(y1)));
        url.appendQueryItem("endPoint[0]", TkCore::String::number(areaValue(x2)));
        url.appendQueryItem("endPoint[1]", TkCore::String::number(areaValue(y2)));
        return execute200(url);
    }
    TkCore::Url url = ptzUrl(context, PtzPath);
    url.appendQueryItem("action", "moveRelatively");
    url.appendQueryItem("channel", contextChannel(context));
    url.appendQueryItem("arg1", "0");
    url.appendQueryItem("arg2", "0");
    url.appendQueryItem("arg3", "-1");
    return execute200(url);
}

bool DahuaProtocol::ptzContinuousStart(const DeviceContext *context, int pan, int tilt, int zoom)
{
    if (!m_device)
        return false;
    TkCore::Url url = ptzUrl(context, PtzPath);
    url.appendQueryItem("action", "start");
    url.appendQueryItem("channel", contextChannel(context));
    Direction direction{};
    if (continuousDirection(pan, tilt, zoom, &direction)) {
        url.appendQueryItem("code", direction.code);
        url.appendQueryItem("arg1", TkCore::String::number(direction.arg1));
        url.appendQueryItem("arg2", TkCore::String::number(direction.arg2));
    }
    url.appendQueryItem("arg3", "0");
    return execute200(url);
}

bool DahuaProtocol::ptzContinuousStop(const DeviceContext *context)
{
    if (!m_device)
        return false;
    TkCore::Url url = ptzUrl(context, PtzPath);
    url.appendQueryItem("action", "stop");
    url.appendQueryItem("channel", contextChannel(context));
    url.appendQueryItem("code", "Up");
    url.appendQueryItem("arg1", "0");
    url.appendQueryItem("arg2", "0");
    url.appendQueryItem("arg3", "0");
    return execute200(url);
}

bool DahuaProtocol::ptzGotoPreset(const DeviceContext *context, const TkCore::String &preset)
{
    if (!m_device)
        return false;
    TkCore::Url url = ptzUrl(context, PtzPath);
    url.appendQueryItem("action", "start");
    url.appendQueryItem("code", "GotoPreset");
    url.appendQueryItem("channel", contextChannel(context));
    url.appendQueryItem("arg1", "0");
    url.appendQueryItem("arg2", preset.isEmpty() ? TkCore::String("1") : preset);
    url.appendQueryItem("arg3", "0");
    return execute200(url);
}

bool DahuaProtocol::ptzDeletePreset(const DeviceContext *context, const TkCore::String &preset)
{
    if (!m_device)
        return false;
    TkCore::Url url = ptzUrl(context, PtzPath);
    url.appendQueryItem("action", "start");
    url.appendQueryItem("channel", contextChannel(context));
    url.appendQueryItem("code", "ClearPreset");
    url.appendQueryItem("arg1", "0");
    url.appendQueryItem("arg2", preset.isNull() ? TkCore::String("") : preset);
    url.appendQueryItem("arg3", "0");
    return execute200(url);
}

bool DahuaProtocol::ptzSavePreset(const DeviceContext *context, const TkCore::String &preset)
{
    if (!m_device)
        return false;
    const TkCore::String channel = contextChannel(context);
    int firstFree = -1;
    if (!ptzPresetList(m_device->url(context), channel, nullptr, &firstFree))
        return false;
    // A full table has no number to store at.
    if (firstFree < 0)
        return false;
    const TkCore::String number = TkCore::String::number(firstFree);
    const TkCore::String name = URLTools::encode(preset.isNull() ? TkCore::String("") : preset);

    TkCore::Url set = ptzUrl(context, PtzPath);
    set.appendQueryItem("action", "start");
    set.appendQueryItem("channel", channel);
    set.appendQueryItem("code", "SetPreset");
    set.appendQueryItem("arg1", "0");
    set.appendQueryItem("arg2", number);
    set.appendQueryItem("arg3", "0");
    if (!execute200(set))
        return false;

    TkCore::Url naming = ptzUrl(context, PtzPath);
    naming.appendQueryItem("action", "setPreset");
    naming.appendQueryItem("channel", channel);
    naming.appendQueryItem("arg1", number);
    naming.appendQueryItem("arg2", name);
    if (m_device->executeUrl(naming) == OkStatus)
        return true;

    TkCore::Url second = ptzUrl(context, PtzPath);
    second.appendQueryItem("action", "start");
    second.appendQueryItem("channel", channel);
    second.appendQueryItem("code", "SetPresetName");
    second.appendQueryItem("arg1", number);
    second.appendQueryItem("arg2", name);
    second.appendQueryItem("arg3", "0");
    return execute200(second);
}

bool DahuaProtocol::startGuardTour(const DeviceContext *context, const TkCore::String &tour)
{
    if (!m_device)
        return false;
    TkCore::Url url = ptzUrl(context, PtzPath);
    url.appendQueryItem("action", "start");
    url.appendQueryItem("channel", "0");
    url.appendQueryItem("code", "StartTour");
    url.appendQueryItem("arg1", tour.isNull() ? TkCore::String("") : tour);
    url.appendQueryItem("arg2", "0");
    url.appendQueryItem("arg3", "0");
    return execute200(url);
}

bool DahuaProtocol::stopGuardTour(const DeviceContext *context, const TkCore::String &tour)
{
    if (!m_device)
        return false;
    TkCore::Url url = ptzUrl(context, PtzPath);
    url.appendQueryItem("action", "start");
    url.appendQueryItem("channel", "0");
    url.appendQueryItem("code", "StopTour");
    url.appendQueryItem("arg1", tour.isNull() ? TkCore::String("") : tour);
    url.appendQueryItem("arg2", "0");
    url.appendQueryItem("arg3", "0");
    return execute200(url);
}

bool DahuaProtocol::switchOutput(const DeviceContext *context, const char *mode)
{
    // Without a context there is no output to name, and a bare setConfig
    // would only be a request the device refuses or misreads.
    if (!m_device || !context)
        return false;
    TkCore::Url url = ptzUrl(context, ConfigManagerPath);
    url.appendQueryItem("action", "setConfig");
    url.appendQueryItem(TkCore::String::format("AlarmOut[%s].Mode", ioPortIndex(context->channelId()).c_str()), mode);
    return m_device->executeUrlExpect(url, OkStatus);
}

bool DahuaProtocol::activateIOOutput(const DeviceContext *context, int)
{
    return switchOutput(context, "1");
}

bool DahuaProtocol::deactivateIOOutput(const DeviceContext *context, int)
{
    return switchOutput(context, "2");
}

void DahuaProtocol::readPresetLines(const char *text, const TkCore::String &channel, IVideoPresetList *presets,
                                    int *firstFree)
{
    if (!text)
        return;
    // A text that is no whole number reads as -1, so as table 0.
    int64_t index = int64_t(channel.toInt(nullptr, 10)) - 1;
    if (index < 0)
        index = 0;
    char prefix[48];
    const int prefixLength =
        std::snprintf(prefix, sizeof prefix, "table.PtzPreset[%lld]", static_cast<long long>(index));
    char *copy = strdup(text);
    if (!copy)
        return;
    int count = 0;
    bool enabled = false;
    char *next = nullptr;
    for (char *line = TkCore::strtokR(copy, "\n", &next); line; line = TkCore::strtokR(nullptr, "\n", &next)) {
        if (std::strncmp(line, prefix, static_cast<size_t>(prefixLength)) != 0)
            continue;
        const char *pos = std::strchr(line + prefixLength, '.');
        if (!pos)
            continue;
        if (std::strncmp(pos, ".Enable=", 8) == 0) {
            ++count;
            enabled = std::strncmp(pos + 8, "true", 4) == 0;
            if (!enabled && firstFree && *firstFree == -1)
                *firstFree = count;
            continue;
        }
        if (enabled && std::strncmp(pos, ".Name=", 6) == 0 && presets) {
            const char *name = pos + 6;
            const char *cr = std::strchr(name, '\r');
            const int length = cr ? static_cast<int>(cr - name) : static_cast<int>(std::strlen(name));
            IVideoPreset preset(TkCore::String::number(count));
            preset.setName(TkCore::String(name, length, TkCore::String::EncodingUtf8));
            presets->append(preset);
        }
    }
    std::free(copy);
}

bool DahuaProtocol::ptzPresetList(const TkCore::Url &url, const TkCore::String &channel, IVideoPresetList **presets,
                                  int *firstFree)
{
    TkCore::Url request(url);
    request.setPath(ConfigManagerPath);
    request.appendQueryItem("action", "getConfig");
    request.appendQueryItem("name", "PtzPreset");
    AnswerText body;
    const bool ok = executeText(request, body.out());
    IVideoPresetList *list = new IVideoPresetList();
    if (ok && body.get())
        readPresetLines(body.get(), channel, list, firstFree);
    if (presets && ok)
        *presets = list;
    else
        delete list;
    return ok;
}

} // namespace TkDevice
