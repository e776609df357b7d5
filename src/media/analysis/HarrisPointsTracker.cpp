#include "media/analysis/HarrisPointsTracker.h"

#include "media/types/PicturePixmap.h"
#include "toolkit/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace HarrisTracking
{

int matchRadius(int width)
{
    return int(double(width) * MatchRadiusFactor);
}

int groupRadius(int width)
{
    return int(double(width) * double(GroupRadiusFactor));
}

int associationRadius(int width)
{
    return int(double(width) * double(AssociationRadiusFactor));
}

} // namespace HarrisTracking

using namespace HarrisTracking;

namespace
{

std::vector<TkCore::Point> toVector(const TkCore::LinkedList<TkCore::Point> &list)
{
    std::vector<TkCore::Point> out;
    out.reserve(size_t(list.count()));
    for (const TkCore::Point &p : list)
        out.push_back(p);
    return out;
}

int truncatedDistance(const TkCore::Point &a, const TkCore::Point &b)
{
    return int(a.distanceTo(b));
}

// Index of the nearest point: the first strictly below the truncated best so far, starting from radius.
template <class Range, class PointOf>
int nearestIndex(const TkCore::Point &q, const Range &range, int radius, PointOf at)
{
    int best = radius;
    int chosen = -1;
    int index = 0;
    for (const auto &item : range) {
        const double d = q.distanceTo(at(item));
        if (d < double(best)) {
            chosen = index;
            best = int(d);
        }
        ++index;
    }
    return chosen;
}

const TkCore::Point &firstOf(const IVideoAnalyserMovingObject &o)
{
    static const TkCore::Point origin;
    return o.trajectory.isEmpty() ? origin : o.trajectory.first()->value();
}

struct Box {
    int minX, minY, maxX, maxY;
};

Box boxOf(const HarrisPointsTracker::PairList &group, int width, int height)
{
    Box b{width, height, 0, 0};
    for (const auto &p : group) {
        b.minX = std::min(b.minX, p.first.x);
        b.minY = std::min(b.minY, p.first.y);
        b.maxX = std::max(b.maxX, p.first.x);
        b.maxY = std::max(b.maxY, p.first.y);
    }
    return b;
}

IVideoAnalyserMovingObject objectOf(const TkCore::Point &current, const TkCore::Point &previous,
                                    const TkCore::Point &previousPoint)
{
    IVideoAnalyserMovingObject o;
    o.trajectory.append(current);
    o.trajectory.append(previous);
    o.previousPoint = previousPoint;
    o.currentPoint = current;
    return o;
}

} // namespace

HarrisPointsTracker::Objects HarrisPointsTracker::track(const TkCore::LinkedList<TkCore::Point> &current,
                                                        const TkCore::LinkedList<TkCore::Point> &previous,
                                                        const Objects &objects,
                                                        IVideoAnalyserModuleComputeParams &params) const
{
    const PairList vectors = matchPoints(current, previous, params);
    return updateTrajectories(vectors, objects, params.lines, associationRadius(m_width));
}

HarrisPointsTracker::PairList HarrisPointsTracker::matchPoints(const TkCore::LinkedList<TkCore::Point> &current,
                                                               const TkCore::LinkedList<TkCore::Point> &previous,
                                                               IVideoAnalyserModuleComputeParams &params) const
{
    const std::vector<TkCore::Point> now = toVector(current), before = toVector(previous);
    const int r = matchRadius(m_width);
    const PairList forward = nearestPairs(now, before, r);
    const PairList backward = nearestPairs(before, now, r);
    const PairList mutual = mutualPairs(forward, backward);
    PairList vectors;
    for (const PairList &group : groupPairs(mutual, groupRadius(m_width), params)) {
        const Box b = boxOf(group, m_width, m_height);
        drawBox(b.maxX, b.maxY, b.minX, b.minY, params.movingPixels());
        int64_t cx = 0, cy = 0, px = 0, py = 0;
        for (const auto &p : group) {
            cx += p.first.x;
            cy += p.first.y;
            px += p.second.x;
            py += p.second.y;
        }
        const int64_t n = int64_t(group.size());
        vectors.emplace_back(TkCore::Point(int(cx / n), int(cy / n)), TkCore::Point(int(px / n), int(py / n)));
    }
    return vectors;
}

