/*
 * Builds AVI recordings whose frame times and motion grids are chosen by the caller, so that an
 * area search over them has a known outcome. The writer takes one shared JPEG for every picture
 * frame, stamps it with a time counted from T0 and attaches the grid that fits the frame's kind.
 * The grids and the searched area come from the same block constants, which is what makes one kind
 * hit the area and the other miss it.
 */
#include "MetadataFiles.h"

#include "media/output/writers/AVIMuxModule.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "support/media/MediaClips.h"

#include <memory>

namespace MetadataTest
{

namespace
{
// MatchBlock must stay within AreaFirst to AreaLast and MissBlock outside it but below GridBits;
// otherwise the two grids no longer differ for the search.
constexpr int MatchBlock = 3;
constexpr int MissBlock = 900;
constexpr int AreaFirst = 0;
constexpr int AreaLast = 7;
constexpr size_t AudioFrameBytes = 160;

// The audio setting is made before begin(), so the frames are scanned ahead of writing.
bool hasAudio(const std::vector<Frame> &frames)
{
    for (const Frame &f : frames)
        if (f.grid == Grid::Audio)
            return true;
    return false;
}
} // namespace

// Splits milliseconds into seconds and microseconds: 10040 gives T0 + 10 s and 40000 µs. Meant for
// ms of zero or more.
TkCore::Timeval at(int64_t ms)
{
    return TkCore::Timeval(T0 + ms / 1000, (ms % 1000) * 1000);
}

TkCore::Block8 searchedArea(int bits)
{
    TkCore::Block8 area(bits);
    for (int i = AreaFirst; i <= AreaLast && i < bits; ++i)
        area.setBit(i, true);
    return area;
}

// None and Audio yield a default Block8. A grid too small for its block has the requested size but
// no bit set: Miss with 512 bits stays all clear, as block 900 does not fit.
TkCore::Block8 frameGrid(Grid grid, int bits)
{
    if (grid == Grid::None || grid == Grid::Audio)
        return TkCore::Block8();
    TkCore::Block8 blocks(bits);
    const int bit = grid == Grid::Match ? MatchBlock : MissBlock;
    if (bit < bits)
        blocks.setBit(bit, true);
    return blocks;
}

// Made on the first call and kept for the whole run, so the reference stays valid. Empty if no
// picture could be produced, which writeRecording() turns into false.
const std::vector<uint8_t> &picture()
{
    static const std::vector<uint8_t> jpeg = [] {
        const std::vector<FhTest::Bytes> pictures = FhTest::splitJpegs(FhTest::makeMjpeg("32x32", 1));
        return pictures.empty() ? std::vector<uint8_t>() : pictures.front();
    }();
    return jpeg;
}

bool writeRecording(const std::string &path, const std::vector<Frame> &frames, int gridBits)
{
    const std::vector<uint8_t> &jpeg = picture();
    if (jpeg.empty())
        return false;
    AVIMuxModule module;
    std::unique_ptr<IMuxModuleContext> context(module.createContext(TkCore::String(path.c_str())));
    if (!context)
        return false;
    context->setDataType(DataType::video(DataType::VideoMJPG));
    context->setAudioEnabled(hasAudio(frames));
    context->setSubtitlesEnabled(false);
    if (!context->begin())
        return false;
    for (const Frame &f : frames) {
        if (f.grid == Grid::Audio) {
            FrameBuffer audio(DataType::audio(DataType::AudioPCMA), 0);
            const std::vector<uint8_t> samples(AudioFrameBytes, 0xD5);
            audio.append(samples.data(), samples.size());
            FrameMeta meta;
            meta.setTimestamp(at(f.ms));
            if (!context->write(&audio, &meta))
                return false;
            continue;
        }
        FrameBuffer buffer(FrameBuffer::wrap, DataType::video(DataType::VideoJPEG), int32_t(jpeg.size()), jpeg.data());
        buffer.setKeyFrame(true);
        FrameMeta meta;
        meta.setTimestamp(at(f.ms));
        meta.setFrameSize(TkCore::Size(32, 32));
        // A None frame gets no blocks at all, unlike a Miss frame, whose grid is present but set
        // outside the area.
        if (f.grid == Grid::Match || f.grid == Grid::Miss)
            meta.setBlocks(frameGrid(f.grid, gridBits), 1);
        if (!context->write(&buffer, &meta))
            return false;
    }
    return context->end();
}

} // namespace MetadataTest
