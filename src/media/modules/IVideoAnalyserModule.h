#pragma once
// Video analyser family: motion detection, tracking, plate reading, colours.
// One module object serves every stream; per-stream state lives in the
// contexts. A caller fills an IVideoAnalyserModuleComputeParams for one
// analysis pass, hands it to one or more computes and reads it back.

#include "media/modules/IModule.h"
#include "media/modules/IModuleContext.h"
#include "media/modules/IPixmapEncoder.h"
#include "toolkit/core/Block8.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/GeometryF.h"
#include "toolkit/core/LicensePlate.h"
#include "toolkit/core/LinkedList.h"
#include "toolkit/core/RecognizedObject.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Vector.h"

#include <cstdint>

class IVideoAnalyserModuleContext;
class IVideoAnalyserModuleComputeParams;

namespace TkImage
{
class PicturePixmap;
}

// Capability bits; a lookup takes the first analyser holding every bit asked for.
namespace VideoAnalyserCaps
{
constexpr int32_t BlockMotion = 0x0101;
constexpr int32_t IllustratedPicture = 0x0200;
constexpr int32_t MovingPixelMask = 0x0400;
constexpr int32_t ObjectTracking = 0x0004;
constexpr int32_t PlateReading = 0x0008;
constexpr int32_t ColourRecognition = 0x2000;
constexpr int32_t ColourThresholding = 0x4000;
} // namespace VideoAnalyserCaps

class IVideoAnalyserModule : public IModule
{
public:
    IVideoAnalyserModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~IVideoAnalyserModule() override;

    // A new context of the analyser's own class, owned by the caller.
    virtual IVideoAnalyserModuleContext *createContext() = 0;
    // Analyses one picture and writes the results into params; false on failure.
    virtual bool compute(IVideoAnalyserModuleContext *context, TkImage::PicturePixmap *picture,
                         IVideoAnalyserModuleComputeParams &params) = 0;
};

class IVideoAnalyserModuleContext : public IModuleContext
{
public:
    explicit IVideoAnalyserModuleContext(IModule *module) : IModuleContext(module, 0) {}
    ~IVideoAnalyserModuleContext() override;

    // Callers always go through this forwarder to the module's compute.
    bool compute(TkImage::PicturePixmap *picture, IVideoAnalyserModuleComputeParams &params);

    // Report writers encode their pictures through the encoder (not owned; null writes none).
    void setPixmapEncoder(IPixmapEncoder *encoder) { m_pixmapEncoder = encoder; }
    IPixmapEncoder *pixmapEncoder() const { return m_pixmapEncoder; }
    // The folder an analyser writes its analysis report into, when enabled.
    void setReport(bool enabled, const TkCore::String &directory)
    {
        m_reportEnabled = enabled;
        m_reportDirectory = directory;
    }
    bool reportEnabled() const { return m_reportEnabled; }
    const TkCore::String &reportDirectory() const { return m_reportDirectory; }

private:
    IPixmapEncoder *m_pixmapEncoder = nullptr;
    bool m_reportEnabled = false;
    TkCore::String m_reportDirectory;
};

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

// A counting line in picture pixels with its two crossing counters.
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

    // Newest point first.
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
