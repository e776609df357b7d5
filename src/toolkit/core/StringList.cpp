/*
 * Searches, joins and slices lists of Strings, and holds the String::split overloads that build
 * such lists. The exact search uses String equality and the similar ones String::editDistance;
 * each walks from the front and stops at the first match. The other split overloads end in the one
 * taking a C string, which cuts a temporary copy with strtokR.
 */
#include "toolkit/core/StringList.h"

#include "toolkit/core/TextFunctions.h"

#include <cstdlib>

namespace TkCore
{

bool StringList::contains(const String &text) const
{
    for (const String &element : *this)
        if (element == text)
            return true;
    return false;
}

bool StringList::containsSimilar(const String &text, unsigned maxDistance) const
{
    // A null text is similar to nothing. Without this check editDistance would count it as empty
    // and match short elements.
    if (text.isNull())
        return false;
    for (const String &element : *this)
        if (!element.isNull() && String::editDistance(element.c_str(), text.c_str()) <= maxDistance)
            return true;
    return false;
}

String StringList::findSimilar(const String &text, unsigned maxDistance) const
{
    if (text.isNull())
        return String(String::EncodingAscii);
    for (const String &element : *this)
        if (!element.isNull() && String::editDistance(element.c_str(), text.c_str()) <= maxDistance)
            return element;
    return String(String::EncodingAscii);
}

String StringList::join(const String &separator) const
{
    String result(String::EncodingAscii);
    bool first = true;
    for (const String &element : *this) {
        // The isEmpty test keeps separators away from leading empty elements: with ",", the list
        // "", "a" gives "a", while "a", "", "b" gives "a,,b".
        if (!first && !result.isEmpty() && !separator.isNull())
            result.append(separator);
        first = false;
        result.append(element);
    }
    result.setEncoding(String::EncodingAscii);
    return result;
}

StringList StringList::mid(int start) const
{
    const int count = static_cast<int>(size());
    // With 5 elements, -2 becomes 3 and yields the last two; -6 becomes -1, fails the range check
    // below and yields an empty list.
    if (start < 0)
        start += count;
    StringList result;
    if (start < 0 || start >= count)
        return result;
    for (int i = start; i < count; ++i)
        result.append(at(i));
    return result;
}

StringList String::split(const char *delimiters) const
{
    StringList list;
    if (!m_text)
        return list;
    // The tokeniser cuts a copy, leaving this String as it is.
    char *copy = strCopyN(m_text, m_length);
    if (!copy)
        return list;
    char *next = nullptr;
    // Null delimiters act as an empty set, so a non-empty text comes back whole as one field.
    for (char *field = strtokR(copy, delimiters ? delimiters : "", &next); field;
         field = strtokR(nullptr, delimiters ? delimiters : "", &next))
        list.append(String(field, m_encoding));
    std::free(copy);
    return list;
}

StringList String::split(const String &delimiters) const
{
    return split(delimiters.c_str());
}

StringList String::split(char delimiter) const
{
    char set[2] = {delimiter, '\0'};
    return split(set);
}

} // namespace TkCore
