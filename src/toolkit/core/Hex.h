#pragma once
// Hexadecimal text of bytes and 16-bit words. Texts are written upper case;
// in reading, characters outside 0-9, A-F and a-f count as 0 (hexValue tells
// them apart for readers that must). Returned blocks
// come from malloc and are released by the caller with free.

#include <cstdint>

namespace TkCore
{

char *hexEncode(const unsigned char *data, unsigned len);
char *hexEncodeWords(const uint16_t *values, unsigned count);
// count = len / 4 words into a malloc'd array stored in *out.
unsigned hexDecodeWords(const char *text, unsigned len, int16_t **out);
// strlen(text) / 2 bytes into a malloc'd block (an odd last digit is
// ignored); *len receives the count. Null for a null text or fewer than two
// digits.
unsigned char *hexDecode(const char *text, unsigned *len);
unsigned char hexToFirstByte(const char *text);
char hexDigitHigh(unsigned char b);
char hexDigitLow(unsigned char b);
unsigned char hexDigitValue(char c);
// 0 to 15 for 0-9, A-F and a-f; -1 for any other character.
int hexValue(char c);
unsigned char hexPairToByte(char high, char low);

} // namespace TkCore
