#pragma once
// Local and UTC times through a translated strftime format, as the server
// tables show them.

#include <QString>

#include <cstdint>

namespace ModelDateText
{
// strftime's buffer; a longer text gives an empty one.
constexpr int BufferSize = 64;

// The format is converted to the local 8-bit encoding and the text read back
// from it; strftime's count decides (0: nothing fitted, an empty text).
QString local(const QString &format, int64_t secondsSinceEpoch);
QString utc(const QString &format, int64_t secondsSinceEpoch);
} // namespace ModelDateText
