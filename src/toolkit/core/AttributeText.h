#pragma once
// Helpers of the "key=value;" attribute texts of recognised objects and plates.
//
// Free texts (ids, names, plate numbers) are written with '%', ';', '=' and ','
// as %25, %3B, %3D and %2C, so that a name can never end its item or forge
// another attribute. Decoding turns back only those four sequences; any other
// '%' stays as it is, so texts of older writers read unchanged.
//
// Fields are cut as String::split cuts them (runs of the separator count as
// one, no empty field), but as views into the text, without copies.

#include "toolkit/core/String.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace TkCore
{

namespace AttributeText
{

inline std::string_view view(const String &text)
{
    return text.c_str() ? std::string_view(text.c_str(), size_t(text.length())) : std::string_view();
}

class Fields
{
public:
    Fields(std::string_view text, char separator) : m_text(text), m_separator(separator) {}
    // The next non-empty field; false once the text is used up.
    bool next(std::string_view &field);

private:
    std::string_view m_text;
    char m_separator;
};

size_t countFields(std::string_view text, char separator);

// A decimal integer as String::toInt reads one (leading blanks and a sign
// allowed, the whole field consumed, clamped to 32 bits); -1 when it is not one.
int32_t toInt(std::string_view field);

void appendInt(std::string &out, int64_t value);
void appendEscaped(std::string &out, const String &text);
String decoded(std::string_view field, int encoding);

} // namespace AttributeText

} // namespace TkCore
