#pragma once
// Text helpers the analysis servers share.

#include "toolkit/core/ByteBuffer.h"
#include "toolkit/core/String.h"

#include <cstring>

namespace TkDevice
{
namespace AnalysisServerText
{

// An answer body as text, up to the zero byte connectors add after it.
inline TkCore::String bodyText(const TkCore::ByteBuffer &body)
{
    const char *data = reinterpret_cast<const char *>(body.data());
    if (!data)
        return TkCore::String("");
    return TkCore::String(data, static_cast<int>(strnlen(data, body.size())), TkCore::String::EncodingUtf8);
}

// For "%s": a null text prints as empty.
inline const char *orEmpty(const TkCore::String &text)
{
    return text.c_str() ? text.c_str() : "";
}

} // namespace AnalysisServerText
} // namespace TkDevice
