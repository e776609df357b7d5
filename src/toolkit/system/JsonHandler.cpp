#include "toolkit/system/JsonHandler.h"

#include "toolkit/core/Log.h"

namespace TkCore
{

namespace
{

const char *textOf(const String &s)
{
    return s.isNull() ? "" : s.c_str();
}

} // namespace

JSONParseException::JSONParseException(int column, int line, const String &message)
    : m_column(column), m_line(line), m_message(message)
{
}

void JSONDefaultHandler::warning(const JSONParseException &exception)
{
    logWarning("[JSONParser::DefaultHandler] Warning (line: %d, column: %d) : %s", exception.lineNumber(),
               exception.columnNumber(), textOf(exception.message()));
}

void JSONDefaultHandler::error(const JSONParseException &exception)
{
    logError("[JSONParser::DefaultHandler] Error (line: %d, column: %d) : %s", exception.lineNumber(),
             exception.columnNumber(), textOf(exception.message()));
}

void JSONDefaultHandler::fatalError(const JSONParseException &exception)
{
    logError("[JSONParser::DefaultHandler] Fatal error (line: %d, column: %d) : %s", exception.lineNumber(),
             exception.columnNumber(), textOf(exception.message()));
}

void JSONObjectHandler::keyValue(const String &key, const String &value)
{
    // Keys always have a text; a null one (never from the reader) counts as empty.
    m_values[key.isNull() ? String("") : key] = value;
}

void JSONObjectHandler::error(const JSONParseException &exception)
{
    JSONDefaultHandler::error(exception);
    m_error = true;
}

void JSONObjectHandler::fatalError(const JSONParseException &exception)
{
    JSONDefaultHandler::fatalError(exception);
    m_error = true;
}

} // namespace TkCore
