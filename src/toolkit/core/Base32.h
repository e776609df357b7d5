#pragma once
// Base-32 as a numeric coding: the bytes are one unsigned big-endian number
// written in base 32, most significant digit first, with as few digits as
// the number needs (at least one); no padding, no separators. Two alphabets:
// the extended-hex one ("0123456789ABCDEFGHIJKLMNOPQRSTUV") and Crockford's
// ("0123456789ABCDEFGHJKMNPQRSTVWXYZ"). Characters outside an alphabet read as 0.
// Returned texts and blocks come from malloc; the caller frees them.

namespace TkCore
{

// Null for null data or len 0.
char *base32Encode(const unsigned char *data, int len);
// Returns the byte count and stores the malloc'd bytes in *out; 0 (and *out
// untouched) for a null or empty text or a null out.
int base32Decode(const char *text, unsigned char **out);
char *base32CrockfordEncode(const unsigned char *data, int len);
int base32CrockfordDecode(const char *text, unsigned char **out);

// Hex text (strlen / 2 bytes) to base-32; null for null or shorter than two characters.
char *hexToBase32(const char *hex);
char *hexToBase32Crockford(const char *hex);
// Base-32 to upper-case hex; null when decoding gives no bytes.
char *base32ToHex(const char *text);
char *base32CrockfordToHex(const char *text);

// True when every alphabet character of both base-32 codings and of base64
// reads back as its own digit.
bool checkCodecTables();

} // namespace TkCore
