/*
 * Turns byte arrays into text and back, searches them for patterns and converts byte counts
 * between units. The decoders set *out only once the new array is filled, so a return of 0 means
 * there is nothing to free. Both searches first gather their variable arguments into a local
 * Pattern array and then test candidate positions through matchesAt. The unit functions split a
 * code into a family, which picks the base, and a prefix bit, which picks the exponent. Nothing is
 * kept between calls.
 */
#include "toolkit/core/BytesTool.h"

#include "toolkit/core/Hex.h"
#include "toolkit/core/Log.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace TkCore
{

namespace
{

constexpr int FamilyMask = 0xC000;
constexpr int PrefixMask = 0x3FFF;

// Turns the prefix bit into its exponent: 0x8004 leaves 4 after the mask, which is 1 << 2, so the
// step is 2. A code whose low part is not exactly one of the bits 0 to 7 counts as step 0, that
// is, as unscaled.
int unitStep(int code)
{
    const int low = code & PrefixMask;
    for (int step = 0; step <= 7; ++step) {
        if (low == (1 << step))
            return step;
    }
    return 0;
}

double familyFactor(int code)
{
    const int family = code & FamilyMask;
    if (family == BytesTool::Family1024)
        return 1024.0;
    if (family == 0)
        return 1.0;
    // UnitBytes ends up here too; its step is 0, so the base drops out of the factor.
    return 1000.0;
}

// Integer powers are exact up to a difference of 6 steps; beyond that the
// 64-bit product would wrap, so it is taken in floating point.
double factorPower(double base, int exponent)
{
    if (exponent <= 6) {
        uint64_t factor = 1;
        for (int i = 0; i < exponent; ++i)
            factor *= static_cast<uint64_t>(base);
        return static_cast<double>(factor);
    }
    return std::pow(base, exponent);
}

double toPlain(double value, int unit)
{
    return value * factorPower(familyFactor(unit), unitStep(unit));
}

struct Pattern {
    const unsigned char *bytes;
    int length;
};

constexpr int MaxPatterns = 64;

// Pairs are read up to the negative length, but those past the 64th are not stored, so patterns
// needs room for MaxPatterns entries. The end mark must be an int and has no pointer after it;
// va_arg cannot check what it reads.
int readPatterns(va_list args, Pattern *patterns)
{
    int n = 0;
    for (;;) {
        const int length = va_arg(args, int);
        if (length < 0)
            break;
        const void *bytes = va_arg(args, const void *);
        if (n < MaxPatterns)
            patterns[n++] = Pattern{static_cast<const unsigned char *>(bytes), length};
    }
    return n;
}

bool matchesAt(const unsigned char *at, const unsigned char *end, const Pattern &pattern)
{
    // The room left is tested before memcmp, so no byte at or past end is read. A pattern of
    // length 0 never matches.
    if (pattern.length <= 0 || !pattern.bytes || end - at < pattern.length)
        return false;
    return std::memcmp(at, pattern.bytes, static_cast<std::size_t>(pattern.length)) == 0;
}

char *allocText(std::size_t length)
{
    char *text = static_cast<char *>(std::malloc(length + 1));
    if (text)
        text[length] = '\0';
    return text;
}

} // namespace

char *BytesTool::toHex(const unsigned char *bytes, uint32_t count)
{
    if (!bytes || count == 0)
        return nullptr;
    return hexEncode(bytes, count);
}

String BytesTool::toHexString(const unsigned char *bytes, uint32_t count)
{
    char *hex = toHex(bytes, count);
    if (!hex)
        return String();
    return String::adopt(hex, String::EncodingAscii);
}

void BytesTool::dumpHex(const unsigned char *bytes, uint32_t count)
{
    char *hex = toHex(bytes, count);
    if (!hex)
        return;
    logDebug("%s", hex);
    std::free(hex);
}

uint32_t BytesTool::fromHex(const char *text, unsigned char **out)
{
    if (!text)
        return 0;
    const std::size_t length = std::strlen(text);
    // An overlong length is pinned to the maximum, since a plain cast would wrap it to a small
    // one. The overload tests out for null.
    return fromHex(text, length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length), out);
}

