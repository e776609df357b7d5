#pragma once
// The in/out record of one analysis pass and the report settings of an
// analyser context, as the frame handler drives them. The analyser family
// interface (media/modules/IVideoAnalyserModule.h) only declares the record;
// it is complete here until the analysers bring their own definition.

#include "media/modules/IPixmapEncoder.h"
#include "media/modules/IVideoAnalyserModule.h"
#include "toolkit/core/Block8.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/GeometryF.h"
#include "toolkit/core/LicensePlate.h"
#include "toolkit/core/LinkedList.h"
#include "toolkit/core/RecognizedObject.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Vector.h"

#include <cstdint>

namespace TkImage
{
class PicturePixmap;
}

// Three owned output pictures: 0 illustrated, 1 moving-pixel mask, 2 unused.
class IVideoAnalyserPixmapList
{
public:
    static constexpr int Count = 3;
    static constexpr int Illustrated = 0;
    static constexpr int MovingPixels = 1;

    IVideoAnalyserPixmapList() = default;
    IVideoAnalyserPixmapList(const IVideoAnalyserPixmapList &) = delete;
    IVideoAnalyserPixmapList &operator=(const IVideoAnalyserPixmapList &) = delete;
    virtual ~IVideoAnalyserPixmapList();

    TkImage::PicturePixmap *at(int index) const { return index >= 0 && index < Count ? m_pixmaps[index] : nullptr; }
    // Deletes the picture already there; the list owns the new one.
    void set(int index, TkImage::PicturePixmap *pixmap);
    void clear();

private:
    TkImage::PicturePixmap *m_pixmaps[Count] = {};
};

class IVideoAnalyserLine
{
public:
    IVideoAnalyserLine() = default;
    IVideoAnalyserLine(const IVideoAnalyserLine &) = default;
    IVideoAnalyserLine &operator=(const IVideoAnalyserLine &) = default;
    virtual ~IVideoAnalyserLine() = default;

    int32_t firstCount = 0;
    int32_t secondCount = 0;
    TkCore::Point start;
    TkCore::Point end;
};

class IVideoAnalyserMovingObject
{
public:
    IVideoAnalyserMovingObject() = default;
    virtual ~IVideoAnalyserMovingObject() = default;

    // Appends copies of the other's trajectory and takes its two points.
    void append(const IVideoAnalyserMovingObject &other);

    TkCore::LinkedList<TkCore::Point> trajectory;
    TkCore::Point previousPoint;
    TkCore::Point currentPoint;
};

class IVideoAnalyserModuleComputeParams
{
public:
    // Output flags.
    static constexpr uint32_t FlagIllustrated = 1;
    static constexpr uint32_t FlagMovingPixels = 2;

    IVideoAnalyserModuleComputeParams() = default;
    IVideoAnalyserModuleComputeParams(const IVideoAnalyserModuleComputeParams &) = delete;
    IVideoAnalyserModuleComputeParams &operator=(const IVideoAnalyserModuleComputeParams &) = delete;
    virtual ~IVideoAnalyserModuleComputeParams() = default;

    // The moving-pixel mask left by a motion analyser, or null.
    TkImage::PicturePixmap *movingPixels() const { return pixmaps.at(IVideoAnalyserPixmapList::MovingPixels); }

    const TkCore::Block8 *ignoredBlocks = nullptr;
    int32_t smoothingRadius = 0;
    uint8_t pixelThreshold = 0;
    int32_t blockPixelThreshold = 0;
    TkCore::Block8 blocks;
    int32_t blockCount = 0;
    uint32_t flags = 0;
    IVideoAnalyserPixmapList pixmaps;
    TkCore::SizeF firstSize;
    TkCore::SizeF secondSize;
    TkCore::LinkedList<IVideoAnalyserMovingObject> movingObjects;
    TkCore::LinkedList<IVideoAnalyserLine> lines;
    TkCore::Vector<TkCore::Rect> areas;
    TkCore::Vector<TkCore::LicensePlate> plates;
    TkCore::Vector<int> plateValues;
    TkCore::String firstText;
    TkCore::String secondText;
    TkCore::Vector<TkCore::RecognizedObject> recognizedObjects;
    TkCore::Vector<int> requestedColors;
    TkCore::Vector<TkCore::Vector<bool>> colorMatches;
    TkCore::Vector<int> recognizedColors;
};

// Report settings of an analyser context that writes analysis reports (the
// plate reader). A context without them is analysed without a report.
class IVideoAnalyserReportSettings
{
public:
    virtual ~IVideoAnalyserReportSettings() = default;
    // Not owned; null writes no picture.
    virtual void setPixmapEncoder(IPixmapEncoder *encoder) = 0;
    virtual void setReport(bool enabled, const TkCore::String &directory) = 0;
};
