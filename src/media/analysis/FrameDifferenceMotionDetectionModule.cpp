/*
 * Finds motion by comparing each luminance picture with a stored reference, cell by cell over a
 * grid that comes in as a bit map. analyse() counts the pixels in each cell that differ by more
 * than the threshold and sets the bits of cells with enough of them. The same pass writes the new
 * values into the reference, so the result depends on earlier calls: a context belongs to one
 * sequence of pictures, fed in order.
 */
#include "media/analysis/FrameDifferenceMotionDetectionModule.h"

#include "media/analysis/AnalyserContext.h"
#include "toolkit/core/Log.h"

#include <cstdlib>
#include <cstring>
#include <vector>

FrameDifferenceMotionDetectionModuleContext::FrameDifferenceMotionDetectionModuleContext(IModule *module)
    : IVideoAnalyserModuleContext(module)
{
    m_cells.setCellCacheEnabled(true);
}

FrameDifferenceMotionDetectionModuleContext::~FrameDifferenceMotionDetectionModuleContext() = default;

// Ensures a reference with the picture's size and stride, so that analyse() can use one offset for
// both. After a change the current picture becomes the reference and the comparison starts afresh.
bool FrameDifferenceMotionDetectionModuleContext::prepareReference(TkImage::PicturePixmap *picture)
{
    const int w = picture->width(), h = picture->height(), s = picture->stride(0);
    if (m_reference) {
        // A new stride lays the same pixels out differently, so it counts as a change too.
        if (m_reference->width() == w && m_reference->height() == h && m_reference->stride(0) == s)
            return true;
        TkCore::logWarning("%s Pixmap ref has changed: %dx%d => %dx%d", FrameDifference::Tag, m_reference->width(),
                           m_reference->height(), w, h);
        m_reference.reset();
    }
    auto reference = std::make_unique<TkImage::PicturePixmapGrey>(w, h, s);
    if (!reference->data()) {
        TkCore::logError("%s Cannot create ref pixmap", FrameDifference::Tag);
        return false;
    }
    std::memcpy(reference->data(), picture->data(), size_t(h) * size_t(s));
    // Stored only once filled, so a failed allocation leaves no reference and the next call tries
    // again.
    m_reference = std::move(reference);
    return true;
}

// The reference picture with the changed blocks drawn on it: an outlined lighter square each.
TkImage::PicturePixmap *FrameDifferenceMotionDetectionModuleContext::illustrate(const uint8_t *ref, int w, int h, int s,
                                                                                const std::vector<int> &changed) const
{
    const int blockCount = int(changed.size());
    // Made s wide instead of w so that a row has room for the s bytes copied below, padding
    // included. Without pixel data the picture is returned undrawn.
    auto *illustrated = new TkImage::PicturePixmapGrey(s, h);
    uint8_t *out = illustrated->data();
    if (out) {
        const int os = illustrated->stride(0);
        for (int y = 0; y < h; ++y)
            std::memcpy(out + size_t(y) * size_t(os), ref + size_t(y) * size_t(s), size_t(s));
        for (int b = 0; b < blockCount; ++b) {
            // The same test as in analyse(), so the squares match the cells counted there. Ignored
            // cells hold 0 and are not drawn.
            if (changed[size_t(b)] <= FrameDifference::BlockChangedPixels)
                continue;
            const TkCore::Rect r = m_cells.cellRect(b);
            // Last column and row inside the picture: with w = 100, a cell at x = 90 of width 16
            // ends at 99.
            const int right = std::min(w, r.x + r.width) - 1, bottom = std::min(h, r.y + r.height) - 1;
            for (int y = r.y; y <= bottom; ++y)
                for (int x = r.x; x <= right; ++x) {
                    // Tested against the uncut cell, so a cell cut off by the picture's edge gets
                    // no line there.
                    const bool border = x == r.x || x == r.x + r.width - 1 || y == r.y || y == r.y + r.height - 1;
                    out[size_t(y) * size_t(os) + size_t(x)] =
                        border ? FrameDifference::BorderLevel : FrameDifference::InnerLevel;
                }
        }
    }
    return illustrated;
}

