#pragma once
// One licence plate read in a frame: the analysed frame size and area, the
// plate's rectangle and its text. Text form, e.g.
//   analyzedframesize=1920x1080;analyzedarea=0,540,1920,540;platearea=812,700,160,40;platenumber=AB123;
// The plate number is written with AttributeText's escapes and decoded on reading.

#include "toolkit/core/Geometry.h"
#include "toolkit/core/String.h"

namespace TkCore
{

class LicensePlate
{
public:
    LicensePlate() = default;
    LicensePlate(const Rect &plateArea, const String &plateNumber);
    LicensePlate(const Rect &analyzedArea, const Rect &plateArea, const String &plateNumber);
    LicensePlate(const Size &analyzedFrameSize, const Rect &analyzedArea, const Rect &plateArea,
                 const String &plateNumber);
    LicensePlate(const LicensePlate &) = default;
    LicensePlate &operator=(const LicensePlate &) = default;
    ~LicensePlate() = default;

    const Size &analyzedFrameSize() const { return m_analyzedFrameSize; }
    void setAnalyzedFrameSize(const Size &size) { m_analyzedFrameSize = size; }
    const Rect &analyzedArea() const { return m_analyzedArea; }
    void setAnalyzedArea(const Rect &area) { m_analyzedArea = area; }
    const Rect &plateArea() const { return m_plateArea; }
    void setPlateArea(const Rect &area) { m_plateArea = area; }
    const String &plateNumber() const { return m_plateNumber; }
    void setPlateNumber(const String &number) { m_plateNumber = number; }

    bool isEmpty() const { return m_plateNumber.isEmpty(); }

    // Null for a plate with every member at its default.
    String toString() const;
    // Updates the members the text names; items too short for their key are ignored.
    void fromString(const String &text);

private:
    Size m_analyzedFrameSize;
    Rect m_analyzedArea;
    Rect m_plateArea;
    String m_plateNumber;
};

} // namespace TkCore