HarrisPointsTracker::PairList HarrisPointsTracker::nearestPairs(const std::vector<TkCore::Point> &candidates,
                                                                const std::vector<TkCore::Point> &queries, int radius)
{
    PairList pairs;
    for (const TkCore::Point &q : queries) {
        const int chosen = nearestIndex(q, candidates, radius, [](const TkCore::Point &p) { return p; });
        if (chosen >= 0)
            pairs.emplace_back(candidates[size_t(chosen)], q);
    }
    return pairs;
}

HarrisPointsTracker::PairList HarrisPointsTracker::mutualPairs(const PairList &forward, const PairList &backward)
{
    PairList out;
    for (const PointPair &f : forward) {
        const bool confirmed = std::any_of(backward.begin(), backward.end(), [&](const PointPair &b) {
            return (b.first == f.first && b.second == f.second) || (b.first == f.second && b.second == f.first);
        });
        if (confirmed)
            out.push_back(f);
    }
    return out;
}

std::vector<HarrisPointsTracker::PairList>
HarrisPointsTracker::groupPairs(const PairList &pairs, int radius,
                                const IVideoAnalyserModuleComputeParams &params) const
{
    std::vector<PairList> candidates;
    std::vector<PointPair> rest(pairs.begin(), pairs.end());
    std::vector<bool> taken(rest.size(), false);
    for (size_t start = 0; start < rest.size(); ++start) {
        if (taken[start])
            continue;
        taken[start] = true;
        PairList group{rest[start]};
        for (size_t member = 0; member < group.size(); ++member) {
            const TkCore::Point anchor = group[member].first;
            for (size_t i = 0; i < rest.size(); ++i) {
                if (!taken[i] && truncatedDistance(rest[i].first, anchor) < radius) {
                    taken[i] = true;
                    group.push_back(rest[i]);
                }
            }
        }
        candidates.push_back(std::move(group));
    }

    const TkCore::SizeF &minSize = params.firstSize, &maxSize = params.secondSize;
    const bool splitting = !(maxSize.width == 0.0f && maxSize.height == 0.0f);
    const bool filtering = !(minSize.width == 0.0f && minSize.height == 0.0f);
    const int maxW = int(float(m_width) * maxSize.width), maxH = int(float(m_height) * maxSize.height);
    const int minW = int(float(m_width) * minSize.width), minH = int(float(m_height) * minSize.height);
    std::vector<PairList> result;
    for (PairList &group : candidates) {
        const Box b = boxOf(group, m_width, m_height);
        const int bw = b.maxX - b.minX, bh = b.maxY - b.minY;
        const bool horizontal = splitting && bw > maxW;
        const bool vertical = splitting && bh > maxH;
        if (horizontal || vertical) {
            const double ex = horizontal ? double(bw - maxW) * 100.0 / double(maxW) : 0.0;
            const double ey = vertical ? double(bh - maxH) * 100.0 / double(maxH) : 0.0;
            const bool byColumns = horizontal && (!vertical || ex > ey);
            const int split = byColumns ? (b.maxX + b.minX) / 2 : (b.maxY + b.minY) / 2;
            PairList beyond, within;
            for (const PointPair &p : group)
                ((byColumns ? p.first.x : p.first.y) > split ? beyond : within).push_back(p);
            result.push_back(std::move(beyond));
            result.push_back(std::move(within));
            continue;
        }
        if (!filtering || (bh > minH && bw > minW))
            result.push_back(std::move(group));
    }
    return result;
}

