#pragma once
// Handler interfaces of the event-driven JSON reader, the default handler and
// the object handler that gathers every member into one flat map.

#include "toolkit/core/Map.h"
#include "toolkit/core/String.h"

namespace TkCore
{

class JSONParseException
{
public:
    JSONParseException(int column, int line, const String &message);
    JSONParseException(const JSONParseException &other) = default;
    ~JSONParseException() = default;

    int columnNumber() const { return m_column; }
    int lineNumber() const { return m_line; }
    String message() const { return m_message; }

private:
    int32_t m_column;
    int32_t m_line;
    String m_message;
};

class JSONContentHandler
{
public:
    virtual ~JSONContentHandler() = default;
    virtual void startDocument() = 0;
    virtual void endDocument() = 0;
    // name: the member key holding the array, the enclosing array's name for
    // an array in an array, null at the top level.
    virtual void startArray(const String &name) = 0;
    virtual void endArray(const String &name) = 0;
    // name: the member key holding the object; null at the top level and in arrays.
    virtual void startObject(const String &name) = 0;
    virtual void endObject(const String &name) = 0;
    // A member holding a string (decoded, without quotes) or a bare token (as written).
    virtual void keyValue(const String &key, const String &value) = 0;
    // A string or bare element of an array; index from 0.
    virtual void arrayValue(int index, const String &name, const String &value) = 0;
};

class JSONErrorHandler
{
public:
    virtual ~JSONErrorHandler() = default;
    virtual void warning(const JSONParseException &exception) = 0;
    virtual void error(const JSONParseException &exception) = 0;
    // The reader stops after it.
    virtual void fatalError(const JSONParseException &exception) = 0;
};

// Empty content callbacks; the three error callbacks log.
class JSONDefaultHandler : public JSONContentHandler, public JSONErrorHandler
{
public:
    JSONDefaultHandler() = default;
    ~JSONDefaultHandler() override = default;

    void startDocument() override {}
    void endDocument() override {}
    void startArray(const String &) override {}
    void endArray(const String &) override {}
    void startObject(const String &) override {}
    void endObject(const String &) override {}
    void keyValue(const String &, const String &) override {}
    void arrayValue(int, const String &, const String &) override {}

    void warning(const JSONParseException &exception) override;
    void error(const JSONParseException &exception) override;
    void fatalError(const JSONParseException &exception) override;
};

// Every member of the text, nested ones included, under its bare key; a
// later member replaces an earlier one with the same key. Array elements are
// not gathered. Serves one text: nothing is ever cleared.
class JSONObjectHandler : public JSONDefaultHandler
{
public:
    JSONObjectHandler() = default;
    ~JSONObjectHandler() override = default;

    void keyValue(const String &key, const String &value) override;
    void error(const JSONParseException &exception) override;
    void fatalError(const JSONParseException &exception) override;

    Map<String, String> &values() { return m_values; }
    const Map<String, String> &values() const { return m_values; }
    bool hasError() const { return m_error; }

private:
    bool m_error = false;
    Map<String, String> m_values;
};

} // namespace TkCore
