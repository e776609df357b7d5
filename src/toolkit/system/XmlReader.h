#pragma once
// Event-driven XML reader: one pass over a text in memory, reporting
// constructs in document order to handler objects. It builds no tree, keeps
// no element stack and checks no nesting, so loose device answers pass.
// Text and attribute values are handed over as they stand (entities are not
// decoded); the encoding only labels the Strings handed out.

#include "toolkit/core/String.h"
#include "toolkit/system/XmlHandler.h"

#include <string>
#include <vector>

namespace TkCore
{

class XmlInputSource
{
public:
    // No text: reads as an empty document.
    XmlInputSource();
    // The String must stay alive and unchanged until parsing is over.
    explicit XmlInputSource(const String &text);
    ~XmlInputSource();

    // The byte at the read position, advancing and counting lines and
    // columns; at the terminator it stays there.
    char next();
    // Back to the first byte; line and column stay.
    void reset();

    const String *source() const { return m_source; }
    int position() const { return m_position; }
    int columnNumber() const { return m_column; }
    int lineNumber() const { return m_line; }
    void setColumnNumber(int column) { m_column = column; }
    void setLineNumber(int line) { m_line = line; }
    void incrementColumnNumber() { ++m_column; }
    void incrementLineNumber() { ++m_line; }

    String version() const { return m_version; }
    void setVersion(const String &version) { m_version = version; }
    const String &encodingName() const { return m_encodingName; }
    // "UTF-8" gives tag 3, "ISO-8859-1" tag 2, anything else 1 (case ignored).
    void setEncoding(const String &name);
    int encoding() const { return m_encoding; }

private:
    const String *m_source = nullptr;
    const char *m_text = nullptr;
    int32_t m_position = 0;
    int32_t m_column = 1;
    int32_t m_line = 1;
    String m_version;
    String m_encodingName;
    int32_t m_encoding = String::EncodingAscii;
};

class XmlReader
{
public:
    XmlReader();
    XmlReader(const XmlReader &) = delete;
    XmlReader &operator=(const XmlReader &) = delete;
    virtual ~XmlReader();

    void setContentHandler(XmlContentHandler *handler) { m_contentHandler = handler; }
    XmlContentHandler *contentHandler() const { return m_contentHandler; }
    void setErrorHandler(XmlErrorHandler *handler) { m_errorHandler = handler; }
    XmlErrorHandler *errorHandler() const { return m_errorHandler; }
    void setDTDHandler(XmlDTDHandler *handler) { m_dtdHandler = handler; }
    XmlDTDHandler *dtdHandler() const { return m_dtdHandler; }
    void setEntityResolver(XmlEntityResolver *resolver) { m_entityResolver = resolver; }
    XmlEntityResolver *entityResolver() const { return m_entityResolver; }
    void setLexicalHandler(XmlLexicalHandler *handler) { m_lexicalHandler = handler; }
    XmlLexicalHandler *lexicalHandler() const { return m_lexicalHandler; }

    // True when no fatal error occurred. A reader that failed once fails
    // every later parse (after startDocument): use a fresh reader per text.
    bool parse(XmlInputSource *source);

    bool hasFailed() const { return m_failed; }
    const String &lastMessage() const { return m_lastMessage; }

private:
    bool readNext();
    void readText();
    void readStartTag();
    void buildElement(std::string &name, const std::vector<std::string> &tokens, bool emptyElement);
    void readEndTag();
    void readExclamation();
    void readComment();
    void readCData();
    void skipDeclaration(const std::string &consumed);
    void readDeclaration();
    void parseDeclaration(const std::string &text);

    void reportWarning(const String &message);
    void reportError(const String &message);
    void reportFatalError(const String &message);

    String makeString(const std::string &bytes) const;

    XmlContentHandler *m_contentHandler = nullptr;
    XmlErrorHandler *m_errorHandler = nullptr;
    XmlDTDHandler *m_dtdHandler = nullptr;
    XmlEntityResolver *m_entityResolver = nullptr;
    XmlLexicalHandler *m_lexicalHandler = nullptr;
    XmlInputSource *m_input = nullptr;
    signed char m_current = 0;
    bool m_failed = false;
    String m_lastMessage;
    // Reused between constructs so that long texts grow one buffer.
    std::string m_buffer;
};

// UTF-8 to Latin-1: code points 1 to 255 become one byte, any other '_'. The
// result is malloc'd; the caller frees it. Null for a null text.
char *utf8ToLatin1(const char *text);

} // namespace TkCore
