/*
 * Checks the process-wide theme colour and renderer choices through free functions.
 */
#include "app/paths/DisplayGlobals.h"

#include <gtest/gtest.h>

namespace
{

TEST(DisplayGlobals, ThemeColourSpellingsNameOneColour)
{
    EXPECT_EQ(getThemeColorHex(), QStringLiteral("4E67A1"));
    EXPECT_EQ(getThemeColorName(), QStringLiteral("#4E67A1"));
    EXPECT_EQ(getThemeColorValue(), QStringLiteral("0x4E67A1"));
}

TEST(DisplayGlobals, RenderersStartAtQtPaintingAndKeepWhatIsSet)
{
    EXPECT_EQ(getVideoRenderingBackend(), 0);
    EXPECT_EQ(getFisheyeRenderer(), 0);
    setVideoRenderingBackend(2);
    setFisheyeRenderer(1);
    EXPECT_EQ(getVideoRenderingBackend(), 2);
    EXPECT_EQ(getFisheyeRenderer(), 1);
    // The renderer values outlive this test and no guard restores them, so both return to 0 here;
    // failed EXPECTs do not skip these lines.
    setVideoRenderingBackend(0);
    setFisheyeRenderer(0);
}

} // namespace
