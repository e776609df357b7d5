#include "toolkit/system/XmlReader.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace TkCore
{

namespace
{

const char UnexpectedEndOfXml[] = "Unexpected end of file";

// Separators of the main loop and of tag tokens.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// White space that trimming removes.
bool isTrimSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void trimInPlace(std::string &s)
{
    size_t end = s.size();
    while (end > 0 && isTrimSpace(s[end - 1]))
        --end;
    size_t start = 0;
    while (start < end && isTrimSpace(s[start]))
        ++start;
    if (start > 0 || end < s.size())
        s = s.substr(start, end - start);
}

// Pieces between separators, empty pieces dropped (at most max of them).
std::vector<std::string> splitPieces(const std::string &s, char separator, size_t max)
{
    std::vector<std::string> pieces;
    size_t i = 0;
    while (i < s.size() && pieces.size() < max) {
        while (i < s.size() && s[i] == separator)
            ++i;
        if (i >= s.size())
            break;
        size_t start = i;
        while (i < s.size() && s[i] != separator)
            ++i;
        pieces.push_back(s.substr(start, i - start));
    }
    return pieces;
}

bool isQuoted(const std::string &v)
{
    return v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
}

} // namespace

// ---------------------------------------------------------------------------

XmlInputSource::XmlInputSource() = default;

XmlInputSource::XmlInputSource(const String &text) : m_source(&text), m_text(text.c_str()), m_encoding(text.encoding())
{
}

XmlInputSource::~XmlInputSource() = default;

char XmlInputSource::next()
{
    char c = m_text ? m_text[m_position] : '\0';
    if (c != '\0')
        ++m_position;
    if (c == '\n') {
        ++m_line;
        m_column = 1;
    } else {
        ++m_column;
    }
    return c;
}

void XmlInputSource::reset()
{
    m_position = 0;
}

void XmlInputSource::setEncoding(const String &name)
{
    m_encodingName = name;
    if (name.equalsIgnoreCase("UTF-8"))
        m_encoding = String::EncodingUtf8;
    else if (name.equalsIgnoreCase("ISO-8859-1"))
        m_encoding = String::EncodingLatin1;
    else
        m_encoding = String::EncodingAscii;
}

// ---------------------------------------------------------------------------

XmlReader::XmlReader() = default;

XmlReader::~XmlReader() = default;

bool XmlReader::readNext()
{
    m_current = static_cast<signed char>(m_input->next());
    return m_current != 0;
}

String XmlReader::makeString(const std::string &bytes) const
{
    return String(bytes.data(), static_cast<int>(bytes.size()), m_input->encoding());
}

bool XmlReader::parse(XmlInputSource *source)
{
    if (!source)
        return false;
    m_input = source;
    if (m_contentHandler)
        m_contentHandler->startDocument();
    if (m_failed)
        return false;

    for (;;) {
        if (!readNext())
            break;
        if (isBlank(static_cast<char>(m_current)))
            continue;
        if (m_current != '<') {
            readText();
            if (m_failed)
                return false;
            // The run ended at a '<', taken below.
        }
        if (!readNext())
            break; // a lone '<' at the very end
        switch (m_current) {
        case '/':
            readEndTag();
            break;
        case '!':
            readExclamation();
            break;
        case '?':
            readDeclaration();
            break;
        default:
            readStartTag();
            break;
        }
        if (m_failed)
            return false;
    }
    if (m_failed)
        return false;
    if (m_contentHandler)
        m_contentHandler->endDocument();
    return true;
}

void XmlReader::readText()
{
    std::string &text = m_buffer;
    text.assign(1, static_cast<char>(m_current));
    for (;;) {
        if (!readNext()) {
            reportFatalError(UnexpectedEndOfXml);
            return;
        }
        if (m_current == '<')
            break;
        text.push_back(static_cast<char>(m_current));
    }
    trimInPlace(text);
    if (!text.empty() && m_contentHandler)
        m_contentHandler->characters(makeString(text));
}

void XmlReader::readStartTag()
{
    // The first character belongs to the name and is not examined.
    std::string name(1, static_cast<char>(m_current));
    std::string token;
    std::vector<std::string> tokens;
    bool nameDone = false;
    bool emptyElement = false;
    char quote = 0;
    for (;;) {
        if (!readNext()) {
            reportFatalError(UnexpectedEndOfXml);
            return;
        }
        const char c = static_cast<char>(m_current);
        if (!quote && c == '>') {
            if (!nameDone)
                name.push_back(c);
            if (!token.empty() && token.back() == '/') {
                token.pop_back();
                emptyElement = true;
            }
            if (nameDone && !token.empty())
                tokens.push_back(token);
            break;
        }
        if (!nameDone)
            name.push_back(c);
        if (quote) {
            // Inside a quoted value everything belongs to it, '>' included.
            token.push_back(c);
            if (c == quote)
                quote = 0;
            else if (c == ' ' || c == '\t' || c == '\n')
                nameDone = true;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            token.push_back(c);
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n') {
            if (nameDone) {
                trimInPlace(token);
                if (!token.empty())
                    tokens.push_back(token);
            }
            token.clear();
            nameDone = true;
            continue;
        }
        token.push_back(c);
    }
    buildElement(name, tokens, emptyElement);
}

void XmlReader::buildElement(std::string &name, const std::vector<std::string> &tokens, bool emptyElement)
{
    trimInPlace(name);
    if (!name.empty() && name.front() == '<')
        name.erase(0, 1);
    if (!name.empty() && name.back() == '>')
        name.pop_back();
    if (!name.empty() && name.back() == '/') {
        name.pop_back();
        emptyElement = true;
    }
    if (name.empty()) {
        reportError("start tag is empty");
        return;
    }

    const String qName = makeString(name);
    String prefix;
    String localName = qName;
    if (name.find(':') != std::string::npos) {
        std::vector<std::string> pieces = splitPieces(name, ':', 2);
        if (pieces.size() == 2) {
            prefix = makeString(pieces[0]);
            localName = makeString(pieces[1]);
        } else if (pieces.size() == 1) {
            localName = makeString(pieces[0]);
        }
    }

    XmlAttributes attributes;
    for (std::string token : tokens) {
        trimInPlace(token);
        if (token.empty()) {
            reportWarning("Attribute is empty");
            continue;
        }
        const size_t equals = token.find('=');
        if (equals == std::string::npos) {
            reportError("Attribute has no value");
            continue;
        }
        // The name ends at the first '='; the value keeps every byte between its quotes.
        const std::string attributeName = token.substr(0, equals);
        const std::string raw = token.substr(equals + 1);
        if (attributeName.empty() || raw.find_first_of("\"'") == std::string::npos) {
            reportError("Attribute value has no quote");
            continue;
        }
        std::string value;
        if (raw.size() >= 2)
            value = raw.substr(1, raw.size() - 2);
        attributes.append(makeString(attributeName),
                          String(value.data(), static_cast<int>(value.size()), String::EncodingAscii));
    }

    if (m_contentHandler) {
        m_contentHandler->startElement(prefix, localName, qName, attributes);
        if (emptyElement)
            m_contentHandler->endElement(prefix, localName, qName);
    }
}

void XmlReader::readEndTag()
{
    std::string text(1, '/');
    for (;;) {
        if (!readNext()) {
            reportFatalError(UnexpectedEndOfXml);
            return;
        }
        text.push_back(static_cast<char>(m_current));
        if (m_current == '>')
            break;
    }
    trimInPlace(text);
    text = text.size() > 2 ? text.substr(1, text.size() - 2) : std::string();
    trimInPlace(text);
    if (text.empty()) {
        reportError("End tag is empty");
        return;
    }
    const String qName = makeString(text);
    String prefix;
    String localName = qName;
    if (text.find(':') != std::string::npos) {
        std::vector<std::string> pieces = splitPieces(text, ':', 2);
        if (pieces.size() == 2) {
            prefix = makeString(pieces[0]);
            localName = makeString(pieces[1]);
        } else if (pieces.size() == 1) {
            localName = makeString(pieces[0]);
        }
    }
    if (m_contentHandler)
        m_contentHandler->endElement(prefix, localName, qName);
}

void XmlReader::readExclamation()
{
    // "<!--" a comment, "<![CDATA[" a text section, anything else (DOCTYPE
    // and other declarations) is skipped up to its own closing '>'.
    static const char CDataOpening[] = "[CDATA[";
    std::string consumed;
    for (;;) {
        if (!readNext()) {
            reportFatalError(UnexpectedEndOfXml);
            return;
        }
        consumed.push_back(static_cast<char>(m_current));
        if (consumed == "--") {
            readComment();
            return;
        }
        if (consumed == CDataOpening) {
            readCData();
            return;
        }
        const bool commentSoFar = std::strncmp("--", consumed.c_str(), consumed.size()) == 0;
        const bool cdataSoFar = std::strncmp(CDataOpening, consumed.c_str(), consumed.size()) == 0;
        if (!commentSoFar && !cdataSoFar)
            break;
    }
    skipDeclaration(consumed);
}

void XmlReader::readComment()
{
    std::string &text = m_buffer;
    text.clear();
    for (;;) {
        if (!readNext()) {
            reportFatalError(UnexpectedEndOfXml);
            return;
        }
        if (m_current != '-') {
            text.push_back(static_cast<char>(m_current));
            continue;
        }
        if (!readNext()) {
            reportFatalError(UnexpectedEndOfXml);
            return;
        }
        if (m_current != '-') {
            text.push_back('-');
            text.push_back(static_cast<char>(m_current));
            continue;
        }
        // "--" must be followed by '>'; a stray byte is dropped, and a
        // further '-' still counts as part of the closing "-->".
        bool closed = false;
        for (;;) {
            if (!readNext()) {
                reportFatalError(UnexpectedEndOfXml);
                return;
            }
            if (m_current == '>') {
                closed = true;
                break;
            }
            reportError("Expected char '>' after two '-'");
            if (m_current != '-')
                break;
        }
        if (closed)
            break;
        text.append("--");
    }
    trimInPlace(text);
    if (!text.empty() && m_lexicalHandler)
        m_lexicalHandler->comment(makeString(text));
}

void XmlReader::readCData()
{
    std::string &text = m_buffer;
    text.clear();
    for (;;) {
        if (!readNext()) {
            reportFatalError(UnexpectedEndOfXml);
            return;
        }
        text.push_back(static_cast<char>(m_current));
        const size_t n = text.size();
        if (n >= 3 && text[n - 1] == '>' && text[n - 2] == ']' && text[n - 3] == ']') {
            text.resize(n - 3);
            break;
        }
    }
    trimInPlace(text);
    if (!text.empty() && m_contentHandler)
        m_contentHandler->characters(makeString(text));
}

void XmlReader::skipDeclaration(const std::string &consumed)
{
    // Ends at the first '>' outside quotes, brackets (an internal subset) and
    // comments inside the subset.
    int depth = 0;
    char quote = 0;
    bool inComment = false;
    char window[4] = {0, 0, 0, 0};
    size_t i = 0;
    for (;;) {
        char c;
        if (i < consumed.size()) {
            c = consumed[i++];
        } else {
            if (!readNext()) {
                reportFatalError(UnexpectedEndOfXml);
                return;
            }
            c = static_cast<char>(m_current);
        }
        std::memmove(window, window + 1, 3);
        window[3] = c;
        if (inComment) {
            if (window[1] == '-' && window[2] == '-' && window[3] == '>')
                inComment = false;
            continue;
        }
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (depth > 0 && window[0] == '<' && window[1] == '!' && window[2] == '-' && window[3] == '-') {
            inComment = true;
            window[1] = window[2] = 0;
            continue;
        }
        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '[')
            ++depth;
        else if (c == ']' && depth > 0)
            --depth;
        else if (c == '>' && depth == 0)
            return;
    }
}

