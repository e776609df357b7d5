/*
 * Formats numbers into stack buffers and appends them to the caller's string, leaving what it
 * already holds.
 */
#include "records/RecordText.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>

namespace RecordText
{

void appendUnsigned(QString &out, uint32_t value)
{
    // Ten digits at most, so the conversion cannot run out of room; to_chars adds no terminator,
    // hence the explicit length.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(QLatin1StringView(buffer, result.ptr - buffer));
}

void appendSigned(QString &out, int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(QLatin1StringView(buffer, result.ptr - buffer));
}

void appendTime(QString &out, const TkCore::Timeval &time)
{
    if (time.isNull())
        return;
    // The longest text is two 20-character numbers and a comma, 41 characters plus the terminator.
    char buffer[48];
    int length;
    const int64_t usec = time.microseconds();
    if (usec >= 0 && usec <= 999999) {
        char *end = std::to_chars(buffer, buffer + 24, time.seconds()).ptr;
        *end++ = ',';
        // Filled from the last digit back, which pads with zeros: 250 becomes "000250".
        int64_t rest = usec;
        for (int i = 5; i >= 0; --i) {
            end[i] = char('0' + rest % 10);
            rest /= 10;
        }
        length = int(end - buffer) + 6;
    } else {
        // Out-of-range microseconds keep the toolkit's own text form.
        length = std::snprintf(buffer, sizeof buffer, "%" PRId64 ",%06" PRId64, time.seconds(), usec);
    }
    out.append(QLatin1StringView(buffer, length));
}

} // namespace RecordText