bool FrameDifferenceMotionDetectionModuleContext::analyse(TkImage::PicturePixmap *picture,
                                                          IVideoAnalyserModuleComputeParams &params)
{
    if (!AnalyserContext::checkLumaPicture(picture, FrameDifference::Tag))
        return false;
    if (!prepareReference(picture))
        return false;
    const int w = picture->width(), h = picture->height(), s = picture->stride(0);
    const TkCore::Size size(w, h);
    const uint8_t *in = picture->data();
    uint8_t *ref = m_reference->data();
    const int radius = params.smoothingRadius;
    const int threshold = params.pixelThreshold;

    // Only the count is reset. Bits already set in params.blocks stay set, so a caller that wants
    // just this picture's motion must pass them cleared.
    params.blockCount = 0;
    const int blockCount = params.blocks.bitCount();
    std::vector<int> changed;
    // With an empty bit map no pixel is visited and an existing reference stays as it was.
    if (blockCount > 0) {
        changed.assign(size_t(blockCount), 0);
        // The grid is laid out again only when the number of cells, the rows or the picture size
        // differ from the last layout.
        if (!m_cells.hasBitCount(blockCount) || m_cells.rowCount() != params.blocks.rowCount() || !(m_size == size)) {
            m_size = size;
            m_cells.setup(params.blocks, size);
        }
    }

    // Integer mean of the window, counting picture columns only (the padding
    // beyond the width holds no picture data).
    auto smoothed = [&](int x, int y) {
        // The window is cut at the picture's edges and the divisor follows: radius 2 at the top
        // left corner averages 3 x 3 pixels. It reads the input, so reference values written
        // earlier in the pass don't affect it.
        const int x0 = std::max(0, x - radius), x1 = std::min(w - 1, x + radius);
        const int y0 = std::max(0, y - radius), y1 = std::min(h - 1, y + radius);
        int64_t sum = 0;
        for (int yy = y0; yy <= y1; ++yy) {
            const uint8_t *line = in + size_t(yy) * size_t(s);
            for (int xx = x0; xx <= x1; ++xx)
                sum += line[xx];
        }
        return int(sum / (int64_t(x1 - x0 + 1) * int64_t(y1 - y0 + 1)));
    };

    const int columns = m_cells.columnCount();
    int top = 0;
    // b is the first cell of each row. Without the test of columns, a step of 0 would never end
    // the loop.
    for (int b = 0; b < blockCount && columns > 0; b += columns) {
        const int rowHeight = m_cells.cellHeight(b);
        int left = 0;
        for (int c = 0; c < columns && b + c < blockCount; ++c) {
            const int index = b + c;
            const int cellWidth = m_cells.cellWidth(index);
            // An ignored cell keeps its old reference pixels, so once it is no longer ignored it
            // is compared with an older picture. left must still advance for the cells after it.
            if (params.ignoredBlocks && params.ignoredBlocks->testBit(index)) {
                left += cellWidth;
                continue;
            }
            const int yEnd = std::min(h, top + rowHeight), xEnd = std::min(w, left + cellWidth);
            int count = 0;
            for (int y = top; y < yEnd; ++y) {
                const size_t line = size_t(y) * size_t(s);
                for (int x = left; x < xEnd; ++x) {
                    const size_t i = line + size_t(x);
                    int v = in[i];
                    const int r = ref[i];
                    // With smoothing a change enters the reference by halves: reference 100 and
                    // mean 140 give 120, a difference of 20, and the same picture again gives 130,
                    // a difference of 10. Without smoothing the reference simply becomes the
                    // picture.
                    if (radius > 0)
                        v = (smoothed(x, y) + r) / 2;
                    if (std::abs(r - v) > threshold)
                        ++count;
                    // Stored after the comparison, which needs the old value. v stays within 0 to
                    // 255, so the cast loses nothing.
                    ref[i] = uint8_t(v);
                }
            }
            changed[size_t(index)] = count;
            left += cellWidth;
        }
        top += rowHeight;
    }

    for (int b = 0; b < blockCount; ++b) {
        if (changed[size_t(b)] > FrameDifference::BlockChangedPixels) {
            params.blocks.setBit(b, true);
            ++params.blockCount;
        }
    }

    // Drawn after the loop, so the illustration shows the reference as already updated by this
    // picture.
    if (params.flags & IVideoAnalyserModuleComputeParams::FlagIllustrated)
        params.pixmaps.set(IVideoAnalyserPixmapList::Illustrated, illustrate(ref, w, h, s, changed));
    return true;
}

FrameDifferenceMotionDetectionModule::FrameDifferenceMotionDetectionModule(TkThreading::IModuleThreading *threading)
    : IVideoAnalyserModule("frame-difference", threading)
{
}

FrameDifferenceMotionDetectionModule::~FrameDifferenceMotionDetectionModule() = default;

IVideoAnalyserModuleContext *FrameDifferenceMotionDetectionModule::createContext()
{
    return new FrameDifferenceMotionDetectionModuleContext(this);
}

bool FrameDifferenceMotionDetectionModule::compute(IVideoAnalyserModuleContext *context,
                                                   TkImage::PicturePixmap *picture,
                                                   IVideoAnalyserModuleComputeParams &params)
{
    auto *own = AnalyserContext::contextOf<FrameDifferenceMotionDetectionModuleContext>(context, FrameDifference::Tag);
    if (!own)
        return false;
    // After an exception the result is false, but reference pixels and bits written before it
    // remain.
    return AnalyserContext::guarded(FrameDifference::Tag, [&] { return own->analyse(picture, params); });
}
