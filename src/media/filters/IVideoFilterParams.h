#pragma once
// The filter request: which operations a video filter is asked for and what
// they need. Filters keep a copy of the request they built their state for and
// rebuild when the next one differs.

#include "media/modules/IVideoFilterModule.h"
#include "media/types/PixmapFormat.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/LinkedList.h"
#include "toolkit/core/PointList.h"
#include "toolkit/core/String.h"

#include <cstdint>

namespace VideoFilterFeature
{
constexpr uint32_t Conversion = 1;
constexpr uint32_t Scale = 2;
constexpr uint32_t Crop = 4;
constexpr uint32_t Texts = 8;
constexpr uint32_t Boxes = 16;
constexpr uint32_t Logo = 32;
constexpr uint32_t Fisheye = 64;
constexpr uint32_t Polygon = 128;
constexpr uint32_t Overview = 256;
} // namespace VideoFilterFeature

class IVideoFilterParamsText
{
public:
    IVideoFilterParamsText();
    IVideoFilterParamsText(const IVideoFilterParamsText &other) = default;
    IVideoFilterParamsText &operator=(const IVideoFilterParamsText &other) = default;
    virtual ~IVideoFilterParamsText() = default;

    bool operator==(const IVideoFilterParamsText &other) const;
    bool operator!=(const IVideoFilterParamsText &other) const { return !(*this == other); }

    const TkCore::String &text() const { return m_text; }
    void setText(const TkCore::String &text) { m_text = text; }
    const TkCore::String &fontFile() const { return m_fontFile; }
    void setFontFile(const TkCore::String &file) { m_fontFile = file; }
    int32_t position() const { return m_position; }
    void setPosition(int32_t position) { m_position = position; }
    int32_t fontSize() const { return m_fontSize; }
    void setFontSize(int32_t size) { m_fontSize = size; }
    const TkCore::String &fontColor() const { return m_fontColor; }
    void setFontColor(const TkCore::String &color) { m_fontColor = color; }
    const TkCore::String &shadowColor() const { return m_shadowColor; }
    void setShadowColor(const TkCore::String &color) { m_shadowColor = color; }
    void setColors(const TkCore::String &fontColor, const TkCore::String &shadowColor);
    const TkCore::String &boxColor() const { return m_boxColor; }
    void setBoxColor(const TkCore::String &color) { m_boxColor = color; }

private:
    TkCore::String m_text;
    TkCore::String m_fontFile;
    int32_t m_position = 66;
    int32_t m_fontSize = 16;
    TkCore::String m_fontColor;
    TkCore::String m_shadowColor;
    TkCore::String m_boxColor;
};

class IVideoFilterParamsBox
{
public:
    IVideoFilterParamsBox();
    IVideoFilterParamsBox(const TkCore::Rect &rect, bool filled, const TkCore::String &color);
    IVideoFilterParamsBox(const IVideoFilterParamsBox &other);
    IVideoFilterParamsBox &operator=(const IVideoFilterParamsBox &other);
    virtual ~IVideoFilterParamsBox() = default;

    // Includes filled: a request that only fills a box differently must rebuild the filter.
    bool operator==(const IVideoFilterParamsBox &other) const;
    bool operator!=(const IVideoFilterParamsBox &other) const { return !(*this == other); }

    TkCore::Rect rect;
    bool filled = false;
    TkCore::String color;
};

class IVideoFilterParamsPolygon
{
public:
    IVideoFilterParamsPolygon();
    IVideoFilterParamsPolygon(const IVideoFilterParamsPolygon &other) = default;
    IVideoFilterParamsPolygon &operator=(const IVideoFilterParamsPolygon &other) = default;
    virtual ~IVideoFilterParamsPolygon() = default;

    bool operator==(const IVideoFilterParamsPolygon &other) const;
    bool operator!=(const IVideoFilterParamsPolygon &other) const { return !(*this == other); }

    // A point with x or y 65535 ends a line.
    TkCore::StaticPointList points;
    int32_t width = 1;
    TkCore::String color;
};

class IVideoFilterParams
{
public:
    IVideoFilterParams() = default;
    explicit IVideoFilterParams(uint32_t features) : features(features) {}
    // The polygon is not copied: the copy gets a default one.
    IVideoFilterParams(const IVideoFilterParams &other);
    // Leaves the polygon of the target unchanged.
    IVideoFilterParams &operator=(const IVideoFilterParams &other);
    virtual ~IVideoFilterParams() = default;

    // The polygon is not compared.
    bool operator==(const IVideoFilterParams &other) const;
    // As operator== but leaves out the boxes and the Boxes feature bit: all a graph that does not
    // draw the boxes depends on. Compares in place, so it costs no copy per frame.
    bool equalsIgnoringBoxes(const IVideoFilterParams &other) const;
    bool operator!=(const IVideoFilterParams &other) const { return !(*this == other); }

    IVideoFilterParams &addFeatures(uint32_t bits)
    {
        features |= bits;
        return *this;
    }
    void removeFeatures(uint32_t bits) { features &= ~bits; }
    bool hasFeature(uint32_t bits) const { return (features & bits) > 0; }
    bool hasCrop() const { return !viewRect.isNull() || !zoomRect.isNull(); }
    bool hasTexts() const { return !texts.isEmpty(); }
    bool hasBoxes() const { return !boxes.isEmpty(); }
    bool hasLogo() const { return !m_logoFile.isEmpty(); }
    bool hasFisheyeMode() const { return m_fisheyeMode != 0; }

    void addText(const IVideoFilterParamsText &text) { texts.append(text); }
    void addBox(const IVideoFilterParamsBox &box) { boxes.append(box); }

    const TkCore::String &logoFile() const { return m_logoFile; }
    void setLogoFile(const TkCore::String &file) { m_logoFile = file; }
    uint32_t fisheyeMode() const { return m_fisheyeMode; }
    void setFisheyeMode(uint32_t mode) { m_fisheyeMode = mode; }
    int32_t pointerX() const { return m_pointerX; }
    void setPointerX(int32_t x) { m_pointerX = x; }
    int32_t pointerY() const { return m_pointerY; }
    void setPointerY(int32_t y) { m_pointerY = y; }
    int32_t zoom() const { return m_zoom; }
    void setZoom(int32_t zoom) { m_zoom = zoom; }
    int32_t viewPoint() const { return m_viewPoint; }
    void setViewPoint(int32_t viewPoint) { m_viewPoint = viewPoint; }
    bool pointerReleased() const { return m_pointerReleased; }
    void setPointerReleased(bool released) { m_pointerReleased = released; }
    // The pointer values are angle speeds from a joystick or the PTZ pad, not a drag position.
    bool joystick() const { return m_joystick; }
    void setJoystick(bool joystick) { m_joystick = joystick; }

    uint32_t features = 0;
    TkCore::Rect viewRect;
    TkImage::PixmapFormat format;
    TkCore::Size size;
    TkCore::Rect zoomRect;
    TkCore::LinkedList<IVideoFilterParamsText> texts;
    TkCore::LinkedList<IVideoFilterParamsBox> boxes;
    IVideoFilterParamsPolygon polygon;

private:
    void copyFields(const IVideoFilterParams &other);

    uint32_t m_fisheyeMode = 0;
    TkCore::String m_logoFile;
    int32_t m_pointerX = 0;
    int32_t m_pointerY = 0;
    int32_t m_zoom = 0;
    int32_t m_viewPoint = -1;
    bool m_pointerReleased = false;
    bool m_joystick = false;
};
