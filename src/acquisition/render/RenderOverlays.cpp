/*
 * Turns a cell's state and one frame's data into boxes and texts on the filter request. The motion
 * state is worked out once at the start; each step then checks its own conditions and appends its
 * marks, so the order of the steps is the order of drawing. Motion blocks, plates and objects can
 * outlive their frame: the context stores them, and later frames show them until a hold in frame
 * time runs out. Marks measured on another frame size are scaled to the produced picture, and
 * motion blocks and objects are also fitted to the zoom window.
 */
#include "acquisition/render/RenderOverlays.h"

#include "acquisition/render/OverlayTheme.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cmath>

using namespace RenderOverlays;

namespace
{
// A grid whose rows and columns do not tile its bits would place blocks off the picture.
bool isDrawableGrid(const TkCore::Block8 &grid)
{
    // 24 bits in 4 rows of 6 columns pass, 25 bits do not. The product is taken in 64 bits so that
    // large counts cannot overflow it.
    return grid.bitCount() > 0 && grid.rowCount() > 0 && grid.columnCount() > 0 &&
           int64_t(grid.rowCount()) * grid.columnCount() == grid.bitCount();
}

bool isPartlyInside(const TkCore::Rect &r, const TkCore::Size &size)
{
    return r.x + r.width - 1 > 0 && r.x < size.width && r.y + r.height - 1 > 0 && r.y < size.height;
}

// A box without area marks nothing, and the drawing filter reads a zero side as the
// whole picture's: such boxes (an unset plate area, a block shrunk to nothing) are left out.
void appendBox(IVideoFilterParams &request, const TkCore::Rect &rect, bool filled, const TkCore::String &color)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    request.addBox(IVideoFilterParamsBox(rect, filled, color));
    // The feature is set together with the box, so a request whose boxes were all left out does
    // not get it from here.
    request.addFeatures(VideoFilterFeature::Boxes);
}

void appendBox(IVideoFilterParams &request, const TkCore::Rect &rect, bool filled, const char *color)
{
    appendBox(request, rect, filled, TkCore::String(color));
}

int roundHalfAway(double v)
{
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    return int(std::lround(v));
}

// From a frame of size from to the produced picture; callers make sure from has no zero side.
TkCore::Rect mapRect(const TkCore::Rect &r, const TkCore::Size &from, const TkCore::Size &to)
{
    // Each axis has its own factor, so a change of aspect ratio stretches the box too. From
    // 320x240 to 640x480 the box 10,20 30x40 becomes 20,40 60x80.
    const double sx = double(to.width) / double(from.width);
    const double sy = double(to.height) / double(from.height);
    return TkCore::Rect(roundHalfAway(r.x * sx), roundHalfAway(r.y * sy), roundHalfAway(r.width * sx),
                        roundHalfAway(r.height * sy));
}

bool hasPixels(const TkCore::Size &size)
{
    return size.width > 0 && size.height > 0;
}

// Scaling and shift of boxes measured on the whole picture while a zoom window is shown.
struct ZoomCorrection {
    // ox and oy are the window's top left corner as a fraction of the source, which makes them
    // usable at the size of the produced picture. A source side of zero gives no shift instead of
    // a division by zero.
    ZoomCorrection(const IVideoFilterParams &request, const VideoOutputParams &params, const TkCore::Size &srcSize,
                   const TkCore::Size &outSize)
        : zoomed(params.zoom != 100), zf(float(params.zoom) / 100.0f), w(float(outSize.width)),
          h(float(outSize.height)), sw(w * zf), sh(h * zf),
          ox(srcSize.width > 0 ? float(request.zoomRect.x) / float(srcSize.width) : 0.0f),
          oy(srcSize.height > 0 ? float(request.zoomRect.y) / float(srcSize.height) : 0.0f)
    {
    }

    // Enlarges the box by the zoom, then shifts it by the window's corner. With zoom 200, a source
    // 1600 wide, a picture 800 wide and the window at x 400, ox is 0.25 and sw is 1600: a box at x
    // 300 goes to 600, then back by 400 to 200, and a width of 50 becomes 100.
    void apply(TkCore::Rect &r) const
    {
        if (!zoomed || w <= 0.0f || h <= 0.0f)
            return;
        r.width = int(float(r.width) * zf);
        r.height = int(float(r.height) * zf);
        r.x = int(float(r.x) / w * sw);
        r.y = int(float(r.y) / h * sh);
        r.x += int(-ox * sw);
        r.y += int(-oy * sh);
    }

