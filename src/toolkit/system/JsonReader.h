#pragma once
// Event-driven JSON reader: one pass over a text in memory, reporting
// objects, arrays, members and array elements to a content handler. Strings
// are decoded (standard escapes, \u to UTF-8); numbers, true, false and null
// are handed over as written. Values arrive as Strings tagged 1. Text that
// ends while a structure is open, and nesting deeper than JsonMaxDepth, are
// fatal errors.

#include "toolkit/core/String.h"
#include "toolkit/system/JsonHandler.h"

#include <string>

namespace TkCore
{

// Objects and arrays open at once, at most.
constexpr int JsonMaxDepth = 512;

class JSONInputSource
{
public:
    // No text: reads as an empty document.
    JSONInputSource();
    // The String must stay alive and unchanged until parsing is over.
    explicit JSONInputSource(const String &text);
    ~JSONInputSource() = default;

    // The byte at the read position, advancing and counting lines and
    // columns; at the terminator it stays there.
    char next();
    // Gives the last byte back (position and column one step back) and
    // returns the byte now at the read position.
    char previous();
    // The byte offset bytes ahead of the read position, never past the terminator.
    char peek(int offset) const;
    void reset() { m_position = 0; }

    const String *source() const { return m_source; }
    int position() const { return m_position; }
    int columnNumber() const { return m_column; }
    int lineNumber() const { return m_line; }
    void setColumnNumber(int column) { m_column = column; }
    void setLineNumber(int line) { m_line = line; }
    void incrementColumnNumber() { ++m_column; }
    void incrementLineNumber() { ++m_line; }
    void decrementColumnNumber() { --m_column; }

private:
    const String *m_source = nullptr;
    const char *m_text = nullptr;
    int32_t m_position = 0;
    int32_t m_column = 1;
    int32_t m_line = 1;
    // The last next() met the terminator and did not advance.
    bool m_atEnd = false;
};

class JSONReader
{
public:
    JSONReader();
    JSONReader(const JSONReader &) = delete;
    JSONReader &operator=(const JSONReader &) = delete;
    virtual ~JSONReader();

    void setContentHandler(JSONContentHandler *handler) { m_contentHandler = handler; }
    JSONContentHandler *contentHandler() const { return m_contentHandler; }
    void setErrorHandler(JSONErrorHandler *handler) { m_errorHandler = handler; }
    JSONErrorHandler *errorHandler() const { return m_errorHandler; }

    // True when no fatal error occurred. A reader that failed once fails
    // every later parse (after startDocument).
    bool parse(JSONInputSource *source);

    bool hasFailed() const { return m_failed; }
    const String &lastMessage() const { return m_lastMessage; }

private:
    bool readNext();
    void moveBack();
    static bool isWhitespace(char c);
    static bool isDigit(char c);
    static bool isBareChar(char c);
    bool enter();
    void readObject(const String &name);
    void readMember();
    void readArray(const String &name);
    // The bytes up to the closing quote, escapes decoded; false (after a
    // fatal error) when the text ends first.
    bool readString(String &out);
    bool readEscape(std::string &out);

    void reportWarning(const String &message);
    void reportError(const String &message);
    void reportFatalError(const String &message);

    JSONContentHandler *m_contentHandler = nullptr;
    JSONErrorHandler *m_errorHandler = nullptr;
    JSONInputSource *m_input = nullptr;
    signed char m_current = 0;
    bool m_failed = false;
    String m_lastMessage;
    int m_depth = 0;
};

} // namespace TkCore