uint32_t BytesTool::fromHex(const char *text, uint32_t length, unsigned char **out)
{
    if (!text || !out)
        return 0;
    const uint32_t n = length / 2;
    if (n == 0)
        return 0;
    auto *bytes = static_cast<unsigned char *>(std::malloc(n));
    if (!bytes)
        return 0;
    // The first digit of a pair is the high half: "4a7" has n = 1 and gives the single byte 0x4A.
    for (uint32_t i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>((hexDigitValue(text[2 * i]) << 4) | hexDigitValue(text[2 * i + 1]));
    *out = bytes;
    return n;
}

char *BytesTool::toBinary(const unsigned char *bytes, uint32_t count)
{
    if (!bytes || count == 0)
        return nullptr;
    // Widened before the product: in 32 bits a count of 0x20000000 times 8 would wrap to 0.
    char *text = allocText(std::size_t(count) * 8);
    if (!text)
        return nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        for (int bit = 0; bit < 8; ++bit)
            text[std::size_t(i) * 8 + bit] = (bytes[i] & (0x80 >> bit)) ? '1' : '0';
    }
    return text;
}

uint32_t BytesTool::fromBinary(const char *text, unsigned char **out)
{
    if (!text || !out)
        return 0;
    const std::size_t n = std::strlen(text) / 8;
    // The upper limit keeps the cast of the returned count from cutting it.
    if (n == 0 || n > UINT32_MAX)
        return 0;
    auto *bytes = static_cast<unsigned char *>(std::malloc(n));
    if (!bytes)
        return 0;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char value = 0;
        for (int bit = 0; bit < 8; ++bit) {
            // The first character of a group lands in the top bit: "10000001" gives 0x81.
            if (text[i * 8 + bit] == '1')
                value |= static_cast<unsigned char>(0x80 >> bit);
        }
        bytes[i] = value;
    }
    *out = bytes;
    return static_cast<uint32_t>(n);
}

char *BytesTool::toHex16(const uint16_t *values, uint32_t count)
{
    if (!values || count == 0)
        return nullptr;
    return hexEncodeWords(values, count);
}

uint32_t BytesTool::fromHex16(const char *text, uint16_t **out)
{
    if (!text || !out)
        return 0;
    const std::size_t n = std::strlen(text) / 4;
    if (n == 0 || n > UINT32_MAX)
        return 0;
    auto *values = static_cast<uint16_t *>(std::malloc(n * sizeof(uint16_t)));
    if (!values)
        return 0;
    for (std::size_t i = 0; i < n; ++i) {
        uint16_t value = 0;
        // Each digit pushes the earlier ones up by four bits: "12AF" goes through 0x1, 0x12 and
        // 0x12A to 0x12AF.
        for (int digit = 0; digit < 4; ++digit)
            value = static_cast<uint16_t>((value << 4) | hexDigitValue(text[i * 4 + digit]));
        values[i] = value;
    }
    *out = values;
    return static_cast<uint32_t>(n);
}

char *BytesTool::toPrintable(const unsigned char *bytes, uint32_t count)
{
    if (!bytes || count == 0)
        return nullptr;
    char *text = allocText(count);
    if (!text)
        return nullptr;
    for (uint32_t i = 0; i < count; ++i)
        text[i] = (bytes[i] >= 32 && bytes[i] <= 126) ? static_cast<char>(bytes[i]) : '.';
    return text;
}

void BytesTool::dumpPrintable(const unsigned char *bytes, uint32_t count)
{
    char *text = toPrintable(bytes, count);
    if (!text)
        return;
    // The text may hold percent signs from the data, so it is passed as an argument and not as the
    // format.
    logDebug("%s", text);
    std::free(text);
}

