/*
 * Chains characters into lines, picks one line out of those that share characters, and gathers
 * neighbouring lines into groups. findCharVectors yields overlapping candidates, which
 * resolveOverlappingVectors can then reduce by comparing and trimming them. collectVectorGroup
 * moves lines that fit a growing group out of the caller's list. The functions keep no state
 * between calls, and results depend on the order of the input.
 */
#include "media/plates/CharLines.h"

#include "media/plates/CharPairs.h"

#include <algorithm>
#include <cmath>

namespace TvPlates
{

namespace
{

// Trackers of a chain: a candidate chains to the seed or to the current
// leftmost or rightmost member.
struct ChainTrackers {
    PossibleChar leftmost;
    PossibleChar rightmost;

    bool chains(const PossibleChar &seed, const PossibleChar &d) const
    {
        return charsMatch(seed, d) || (leftmost.id != seed.id && charsMatch(leftmost, d)) ||
               (rightmost.id != seed.id && charsMatch(rightmost, d));
    }
    // The right side is judged by the right edge, not by x: a character at 10 with width 5 ends at
    // 15 and stays rightmost against one at 12 with width 2. Ties keep the earlier member.
    void take(const PossibleChar &d)
    {
        if (d.x < leftmost.x)
            leftmost = d;
        if (long(d.x) + d.width > long(rightmost.x) + rightmost.width)
            rightmost = d;
    }
};

void trimInPlace(PossibleCharVector &line)
{
    // Drops the last character for as long as that makes a better line, and stops at the first
    // step that does not. The result never falls below kTrimMinChars, and a line already that
    // short is left alone.
    while (int(line.size()) > kTrimMinChars) {
        PossibleCharVector shorter(line);
        shorter.remove(int(shorter.size()) - 1);
        shorter.update();
        if (!PossibleCharVector::isBetter(shorter, line))
            break;
        line = shorter;
    }
}

} // namespace

void sortCharsByLeft(PossibleChar *first, PossibleChar *last)
{
    std::sort(first, last, PossibleChar::lessX);
}

void findCharVectors(const TkCore::Vector<PossibleChar> &chars, PossibleCharVectorList &out, int minChars)
{
    TkCore::Vector<PossibleChar> work(chars);
    sortCharsByLeft(work.begin(), work.end());
    int n = 0;
    while (!work.isEmpty()) {
        PossibleCharVector line(n);
        const PossibleChar seed = work.at(0);
        ChainTrackers trackers{seed, seed};
        line.append(seed);
        for (int i = 1; i < int(work.size()); ++i) {
            const PossibleChar &d = work.at(i);
            if (d.id == seed.id || !trackers.chains(seed, d))
                continue;
            trackers.take(d);
            line.append(d);
        }
        line.update();
        // Only the seed leaves the pool, so its followers can seed lines of their own. If A, B and
        // C all match and minChars is 2, the result is ABC and BC, while C alone is dropped.
        // Removing one character per round also ends the loop.
        work.remove(0);
        if (int(line.size()) >= minChars) {
            out.append(line);
            ++n;
        }
    }
}

void collectMatchingChars(const PossibleChar &seed, const TkCore::Vector<PossibleChar> &chars,
                          TkCore::Vector<PossibleChar> &out)
{
    ChainTrackers trackers{seed, seed};
    out.append(seed);
    // Unlike findCharVectors, this pass takes the characters in the order given. Each is tested
    // once against the ends known at that moment, so one refused early is not retried after the
    // chain grows.
    for (const PossibleChar &d : chars) {
        if (d.id == seed.id || !trackers.chains(seed, d))
            continue;
        trackers.take(d);
        out.append(d);
    }
}

PossibleCharVectorList resolveOverlappingVectors(const PossibleCharVectorList &lines)
{
    PossibleCharVectorList work(lines);
    PossibleCharVectorList out;
    while (!work.isEmpty()) {
        const PossibleCharVector seed = work.at(0);
        PossibleCharVector best = seed;
        // Overlap is tested against the seed, not the current best. With ABC, CD and DE, seed ABC
        // removes CD but leaves DE to seed a later round. A better line must be copied into best
        // before its entry is removed, since the reference points into work.
        for (int i = 0; i < int(work.size());) {
            const PossibleCharVector &line = work.at(i);
            if (PossibleCharVector::isSame(line, seed) || !PossibleCharVector::sharesCharacter(line, seed)) {
                ++i;
                continue;
            }
            if (PossibleCharVector::isBetter(line, best))
                best = line;
            work.remove(i);
        }
        trimInPlace(best);
        out.append(best);
        for (int i = 0; i < int(work.size()); ++i)
            if (PossibleCharVector::isSame(work.at(i), seed)) {
                work.remove(i);
                break;
            }
    }
    return out;
}

PossibleCharVector trimCharVector(const PossibleCharVector &line)
{
    PossibleCharVector result(line);
    trimInPlace(result);
    return result;
}

bool isVectorCompatibleWithGroup(const PossibleCharVectorGroup &group, const PossibleCharVector &line)
{
    const float low = line.medianHeight() * kGroupHeightBandLow;
    const float high = line.medianHeight() * kGroupHeightBandHigh;
    if (!group.isEmpty() && int(group.longest().size()) >= kGroupFullChars)
        return false;
    for (const PossibleCharVector &member : group) {
        // The difference stays 0, and so passes, when either line has too few characters for an
        // angle. A fairly short line is judged by its angle closest to the member's median instead
        // of its own median.
        float angleDiff = 0.f;
        if (int(member.size()) >= kGroupMinAngleChars && int(line.size()) >= kGroupMinAngleChars) {
            if (int(line.size()) <= kGroupPairwiseAngleChars)
                angleDiff = member.medianAngle() - line.closestAngle(member.medianAngle());
            else
                angleDiff = member.medianAngle() - line.medianAngle();
        }
        if (std::fabs(angleDiff) > kGroupMaxAngleDiff)
            continue;
        if (member.medianHeight() < low || member.medianHeight() > high)
            continue;
        if (line.center().distanceTo(member.center()) > double(kGroupMaxCentreHeights * line.medianHeight()))
            continue;
        return true;
    }
    return false;
}

void collectVectorGroup(const PossibleCharVector &seed, PossibleCharVectorList &lines, PossibleCharVectorGroup &group)
{
    // The seed goes in first because an empty group accepts nothing. One fitting member is enough,
    // so a line may join through one added earlier in this pass. The seed's own entry stays in
    // lines.
    group.append(seed);
    for (int i = 0; i < int(lines.size());) {
        const PossibleCharVector &line = lines.at(i);
        if (PossibleCharVector::isSame(line, seed) || !isVectorCompatibleWithGroup(group, line)) {
            ++i;
            continue;
        }
        group.append(line);
        lines.remove(i);
    }
}

} // namespace TvPlates
