#include "toolkit/core/Boolean.h"

namespace TkCore
{

String Boolean::toString() const
{
    if (m_isNull)
        return String("", String::EncodingAscii);
    return String(m_value ? "true" : "false", String::EncodingAscii);
}

void Boolean::fromString(const String &text)
{
    if (text == "true") {
        setValue(true);
    } else if (text == "false") {
        setValue(false);
    } else {
        m_isNull = true;
        m_value = false;
    }
}

} // namespace TkCore