void XmlReader::readDeclaration()
{
    std::string text(1, '?');
    for (;;) {
        if (!readNext()) {
            reportFatalError(UnexpectedEndOfXml);
            return;
        }
        if (m_current != '?') {
            text.push_back(static_cast<char>(m_current));
            continue;
        }
        // A '?' counts only directly before '>'.
        do {
            if (!readNext()) {
                reportFatalError(UnexpectedEndOfXml);
                return;
            }
        } while (m_current == '?');
        if (m_current == '>')
            break;
        text.push_back(static_cast<char>(m_current));
    }
    parseDeclaration(text);
}

void XmlReader::parseDeclaration(const std::string &text)
{
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        if (i > start)
            tokens.push_back(text.substr(start, i - start));
    }
    for (const std::string &token : tokens) {
        if (token.find("version=") != std::string::npos) {
            std::vector<std::string> pieces = splitPieces(token, '=', 2);
            if (pieces.size() >= 2) {
                if (isQuoted(pieces[1]))
                    m_input->setVersion(makeString(pieces[1].substr(1, pieces[1].size() - 2)));
                else
                    reportError("Double quote not found at end of version value");
            }
        }
        if (token.find("encoding=") != std::string::npos) {
            std::vector<std::string> pieces = splitPieces(token, '=', 2);
            if (pieces.size() >= 2) {
                if (isQuoted(pieces[1]))
                    m_input->setEncoding(makeString(pieces[1].substr(1, pieces[1].size() - 2)));
                else
                    reportError("Double quote not found at end of encoding value");
            }
        }
    }
}

