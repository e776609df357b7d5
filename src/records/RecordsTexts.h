#pragma once
// Display texts the records write themselves (the CSV event list), translated
// in the context "TsHelper" so that the program's catalogues carry them; the
// application's TsHelper forwards to these.

#include <QString>

namespace RecordsTexts
{

constexpr unsigned SearchEventColumnCount = 9;

// Columns 0 to 8 of the CSV event list; "Unknown" for any other.
QString searchEventColumnTitle(unsigned column);
// The date-time pattern of the CSV event list.
QString dateTimeFormat();

} // namespace RecordsTexts
