#pragma once
// The records' one time order: seconds, then microseconds, as signed 64-bit
// numbers; the null flag of a time plays no part.

#include "toolkit/core/Timeval.h"

namespace RecordTimes
{

inline int compare(const TkCore::Timeval &a, const TkCore::Timeval &b)
{
    if (a.seconds() != b.seconds())
        return a.seconds() < b.seconds() ? -1 : 1;
    if (a.microseconds() != b.microseconds())
        return a.microseconds() < b.microseconds() ? -1 : 1;
    return 0;
}

} // namespace RecordTimes
