#pragma once
// Display texts of the program's enumerations, translated in the context
// "TsHelper" so that every view shows one wording.

#include <QString>

class TsHelper
{
public:
    // The stream error kinds 0 to 10; a null text for any other kind.
    static QString getStreamErrorText(int kind);
};
