#pragma once
// Turns the corners of moving content in two consecutive frames into motion
// vectors (mutual nearest corners, grouped), follows moving objects with them
// and counts the steps that cross counting lines. A tracker lives for one
// frame; the objects and corners that last belong to the module's context.
// Every tie-break is list order with distances truncated toward zero.

#include "media/modules/IVideoAnalyserModule.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/LinkedList.h"

#include <utility>
#include <vector>

namespace TkImage
{
class PicturePixmap;
}

namespace HarrisTracking
{
constexpr double MatchRadiusFactor = 0.32;
constexpr float GroupRadiusFactor = 0.15f;
constexpr float AssociationRadiusFactor = 0.31f;
constexpr uint8_t BoxLevel = 144;
// Predicted positions at most this far in from the left or top edge are leaving.
constexpr int BorderMargin = 20;
constexpr int PredictionSteps = 16;
// Trajectories keep their newest points only; prediction reads the first 17.
constexpr int TrajectoryLimit = 32;

int matchRadius(int width);
int groupRadius(int width);
int associationRadius(int width);
} // namespace HarrisTracking

class HarrisCorner
{
public:
    HarrisCorner() = default;
    HarrisCorner(int32_t x, int32_t y, float response) : x(x), y(y), response(response) {}
    virtual ~HarrisCorner() = default;

    int32_t x = 0;
    int32_t y = 0;
    float response = 0.0f;
};

class HarrisPointsTracker
{
public:
    // (current position, previous position)
    using PointPair = std::pair<TkCore::Point, TkCore::Point>;
    using PairList = std::vector<PointPair>;
    using Objects = TkCore::LinkedList<IVideoAnalyserMovingObject>;

    HarrisPointsTracker(int width, int height) : m_width(width), m_height(height) {}
    virtual ~HarrisPointsTracker() = default;

    int width() const { return m_width; }
    int height() const { return m_height; }

    Objects track(const TkCore::LinkedList<TkCore::Point> &current, const TkCore::LinkedList<TkCore::Point> &previous,
                  const Objects &objects, IVideoAnalyserModuleComputeParams &params) const;
    PairList matchPoints(const TkCore::LinkedList<TkCore::Point> &current,
                         const TkCore::LinkedList<TkCore::Point> &previous,
                         IVideoAnalyserModuleComputeParams &params) const;
    static PairList nearestPairs(const std::vector<TkCore::Point> &candidates,
                                 const std::vector<TkCore::Point> &queries, int radius);
    static PairList mutualPairs(const PairList &forward, const PairList &backward);
    std::vector<PairList> groupPairs(const PairList &pairs, int radius,
                                     const IVideoAnalyserModuleComputeParams &params) const;
    // Outline of value 144 into the picture's first plane, rows of width bytes.
    void drawBox(int x, int y, int x2, int y2, TkImage::PicturePixmap *picture) const;

    Objects updateTrajectories(const PairList &vectors, const Objects &objects,
                               TkCore::LinkedList<IVideoAnalyserLine> &lines, int radius) const;
    static TkCore::Point predictPosition(const IVideoAnalyserMovingObject &object);
    bool isLeaving(const TkCore::Point &current, const TkCore::Point &predicted) const;
    static bool crossLine(IVideoAnalyserLine &line, const TkCore::Point &current, const TkCore::Point &previous);
    static bool crossingSide(const TkCore::Point &start, const TkCore::Point &end, const TkCore::Point &current,
                             const TkCore::Point &previous);
    static bool isNewPosition(const TkCore::Point &point, const Objects &objects);

private:
    int32_t m_width;
    int32_t m_height;
};
