#pragma once
// Whole-text number parsing for stored settings and identifier texts. Unlike
// strtol and QString::toInt, a blank anywhere makes the text not a number.

#include <cstdint>
#include <string_view>

namespace WholeNumber
{

// An optional '+' or '-', then at least one decimal digit, nothing else.
// Values outside the 32-bit range clamp to it and still succeed.
bool parseInt32(std::string_view text, int32_t *value);
// Decimal digits only (an optional '+'), no sign; false above 32 bits.
bool parseUInt32(std::string_view text, uint32_t *value);
// A finite decimal number in the C locale ("48.8566", "-1e-05"); no blanks.
bool parseDouble(std::string_view text, double *value);

} // namespace WholeNumber