    bool zoomed;
    // The order counts: members are initialised as declared, and sw and sh are computed from zf, w
    // and h.
    float zf, w, h, sw, sh, ox, oy;
};

IVideoFilterParamsText overlayText(const TkCore::String &text, int32_t position, int32_t fontSize)
{
    IVideoFilterParamsText t;
    t.setText(text);
    t.setFontFile(OverlayTheme::overlayFontFile());
    t.setPosition(position);
    t.setFontSize(fontSize);
    t.setFontColor(TkCore::String(TextColor));
    t.setShadowColor(TkCore::String(TextShadowColor));
    return t;
}
} // namespace

int64_t overlayDiffMsecs(const TkCore::Timeval &a, const TkCore::Timeval &b)
{
    // The microsecond part may be negative and corrects the seconds: 5.2 s minus 4.9 s is 1000 -
    // 700 = 300.
    return (a.seconds() - b.seconds()) * 1000 + (a.microseconds() - b.microseconds()) / 1000;
}

RenderMotionState renderMotionState(const VideoOutputContext &context, const FrameMeta &meta)
{
    RenderMotionState state;
    state.frameTime = meta.timestamp();
    state.active = meta.blockCount() > 0 && meta.blocks().bitCount() > 0 && meta.blocks().hasAnyBit();
    if (!context.lastMotionTime.isNull()) {
        state.hasSince = true;
        state.since = state.frameTime - context.lastMotionTime;
    }
    return state;
}

TkCore::String zoomText(int32_t zoom)
{
    const float zf = float(zoom) / 100.0f;
    // The translation has to keep %0, or the text appears without its number. Zoom 150 gives
    // "1.50", with a decimal point in every language.
    QString text = QCoreApplication::translate("QThread", "Zoom %0x");
    const QString value = QString::number(double(zf), 'f', 2);
    text.replace(QStringLiteral("%0"), value);
    const QByteArray utf8 = text.toUtf8();
    return TkCore::String(utf8.constData(), int(utf8.size()), TkCore::String::EncodingUtf8);
}

void addZoomText(IVideoFilterParams &request, int32_t zoom)
{
    request.addText(overlayText(zoomText(zoom), ZoomTextPosition, ZoomTextFontSize));
    request.addFeatures(VideoFilterFeature::Texts);
}

void addMotionBlocks(IVideoFilterParams &request, VideoOutputContext &context, const VideoOutputParams &params,
                     const FrameMeta &meta, const RenderMotionState &motion, const TkCore::Size &srcSize,
                     const TkCore::Size &outSize, uint32_t flags)
{
    // hideFlagBlocks only cancels the display flag; showBlocks still shows the blocks when it is
    // set.
    const bool show = ((flags & VideoOutputFlag::MotionBlocks) && !params.hideFlagBlocks) ? true : params.showBlocks;
    if (!show)
        return;
    // A frame whose objects are displayed gets no motion blocks. This return and the one above
    // come before the grid is stored, so such frames do not change the held blocks.
    if (!meta.recognizedObjects().isEmpty() && (flags & VideoOutputFlag::RecognizedObjects))
        return;

    const TkCore::Block8 *grid = &meta.blocks();
    if (motion.active) {
        context.lastMotionBlocks = meta.blocks();
    } else if (motion.hasSince &&
               (motion.since.seconds() < 1 || (motion.since.seconds() == 1 && motion.since.microseconds() == 0))) {
        grid = &context.lastMotionBlocks;
    }
    // Tested after the choice, because the held grid may be the one in use and may still be empty.
    if (!isDrawableGrid(*grid) || !hasPixels(outSize))
        return;

    const ZoomCorrection zoom(request, params, srcSize, outSize);
    for (int i = 0; i < grid->bitCount(); ++i) {
        if (!grid->testBit(i))
            continue;
        TkCore::Rect r = grid->blockRect(i, outSize);
        // Leaves one pixel free at the left and top of each block so that neighbours stay apart.
        // It is done before the zoom, so the gap grows with the picture.
        r.x += 1;
        r.y += 1;
        r.width -= 1;
        r.height -= 1;
        zoom.apply(r);
        if (isPartlyInside(r, outSize))
            appendBox(request, r, true, MotionBlockColor);
    }
}

