// Frame metadata of a recorded file (times and motion grids) through the
// metadata-file analysis, with search criteria from the input too.
// Input: [criteria: 1 flags, 4 merge gap, 8+4 begin, 8+4 end, 2 area bits,
// area bytes] then frames of [1 kind, 8 seconds, 4 microseconds, 2 grid bits,
// grid bytes]; the grid bytes that the input lacks stay clear.
#include "fuzz_support.h"
#include "gui/search/metadata/MetadataSearchCriteria.h"
#include "gui/search/metadata/MetadataStreamHandler.h"
#include "records/DataHandlers.h"
#include "records/RecordingEvent.h"
#include "support/QStoppable.h"
#include "toolkit/core/Log.h"

#include <QtGlobal>

#include <cstring>
#include <vector>

namespace
{

// Turns the input into search criteria and a run of synthetic frames, and pushes them one by one
// through the metadata handler. A reader supplies the fields in a fixed order, a collector checks
// the events that come out, and a stop object can interrupt the run after a chosen number of
// polls. The pending event is flushed once the input is used up.
constexpr int MaxGridBits = 4096;

// Reading past the end is not an error: missing bytes come back as zero. The position never passes
// the size, so the subtraction that finds the remaining bytes cannot wrap.
class Reader
{
public:
    Reader(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    template <typename T> T take()
    {
        T value{};
        const size_t n = std::min(sizeof(T), m_size - m_pos);
        std::memcpy(&value, m_data + m_pos, n);
        m_pos += n;
        return value;
    }
    // Up to n bytes into out (the rest stays zero).
    void bytes(unsigned char *out, size_t n)
    {
        const size_t have = std::min(n, m_size - m_pos);
        std::memcpy(out, m_data + m_pos, have);
        m_pos += have;
    }
    bool atEnd() const { return m_pos >= m_size; }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

TkCore::Block8 grid(Reader &in)
{
    // The remainder keeps the grid within 0 to 4096 bits: 4096 stays as it is, 4097 becomes 0 and
    // 4100 becomes 3.
    const int bits = int(in.take<uint16_t>() % (MaxGridBits + 1));
    TkCore::Block8 blocks(bits);
    if (blocks.data())
        in.bytes(blocks.data(), size_t(blocks.byteCount()));
    return blocks;
}

class Collector : public IRecordingEventHandler
{
public:
    void onRecordingEvent(const QSharedPointer<RecordingEvent> &event) override
    {
        if (!event || event->getType() != RecordingEvent::TypeMotion)
            __builtin_trap();
        ++count;
    }
    int count = 0;
};

class CountingStop : public QStoppable
{
public:
    // With stopAt at 0 the polls are not even counted and the answer stays false. With 4, the
    // fourth poll is the first to return true.
    bool mustStop() override { return stopAt > 0 && ++polls >= stopAt; }
    int polls = 0;
    int stopAt = 0;
};

void silentQt(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    qInstallMessageHandler(&silentQt);
    Reader in(data, size);
    const uint8_t flags = in.take<uint8_t>();
    MetadataSearchCriteria criteria;
    criteria.mergeGap = in.take<int32_t>();
    // Both times are read whatever the flags say, so the later fields keep their offsets.
    const int64_t beginSeconds = in.take<int64_t>();
    const int32_t beginMicros = in.take<int32_t>();
    const int64_t endSeconds = in.take<int64_t>();
    const int32_t endMicros = in.take<int32_t>();
    if (flags & 0x01)
        criteria.begin = TkCore::Timeval(beginSeconds, beginMicros);
    if (flags & 0x02)
        criteria.end = TkCore::Timeval(endSeconds, endMicros);
    criteria.area = grid(in);

    Collector collector;
    CountingStop stop;
    // The high four bits give a stop after 1 to 16 polls; flags of 0x34 give 3 + 1 = 4.
    stop.stopAt = (flags & 0x04) ? int(flags >> 4) + 1 : 0;
    MetadataStreamHandler handler(&criteria, (flags & 0x08) ? nullptr : &collector, &stop);
    const unsigned char picture[4] = {0xFF, 0xD8, 0xFF, 0xD9};
    // Each pass takes at least the kind byte, so the loop ends; a frame cut short is filled up
    // with zeros.
    while (!in.atEnd()) {
        const uint8_t kind = in.take<uint8_t>();
        const int64_t seconds = in.take<int64_t>();
        const int32_t micros = in.take<int32_t>();
        const TkCore::Block8 blocks = grid(in);
        // The low bits of kind are independent switches: 1 makes audio, 2 leaves out the time, 4
        // the grid and 8 the buffer. A kind of 6 is thus a video frame with neither time nor grid.
        const DataType type = (kind & 1) ? DataType::audio(DataType::AudioPCMA) : DataType::video(DataType::VideoJPEG);
        auto *buffer = new FrameBuffer(type, 0);
        buffer->append(picture, sizeof picture);
        auto *meta = new FrameMeta();
        if (!(kind & 2))
            meta->setTimestamp(TkCore::Timeval(seconds, micros));
        if (!(kind & 4))
            meta->setBlocks(blocks, 1);
        // The buffer is deleted here only when the handler was given null in its place; otherwise
        // it goes to the handler, as the metadata does each time.
        handler.onPacketized(kind & 8 ? nullptr : buffer, meta);
        if (kind & 8)
            delete buffer;
    }
    handler.flushPendingEvent();
    return 0;
}
