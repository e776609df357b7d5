#include "toolkit/system/JsonReader.h"

#include "toolkit/core/Hex.h"

namespace TkCore
{

namespace
{

const char ExpectingQuote[] = "expecting attribute starting with \"";
const char ExpectingMember[] = "start tag is empty";
const char UnexpectedEnd[] = "Unexpected end of file";
const char TooDeep[] = "Nesting deeper than 512 levels";

void appendUtf8(std::string &out, uint32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Replacement character for code units that cannot stand in a String
// (U+0000) or alone (unpaired surrogates).
constexpr uint32_t Replacement = 0xFFFD;

String toString(const std::string &bytes)
{
    return String(bytes.data(), static_cast<int>(bytes.size()), String::EncodingAscii);
}

} // namespace

// ---------------------------------------------------------------------------

JSONInputSource::JSONInputSource() = default;

JSONInputSource::JSONInputSource(const String &text) : m_source(&text), m_text(text.c_str()) {}

char JSONInputSource::next()
{
    char c = m_text ? m_text[m_position] : '\0';
    m_atEnd = c == '\0';
    if (!m_atEnd)
        ++m_position;
    if (c == '\n') {
        ++m_line;
        m_column = 1;
    } else {
        ++m_column;
    }
    return c;
}

char JSONInputSource::previous()
{
    if (m_atEnd)
        m_atEnd = false;
    else if (m_position > 0)
        --m_position;
    --m_column;
    return m_text ? m_text[m_position] : '\0';
}

char JSONInputSource::peek(int offset) const
{
    if (!m_text)
        return '\0';
    for (int i = 0; i < offset; ++i) {
        if (m_text[m_position + i] == '\0')
            return '\0';
    }
    return m_text[m_position + offset];
}

// ---------------------------------------------------------------------------

JSONReader::JSONReader() = default;

JSONReader::~JSONReader() = default;

bool JSONReader::isWhitespace(char c)
{
    return c == '\t' || c == ' ' || c == '\r' || c == '\n';
}

bool JSONReader::isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Bytes of bare tokens in arrays: numbers, true, false, null.
bool JSONReader::isBareChar(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '+' || c == '.';
}

bool JSONReader::readNext()
{
    m_current = static_cast<signed char>(m_input->next());
    return m_current != 0;
}

void JSONReader::moveBack()
{
    m_current = static_cast<signed char>(m_input->previous());
}

bool JSONReader::enter()
{
    if (m_depth >= JsonMaxDepth) {
        reportFatalError(TooDeep);
        return false;
    }
    ++m_depth;
    return true;
}

bool JSONReader::parse(JSONInputSource *source)
{
    if (!source)
        return false;
    m_input = source;
    m_depth = 0;
    if (m_contentHandler)
        m_contentHandler->startDocument();
    if (m_failed)
        return false;
    for (;;) {
        if (!readNext())
            break;
        const char c = static_cast<char>(m_current);
        if (isWhitespace(c))
            continue;
        if (c == '{')
            readObject(String());
        else if (c == '[')
            readArray(String());
        else
            reportFatalError(ExpectingQuote);
        if (m_failed)
            return false;
    }
    if (m_contentHandler)
        m_contentHandler->endDocument();
    return true;
}

void JSONReader::readObject(const String &name)
{
    if (!enter())
        return;
    if (m_contentHandler)
        m_contentHandler->startObject(name);
    for (;;) {
        if (!readNext()) {
            reportFatalError(UnexpectedEnd);
            return;
        }
        const char c = static_cast<char>(m_current);
        if (isWhitespace(c) || c == ',')
            continue;
        if (c == '"') {
            readMember();
            if (m_failed)
                return;
            continue;
        }
        if (c == '}') {
            --m_depth;
            if (m_contentHandler)
                m_contentHandler->endObject(name);
            return;
        }
        reportFatalError(ExpectingMember);
        return;
    }
}

void JSONReader::readMember()
{
    String key;
    if (!readString(key))
        return;
    // Bare values lose white space and colons; they are dropped when a
    // string, object or array follows them.
    std::string bare;
    bool gathered = false;
    for (;;) {
        if (!readNext()) {
            reportFatalError(UnexpectedEnd);
            return;
        }
        const char c = static_cast<char>(m_current);
        if (isWhitespace(c) || c == ':')
            continue;
        if (c == '"') {
            String value;
            if (!readString(value))
                return;
            if (m_contentHandler)
                m_contentHandler->keyValue(key, value);
            return;
        }
        if (c == '{') {
            readObject(key);
            return;
        }
        if (c == '[') {
            readArray(key);
            return;
        }
        if (c == ',' || c == '}') {
            if (c == '}')
                moveBack(); // the enclosing object ends on it
            if (m_contentHandler)
                m_contentHandler->keyValue(key, gathered ? toString(bare) : String());
            return;
        }
        bare.push_back(c);
        gathered = true;
    }
}

void JSONReader::readArray(const String &name)
{
    if (!enter())
        return;
    if (m_contentHandler)
        m_contentHandler->startArray(name);
    int index = 0;
    for (;;) {
        if (!readNext()) {
            reportFatalError(UnexpectedEnd);
            return;
        }
        const char c = static_cast<char>(m_current);
        if (isWhitespace(c))
            continue;
        if (c == ',') {
            ++index;
            continue;
        }
        if (c == ']') {
            --m_depth;
            if (m_contentHandler)
                m_contentHandler->endArray(name);
            return;
        }
        if (c == '"') {
            String value;
            if (!readString(value))
                return;
            if (m_contentHandler)
                m_contentHandler->arrayValue(index, name, value);
            continue;
        }
        if (c == '{' || c == '[') {
            if (c == '{')
                readObject(String());
            else
                readArray(name);
            if (m_failed)
                return;
            continue;
        }
        if (isBareChar(c)) {
            std::string token(1, c);
            for (;;) {
                readNext();
                if (!isBareChar(static_cast<char>(m_current)))
                    break;
                token.push_back(static_cast<char>(m_current));
            }
            moveBack(); // the byte after the token is read by this loop
            if (m_contentHandler)
                m_contentHandler->arrayValue(index, name, toString(token));
            continue;
        }
        reportFatalError(ExpectingQuote);
        return;
    }
}

bool JSONReader::readString(String &out)
{
    std::string text;
    for (;;) {
        if (!readNext()) {
            reportFatalError(UnexpectedEnd);
            return false;
        }
        if (m_current == '"')
            break;
        if (m_current != '\\') {
            text.push_back(static_cast<char>(m_current));
            continue;
        }
        if (!readEscape(text))
            return false;
    }
    // An empty string is an empty text, never null.
    out = String(text.data(), static_cast<int>(text.size()), String::EncodingAscii);
    if (out.isNull())
        out = String("");
    return true;
}

bool JSONReader::readEscape(std::string &out)
{
    if (!readNext()) {
        reportFatalError(UnexpectedEnd);
        return false;
    }
    const char c = static_cast<char>(m_current);
    switch (c) {
    case '"':
    case '\\':
    case '/':
        out.push_back(c);
        return true;
    case 'b':
        out.push_back('\b');
        return true;
    case 'f':
        out.push_back('\f');
        return true;
    case 'n':
        out.push_back('\n');
        return true;
    case 'r':
        out.push_back('\r');
        return true;
    case 't':
        out.push_back('\t');
        return true;
    case 'u':
        break;
    default:
        // Not a standard escape: kept as written.
        out.push_back('\\');
        out.push_back(c);
        return true;
    }

    uint32_t unit = 0;
    for (int i = 0; i < 4; ++i) {
        const int v = TkCore::hexValue(m_input->peek(i));
        if (v < 0) {
            // Too few hex digits: the escape stays as written.
            out.append("\\u");
            return true;
        }
        unit = unit * 16 + static_cast<uint32_t>(v);
    }
    for (int i = 0; i < 4; ++i)
        readNext();
    uint32_t code = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        // A high surrogate pairs with a directly following \u low surrogate.
        uint32_t low = 0;
        bool paired = m_input->peek(0) == '\\' && m_input->peek(1) == 'u';
        for (int i = 0; paired && i < 4; ++i) {
            const int v = TkCore::hexValue(m_input->peek(2 + i));
            if (v < 0)
                paired = false;
            else
                low = low * 16 + static_cast<uint32_t>(v);
        }
        if (paired && low >= 0xDC00 && low <= 0xDFFF) {
            for (int i = 0; i < 6; ++i)
                readNext();
            code = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        } else {
            code = Replacement;
        }
    } else if ((unit >= 0xDC00 && unit <= 0xDFFF) || unit == 0) {
        code = Replacement;
    }
    appendUtf8(out, code);
    return true;
}

void JSONReader::reportWarning(const String &message)
{
    m_lastMessage = message;
    if (m_errorHandler)
        m_errorHandler->warning(JSONParseException(m_input->columnNumber(), m_input->lineNumber(), message));
}

void JSONReader::reportError(const String &message)
{
    m_lastMessage = message;
    if (m_errorHandler)
        m_errorHandler->error(JSONParseException(m_input->columnNumber(), m_input->lineNumber(), message));
}

void JSONReader::reportFatalError(const String &message)
{
    m_lastMessage = message;
    m_failed = true;
    if (m_errorHandler)
        m_errorHandler->fatalError(JSONParseException(m_input->columnNumber(), m_input->lineNumber(), message));
}

} // namespace TkCore
