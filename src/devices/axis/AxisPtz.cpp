#include "devices/axis/AxisCamera.h"
#include "devices/axis/AxisLimits.h"
#include "devices/model/AnswerText.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/system/URLTools.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace TkDevice
{

namespace
{

constexpr int kPtzOk = 200;
constexpr int kPtzNoContent = 204;
constexpr int kWidestZoomStep = 500;
constexpr double kSmallZoomRatio = 0.04;
constexpr double kSmallZoomFactor = 0.16;
constexpr const char *kPtzGuardTourPrefix = "GuardTour.G";

bool accepted(int status)
{
    return status == kPtzOk || status == kPtzNoContent;
}

double finiteOrZero(float v)
{
    return std::isnan(v) ? 0.0 : static_cast<double>(v);
}

// The leading decimal number after a prefix (an optional sign first), 0 when
// there are no digits; clamped to the int range.
int leadingInt(const char *text)
{
    char *end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text)
        return 0;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

// Lines of a text answer, empty ones skipped.
template <typename F> void eachLine(const char *text, F &&onLine)
{
    if (!text)
        return;
    std::string copy(text);
    char *save = nullptr;
    for (char *line = strtok_r(copy.data(), "\n", &save); line; line = strtok_r(nullptr, "\n", &save))
        onLine(line);
}

bool startsWithExactly(const char *line, const char *prefix)
{
    return std::strncmp(line, prefix, std::strlen(prefix)) == 0;
}

} // namespace

bool AxisCamera::pingPtz(const TkCore::Url &baseUrl)
{
    TkCore::Url url(baseUrl);
    url.setPath(AxisPaths::Ptz);
    url.clearQueryItems();
    return accepted(executeUrl(url));
}

bool AxisCamera::ensurePtzReady(const DeviceContext *context, const TkCore::Url &baseUrl)
{
    if (m_ptzReady.load())
        return true;
    if (!hasVideoCapability(context, VideoCapabilityOpticalPtz))
        return true;
    if (!pingPtz(baseUrl))
        return false;
    m_ptzReady.store(true);
    return true;
}

bool AxisCamera::imageSize(const TkCore::Url &baseUrl, int *width, int *height)
{
    TkCore::Url url(baseUrl);
    url.setPath(AxisPaths::ImageSize);
    url.addQueryItem("camera", "1");
    AnswerText answer;
    const bool ok = executeUrlTextExpect(url, answer.out(), kPtzOk);
    int w = 0;
    int h = 0;
    eachLine(answer.get(), [&](const char *line) {
        if (startsWithExactly(line, "image width = "))
            w = leadingInt(line + 14);
        else if (startsWithExactly(line, "image height = "))
            h = leadingInt(line + 15);
    });
    if (width)
        *width = w;
    if (height)
        *height = h;
    return ok;
}

bool AxisCamera::queryPtzPosition(const TkCore::Url &baseUrl, double *pan, double *tilt, int *zoom)
{
    TkCore::Url url(baseUrl);
    url.setPath(AxisPaths::Ptz);
    url.addQueryItem("query", "position");
    AnswerText answer;
    const bool ok = executeUrlTextExpect(url, answer.out(), kPtzOk);
    double p = 0;
    double t = 0;
    int z = 0;
    eachLine(answer.get(), [&](const char *line) {
        if (startsWithExactly(line, "pan="))
            p = TkCore::String(line + 4).toDouble();
        else if (startsWithExactly(line, "tilt="))
            t = TkCore::String(line + 5).toDouble();
        else if (startsWithExactly(line, "zoom="))
            z = leadingInt(line + 5);
    });
    if (pan)
        *pan = p;
    if (tilt)
        *tilt = t;
    if (zoom)
        *zoom = z;
    return ok;
}

bool AxisCamera::ptzCommand(const DeviceContext *context, const char *path, TkCore::Url *url)
{
    *url = this->url(nullptr);
    if (!ensurePtzReady(context, *url))
        return false;
    url->setPath(path);
    return true;
}

bool AxisCamera::sendAccepting204(const TkCore::Url &url)
{
    return accepted(executeUrl(url));
}

bool AxisCamera::ptzMove(const DeviceContext *context, float x, float y)
{
    TkCore::Url url;
    if (!ptzCommand(context, AxisPaths::Ptz, &url))
        return false;
    int width = 0;
    int height = 0;
    if (!imageSize(url, &width, &height))
        return false;
    const int px = TkCore::GeometryMath::toIntTrunc((finiteOrZero(x) + 0.5) * width);
    const int py = TkCore::GeometryMath::toIntTrunc((finiteOrZero(y) + 0.5) * height);
    url.addQueryItem("center", TkCore::String::format("%d,%d", px, py));
    return executeUrlExpect(url, kPtzOk);
}

bool AxisCamera::ptzMoveRelative(const DeviceContext *context, int pan, int tilt, int zoom)
{
    TkCore::Url url;
    if (!ptzCommand(context, AxisPaths::Ptz, &url))
        return false;
    int position = 0;
    if (zoom != 0 && !queryPtzPosition(url, nullptr, nullptr, &position))
        return false;
    int32_t panMin = 0, panMax = 100, tiltMin = 0, tiltMax = 100, zoomMin = 0, zoomMax = 100;
    ptzLimits(&panMin, &panMax, &tiltMin, &tiltMax, &zoomMin, &zoomMax);
    const double panValue = (static_cast<double>(panMax) - panMin) * pan / 100.0;
    if (panValue != 0)
        url.addQueryItem("rpan", TkCore::String::number(panValue));
    const double tiltValue = (static_cast<double>(tiltMax) - tiltMin) * tilt / 100.0;
    if (tiltValue != 0)
        url.addQueryItem("rtilt", TkCore::String::number(tiltValue));
    // A lens without a zoom range cannot be stepped relative to it.
    const double range = static_cast<double>(zoomMax) - zoomMin;
    int zoomValue = 0;
    if (zoom != 0 && range > 0) {
        const double ratio = (static_cast<double>(position) - zoomMin) / range;
        if (ratio == 0) {
            zoomValue = zoom > 0 ? kWidestZoomStep : -kWidestZoomStep;
        } else {
            const int step = TkCore::GeometryMath::toIntTrunc(range * zoom / 100.0);
            const double factor = ratio <= kSmallZoomRatio ? kSmallZoomFactor : std::min(100.0 * ratio * ratio, 1.0);
            zoomValue = TkCore::GeometryMath::toIntTrunc(step * factor);
        }
    }
    if (zoomValue != 0)
        url.addQueryItem("rzoom", TkCore::String::number(zoomValue));
    return executeUrlExpect(url, kPtzOk);
}

bool AxisCamera::ptzAreaZoom(const DeviceContext *context, float x1, float y1, float x2, float y2)
{
    TkCore::Url url;
    if (!ptzCommand(context, AxisPaths::Ptz, &url))
        return false;
    int width = 0;
    int height = 0;
    if (!imageSize(url, &width, &height))
        return false;
    const double left = finiteOrZero(x1);
    const double top = finiteOrZero(y1);
    const double right = finiteOrZero(x2);
    const double bottom = finiteOrZero(y2);
    const int cx = TkCore::GeometryMath::toIntTrunc((left + 0.5 + (right - left) * 0.5) * width);
    const int cy = TkCore::GeometryMath::toIntTrunc((top + 0.5 + (bottom - top) * 0.5) * height);
    const double boxHeight = bottom - top;
    int zoom = boxHeight > 0 ? TkCore::GeometryMath::toIntTrunc(100.0 / boxHeight) : 0;
    if (zoom < 0)
        zoom = 0;
    url.addQueryItem("areazoom", TkCore::String::format("%d,%d,%d", cx, cy, zoom));
    return executeUrlExpect(url, kPtzOk);
}

bool AxisCamera::ptzContinuousStart(const DeviceContext *context, int pan, int tilt, int zoom)
{
    TkCore::Url url;
    if (!ptzCommand(context, AxisPaths::Ptz, &url))
        return false;
    url.addQueryItem("continuouspantiltmove", TkCore::String::format("%d,%d", pan, tilt));
    url.addQueryItem("continuouszoommove", TkCore::String::format("%d", zoom));
    return executeUrlExpect(url, kPtzOk);
}

bool AxisCamera::ptzContinuousStop(const DeviceContext *context)
{
    if (!ensurePtzReady(context, url(nullptr)))
        return false;
    return ptzContinuousStart(context, 0, 0, 0);
}

bool AxisCamera::ptzGotoPreset(const DeviceContext *context, const TkCore::String &preset)
{
    TkCore::Url url;
    if (!ptzCommand(context, AxisPaths::Ptz, &url))
        return false;
    if (preset.isEmpty())
        url.addQueryItem("move", "home");
    else
        url.addQueryItem("gotoserverpresetname", URLTools::encode(preset));
    return sendAccepting204(url);
}

bool AxisCamera::ptzSavePreset(const DeviceContext *context, const TkCore::String &preset)
{
    TkCore::Url url;
    if (!ptzCommand(context, AxisPaths::PtzConfig, &url))
        return false;
    url.addQueryItem("setserverpresetname", preset.isEmpty() ? TkCore::String("Home") : URLTools::encode(preset));
    return sendAccepting204(url);
}

bool AxisCamera::ptzDeletePreset(const DeviceContext *context, const TkCore::String &preset)
{
    TkCore::Url url;
    if (!ptzCommand(context, AxisPaths::PtzConfig, &url))
        return false;
    url.addQueryItem("removeserverpresetname", preset.isEmpty() ? TkCore::String("") : URLTools::encode(preset));
    return sendAccepting204(url);
}

bool AxisCamera::guardTour(const DeviceContext *context, const TkCore::String &tour, const char *running)
{
    if (tour.isEmpty())
        return true;
    TkCore::Url url;
    if (!ptzCommand(context, AxisPaths::ParametersUpdate, &url))
        return false;
    const TkCore::String id =
        tour.startsWith(kPtzGuardTourPrefix) ? tour.midFrom(static_cast<int>(std::strlen(kPtzGuardTourPrefix))) : tour;
    url.addQueryItem("action", "update");
    url.addQueryItem(TkCore::String::format("GuardTour.G%s.Running", URLTools::encode(id).c_str()),
                     TkCore::String(running));
    return sendAccepting204(url);
}

bool AxisCamera::startGuardTour(const DeviceContext *context, const TkCore::String &tour)
{
    return guardTour(context, tour, "yes");
}

bool AxisCamera::stopGuardTour(const DeviceContext *context, const TkCore::String &tour)
{
    return guardTour(context, tour, "no");
}

} // namespace TkDevice
