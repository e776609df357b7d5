#pragma once
// Number and time texts of the records' identifying keys and files, written
// straight into a QString in the C locale.

#include "toolkit/core/Timeval.h"

#include <QString>

#include <cstdint>

namespace RecordText
{

void appendUnsigned(QString &out, uint32_t value);
void appendSigned(QString &out, int64_t value);
// "seconds,microseconds" with six-digit microseconds; nothing for a null time.
void appendTime(QString &out, const TkCore::Timeval &time);

} // namespace RecordText