void HarrisPointsTracker::drawBox(int x, int y, int x2, int y2, TkImage::PicturePixmap *picture) const
{
    if (!picture || !picture->data())
        return;
    const int x1 = std::min(x, x2), xr = std::max(x, x2), y1 = std::min(y, y2), yb = std::max(y, y2);
    // Rows are m_width bytes apart; the picture must hold every row drawn.
    if (!(0 < x1 && xr < m_width && 0 < y1 && yb < m_height))
        return;
    if (int64_t(yb) * m_width + xr >= int64_t(picture->stride(0)) * picture->height())
        return;
    uint8_t *d = picture->data();
    auto at = [&](int px, int py) -> uint8_t & { return d[size_t(py) * size_t(m_width) + size_t(px)]; };
    if (xr > x1)
        for (int px = x1; px < xr; ++px)
            at(px, y1) = at(px, yb) = BoxLevel;
    if (yb > y1)
        for (int py = y1; py < yb; ++py)
            at(x1, py) = at(xr, py) = BoxLevel;
}

TkCore::Point HarrisPointsTracker::predictPosition(const IVideoAnalyserMovingObject &object)
{
    const int count = object.trajectory.count();
    if (count < 2)
        return object.currentPoint;
    const int k = std::min(count - 1, PredictionSteps);
    TkCore::Point first, kth;
    int index = 0;
    for (const TkCore::Point &p : object.trajectory) {
        if (index == 0)
            first = p;
        if (index == k) {
            kth = p;
            break;
        }
        ++index;
    }
    return TkCore::Point(object.currentPoint.x + (first.x - kth.x) / k, object.currentPoint.y + (first.y - kth.y) / k);
}

bool HarrisPointsTracker::isLeaving(const TkCore::Point &c, const TkCore::Point &p) const
{
    if (p.x >= BorderMargin && p.x <= m_width - BorderMargin && p.y >= BorderMargin && p.y <= m_height - BorderMargin)
        return false;
    if (p.y < BorderMargin && p.y - c.y <= 0)
        return true;
    if (p.x < BorderMargin && p.x - c.x <= 0)
        return true;
    if (p.x > m_width && p.x - c.x >= 0)
        return true;
    if (p.y > m_height && p.y - c.y >= 0)
        return true;
    return false;
}

bool HarrisPointsTracker::crossLine(IVideoAnalyserLine &line, const TkCore::Point &a, const TkCore::Point &b)
{
    const TkCore::Point &s = line.start, &e = line.end;
    const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    const int64_t lx = int64_t(e.x) - s.x, ly = int64_t(e.y) - s.y;
    if (dx * ly == lx * dy)
        return false;
    const double den = double(dx * ly - lx * dy);
    const double u = double((int64_t(a.y) - s.y) * dx - dy * (int64_t(a.x) - s.x)) / den;
    const double t = double((int64_t(s.x) - a.x) * ly + lx * (int64_t(a.y) - s.y)) / den;
    if (!(u >= 0.0 && u <= 1.0 && t > 0.0 && t <= 1.0))
        return false;
    if (crossingSide(s, e, a, b))
        ++line.secondCount;
    else
        ++line.firstCount;
    return true;
}

bool HarrisPointsTracker::crossingSide(const TkCore::Point &s, const TkCore::Point &e, const TkCore::Point &a,
                                       const TkCore::Point &b)
{
    const int k = int(float(s.distanceTo(e)));
    const TkCore::Point q(s.x + k, s.y);
    const TkCore::Point m((e.x + s.x + k) / 2, (s.y + e.y) / 2);
    const float d2 = float(m.distanceTo(s)), d3 = float(q.distanceTo(s));
    const double theta = d3 > d2 ? std::acos(double(d2 / d3)) : std::acos(double(d3 / d2));
    const double phi = 2.0 * theta;
    const int v = int(double(a.y) + double(a.x - b.x) * std::sin(phi) + double(b.y - a.y) * std::cos(phi));
    return v < a.y;
}

