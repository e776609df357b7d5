/*
 * Defines what counts as the same filter request: how requests, and the texts, boxes and polygon
 * in them, are copied and compared. Copy construction and assignment of a request both run through
 * copyFields, and full equality is equalsIgnoringBoxes plus the box parts. The field lists of
 * those two methods must stay in step, or a stored copy could miss a change in a later request.
 */
#include "media/filters/IVideoFilterParams.h"

namespace
{
const char *const White = "0xFFFFFF";
const char *const Black = "0x000000";

// Walks both lists in step, so order counts: the same boxes in another order are unequal. The
// count check first keeps j from running past the end of b.
template <typename T> bool listsEqual(const TkCore::LinkedList<T> &a, const TkCore::LinkedList<T> &b)
{
    if (a.count() != b.count())
        return false;
    auto j = b.begin();
    for (auto i = a.begin(); i != a.end(); ++i, ++j) {
        if (*i != *j)
            return false;
    }
    return true;
}
} // namespace

IVideoFilterParamsText::IVideoFilterParamsText() : m_fontColor(White), m_shadowColor(Black) {}

bool IVideoFilterParamsText::operator==(const IVideoFilterParamsText &other) const
{
    // Two nulls are equal, null and empty are not.
    auto same = [](const TkCore::String &a, const TkCore::String &b) {
        return a.isNull() == b.isNull() && (a.isNull() || a == b);
    };
    return same(m_text, other.m_text) && same(m_fontFile, other.m_fontFile) && m_position == other.m_position &&
           m_fontSize == other.m_fontSize && same(m_fontColor, other.m_fontColor) &&
           same(m_shadowColor, other.m_shadowColor) && same(m_boxColor, other.m_boxColor);
}

// Both values are stored as given: a null replaces the white or black default, without the
// fallback that a box colour has.
void IVideoFilterParamsText::setColors(const TkCore::String &fontColor, const TkCore::String &shadowColor)
{
    m_fontColor = fontColor;
    m_shadowColor = shadowColor;
}

IVideoFilterParamsBox::IVideoFilterParamsBox() : color(White) {}

IVideoFilterParamsBox::IVideoFilterParamsBox(const TkCore::Rect &rect, bool filled, const TkCore::String &color)
    : rect(rect), filled(filled), color(color.isNull() ? TkCore::String(White) : color)
{
}

// color is a public field and can become null after construction, so copying applies the same
// white fallback as the constructor.
IVideoFilterParamsBox::IVideoFilterParamsBox(const IVideoFilterParamsBox &other)
    : rect(other.rect), filled(other.filled), color(other.color.isNull() ? TkCore::String(White) : other.color)
{
}

IVideoFilterParamsBox &IVideoFilterParamsBox::operator=(const IVideoFilterParamsBox &other)
{
    rect = other.rect;
    filled = other.filled;
    color = other.color.isNull() ? TkCore::String(White) : other.color;
    return *this;
}

bool IVideoFilterParamsBox::operator==(const IVideoFilterParamsBox &other) const
{
    return rect == other.rect && filled == other.filled && color == other.color;
}

IVideoFilterParamsPolygon::IVideoFilterParamsPolygon() : color(White) {}

// The request comparisons below do not use this, so a changed polygon is noticed only by comparing
// polygons directly.
bool IVideoFilterParamsPolygon::operator==(const IVideoFilterParamsPolygon &other) const
{
    return points == other.points && width == other.width && color == other.color;
}

IVideoFilterParams::IVideoFilterParams(const IVideoFilterParams &other)
{
    copyFields(other);
}

IVideoFilterParams &IVideoFilterParams::operator=(const IVideoFilterParams &other)
{
    // Assigning a request to itself would assign its text and box lists onto themselves, so it is
    // skipped.
    if (this != &other)
        copyFields(other);
    return *this;
}

// A new request field has to be added here by hand; otherwise copies silently keep their default
// or previous value for it.
void IVideoFilterParams::copyFields(const IVideoFilterParams &other)
{
    features = other.features;
    viewRect = other.viewRect;
    format = other.format;
    size = other.size;
    zoomRect = other.zoomRect;
    texts = other.texts;
    boxes = other.boxes;
    m_fisheyeMode = other.m_fisheyeMode;
    m_logoFile = other.m_logoFile;
    m_pointerX = other.m_pointerX;
    m_pointerY = other.m_pointerY;
    m_zoom = other.m_zoom;
    m_viewPoint = other.m_viewPoint;
    m_pointerReleased = other.m_pointerReleased;
    m_joystick = other.m_joystick;
}

bool IVideoFilterParams::equalsIgnoringBoxes(const IVideoFilterParams &other) const
{
    // Clears the Boxes bit on both sides: features 18 (Scale and Boxes) and 2 (Scale) both give 2
    // and count as equal.
    const uint32_t mask = ~VideoFilterFeature::Boxes;
    return (features & mask) == (other.features & mask) && viewRect == other.viewRect && size == other.size &&
           format == other.format && zoomRect == other.zoomRect && m_logoFile == other.m_logoFile &&
           m_fisheyeMode == other.m_fisheyeMode && m_pointerX == other.m_pointerX && m_pointerY == other.m_pointerY &&
           m_zoom == other.m_zoom && m_viewPoint == other.m_viewPoint && m_pointerReleased == other.m_pointerReleased &&
           m_joystick == other.m_joystick && listsEqual(texts, other.texts);
}

bool IVideoFilterParams::operator==(const IVideoFilterParams &other) const
{
    // The features are compared unmasked here, so a differing Boxes bit makes requests unequal
    // even when their box lists match.
    return features == other.features && equalsIgnoringBoxes(other) && listsEqual(boxes, other.boxes);
}
