#pragma once
// Small free functions used by the access modules.

#include <cstdint>

namespace TkCore
{

// Reason phrase of an HTTP status code; "" (never null) for codes without one.
const char *httpStatusText(unsigned code);

// True when bytes[0] is the code's high byte and bytes[1] its low byte.
bool matchesCode16(const unsigned char *bytes, uint16_t code);

// y0 + (y1 - y0) * (x - x0) / (x1 - x0), unclamped; y0 when x0 == x1.
float interpolate(float x, float x0, float x1, float y0, float y1);

} // namespace TkCore
