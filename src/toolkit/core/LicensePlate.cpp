#include "toolkit/core/LicensePlate.h"

#include "toolkit/core/AttributeText.h"

#include <string>

namespace TkCore
{

namespace
{

using namespace AttributeText;

void appendRect(std::string &out, const char *key, const Rect &r)
{
    if (r.isNull())
        return;
    out += key;
    appendInt(out, r.x);
    out += ',';
    appendInt(out, r.y);
    out += ',';
    appendInt(out, r.width);
    out += ',';
    appendInt(out, r.height);
    out += ';';
}

// Leaves the rectangle unchanged unless all four numbers are there.
void readRect(std::string_view value, Rect &r)
{
    Fields pieces(value, ',');
    std::string_view x, y, w, h;
    if (pieces.next(x) && pieces.next(y) && pieces.next(w) && pieces.next(h))
        r.setRect(toInt(x), toInt(y), toInt(w), toInt(h));
}

} // namespace

LicensePlate::LicensePlate(const Rect &plateArea, const String &plateNumber)
    : m_plateArea(plateArea), m_plateNumber(plateNumber)
{
}

LicensePlate::LicensePlate(const Rect &analyzedArea, const Rect &plateArea, const String &plateNumber)
    : m_analyzedArea(analyzedArea), m_plateArea(plateArea), m_plateNumber(plateNumber)
{
}

LicensePlate::LicensePlate(const Size &analyzedFrameSize, const Rect &analyzedArea, const Rect &plateArea,
                           const String &plateNumber)
    : m_analyzedFrameSize(analyzedFrameSize), m_analyzedArea(analyzedArea), m_plateArea(plateArea),
      m_plateNumber(plateNumber)
{
}

String LicensePlate::toString() const
{
    std::string out;
    out.reserve(128);
    if (!m_analyzedFrameSize.isNull()) {
        out += "analyzedframesize=";
        appendInt(out, m_analyzedFrameSize.width);
        out += 'x';
        appendInt(out, m_analyzedFrameSize.height);
        out += ';';
    }
    appendRect(out, "analyzedarea=", m_analyzedArea);
    appendRect(out, "platearea=", m_plateArea);
    if (!m_plateNumber.isNull()) {
        out += "platenumber=";
        appendEscaped(out, m_plateNumber);
        out += ';';
    }
    return out.empty() ? String() : String(out.c_str(), int(out.size()), String::EncodingAscii);
}

void LicensePlate::fromString(const String &text)
{
    Fields items(view(text), ';');
    std::string_view item;
    while (items.next(item)) {
        Fields pieces(item, '=');
        std::string_view key, value;
        if (!pieces.next(key))
            continue;
        const bool hasValue = pieces.next(value);
        if (key == "analyzedframesize") {
            Fields sizes(value, 'x');
            std::string_view w, h;
            if (sizes.next(w) && sizes.next(h))
                m_analyzedFrameSize.setSize(toInt(w), toInt(h));
        } else if (key == "analyzedarea") {
            readRect(value, m_analyzedArea);
        } else if (key == "platearea") {
            readRect(value, m_plateArea);
        } else if (key == "platenumber") {
            // "platenumber=;" is how an empty number is written.
            m_plateNumber = hasValue ? decoded(value, text.encoding()) : String("", text.encoding());
        }
    }
}

} // namespace TkCore