void XmlReader::reportWarning(const String &message)
{
    m_lastMessage = message;
    if (m_errorHandler)
        m_errorHandler->warning(XmlParseException(m_input->columnNumber(), m_input->lineNumber(), message));
}

void XmlReader::reportError(const String &message)
{
    m_lastMessage = message;
    if (m_errorHandler)
        m_errorHandler->error(XmlParseException(m_input->columnNumber(), m_input->lineNumber(), message));
}

void XmlReader::reportFatalError(const String &message)
{
    m_lastMessage = message;
    m_failed = true;
    if (m_errorHandler)
        m_errorHandler->fatalError(XmlParseException(m_input->columnNumber(), m_input->lineNumber(), message));
}

// ---------------------------------------------------------------------------

char *utf8ToLatin1(const char *text)
{
    if (!text)
        return nullptr;
    const size_t length = std::strlen(text);
    char *out = static_cast<char *>(std::malloc(length + 1));
    if (!out)
        return nullptr;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    size_t o = 0;
    while (*p) {
        const unsigned char lead = *p++;
        if (lead < 0x80) {
            out[o++] = static_cast<char>(lead);
            continue;
        }
        // Sequence length from the lead byte's high bits; stray continuation
        // bytes go through the same tests.
        int following;
        uint64_t code;
        if (!(lead & 0x20)) {
            following = 1;
            code = lead & 0x1F;
        } else if (!(lead & 0x10)) {
            following = 2;
            code = lead & 0x0F;
        } else if (!(lead & 0x08)) {
            following = 3;
            code = lead & 0x07;
        } else if (!(lead & 0x04)) {
            following = 4;
            code = lead & 0x03;
        } else {
            following = 5;
            code = lead & 0x01;
        }
        bool cut = false;
        for (int i = 0; i < following; ++i) {
            if (!*p) {
                cut = true; // the text ends inside the sequence
                break;
            }
            code = (code << 6) + static_cast<uint64_t>(static_cast<unsigned char>(*p++) - 0x80u);
        }
        out[o++] = (!cut && code >= 1 && code <= 255) ? static_cast<char>(code) : '_';
    }
    out[o] = '\0';
    return out;
}

} // namespace TkCore
