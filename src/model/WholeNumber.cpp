/*
 * Parses a whole text as one number, reporting success by the return value and writing the output
 * only on success. A caller can therefore preset a default and ignore a failure. Out-of-range
 * input is treated differently: the signed parser clamps, the other two fail.
 */
#include "model/WholeNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace WholeNumber
{

bool parseInt32(std::string_view text, int32_t *value)
{
    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Catches both empty text and a lone sign.
    if (pos == text.size())
        return false;
    // One past the int32 range is enough to know a value clamps.
    constexpr int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            return false;
        // Stops growing at the limit, so int64 cannot overflow however long the text, while the
        // loop still checks later characters.
        if (magnitude < limit)
            magnitude = magnitude * 10 + (c - '0');
    }
    if (magnitude > limit)
        magnitude = limit;
    // For "-3000000000" the magnitude is cut to 2147483648 and negated, exactly the int32 minimum.
    // The positive case is one too high, so it needs the further clamp.
    int64_t result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int32_t>::max())
        result = std::numeric_limits<int32_t>::max();
    *value = static_cast<int32_t>(result);
    return true;
}

bool parseUInt32(std::string_view text, uint32_t *value)
{
    size_t pos = 0;
    if (pos < text.size() && text[pos] == '+')
        ++pos;
    if (pos == text.size())
        return false;
    uint64_t result = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            return false;
        // The result is at most 4294967295 before this step, so it fits 64 bits.
        result = result * 10 + uint64_t(c - '0');
        if (result > std::numeric_limits<uint32_t>::max())
            return false;
    }
    *value = static_cast<uint32_t>(result);
    return true;
}

bool parseDouble(std::string_view text, double *value)
{
    if (text.empty())
        return false;
    const char *first = text.data();
    const char *last = first + text.size();
    // from_chars takes no '+', the writer never puts one, yet "+2" is harmless.
    if (*first == '+' && text.size() > 1 && first[1] != '-')
        ++first;
    double result = 0.0;
    const auto res = std::from_chars(first, last, result, std::chars_format::general);
    // from_chars stops at the first character it cannot use, so "1.5x" is caught by the end
    // pointer. It also accepts "inf" and "nan", which isfinite rejects.
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(result))
        return false;
    *value = result;
    return true;
}

} // namespace WholeNumber
