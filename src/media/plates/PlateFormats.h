#pragma once

// Plate formats from recognised layouts ("?" a character, "-" a gap, braces
// at the ends), and the letter/digit look-alike corrections.

#include "toolkit/core/String.h"
#include "toolkit/core/StringList.h"

namespace TvPlates
{

TkCore::String plateFormatForLayout(const TkCore::String &layout);
char convertLookAlike(char c, bool towardsDigits);
TkCore::String convertLookAlikes(const TkCore::String &text, bool towardsDigits);
// Letters-digits-letters from three parts; a null text when they do not fit.
TkCore::String correctPlateParts(const TkCore::StringList &parts);
TkCore::String correctDashedPlate(const TkCore::String &text);

} // namespace TvPlates
