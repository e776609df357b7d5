/*
 * Turns the layout of a recognised plate into a plate format and swaps letters and digits that
 * look alike. The layout lookup strips the ends of the text, compares the rest with a fixed table
 * and puts the end braces back. The correction path is separate from it: a dashed text is split,
 * three fitting parts are converted towards letters, digits and letters, and a text that does not
 * fit is only joined without its dashes.
 */
#include "media/plates/PlateFormats.h"

#include <string>

namespace TvPlates
{

namespace
{

// The question marks in the layouts are escaped because two of them followed by a dash form a
// trigraph, which older C++ standards read as a tilde.
struct KnownLayout {
    const char *layout;
    const char *format;
};

// Compared in this order; the first equal layout gives the format.
constexpr KnownLayout kKnownLayouts[] = {
    {"\?\?-\?\?\?-\?\?", "AA-000-AA"}, {"\?\?\?\?-\?\?-\?\?", "0000-AA-00"}, {"\?\?-\?\?\?\?\?", "AA-000AA"},
    {"\?-\?\?-\?\?\?\?", "A-AA-0000"}, {"\?\?-\?\?-\?\?\?\?", "AB-AA-0000"}, {"\?\?-\?\?-\?\?", "AA-AA-00"},
    {"\?\?\?-\?\?-\?\?", "AAA-00-00"},
};

bool isBraceChar(char c)
{
    return c == '{' || c == '}';
}

} // namespace

TkCore::String plateFormatForLayout(const TkCore::String &layout)
{
    std::string text(layout.c_str() ? layout.c_str() : "", size_t(layout.length()));
    const bool startMark = !text.empty() && isBraceChar(text.front());
    const bool endMark = !text.empty() && isBraceChar(text.back());
    if (startMark)
        text.erase(0, 1);
    // For a text of one brace both marks are set and the first erase has already emptied it, so
    // pop_back must be guarded.
    if (endMark && !text.empty())
        text.pop_back();
    if (!text.empty() && text.front() == '-')
        text.erase(0, 1);
    if (!text.empty() && text.back() == '-')
        text.pop_back();
    for (char &c : text)
        if (isBraceChar(c))
            c = '?';
    for (const KnownLayout &known : kKnownLayouts) {
        if (text != known.layout)
            continue;
        std::string result = startMark ? "{" : "";
        result += known.format;
        if (endMark)
            result += "}";
        return TkCore::String(result.c_str());
    }
    return layout;
}

// The two directions are not inverses: 'O' becomes '0' but '0' becomes 'Q', and '7' becomes 'Z'
// but 'Z' becomes '2'.
char convertLookAlike(char c, bool towardsDigits)
{
    if (towardsDigits) {
        switch (c) {
        case 'B':
            return '8';
        case 'D':
        case 'O':
        case 'Q':
            return '0';
        case 'I':
            return '1';
        case 'S':
            return '5';
        case 'Z':
            return '2';
        default:
            return c;
        }
    }
    switch (c) {
    case '0':
        return 'Q';
    case '1':
        return 'I';
    case '2':
    case '7':
        return 'Z';
    case '5':
        return 'S';
    case '8':
        return 'B';
    default:
        return c;
    }
}

TkCore::String convertLookAlikes(const TkCore::String &text, bool towardsDigits)
{
    if (text.isNull())
        return text;
    std::string out(text.c_str(), size_t(text.length()));
    for (char &c : out)
        c = convertLookAlike(c, towardsDigits);
    return TkCore::String(out.c_str(), int(out.size()), text.encoding());
}

// "A8", "I2O" and "BC" give "AB120BC". The length checks also keep a successful result from being
// empty.
TkCore::String correctPlateParts(const TkCore::StringList &parts)
{
    if (parts.size() != 3 || parts.at(0).length() < 2 || parts.at(1).length() != 3 || parts.at(2).length() < 2)
        return TkCore::String();
    TkCore::String result = convertLookAlikes(parts.at(0), false);
    result.append(convertLookAlikes(parts.at(1), true));
    result.append(convertLookAlikes(parts.at(2), false));
    return result;
}

TkCore::String correctDashedPlate(const TkCore::String &text)
{
    const TkCore::StringList parts = text.split('-');
    const TkCore::String corrected = correctPlateParts(parts);
    if (!corrected.isNull())
        return corrected;
    // Reached when the parts do not fit; the characters stay as read, so "12-AB" gives "12AB".
    TkCore::String joined("");
    for (const TkCore::String &part : parts)
        joined.append(part);
    return joined;
}

} // namespace TvPlates