void addBlockGrid(IVideoFilterParams &request, const VideoOutputParams &params, const TkCore::Size &outSize)
{
    const TkCore::Block8 &grid = params.blockGrid;
    if (!params.showBlockGrid || !grid.hasAnyBit() || !isDrawableGrid(grid) || !hasPixels(outSize))
        return;
    for (int i = 0; i < grid.bitCount(); ++i) {
        if (!grid.testBit(i))
            continue;
        // Unlike the motion blocks, these keep the full rectangle of the block.
        const TkCore::Rect r = grid.blockRect(i, outSize);
        if (isPartlyInside(r, outSize))
            appendBox(request, r, true, BlockGridColor);
    }
}

void addDoubtRemovalVeil(IVideoFilterParams &request, const VideoOutputParams &params, const RenderMotionState &motion,
                         const TkCore::Size &outSize, uint32_t flags)
{
    if (!(flags & VideoOutputFlag::DoubtRemoval) || params.hideDoubtRemoval || motion.active)
        return;
    // Whole seconds are compared: at 0.9 s there is no veil, from 1.0 s on there is. A cell that
    // has seen no motion yet passes this test and is veiled at once.
    if (motion.hasSince && motion.since.seconds() < VeilAfterUsecs / 1000000)
        return;
    appendBox(request, TkCore::Rect(0, 0, outSize.width, outSize.height), true, VeilColor);
}

void addLicensePlates(IVideoFilterParams &request, VideoOutputContext &context, const VideoOutputParams &params,
                      const FrameMeta &meta, const TkCore::Size &outSize, uint32_t flags)
{
    if (!(flags & VideoOutputFlag::LicensePlates) || params.zoom != 100)
        return;
    const TkCore::Timeval &ft = meta.timestamp();

    // Goes backwards so that removing an entry does not move those still to be checked. The
    // absolute difference also drops plates when frame time jumps far back; at 499 ms a plate
    // stays, at 500 ms it goes.
    for (int i = int(context.plates.size()) - 1; i >= 0; --i) {
        if (std::llabs(overlayDiffMsecs(context.plates[i].lastSeen, ft)) >= PlateHoldMsecs)
            context.plates.remove(i);
    }

    // Merged in place unless the cell holds its plates: then the merge is shown but not kept.
    const bool holding = context.holdPlates;
    TkCore::Vector<VideoOutputContextLicensePlateList> held;
    if (holding)
        held = context.plates;
    TkCore::Vector<VideoOutputContextLicensePlateList> &list = holding ? held : context.plates;
    for (const TkCore::LicensePlate &p : meta.licensePlates()) {
        bool matched = false;
        for (VideoOutputContextLicensePlateList &entry : list) {
            // There is no early exit: every similar entry is refreshed. An entry keeps the number
            // it was first stored with, and only its areas and time follow the new reading.
            if (!entry.plate.plateNumber().isSimilar(p.plateNumber(), PlateMatchDistance))
                continue;
            entry.plate.setPlateArea(p.plateArea());
            entry.plate.setAnalyzedArea(p.analyzedArea());
            entry.lastSeen = ft;
            matched = true;
        }
        // A shorter number can refresh a known plate but cannot start a new entry. An added entry
        // can already match the next plate of the same frame.
        if (!matched && p.plateNumber().length() >= PlateMinNewLength)
            list.append(VideoOutputContextLicensePlateList(p, ft));
    }

    TkCore::String text;
    int n = 0;
    for (const VideoOutputContextLicensePlateList &entry : list) {
        const TkCore::Size &frame = entry.plate.analyzedFrameSize();
        if (hasPixels(frame) && hasPixels(outSize)) {
            appendBox(request, mapRect(entry.plate.analyzedArea(), frame, outSize), false, PlateBoxColor);
            appendBox(request, mapRect(entry.plate.plateArea(), frame, outSize), false, PlateBoxColor);
        }
        // Plates without a usable frame size are counted and named as well. Four plates read "A,
        // B, C, ...".
        ++n;
        if (n == 1) {
            text.append(entry.plate.plateNumber());
        } else if (n <= PlateTextNumbers) {
            text.append(", ");
            text.append(entry.plate.plateNumber());
        } else {
            text.append(", ");
            text.append("...");
        }
    }
    if (!text.isEmpty()) {
        IVideoFilterParamsText t = overlayText(text, PlateTextPosition, PlateTextFontSize);
        t.setBoxColor(TkCore::String(PlateTextBoxColor));
        request.addText(t);
        request.addFeatures(VideoFilterFeature::Texts);
    }
}

