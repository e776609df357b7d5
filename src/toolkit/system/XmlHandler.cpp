#include "toolkit/system/XmlHandler.h"

#include "toolkit/core/Log.h"

namespace TkCore
{

namespace
{

const char *textOrEmpty(const String &s)
{
    return s.isNull() ? "" : s.c_str();
}

} // namespace

XmlParseException::XmlParseException(int column, int line, const String &message)
    : m_column(column), m_line(line), m_message(message)
{
}

const XmlAttribute *XmlAttributes::at(int i) const
{
    if (i < 0)
        return nullptr;
    const LinkedListItem<XmlAttribute> *item = m_list.first();
    for (; item && i > 0; --i)
        item = item->next();
    return item ? &item->value() : nullptr;
}

int XmlAttributes::index(const String &qName) const
{
    int i = 0;
    for (const XmlAttribute &attribute : m_list) {
        if (attribute.qName == qName)
            return i;
        ++i;
    }
    return -1;
}

int XmlAttributes::index(const String &prefix, const String &localName) const
{
    int i = 0;
    for (const XmlAttribute &attribute : m_list) {
        if (attribute.prefix == prefix && attribute.localName == localName)
            return i;
        ++i;
    }
    return -1;
}

String XmlAttributes::qName(int i) const
{
    const XmlAttribute *attribute = at(i);
    return attribute ? attribute->qName : String();
}

String XmlAttributes::prefix(int i) const
{
    const XmlAttribute *attribute = at(i);
    return attribute ? attribute->prefix : String();
}

String XmlAttributes::localName(int i) const
{
    const XmlAttribute *attribute = at(i);
    return attribute ? attribute->localName : String();
}

String XmlAttributes::value(int i) const
{
    const XmlAttribute *attribute = at(i);
    return attribute ? attribute->value : String();
}

String XmlAttributes::value(const String &qName) const
{
    return value(index(qName));
}

String XmlAttributes::value(const String &prefix, const String &localName) const
{
    return value(index(prefix, localName));
}

String XmlAttributes::type(int i) const
{
    return i >= 0 && i < count() ? String("CDATA") : String();
}

String XmlAttributes::type(const String &qName) const
{
    return type(index(qName));
}

String XmlAttributes::type(const String &prefix, const String &localName) const
{
    return type(index(prefix, localName));
}

void XmlAttributes::append(const String &qName, const String &value)
{
    XmlAttribute attribute{qName, String(), String(), value};
    const char *text = qName.c_str();
    if (text) {
        // Pieces between ':' separators, empty pieces dropped.
        const char *pieces[3][2] = {};
        int count = 0;
        const char *p = text;
        while (*p && count < 3) {
            while (*p == ':')
                ++p;
            if (!*p)
                break;
            const char *start = p;
            while (*p && *p != ':')
                ++p;
            pieces[count][0] = start;
            pieces[count][1] = p;
            ++count;
        }
        if (count == 2) {
            attribute.prefix = String(pieces[0][0], static_cast<int>(pieces[0][1] - pieces[0][0]), qName.encoding());
            attribute.localName = String(pieces[1][0], static_cast<int>(pieces[1][1] - pieces[1][0]), qName.encoding());
        }
    }
    m_list.append(attribute);
}

void XmlDefaultHandler::warning(const XmlParseException &exception)
{
    logWarning("[XmlParser::DefaultHandler] Warning (line: %d, column: %d) : %s", exception.lineNumber(),
               exception.columnNumber(), textOrEmpty(exception.message()));
}

void XmlDefaultHandler::error(const XmlParseException &exception)
{
    logError("[XmlParser::DefaultHandler] Error (line: %d, column: %d) : %s", exception.lineNumber(),
             exception.columnNumber(), textOrEmpty(exception.message()));
}

void XmlDefaultHandler::fatalError(const XmlParseException &exception)
{
    logError("[XmlParser::DefaultHandler] Fatal error (line: %d, column: %d) : %s", exception.lineNumber(),
             exception.columnNumber(), textOrEmpty(exception.message()));
}

} // namespace TkCore
