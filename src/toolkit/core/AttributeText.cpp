#include "toolkit/core/AttributeText.h"

#include "toolkit/core/Hex.h"

#include <charconv>

namespace TkCore
{

namespace
{

constexpr char Digits[] = "0123456789ABCDEF";

bool needsEscape(char c)
{
    return c == '%' || c == ';' || c == '=' || c == ',';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

namespace AttributeText
{

bool Fields::next(std::string_view &field)
{
    size_t start = 0;
    while (start < m_text.size() && m_text[start] == m_separator)
        ++start;
    if (start == m_text.size()) {
        m_text = {};
        return false;
    }
    size_t end = m_text.find(m_separator, start);
    if (end == std::string_view::npos)
        end = m_text.size();
    field = m_text.substr(start, end - start);
    m_text.remove_prefix(end);
    return true;
}

size_t countFields(std::string_view text, char separator)
{
    Fields fields(text, separator);
    std::string_view field;
    size_t n = 0;
    while (fields.next(field))
        ++n;
    return n;
}

int32_t toInt(std::string_view field)
{
    size_t i = 0;
    while (i < field.size() && isBlank(field[i]))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    if (i == field.size())
        return -1;
    int64_t v = 0;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (c < '0' || c > '9')
            return -1;
        if (v <= int64_t(INT32_MAX) + 1)
            v = v * 10 + (c - '0');
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return int32_t(v);
}

void appendInt(std::string &out, int64_t value)
{
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, r.ptr);
}

void appendEscaped(std::string &out, const String &text)
{
    for (char c : view(text)) {
        if (needsEscape(c)) {
            const unsigned char u = static_cast<unsigned char>(c);
            out += '%';
            out += Digits[u >> 4];
            out += Digits[u & 0x0F];
        } else {
            out += c;
        }
    }
}

String decoded(std::string_view field, int encoding)
{
    if (field.find('%') == std::string_view::npos)
        return String(field.data(), int(field.size()), encoding);
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '%' && i + 2 < field.size()) {
            const int high = hexValue(field[i + 1]);
            const int low = hexValue(field[i + 2]);
            const char c = char(high * 16 + low);
            if (high >= 0 && low >= 0 && needsEscape(c)) {
                out += c;
                i += 2;
                continue;
            }
        }
        out += field[i];
    }
    return String(out.c_str(), int(out.size()), encoding);
}

} // namespace AttributeText

} // namespace TkCore
