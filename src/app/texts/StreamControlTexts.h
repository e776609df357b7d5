#pragma once
// Display texts of the stream controls, translated in the context "TsHelper"
// like the other shared texts.

#include <QString>

namespace StreamControlTexts
{
// The two-line text of the placeholder shown when a recording has no overview picture.
QString noOverviewText();
} // namespace StreamControlTexts