void addRecognizedObjects(IVideoFilterParams &request, VideoOutputContext &context, const VideoOutputParams &params,
                          const FrameMeta &meta, const TkCore::Size &srcSize, const TkCore::Size &outSize,
                          uint32_t flags)
{
    if (!(flags & VideoOutputFlag::RecognizedObjects))
        return;
    const TkCore::Timeval &ft = meta.timestamp();
    const TkCore::Vector<TkCore::RecognizedObject> &frameObjects = meta.recognizedObjects();

    // The frame's objects replace the shown ones; a frame without objects keeps them for a while.
    if (!frameObjects.isEmpty()) {
        context.objects = frameObjects;
        context.lastObjectsTime = ft;
    } else if (context.lastObjectsTime.isNull() ||
               std::llabs(overlayDiffMsecs(ft, context.lastObjectsTime)) >= ObjectHoldMsecs) {
        // Also reached when no objects were ever stored. A gap of exactly 500 ms already clears
        // the list.
        context.objects.clear();
    }

    // Comes after the update, so the held objects stay current even when the picture has no area
    // to draw on.
    if (!hasPixels(outSize))
        return;
    const ZoomCorrection zoom(request, params, srcSize, outSize);
    for (const TkCore::RecognizedObject &object : context.objects) {
        // Without a frame size or a shape there is nothing to place.
        if (!hasPixels(object.originFrameSize()) || !object.hasShape())
            continue;
        // Scaled to the produced picture first, because the zoom correction expects positions in
        // its pixels.
        TkCore::Rect r = mapRect(object.boundingRect(), object.originFrameSize(), outSize);
        zoom.apply(r);
        appendBox(request, r, false, ObjectBoxColor);
    }
}

void addIndicator(IVideoFilterParams &request, const VideoOutputParams &params, const TkCore::Size &outSize)
{
    if (!params.showIndicator)
        return;
    const int w = outSize.width;
    const TkCore::String theme = OverlayTheme::getThemeColorValue();
    // Placed from the right edge: in a picture 640 wide the base covers x 604 to 633. It is
    // appended first so that the theme coloured pieces and the line lie on top of it.
    appendBox(request, TkCore::Rect(w - 36, 26, 30, 16), true, IndicatorColor);
    appendBox(request, TkCore::Rect(w - 12, 26, 4, 16), true, theme);
    appendBox(request, TkCore::Rect(w - 18, 26, 2, 16), true, theme);
    appendBox(request, TkCore::Rect(w - 36, 26, 16, 16), true, theme);
    appendBox(request, TkCore::Rect(w - 36, 33, 30, 2), false, IndicatorLineColor);
}

void updateMotionTime(VideoOutputContext &context, const RenderMotionState &motion)
{
    // Only frames with motion move the time, so the holds count from the last of them. This
    // happens even when no blocks are displayed, since the veil depends on it too.
    if (motion.active)
        context.lastMotionTime = motion.frameTime;
}

void addRenderOverlays(IVideoFilterParams &request, VideoOutputContext &context, const VideoOutputParams &params,
                       const FrameMeta &meta, const TkCore::Size &srcSize, const TkCore::Size &outSize, uint32_t flags)
{
    // Taken before updateMotionTime, so that since measures from an earlier motion frame and not
    // from this one.
    const RenderMotionState motion = renderMotionState(context, meta);
    addMotionBlocks(request, context, params, meta, motion, srcSize, outSize, flags);
    addBlockGrid(request, params, outSize);
    addDoubtRemovalVeil(request, params, motion, outSize, flags);
    addLicensePlates(request, context, params, meta, outSize, flags);
    addRecognizedObjects(request, context, params, meta, srcSize, outSize, flags);
    addIndicator(request, params, outSize);
    updateMotionTime(context, motion);
}
