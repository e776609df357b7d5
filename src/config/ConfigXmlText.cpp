/*
 * Builds XML text in one growing byte buffer, with a stack of the elements still open. A start tag
 * stays unclosed until the first child, text or end arrives, which lets attributes be appended
 * directly and an element without content end as an empty-element tag. String values go through
 * the character filter and then the escaping, whereas integers are written straight out. Calls
 * must nest: attributes come right after their startElement, before any text or child, and each
 * startElement needs its endElement.
 */
#include "config/ConfigXmlText.h"

#include <QtGlobal>

namespace
{

// xmlSafe passes single UTF-16 units and skips valid surrogate pairs itself, so a surrogate that
// arrives here has no partner and is refused.
bool isXmlChar(char32_t c)
{
    if (c == 0x9 || c == 0xA || c == 0xD)
        return true;
    if (c < 0x20)
        return false;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

ConfigXmlText::ConfigXmlText()
{
    m_out.reserve(4096);
    m_out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

QString ConfigXmlText::xmlSafe(const QString &value, bool *dropped)
{
    *dropped = false;
    const qsizetype n = value.size();
    qsizetype i = 0;
    // Most values carry nothing to drop: return them unchanged without a copy.
    for (; i < n; ++i) {
        const QChar c = value.at(i);
        if (c.isHighSurrogate() && i + 1 < n && value.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (!isXmlChar(c.unicode()))
            break;
    }
    if (i == n)
        return value;
    // Everything before i has already passed, so filtering resumes at the first bad character.
    QString out = value.left(i);
    for (; i < n; ++i) {
        const QChar c = value.at(i);
        if (c.isHighSurrogate() && i + 1 < n && value.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(value.at(++i));
            continue;
        }
        if (isXmlChar(c.unicode()))
            out.append(c);
        else
            *dropped = true;
    }
    return out;
}

void ConfigXmlText::indent(size_t depth)
{
    m_out.append(qsizetype(depth), ' ');
}

// Ends the pending start tag of the innermost element, at most once. For a child the line is
// broken and the parent marked, so that endElement indents the end tag; for text neither happens,
// because added white space would become part of the value.
void ConfigXmlText::closeStartTag(bool forChild)
{
    if (m_open.empty())
        return;
    Open &parent = m_open.back();
    if (parent.startTagOpen) {
        m_out.append('>');
        parent.startTagOpen = false;
        if (forChild)
            m_out.append('\n');
    }
    if (forChild)
        parent.hasChildren = true;
}

void ConfigXmlText::startElement(const char *name)
{
    // Must run before the push, while the parent is still on top. The stack size is then the new
    // element's depth: 0 for the root, 1 for its children.
    closeStartTag(true);
    indent(m_open.size());
    m_out.append('<');
    m_out.append(name);
    m_open.push_back(Open{QByteArray(name)});
}

void ConfigXmlText::appendEscaped(const QString &value, bool inAttribute)
{
    bool dropped = false;
    const QString safe = xmlSafe(value, &dropped);
    if (dropped)
        qWarning("[XML] Characters that XML cannot carry were dropped from a value of \"%s\"",
                 m_open.empty() ? "" : m_open.back().name.constData());
    const QByteArray utf8 = safe.toUtf8();
    // Going byte by byte works in UTF-8: the bytes of a multi-byte character are all 0x80 or above
    // and match none of the cases.
    for (const char c : utf8) {
        switch (c) {
        case '&':
            m_out.append("&amp;");
            break;
        case '<':
            m_out.append("&lt;");
            break;
        case '>':
            m_out.append("&gt;");
            break;
        case '"':
            if (inAttribute)
                m_out.append("&quot;");
            else
                m_out.append(c);
            break;
        case '\n':
            m_out.append(inAttribute ? "&#10;" : "\n");
            break;
        // Parsers turn a bare carriage return into a line feed, so it is written as a reference in
        // text as well as in attributes.
        case '\r':
            m_out.append("&#13;");
            break;
        case '\t':
            m_out.append(inAttribute ? "&#9;" : "\t");
            break;
        default:
            m_out.append(c);
        }
    }
}

void ConfigXmlText::attribute(const char *name, const QString &value)
{
    Q_ASSERT(!m_open.empty() && m_open.back().startTagOpen);
    m_out.append(' ');
    m_out.append(name);
    m_out.append("=\"");
    appendEscaped(value, true);
    m_out.append('"');
}

void ConfigXmlText::attribute(const char *name, const char *value)
{
    attribute(name, QString::fromUtf8(value));
}

void ConfigXmlText::attribute(const char *name, int64_t value)
{
    m_out.append(' ');
    m_out.append(name);
    m_out.append("=\"");
    m_out.append(QByteArray::number(qlonglong(value)));
    m_out.append('"');
}

void ConfigXmlText::attribute(const char *name, uint32_t value)
{
    attribute(name, int64_t(value));
}

void ConfigXmlText::text(const QString &value)
{
    // Empty text leaves the start tag pending, so the element can still end as an empty-element
    // tag.
    if (value.isEmpty())
        return;
    closeStartTag(false);
    appendEscaped(value, false);
    m_open.back().hasText = true;
}

void ConfigXmlText::endElement()
{
    Q_ASSERT(!m_open.empty());
    // A copy, because pop_back destroys the entry while its name and flags are still needed.
    const Open element = m_open.back();
    m_open.pop_back();
    if (element.startTagOpen) {
        m_out.append("/>\n");
        return;
    }
    if (element.hasChildren)
        indent(m_open.size());
    m_out.append("</");
    m_out.append(element.name);
    m_out.append(">\n");
}
