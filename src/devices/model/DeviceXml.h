#pragma once
// Reading a device's XML answer with a handler that takes both the content
// and the errors, as every driver does.

#include "toolkit/core/String.h"

#include <cstdint>

namespace TkCore
{
class XmlDefaultHandler;
}

namespace TkDevice
{

// Parses the document with the handler; true when it was well formed. The
// handler keeps what it read before a syntax error.
bool parseXmlDocument(const TkCore::String &document, TkCore::XmlDefaultHandler *handler);

// The same for an answer body of `length` bytes in UTF-8 (a null text reads
// as an empty document), so that names keep what the device sent.
bool parseXmlAnswer(const char *text, uint32_t length, TkCore::XmlDefaultHandler *handler);

} // namespace TkDevice
