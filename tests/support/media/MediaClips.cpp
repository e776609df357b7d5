/*
 * Produces MJPEG and H.264 clips with ffmpeg and turns them into frame buffers with made-up,
 * repeatable times. MJPEG is first split into pictures, each of which becomes one buffer. H.264 is
 * fed unit by unit to the real packetizer, which decides where a frame ends. The caller owns the
 * returned buffers.
 */
#include "support/media/MediaClips.h"

#include "media/modules/packetizers/H264Packetizer.h"
#include "media/types/AnnexB.h"
#include "media/types/FrameMeta.h"
#include "media/types/JPEGMarkers.h"
#include "media/types/PacketBuffer.h"
#include "support/Peer.h"
#include "support/QIModuleThreading.h"
#include "support/TempDir.h"

namespace FhTest
{

Bytes makeMedia(const std::string &arguments, const std::string &extension)
{
    const std::string all = TvTest::makeWithFfmpeg(arguments, extension);
    return Bytes(all.begin(), all.end());
}

Bytes makeMjpeg(const std::string &size, int frames)
{
    return makeMedia("-f lavfi -i testsrc=size=" + size + ":rate=25 -frames:v " + std::to_string(frames) +
                         " -c:v mjpeg -pix_fmt yuvj420p -q:v 5 -f mjpeg",
                     "mjpeg");
}

// With -bf 0 there are no B-frames, so pictures are coded in the order they are shown.
Bytes makeH264(const std::string &size, int frames)
{
    return makeMedia("-f lavfi -i testsrc=size=" + size + ":rate=25 -frames:v " + std::to_string(frames) +
                         " -c:v libx264 -g 25 -bf 0 -pix_fmt yuv420p -f h264",
                     "h264");
}

// Damage ends the walk, and the whole pictures found before it are still returned.
std::vector<Bytes> splitJpegs(const Bytes &stream)
{
    using namespace JPEGMarkers;
    std::vector<Bytes> pictures;
    const uint8_t *data = stream.data();
    const size_t size = stream.size();
    size_t pos = 0;
    while (pos + 2 <= size) {
        if (data[pos] != 0xFF || data[pos + 1] != SOI) {
            ++pos;
            continue;
        }
        const size_t start = pos;
        pos += 2;
        bool complete = false;
        // Marker segments up to the scan, then entropy-coded data up to EOI.
        while (pos + 2 <= size && !complete) {
            if (data[pos] != 0xFF || !skipFill(data, size, pos))
                return pictures;
            const uint8_t code = data[pos + 1];
            // Stepping by segment length keeps an end mark inside a segment, such as that of an
            // embedded thumbnail, from ending the picture early.
            const size_t segment = segmentSize(data, size, pos);
            if (segment == 0)
                return pictures;
            pos += segment;
            if (code != SOS)
                continue;
            // In scan data an FF byte is followed by a stuffed 00 or a restart mark, so FF D9 here
            // can only be the end of the picture.
            while (pos + 2 <= size) {
                if (data[pos] == 0xFF && data[pos + 1] == EOI) {
                    pos += 2;
                    complete = true;
                    break;
                }
                ++pos;
            }
        }
        // A last picture cut off before its end mark is dropped.
        if (!complete)
            break;
        pictures.emplace_back(stream.begin() + long(start), stream.begin() + long(pos));
    }
    return pictures;
}

std::vector<std::unique_ptr<FrameBuffer>> jpegBuffers(const std::vector<Bytes> &pictures)
{
    std::vector<std::unique_ptr<FrameBuffer>> buffers;
    int index = 0;
    for (const Bytes &picture : pictures) {
        auto buffer = std::make_unique<FrameBuffer>(DataType::video(DataType::VideoJPEG), 0);
        buffer->append(picture.data(), picture.size());
        // The third picture has index 2 and gets 1000 s + 80000 us.
        buffer->setTimestamp(TkCore::Timeval(1000, index++ * 40000));
        buffers.push_back(std::move(buffer));
    }
    return buffers;
}

namespace
{

// Keeps the frames and frees each meta at once, since callers get only buffers.
class Collector : public IPacketizerModuleHandler
{
public:
    explicit Collector(std::vector<std::unique_ptr<FrameBuffer>> &out) : m_out(out) {}
    bool onPacketized(FrameBuffer *frame, FrameMeta *meta) override
    {
        delete meta;
        m_out.emplace_back(frame);
        return true;
    }

private:
    std::vector<std::unique_ptr<FrameBuffer>> &m_out;
};

} // namespace

std::vector<std::unique_ptr<FrameBuffer>> h264Buffers(const Bytes &stream)
{
    std::vector<std::unique_ptr<FrameBuffer>> buffers;
    QIModuleThreading threading;
    H264PacketizerModule module(&threading);
    std::unique_ptr<IPacketizerModuleContext> context(module.createContext(PacketType(PacketType::H264)));
    Collector collector(buffers);
    context->setHandler(&collector);
    // One NAL unit per packet, without its start code.
    const uint8_t *data = stream.data();
    size_t begin = AnnexB::nextUnit(data, stream.size(), 0);
    int index = 0;
    while (begin < stream.size()) {
        const size_t next = AnnexB::nextUnit(data, stream.size(), begin);
        // The next unit begins just after its 00 00 01, so three bytes back is where that code
        // starts. In 00 00 00 01 65 88 00 00 00 01 41 the first unit begins at 4 and the next at
        // 10; the end is 7, and the loop trims it to 6, leaving 65 88.
        size_t end = next == stream.size() ? next : next - 3;
        while (end > begin && data[end - 1] == 0)
            --end;
        PacketBuffer packet(PacketBuffer::wrap, PacketType(PacketType::H264), int32_t(end - begin), data + begin);
        // Times step by 1 ms per NAL unit, not per picture. The remainder keeps the microseconds
        // below one second, so the times start over after 1000 units.
        packet.setTimestamp(TkCore::Timeval(1000, (index++ % 1000) * 1000));
        context->packetize(&packet);
        begin = next;
    }
    // Brings out what the packetizer still holds, as no further unit will come to complete it.
    context->flush();
    return buffers;
}

} // namespace FhTest
