/*
 * Pins the pairwise rules for character boxes: when two match, which are neighbours, which share a
 * line at a similar height, and which lie inside another. Many pairs sit right at a limit, with
 * its counterpart just on the other side. The first character is the reference that changes are
 * measured against, so swapping the arguments can change the answer.
 */
#include "media/plates/CharPairs.h"

#include <gtest/gtest.h>

using namespace TvPlates;

namespace
{

// Even sizes put the centre exactly at (cx, cy).
PossibleChar pairChar(int id, int cx, int cy, int w, int h)
{
    const int x = cx - w / 2;
    const int y = cy - h / 2;
    return PossibleChar(id, {cv::Point(x, y), cv::Point(x + w - 1, y + h - 1)});
}

} // namespace

TEST(CharPairTests, MatchLimitsAreStrictAndRelativeToTheReference)
{
    PossibleChar zeroWidth = pairChar(9, 0, 0, 10, 20);
    // Two corner points cannot give a width of 0, so it is set by hand. The diagonal of 20 keeps a
    // distance of 10 well inside the limit, leaving the width as the reason for no match.
    zeroWidth.width = 0;
    zeroWidth.diagonal = 20.0;
    struct Case {
        const char *what;
        PossibleChar a, b;
        bool match;
    };
    // Changes are divided by the reference: 16 / 100 = 0.16 is under 0.17, but 16 / 84 = 0.19 is
    // not. A 6 x 8 box has a diagonal of 10, so a distance of 19 matches and 20 does not. For
    // widths, 41 / 50 = 0.82 passes and 42 / 50 = 0.84 fails.
    const Case cases[] = {
        {"height 100 against 84", pairChar(0, 0, 0, 50, 100), pairChar(1, 60, 0, 50, 84), true},
        {"height 84 against 100", pairChar(0, 0, 0, 50, 84), pairChar(1, 60, 0, 50, 100), false},
        {"height change exactly 0.17", pairChar(0, 0, 0, 50, 100), pairChar(1, 60, 0, 50, 117), false},
        {"distance just under 2 diagonals", pairChar(0, 0, 0, 6, 8), pairChar(1, 19, 0, 6, 8), true},
        {"distance exactly 2 diagonals", pairChar(0, 0, 0, 6, 8), pairChar(1, 20, 0, 6, 8), false},
        {"width change just under 0.84", pairChar(0, 0, 0, 50, 100), pairChar(1, 60, 0, 9, 100), true},
        {"width change exactly 0.84", pairChar(0, 0, 0, 50, 100), pairChar(1, 60, 0, 92, 100), false},
        {"angle 21.8 degrees", pairChar(0, 0, 0, 20, 40), pairChar(1, 50, 20, 20, 40), true},
        {"angle 24.4 degrees", pairChar(0, 0, 0, 20, 40), pairChar(1, 44, 20, 20, 40), false},
        {"same centre x", pairChar(0, 10, 0, 10, 20), pairChar(1, 10, 10, 10, 20), false},
        {"coinciding centres", pairChar(0, 10, 10, 10, 20), pairChar(1, 10, 10, 10, 20), false},
        {"zero-width reference", zeroWidth, pairChar(1, 10, 0, 10, 20), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(charsMatch(c.a, c.b), c.match) << c.what;

    EXPECT_DOUBLE_EQ(charDistance(pairChar(0, 0, 0, 2, 2), pairChar(1, 3, 4, 2, 2)), 5.0);
    // The slope has no sign: going up by 10 over 10 gives 45, not -45.
    EXPECT_NEAR(charAngle(pairChar(0, 0, 0, 2, 2), pairChar(1, 10, -10, 2, 2)), 45.0, 1e-9);

    TkCore::Vector<PossibleChar> all;
    all.append(pairChar(0, 0, 0, 20, 40));
    all.append(pairChar(1, 30, 0, 20, 40));  // neighbour
    all.append(pairChar(2, 30, 0, 10, 40));  // area halved: 0.5 is under 0.55
    all.append(pairChar(3, 30, 0, 8, 40));   // area change 0.6
    all.append(pairChar(4, 300, 0, 20, 40)); // too far
    TkCore::Vector<PossibleChar> neighbours;
    zeroWidth.id = 7;
    findNeighbourChars(zeroWidth, all, neighbours);
    EXPECT_TRUE(neighbours.isEmpty());
    findNeighbourChars(all.at(0), all, neighbours);
    // The reference is not its own neighbour, whereas findSimilarHeightChars below does list it.
    ASSERT_EQ(neighbours.size(), 2u);
    EXPECT_EQ(neighbours.at(0).id, 1);
    EXPECT_EQ(neighbours.at(1).id, 2);
}

TEST(CharPairTests, SameLineAndSimilarHeightWalk)
{
    bool goOn = false;
    EXPECT_TRUE(isSameLineChar(pairChar(0, 0, 0, 20, 40), pairChar(1, 100, 0, 20, 35), goOn));
    EXPECT_TRUE(goOn);
    EXPECT_FALSE(isSameLineChar(pairChar(0, 0, 0, 20, 40), pairChar(1, 200, 0, 20, 40), goOn));
    EXPECT_TRUE(goOn);
    EXPECT_FALSE(isSameLineChar(pairChar(0, 0, 0, 20, 40), pairChar(1, 10, 0, 20, 60), goOn));
    EXPECT_TRUE(goOn); // taller: keep scanning
    // A character that is too short ends the scan: in a list sorted by falling height, what
    // follows could only be shorter still.
    EXPECT_FALSE(isSameLineChar(pairChar(0, 0, 0, 20, 40), pairChar(1, 10, 0, 20, 30), goOn));
    EXPECT_FALSE(goOn);

    TkCore::Vector<PossibleChar> byHeight;
    byHeight.append(pairChar(1, 20, 0, 20, 60)); // taller, skipped
    byHeight.append(pairChar(0, 0, 0, 20, 40));  // the reference itself
    byHeight.append(pairChar(2, 40, 0, 20, 36));
    byHeight.append(pairChar(3, 900, 0, 20, 36)); // too far
    byHeight.append(pairChar(4, 20, 0, 20, 30));  // ends the walk
    // Would fit at 38 against 40, and is missing from the result because the walk stopped at 30.
    byHeight.append(pairChar(5, 60, 0, 20, 38));
    TkCore::Vector<PossibleChar> out;
    findSimilarHeightChars(byHeight.at(1), byHeight, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out.at(0).id, 0);
    EXPECT_EQ(out.at(1).id, 2);
}

TEST(CharPairTests, RemoveInnerCharsKeepsOuterAndDropsEqualTwins)
{
    TkCore::Vector<PossibleChar> letterO;
    letterO.append(pairChar(4, 50, 50, 10, 16)); // the hole
    letterO.append(pairChar(5, 50, 50, 20, 30)); // the outline
    letterO.append(pairChar(6, 90, 50, 20, 30));
    const TkCore::Vector<PossibleChar> kept = removeInnerChars(letterO);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept.at(0).id, 5);
    EXPECT_EQ(kept.at(1).id, 6);

    TkCore::Vector<PossibleChar> twins;
    twins.append(pairChar(1, 50, 50, 20, 30));
    twins.append(pairChar(2, 51, 50, 20, 30));
    twins.append(pairChar(3, 100, 50, 20, 30));
    const TkCore::Vector<PossibleChar> left = removeInnerChars(twins);
    // Two boxes of equal size one pixel apart both go, rather than one standing in for the other.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.at(0).id, 3);

    EXPECT_TRUE(removeInnerChars(TkCore::Vector<PossibleChar>()).isEmpty());
}
