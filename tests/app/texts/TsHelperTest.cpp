// Display texts of the stream error kinds.
#include "app/texts/TsHelper.h"

#include <gtest/gtest.h>

namespace
{

// Checks the stream error text lookup against a table of the kinds 0 to 10, then tries the numbers
// on either side of that range, which give a null string.
TEST(StreamErrorText, EveryKindHasItsTextAndOthersAreNull)
{
    const struct {
        int kind;
        const char *text;
    } cases[] = {{0, "Unexpected error"},
                 {1, "Unable to connect to the stream"},
                 {2, "Host is unreachable (timeout)"},
                 {3, "Unauthorized access"},
                 {4, "Forbidden access"},
                 {5, "Stream not found"},
                 {6, "Unable to demux data"},
                 {7, "Mal-formed data"},
                 {8, "Unable to decode the stream"},
                 {9, "No codec found"},
                 {10, "Error for decoding the stream"}};
    for (const auto &c : cases)
        EXPECT_EQ(TsHelper::getStreamErrorText(c.kind), QString::fromLatin1(c.text)) << c.kind;
    // isNull() is stricter than isEmpty(): an empty but non-null string for an unknown kind fails
    // here.
    EXPECT_TRUE(TsHelper::getStreamErrorText(11).isNull());
    EXPECT_TRUE(TsHelper::getStreamErrorText(-1).isNull());
}

} // namespace
