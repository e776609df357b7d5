#include "toolkit/core/Base32.h"

#include "toolkit/core/Base64.h"
#include "toolkit/core/Hex.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace TkCore
{

namespace
{

const char ExtendedHexAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
const char CrockfordAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

using DecodeTable = std::array<unsigned char, 256>;

DecodeTable makeTable(const char *alphabet)
{
    DecodeTable table{};
    for (int digit = 0; digit < 32; ++digit) {
        const unsigned char c = static_cast<unsigned char>(alphabet[digit]);
        table[c] = static_cast<unsigned char>(digit);
        if (c >= 'A' && c <= 'Z')
            table[c - 'A' + 'a'] = static_cast<unsigned char>(digit);
    }
    return table;
}

const DecodeTable &extendedHexTable()
{
    static const DecodeTable table = makeTable(ExtendedHexAlphabet);
    return table;
}

const DecodeTable &crockfordTable()
{
    static const DecodeTable table = [] {
        DecodeTable t = makeTable(CrockfordAlphabet);
        // Letters easily mistaken for digits read as those digits.
        t['I'] = t['i'] = t['L'] = t['l'] = 1;
        t['U'] = t['u'] = 27;
        return t;
    }();
    return table;
}

char *encode(const unsigned char *data, int len, const char *alphabet)
{
    if (!data || len <= 0)
        return nullptr;
    int first = 0;
    while (first < len - 1 && data[first] == 0)
        ++first;
    const int bytes = len - first;
    const int maxDigits = (bytes * 8 + 4) / 5;
    char *digits = static_cast<char *>(std::malloc(static_cast<size_t>(maxDigits) + 1));
    if (!digits)
        return nullptr;
    // Five bits at a time from the least significant end, stored from the end.
    int out = maxDigits;
    uint32_t accumulator = 0;
    int bits = 0;
    for (int i = len - 1; i >= first; --i) {
        accumulator |= static_cast<uint32_t>(data[i]) << bits;
        bits += 8;
        while (bits >= 5) {
            digits[--out] = alphabet[accumulator & 31];
            accumulator >>= 5;
            bits -= 5;
        }
    }
    if (bits > 0)
        digits[--out] = alphabet[accumulator & 31];
    // Leading zero digits go, one digit remains.
    int lead = 0;
    while (lead < maxDigits - 1 && digits[lead] == alphabet[0])
        ++lead;
    std::memmove(digits, digits + lead, static_cast<size_t>(maxDigits - lead));
    digits[maxDigits - lead] = '\0';
    return digits;
}

int decode(const char *text, unsigned char **out, const DecodeTable &table)
{
    if (!text || !*text || !out)
        return 0;
    const size_t length = std::strlen(text);
    size_t first = 0;
    while (first < length - 1 && table[static_cast<unsigned char>(text[first])] == 0)
        ++first;
    const size_t digits = length - first;
    unsigned leadValue = table[static_cast<unsigned char>(text[first])];
    size_t leadBits = 0;
    while (leadValue) {
        ++leadBits;
        leadValue >>= 1;
    }
    const size_t bitLength = 5 * (digits - 1) + leadBits;
    size_t count = (bitLength + 7) / 8;
    if (count == 0)
        count = 1;
    if (count > 0x7fffffff)
        return 0;
    unsigned char *bytes = static_cast<unsigned char *>(std::calloc(count, 1));
    if (!bytes)
        return 0;
    // From the last digit backwards, five bits at a time into the big-endian block.
    size_t end = count;
    uint32_t accumulator = 0;
    int bits = 0;
    for (size_t i = length; i > first && end > 0; --i) {
        accumulator |= static_cast<uint32_t>(table[static_cast<unsigned char>(text[i - 1])]) << bits;
        bits += 5;
        while (bits >= 8 && end > 0) {
            bytes[--end] = static_cast<unsigned char>(accumulator & 0xFF);
            accumulator >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0 && end > 0)
        bytes[--end] = static_cast<unsigned char>(accumulator & 0xFF);
    *out = bytes;
    return static_cast<int>(count);
}

char *fromHex(const char *hex, const char *alphabet)
{
    if (!hex || std::strlen(hex) < 2)
        return nullptr;
    unsigned len = 0;
    unsigned char *bytes = hexDecode(hex, &len);
    if (!bytes)
        return nullptr;
    char *text = encode(bytes, static_cast<int>(len), alphabet);
    std::free(bytes);
    return text;
}

char *toHex(const char *text, const DecodeTable &table)
{
    unsigned char *bytes = nullptr;
    int count = decode(text, &bytes, table);
    if (count <= 0)
        return nullptr;
    char *hex = hexEncode(bytes, static_cast<unsigned>(count));
    std::free(bytes);
    return hex;
}

} // namespace

char *base32Encode(const unsigned char *data, int len)
{
    return encode(data, len, ExtendedHexAlphabet);
}

int base32Decode(const char *text, unsigned char **out)
{
    return decode(text, out, extendedHexTable());
}

char *base32CrockfordEncode(const unsigned char *data, int len)
{
    return encode(data, len, CrockfordAlphabet);
}

int base32CrockfordDecode(const char *text, unsigned char **out)
{
    return decode(text, out, crockfordTable());
}

char *hexToBase32(const char *hex)
{
    return fromHex(hex, ExtendedHexAlphabet);
}

char *hexToBase32Crockford(const char *hex)
{
    return fromHex(hex, CrockfordAlphabet);
}

char *base32ToHex(const char *text)
{
    return toHex(text, extendedHexTable());
}

char *base32CrockfordToHex(const char *text)
{
    return toHex(text, crockfordTable());
}

bool checkCodecTables()
{
    for (int digit = 0; digit < 32; ++digit) {
        if (extendedHexTable()[static_cast<unsigned char>(ExtendedHexAlphabet[digit])] != digit)
            return false;
        if (crockfordTable()[static_cast<unsigned char>(CrockfordAlphabet[digit])] != digit)
            return false;
    }
    static const char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int digit = 0; digit < 64; ++digit) {
        if (base64DigitValue(Base64Alphabet[digit]) != digit)
            return false;
    }
    return true;
}

} // namespace TkCore
