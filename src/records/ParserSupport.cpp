/*
 * Splits a time text into seconds and microseconds with a single scan.
 */
#include "records/ParserSupport.h"

#include <cinttypes>
#include <cstdio>

namespace RecordsParsing
{

bool scanSecondsMicros(const QString &text, int64_t &seconds, int64_t &micros)
{
    const QByteArray bytes = text.toLocal8Bit();
    unsigned long long sec = 0;
    long long usec = 0;
    // Seconds read into 64 bits: the server's times pass 2038.
    const int converted = std::sscanf(bytes.constData(), "%llu,%6lld", &sec, &usec);
    // On false both outputs keep their old values.
    if (converted < 1)
        return false;
    seconds = static_cast<int64_t>(sec);
    // "12,000250" gives 12 and 250; "12" gives 12 and 0.
    micros = converted >= 2 ? static_cast<int64_t>(usec) : 0;
    return true;
}

} // namespace RecordsParsing
