#pragma once
// Base64 (RFC 4648 alphabet, '=' padding, no line breaks).

#include "toolkit/core/ByteBuffer.h"
#include "toolkit/core/String.h"

namespace TkCore
{

// An empty String (null text) for null data or len 0.
String base64Encode(const unsigned char *data, int len);
// Appends the decoded bytes to out and returns its size afterwards. White
// space is skipped; '=' or any other character outside the alphabet ends the data.
uint32_t base64Decode(const String &text, ByteBuffer &out);
bool isBase64Char(char c);
// The digit of an alphabet character, -1 for any other character.
int base64DigitValue(char c);

} // namespace TkCore
