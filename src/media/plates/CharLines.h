#pragma once

// Chaining of character candidates into lines, the choice of one line per
// cluster of overlapping lines, and the gathering of lines into groups.

#include "media/plates/CharVectors.h"

namespace TvPlates
{

constexpr int kTrimMinChars = 2;          // lines are trimmed down to no fewer
constexpr float kGroupMaxAngleDiff = 6.f; // degrees
constexpr float kGroupHeightBandLow = 0.86f;
constexpr float kGroupHeightBandHigh = 1.12f;
constexpr float kGroupMaxCentreHeights = 2.f;
constexpr int kGroupFullChars = 7;
constexpr int kGroupMinAngleChars = 2;      // fewer on either side: angles not compared
constexpr int kGroupPairwiseAngleChars = 3; // up to this many: the closest pairwise angle

void sortCharsByLeft(PossibleChar *first, PossibleChar *last);
void findCharVectors(const TkCore::Vector<PossibleChar> &chars, PossibleCharVectorList &out, int minChars);
void collectMatchingChars(const PossibleChar &seed, const TkCore::Vector<PossibleChar> &chars,
                          TkCore::Vector<PossibleChar> &out);
PossibleCharVectorList resolveOverlappingVectors(const PossibleCharVectorList &lines);
PossibleCharVector trimCharVector(const PossibleCharVector &line);
bool isVectorCompatibleWithGroup(const PossibleCharVectorGroup &group, const PossibleCharVector &line);
void collectVectorGroup(const PossibleCharVector &seed, PossibleCharVectorList &lines, PossibleCharVectorGroup &group);

} // namespace TvPlates
