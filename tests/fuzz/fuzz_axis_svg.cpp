// Feeds arbitrary pictures to the SVG outline parser of the "svgframe" items.
#include "devices/axis/AxisEvents.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 262144)
        return 0;
    TkDevice::SVGFrameParserHandler parser;
    parser.parseDocument(
        TkCore::String(reinterpret_cast<const char *>(data), static_cast<int>(size), TkCore::String::EncodingUtf8));
    const TkCore::StaticPointFList points = parser.points();
    (void)points.count();
    return 0;
}