const unsigned char *BytesTool::findFirst(const unsigned char *bytes, uint32_t length, ...)
{
    Pattern patterns[MaxPatterns];
    va_list args;
    va_start(args, length);
    const int n = readPatterns(args, patterns);
    va_end(args);
    if (!bytes)
        return nullptr;
    const unsigned char *end = bytes + length;
    const unsigned char *best = nullptr;
    // In "abcabd" with the patterns "bd" and "ca", the first is found at index 4; the second is
    // then sought from 0 to 3 only and wins at 2.
    for (int i = 0; i < n; ++i) {
        const Pattern &pattern = patterns[i];
        if (pattern.length <= 0 || !pattern.bytes)
            continue;
        // Later patterns only count when they start strictly before the best so far.
        const unsigned char *limit = best ? best : end;
        for (const unsigned char *at = bytes; at < limit; ++at) {
            // memchr jumps to the next place where the first byte fits. Only the start has to lie
            // before limit; the rest of the pattern may run on up to end.
            at = static_cast<const unsigned char *>(std::memchr(at, pattern.bytes[0], limit - at));
            if (!at)
                break;
            if (matchesAt(at, end, pattern)) {
                best = at;
                break;
            }
        }
    }
    return best;
}

const unsigned char *BytesTool::findSequence(const unsigned char *bytes, uint32_t length, ...)
{
    Pattern patterns[MaxPatterns];
    va_list args;
    va_start(args, length);
    const int n = readPatterns(args, patterns);
    va_end(args);
    if (!bytes || n == 0)
        return nullptr;
    // One unusable pattern fails the whole search here, whereas findFirst passes over it.
    for (int i = 0; i < n; ++i) {
        if (patterns[i].length <= 0 || !patterns[i].bytes)
            return nullptr;
    }
    const unsigned char *end = bytes + length;
    // Each start is tried afresh with the patterns laid end to end: for "ab" and "cd" in "ababcd",
    // start 0 fails at the second pattern and start 2 matches.
    for (const unsigned char *start = bytes; start < end; ++start) {
        const unsigned char *at = start;
        bool all = true;
        for (int i = 0; i < n && all; ++i) {
            if (matchesAt(at, end, patterns[i]))
                at += patterns[i].length;
            else
                all = false;
        }
        if (all)
            return start;
    }
    return nullptr;
}

double BytesTool::convertUnit(double value, int fromUnit, int toUnit)
{
    if (fromUnit == toUnit)
        return value;
    // The family bits of 1024 and 1000 units do not overlap, so such a pair goes through plain
    // bytes: 1 KiB becomes 1024, then 1.024 KB. UnitBytes carries both bits and so skips this
    // detour with either family.
    if (((fromUnit & toUnit) & FamilyMask) == 0) {
        value = toPlain(value, fromUnit);
        if (toUnit == UnitBytes)
            return value;
        fromUnit = UnitBytes;
    }
    const int fromStep = unitStep(fromUnit);
    const int toStep = unitStep(toUnit);
    // Bytes take the base of the other unit. From GiB to KiB is 3 - 1 = 2 steps of 1024, a factor
    // of 1048576.
    const double base = familyFactor(fromUnit == UnitBytes ? toUnit : fromUnit);
    if (fromStep > toStep)
        return value * factorPower(base, fromStep - toStep);
    return value / factorPower(base, toStep - fromStep);
}

// Picks the largest unit of which the count holds at least one: 5000 in UnitKB is 5000000 bytes,
// which gives UnitMB in the 1000 family.
int BytesTool::bestUnit(uint64_t count, int unit, int family)
{
    const double plain = toPlain(static_cast<double>(count), unit);
    // Casting a double of 2^64 or more to uint64_t is undefined, so large values are pinned first.
    const uint64_t x = plain >= 18446744073709551615.0 ? UINT64_MAX : static_cast<uint64_t>(plain);
    if (family == Family1024) {
        if (x > 1073741823ULL)
            return UnitGiB;
        if (x > 1048575ULL)
            return UnitMiB;
        if (x > 1023ULL)
            return UnitKiB;
        return UnitBytes;
    }
    if (x > 999999999ULL)
        return UnitGB;
    if (x > 999999ULL)
        return UnitMB;
    if (x > 999ULL)
        return UnitKB;
    return UnitBytes;
}

} // namespace TkCore
