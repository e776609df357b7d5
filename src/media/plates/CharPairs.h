#pragma once

// Pair tests between character candidates, neighbour searches built on
// them, and the removal of candidates nested inside larger ones. Every limit
// is strict: a value exactly on it fails.

#include "media/plates/PlateCandidates.h"

namespace TvPlates
{

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kMatchMaxDiagonals = 2.0;
constexpr double kMatchMaxAngle = 24.0;
constexpr double kMatchMaxWidthChange = 0.84;
constexpr double kMatchMaxHeightChange = 0.17;
constexpr double kLineMaxHeightChange = 0.2;
constexpr double kLineMaxDiagonals = 3.0;
constexpr double kNeighbourMaxDiagonals = 5.0;
constexpr double kNeighbourMaxAreaChange = 0.55;
constexpr double kNestedMaxDiagonals = 0.3;

double charDistance(const PossibleChar &a, const PossibleChar &b);
double charAngle(const PossibleChar &a, const PossibleChar &b);
// a is the reference: relative changes are divided by a's measures.
bool charsMatch(const PossibleChar &a, const PossibleChar &b);
bool isSameLineChar(const PossibleChar &a, const PossibleChar &b, bool &goOn);
void findNeighbourChars(const PossibleChar &reference, const TkCore::Vector<PossibleChar> &chars,
                        TkCore::Vector<PossibleChar> &out);
void findSimilarHeightChars(const PossibleChar &reference, const TkCore::Vector<PossibleChar> &byHeightDesc,
                            TkCore::Vector<PossibleChar> &out);
TkCore::Vector<PossibleChar> removeInnerChars(const TkCore::Vector<PossibleChar> &chars);

} // namespace TvPlates
