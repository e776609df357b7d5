#pragma once
// Percent coding of texts for URLs, and decoding of the five predefined XML
// entities. Works on bytes whatever the encoding tag.

#include "toolkit/core/String.h"

class URLTools
{
public:
    virtual ~URLTools() = default;

    // Letters, digits and "-._~" stay, a space becomes '+', every other byte
    // "%xx" in lower-case hex. The heap result is freed by the caller; null for a null text.
    static char *encode(const char *text);
    static TkCore::String encode(const TkCore::String &text);
    // '+' becomes a space and "%xx" one byte; a '%' without two hexadecimal
    // digits after it stays as it is. Never longer than the input.
    static char *decode(const char *text);
    static TkCore::String decode(const TkCore::String &text);
};

namespace TkCore
{

// Replaces &lt; &gt; &quot; &apos; and, last, &amp;. Numeric references stay.
String unescapeXmlEntities(const String &text);

} // namespace TkCore
