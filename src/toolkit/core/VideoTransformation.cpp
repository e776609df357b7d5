#include "toolkit/core/VideoTransformation.h"

#include <strings.h>

namespace TkCore
{

namespace
{

// Indexed by mode; modes 0 and 1 have no name.
const char *const ModeNames[] = {nullptr,
                                 nullptr,
                                 "crop_left",
                                 "crop_right",
                                 "fisheye_side_to_pano",
                                 "fisheye_top_to_pano",
                                 "fisheye_bottom_to_pano",
                                 "fisheye_to_quadview",
                                 "fisheye_to_persp1",
                                 "fisheye_to_persp2",
                                 "fisheye_to_persp3",
                                 "fisheye_to_persp4",
                                 "fisheye_to_persp_ptz"};
constexpr int ModeNameCount = int(sizeof ModeNames / sizeof ModeNames[0]);

const char *const PositionNames[] = {"bottom", "side", "top"};
const char *const LensNames[] = {"standard", "fisheye"};

const int Positions[ImageViewPoint::PositionCount] = {-1, 0, 1, 2};
const int Lenses[ImageViewPoint::LensCount] = {0, 1};

// Capability bit and the modes it allows, in the order they are offered.
struct CapabilityModes {
    int capability;
    int modes[6];
    int count;
};
const CapabilityModes ModesByCapability[] = {
    {VideoTransformation::CapabilityCrop, {2, 3}, 2},
    {VideoTransformation::CapabilityFisheye, {4, 7, 8, 9, 10, 11}, 6},
    {VideoTransformation::CapabilityFisheyePtz, {12}, 1},
};

template <int N> int indexOfName(const char *const (&names)[N], const char *name)
{
    for (int i = 0; i < N; ++i)
        if (names[i] && strcasecmp(names[i], name) == 0)
            return i;
    return -1;
}

} // namespace

const char *VideoTransformation::modeName(int mode)
{
    return (mode >= 0 && mode < ModeNameCount) ? ModeNames[mode] : nullptr;
}

int VideoTransformation::modeFromName(const char *name)
{
    if (!name)
        return ModeNone;
    const int i = indexOfName(ModeNames, name);
    return i >= 0 ? i : ModeUnknown;
}

int *VideoTransformation::availableModes(int *count, int capabilities)
{
    int *modes = new int[1 + 2 + 6 + 1];
    int n = 0;
    modes[n++] = ModeNone;
    for (const CapabilityModes &group : ModesByCapability)
        if (capabilities & group.capability)
            for (int i = 0; i < group.count; ++i)
                modes[n++] = group.modes[i];
    if (count)
        *count = n;
    return modes;
}

const char *ImageViewPoint::positionName(int position)
{
    return (position >= 0 && position < 3) ? PositionNames[position] : nullptr;
}

int ImageViewPoint::positionFromName(const char *name)
{
    return name ? indexOfName(PositionNames, name) : -1;
}

const char *ImageViewPoint::lensName(int lens)
{
    return (lens >= 0 && lens < 2) ? LensNames[lens] : nullptr;
}

int ImageViewPoint::lensFromName(const char *name)
{
    return name ? indexOfName(LensNames, name) : -1;
}

const int *ImageViewPoint::positions()
{
    return Positions;
}

const int *ImageViewPoint::lenses()
{
    return Lenses;
}

// ---- Temperature

static constexpr float FahrenheitScale = 1.8f;
static constexpr float FahrenheitOffset = 32.0f;

float Temperature::celsius() const
{
    if (m_unit == UnitCelsius)
        return m_value;
    return (m_value - FahrenheitOffset) / FahrenheitScale;
}

float Temperature::fahrenheit() const
{
    if (m_unit == UnitFahrenheit)
        return m_value;
    return m_value * FahrenheitScale + FahrenheitOffset;
}

String Temperature::toString() const
{
    if (m_unit == UnitNone)
        return String();
    String text = String::number(double(m_value), -1);
    text.append(m_unit == UnitCelsius ? 'C' : 'F');
    return text;
}

void Temperature::fromString(const String &text)
{
    if (text.isEmpty())
        return;
    const int last = text.length() - 1;
    m_unit = text.c_str()[last] == 'C' ? UnitCelsius : UnitFahrenheit;
    bool ok = false;
    const double v = String(text.c_str(), last, text.encoding()).toDouble(&ok);
    m_value = ok ? GeometryMath::toFloat(v) : 0.0f;
}

} // namespace TkCore
