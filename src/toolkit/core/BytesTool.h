#pragma once
// Static functions on raw bytes: hex and bit-string texts, printable dumps,
// pattern search and byte-count units. Returned texts and arrays come from
// malloc and are released by the caller with free.

#include "toolkit/core/String.h"

#include <cstdint>

namespace TkCore
{

class BytesTool
{
public:
    // Unit codes: a family part and one prefix bit.
    static constexpr int Family1024 = 0x4000;
    static constexpr int Family1000 = 0x8000;
    static constexpr int FamilyPlain = 0xC000;
    static constexpr int UnitBytes = 0xC001;
    static constexpr int UnitKB = 0x8002;
    static constexpr int UnitMB = 0x8004;
    static constexpr int UnitGB = 0x8008;
    static constexpr int UnitKiB = 0x4002;
    static constexpr int UnitMiB = 0x4004;
    static constexpr int UnitGiB = 0x4008;

    virtual ~BytesTool() = default;

    // Two upper-case digits per byte; null for null bytes or count 0.
    static char *toHex(const unsigned char *bytes, uint32_t count);
    static String toHexString(const unsigned char *bytes, uint32_t count);
    static void dumpHex(const unsigned char *bytes, uint32_t count);
    // Decodes length / 2 bytes (an odd last digit is ignored) into a new array in *out;
    // characters other than hex digits count as 0. Returns the byte count; 0 leaves *out alone.
    static uint32_t fromHex(const char *text, unsigned char **out);
    static uint32_t fromHex(const char *text, uint32_t length, unsigned char **out);
    // Eight '0'/'1' per byte, most significant bit first.
    static char *toBinary(const unsigned char *bytes, uint32_t count);
    // One byte per whole group of eight characters; only '1' sets a bit.
    static uint32_t fromBinary(const char *text, unsigned char **out);
    static char *toHex16(const uint16_t *values, uint32_t count);
    static uint32_t fromHex16(const char *text, uint16_t **out);
    // Terminated copy with every byte outside 32-126 replaced by '.'.
    static char *toPrintable(const unsigned char *bytes, uint32_t count);
    static void dumpPrintable(const unsigned char *bytes, uint32_t count);

    // After the range: pairs of (int pattern length, const pointer to the pattern),
    // ended by a negative length. findFirst gives the earliest position at which any
    // pattern occurs whole (the one listed first on a tie); findSequence the first
    // position at which all patterns follow one another. Null when none.
    static const unsigned char *findFirst(const unsigned char *bytes, uint32_t length, ...);
    static const unsigned char *findSequence(const unsigned char *bytes, uint32_t length, ...);

    static double convertUnit(double value, int fromUnit, int toUnit);
    // The unit in which count reads best; family 0x4000 for 1024-based, else 1000-based.
    static int bestUnit(uint64_t count, int unit, int family);
};

} // namespace TkCore
