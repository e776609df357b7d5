#pragma once
// Named image transformations (crops, fisheye dewarping), camera mountings and
// lenses, and temperatures measured in video frames.

#include "toolkit/core/Geometry.h"
#include "toolkit/core/String.h"

#include <cstdint>

namespace TkCore
{

class VideoTransformation
{
public:
    static constexpr int ModeNone = 0;
    static constexpr int ModeUnknown = 1;
    static constexpr int ModeCropLeft = 2;
    static constexpr int ModeCropRight = 3;
    static constexpr int ModeFisheyeSideToPano = 4;
    static constexpr int ModeFisheyeTopToPano = 5;
    static constexpr int ModeFisheyeBottomToPano = 6;
    static constexpr int ModeFisheyeToQuadview = 7;
    static constexpr int ModeFisheyeToPersp1 = 8;
    static constexpr int ModeFisheyeToPersp2 = 9;
    static constexpr int ModeFisheyeToPersp3 = 10;
    static constexpr int ModeFisheyeToPersp4 = 11;
    static constexpr int ModeFisheyeToPerspPtz = 12;

    static constexpr int CapabilityCrop = 1;
    static constexpr int CapabilityFisheye = 2;
    static constexpr int CapabilityFisheyePtz = 4;
    static constexpr int CapabilitiesCropFisheye = CapabilityCrop | CapabilityFisheye;
    static constexpr int CapabilitiesAll = CapabilityCrop | CapabilityFisheye | CapabilityFisheyePtz;

    virtual ~VideoTransformation() = default;

    // Null for modes without a name (0, 1 and unknown numbers).
    static const char *modeName(int mode);
    // 0 for a null name, 1 for a text that names no mode (ASCII case ignored).
    static int modeFromName(const char *name);
    // new[]'d array released by the caller with delete[]; mode 0 always first.
    static int *availableModes(int *count, int capabilities);
};

class ImageViewPoint
{
public:
    static constexpr int PositionUnknown = -1;
    static constexpr int PositionBottom = 0;
    static constexpr int PositionSide = 1;
    static constexpr int PositionTop = 2;
    static constexpr int PositionCount = 4;
    static constexpr int LensStandard = 0;
    static constexpr int LensFisheye = 1;
    static constexpr int LensCount = 2;

    virtual ~ImageViewPoint() = default;

    static const char *positionName(int position);
    static int positionFromName(const char *name);
    static const char *lensName(int lens);
    static int lensFromName(const char *name);
    // PositionCount values -1, 0, 1, 2 and LensCount values 0, 1, in display order.
    static const int *positions();
    static const int *lenses();
};

class Temperature
{
public:
    static constexpr int UnitNone = 0;
    static constexpr int UnitCelsius = 1;
    static constexpr int UnitFahrenheit = 2;

    Temperature() = default;
    Temperature(float value, int unit) : m_value(value), m_unit(unit) {}
    Temperature(const Temperature &) = default;
    Temperature &operator=(const Temperature &) = default;
    virtual ~Temperature() = default;

    float value() const { return m_value; }
    int unit() const { return m_unit; }
    void setValue(float value) { m_value = value; }
    void setUnit(int unit) { m_unit = unit; }
    bool isNull() const { return m_unit == UnitNone; }
    // A unitless value converts as if it were in the other unit.
    float celsius() const;
    float fahrenheit() const;
    bool operator==(const Temperature &o) const { return m_value == o.m_value && m_unit == o.m_unit; }
    bool operator!=(const Temperature &o) const { return !(*this == o); }

    // "21.5C", "-4F"; null for a unitless temperature.
    String toString() const;
    // The last character gives the unit ('C' Celsius, anything else Fahrenheit).
    // An empty or null text leaves the temperature unchanged.
    void fromString(const String &text);

private:
    float m_value = 0.0f;
    int32_t m_unit = UnitNone;
};

class VideoTemperature
{
public:
    VideoTemperature() = default;
    VideoTemperature(const VideoTemperature &) = default;
    VideoTemperature &operator=(const VideoTemperature &) = default;
    virtual ~VideoTemperature() = default;

    bool isNull() const { return m_temperature.isNull() && m_point.isNull() && m_frameSize.isNull(); }
    const Temperature &temperature() const { return m_temperature; }
    const Point &point() const { return m_point; }
    const Size &frameSize() const { return m_frameSize; }
    void setTemperature(const Temperature &t) { m_temperature = t; }
    void setPoint(const Point &p) { m_point = p; }
    void setFrameSize(const Size &s) { m_frameSize = s; }

private:
    Temperature m_temperature;
    Point m_point;
    Size m_frameSize;
};

} // namespace TkCore