bool HarrisPointsTracker::isNewPosition(const TkCore::Point &point, const Objects &objects)
{
    for (const IVideoAnalyserMovingObject &o : objects)
        if (o.currentPoint == point)
            return false;
    return true;
}

HarrisPointsTracker::Objects HarrisPointsTracker::updateTrajectories(const PairList &vectors, const Objects &objects,
                                                                     TkCore::LinkedList<IVideoAnalyserLine> &lines,
                                                                     int radius) const
{
    const int nV = int(vectors.size());
    // Leaving objects, up to the surplus of objects over vectors.
    std::vector<const IVideoAnalyserMovingObject *> kept;
    int budget = objects.count() > nV ? objects.count() - nV : 0;
    for (const IVideoAnalyserMovingObject &o : objects) {
        if (budget > 0 && isLeaving(o.currentPoint, predictPosition(o))) {
            TkCore::logDebug("Deleting trajectory [%d;%d]", o.currentPoint.x, o.currentPoint.y);
            --budget;
            continue;
        }
        kept.push_back(&o);
    }

    // Each object takes the nearest free vector by the vector's previous mean.
    std::vector<IVideoAnalyserMovingObject> byObject;
    std::vector<bool> takenVector(vectors.size(), false);
    for (const IVideoAnalyserMovingObject *o : kept) {
        const TkCore::Point &head = firstOf(*o);
        int best = radius, chosen = -1;
        for (size_t i = 0; i < vectors.size(); ++i) {
            if (takenVector[i])
                continue;
            const double d = head.distanceTo(vectors[i].second);
            if (d < double(best)) {
                chosen = int(i);
                best = int(d);
            }
        }
        if (chosen < 0)
            continue;
        takenVector[size_t(chosen)] = true;
        const PointPair &v = vectors[size_t(chosen)];
        IVideoAnalyserMovingObject u;
        u.trajectory.append(v.first);
        u.trajectory.append(v.second);
        int n = 2;
        for (const TkCore::Point &p : o->trajectory) {
            if (n++ >= TrajectoryLimit)
                break;
            u.trajectory.append(p);
        }
        u.previousPoint = head;
        u.currentPoint = v.first;
        byObject.push_back(std::move(u));
    }

    // Each vector chooses the nearest object by its current mean.
    std::vector<IVideoAnalyserMovingObject> byVector;
    for (const PointPair &v : vectors) {
        const int chosen =
            nearestIndex(v.first, kept, radius, [](const IVideoAnalyserMovingObject *o) { return firstOf(*o); });
        if (chosen >= 0)
            byVector.push_back(objectOf(v.first, v.second, kept[size_t(chosen)]->currentPoint));
    }

    // Confirmed from both sides: continued, and its step counted per match.
    Objects result;
    int resultCount = 0;
    for (const IVideoAnalyserMovingObject &u : byObject) {
        bool matched = false;
        for (const IVideoAnalyserMovingObject &w : byVector) {
            const bool same = u.previousPoint == w.previousPoint && u.currentPoint == w.currentPoint;
            const bool reversed = u.previousPoint == w.currentPoint && u.currentPoint == w.previousPoint;
            if (!same && !reversed)
                continue;
            matched = true;
            for (auto *item = lines.first(); item; item = item->next())
                crossLine(item->value(), u.currentPoint, u.previousPoint);
        }
        if (matched) {
            result.append(u);
            ++resultCount;
        }
    }

    if (resultCount < nV) {
        for (const PointPair &v : vectors) {
            if (!isNewPosition(v.first, result))
                continue;
            TkCore::logDebug("Adding a new trajectory : [%d;%d]", v.first.x, v.first.y);
            result.append(objectOf(v.first, v.second, v.second));
            for (auto *item = lines.first(); item; item = item->next())
                crossLine(item->value(), v.first, v.second);
        }
    }
    return result;
}
