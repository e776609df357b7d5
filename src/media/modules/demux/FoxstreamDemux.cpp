#include "media/modules/demux/FoxstreamDemux.h"

#include "media/types/PacketBuffer.h"
#include "toolkit/core/Base64.h"
#include "toolkit/core/DateTime.h"
#include "toolkit/core/Log.h"
#include "toolkit/core/PointList.h"
#include "toolkit/core/String.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace
{

constexpr int64_t MaxSeconds = INT64_MAX / 1000000 - 1;

struct Tag {
    const char *text;
    uint32_t length;
    int32_t state;
};

// Tested in this order; the first match decides.
constexpr Tag Tags[] = {
    {"<fox", 4, FoxstreamDemuxModuleContext::InFox},         {"<image", 6, FoxstreamDemuxModuleContext::InImage},
    {"<data", 5, FoxstreamDemuxModuleContext::InData},       {"<osd", 4, FoxstreamDemuxModuleContext::InOsd},
    {"</image", 7, FoxstreamDemuxModuleContext::InImageEnd}, {"</data", 6, FoxstreamDemuxModuleContext::InDataEnd},
    {"</osd", 5, FoxstreamDemuxModuleContext::InOsdEnd},     {"</fox", 5, FoxstreamDemuxModuleContext::AfterFoxEnd},
};

// Between elements: a line break after a tag must not run it into the next one.
bool isSeparator(uint8_t c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

bool matchesAt(const uint8_t *bytes, uint32_t size, uint32_t p, const char *text, uint32_t length)
{
    return size - p >= length && std::memcmp(bytes + p, text, length) == 0;
}

// strtol-like decimal reading into 64 bits; false without digits or on overflow.
bool parseDecimal(const uint8_t *p, const uint8_t *end, int64_t *out)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    const uint8_t *digits = p;
    uint64_t value = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        const uint64_t digit = uint64_t(*p - '0');
        if (value > (uint64_t(INT64_MAX) - digit) / 10)
            return false;
        value = value * 10 + digit;
        ++p;
    }
    if (p == digits)
        return false;
    *out = negative ? -int64_t(value) : int64_t(value);
    return true;
}

int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int32_t foxstreamIndexOf(const DataType &type)
{
    if (type.isVideo())
        return 0;
    if (type.isAudio())
        return 1;
    if (type.isData())
        return 2;
    return -1;
}

class MonotonicPacingClock : public IFoxstreamPacingClock
{
public:
    int64_t nowMsecs() override { return TkCore::monotonicMsecs(); }
    void sleepMsecs(int64_t ms) override
    {
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

MonotonicPacingClock g_monotonicClock;

} // namespace

IFoxstreamPacingClock::~IFoxstreamPacingClock() = default;

FoxstreamDemuxModuleContext::FoxstreamDemuxModuleContext(IModule *module, int32_t containerType, int32_t flags)
    : IDemuxModuleContext(module, containerType, flags), m_clock(&g_monotonicClock)
{
}

FoxstreamDemuxModuleContext::~FoxstreamDemuxModuleContext()
{
    delete m_input;
    dropTexts();
}

void FoxstreamDemuxModuleContext::setClock(IFoxstreamPacingClock *clock)
{
    m_clock = clock ? clock : &g_monotonicClock;
}

void FoxstreamDemuxModuleContext::dropTexts()
{
    delete m_imageText;
    m_imageText = nullptr;
    delete m_overlayText;
    m_overlayText = nullptr;
}

bool FoxstreamDemuxModuleContext::demux(const uint8_t *data, uint32_t length, int32_t *flags)
{
    if (!m_input)
        m_input = new TkCore::ByteBuffer();
    if (data && length > 0)
        m_input->appendBytes(data, length);
    bool result = true;
    m_stopped = false;
    const uint32_t size = m_input->size();
    uint32_t p = 0;
    while (p < size && !m_stopped) {
        const uint8_t *bytes = m_input->data();
        while (p < size && isSeparator(bytes[p]))
            ++p;
        if (p >= size)
            break;
        const Tag *match = nullptr;
        for (const Tag &tag : Tags) {
            if (matchesAt(bytes, size, p, tag.text, tag.length)) {
                match = &tag;
                break;
            }
        }
        if (match) {
            m_state = match->state;
            if (m_state == InFox) {
                m_alarm = false;
            } else if (m_state == InImage) {
                m_tagMillisecondsSet = false;
                m_tagSeconds = m_frameTime.seconds();
            }
        } else if (size - p < KeptTail) {
            // Perhaps a tag name cut short: read again ahead of the next chunk.
            auto *tail = new TkCore::ByteBuffer(bytes + p, size - p);
            delete m_input;
            m_input = tail;
            return result;
        }

        bool goOn = true;
        switch (m_state) {
        case InFox:
            goOn = handleFoxTag(p, &result);
            break;
        case InImage:
            goOn = handleImageTag(p);
            break;
        case InData:
        case InDataEnd:
        case InOsd:
        case InOsdEnd:
        case InImageEnd:
            goOn = handleSimpleTag(p, &result);
            break;
        case InDataText:
        case InOsdText:
            handleText(p);
            break;
        case AfterFoxEnd:
            if (flags)
                *flags |= DemuxFlags::StreamClosed;
            goOn = false;
            break;
        default:
            goOn = false;
            break;
        }
        if (!goOn)
            break;
    }
    delete m_input;
    m_input = nullptr;
    return result;
}

bool FoxstreamDemuxModuleContext::readAttribute(uint32_t p, const char *name, int64_t *value) const
{
    const uint8_t *bytes = m_input->data();
    const uint32_t size = m_input->size();
    const uint32_t length = uint32_t(std::strlen(name));
    if (!matchesAt(bytes, size, p, name, length))
        return false;
    const uint8_t *start = bytes + p + length;
    const uint8_t *end = static_cast<const uint8_t *>(std::memchr(start, '"', size - p - length));
    // A value without its closing quote in the input at hand is not read.
    return end && parseDecimal(start, end, value);
}

void FoxstreamDemuxModuleContext::applyMilliseconds()
{
    if (!m_tagMillisecondsSet || m_frameTime.isNull())
        return;
    const int64_t extra = floorDiv(m_tagMilliseconds, 1000);
    const int64_t millis = m_tagMilliseconds - extra * 1000;
    if ((extra > 0 && m_tagSeconds > MaxSeconds - extra) || m_tagSeconds + extra < 0)
        return;
    m_frameTime.set(m_tagSeconds + extra, millis * 1000);
}

bool FoxstreamDemuxModuleContext::handleFoxTag(uint32_t &p, bool *result)
{
    const uint8_t *bytes = m_input->data();
    const uint32_t size = m_input->size();
    const uint32_t start = p;
    for (uint32_t q = p; q < size; ++q) {
        if (bytes[q] == '>') {
            p = q + 1;
            if (m_alarm) {
                m_alarm = false;
                m_state = InFox;
                return deliverAlarm(start, p, result);
            }
            return true;
        }
        int64_t value = 0;
        if (matchesAt(bytes, size, q, "type=\"error", 11))
            *result = false;
        else if (matchesAt(bytes, size, q, "type=\"alarm\"", 12))
            m_alarm = true;
        else if (readAttribute(q, "timestamp=\"", &value) && value >= 0 && value <= MaxSeconds)
            m_frameTime.set(value, 0);
    }
    p = size;
    return false;
}

bool FoxstreamDemuxModuleContext::handleImageTag(uint32_t &p)
{
    const uint8_t *bytes = m_input->data();
    const uint32_t size = m_input->size();
    for (uint32_t q = p; q < size; ++q) {
        if (bytes[q] == '>') {
            delete m_imageText;
            m_imageText = new TkCore::ByteBuffer();
            p = q + 1;
            return true;
        }
        int64_t value = 0;
        if (readAttribute(q, "timestamp=\"", &value)) {
            if (value >= 0 && value <= MaxSeconds) {
                m_frameTime.set(value, 0);
                m_tagSeconds = value;
                applyMilliseconds();
            }
        } else if (readAttribute(q, "timestamp_ms=\"", &value)) {
            if (value > -MaxSeconds && value < MaxSeconds) {
                m_tagMilliseconds = value;
                m_tagMillisecondsSet = true;
                applyMilliseconds();
            }
        }
    }
    p = size;
    return false;
}

bool FoxstreamDemuxModuleContext::handleSimpleTag(uint32_t &p, bool *result)
{
    const uint8_t *bytes = m_input->data();
    const uint32_t size = m_input->size();
    const auto *close = static_cast<const uint8_t *>(std::memchr(bytes + p, '>', size - p));
    const bool found = close != nullptr;
    p = found ? uint32_t(close - bytes) + 1 : size;
    if (m_state == InImageEnd) {
        if (m_imageText) {
            const bool sent = deliverPicture();
            if (!m_stopped)
                *result = sent;
        }
        return found && !m_stopped;
    }
    if (!found)
        return false;
    if (m_state == InData) {
        m_state = InDataText;
    } else if (m_state == InOsd) {
        m_state = InOsdText;
        delete m_overlayText;
        m_overlayText = new TkCore::ByteBuffer();
    }
    return true;
}

void FoxstreamDemuxModuleContext::handleText(uint32_t &p)
{
    const uint8_t *bytes = m_input->data();
    const uint32_t size = m_input->size();
    // A '<' that opens no known tag is not text: step over it, or the loop would stand still on it.
    if (bytes[p] == '<')
        ++p;
    const auto *lt = static_cast<const uint8_t *>(std::memchr(bytes + p, '<', size - p));
    const uint32_t end = lt ? uint32_t(lt - bytes) : size;
    TkCore::ByteBuffer *&text = m_state == InDataText ? m_imageText : m_overlayText;
    if (text)
        appendText(text, bytes + p, end - p);
    p = end;
}

void FoxstreamDemuxModuleContext::appendText(TkCore::ByteBuffer *&text, const uint8_t *bytes, uint32_t count)
{
    if (uint64_t(text->size()) + count > MaxTextSize) {
        TkCore::logError("[FoxstreamDemux] Element text above %u bytes: dropped", MaxTextSize);
        delete text;
        text = nullptr;
        return;
    }
    uint32_t from = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (bytes[i] == 0) {
            text->appendBytes(bytes + from, i - from);
            from = i + 1;
        }
    }
    text->appendBytes(bytes + from, count - from);
}

bool FoxstreamDemuxModuleContext::deliverPicture()
{
    TkCore::ByteBuffer picture;
    TkCore::base64Decode(
        TkCore::String(m_imageText->constCharData(), int(m_imageText->size()), TkCore::String::EncodingAscii), picture);
    bool result = true;
    if (picture.size() > MaxPictureSize) {
        TkCore::logError("[FoxstreamDemux] Picture of %u bytes above the limit: dropped", picture.size());
    } else {
        const int32_t pictureSize = int32_t(picture.size());
        auto *packet =
            new PacketBuffer(PacketBuffer::adopt, PacketType(PacketType::WholeFrame), pictureSize, picture.detach());
        packet->setTimestamp(m_frameTime);
        packet->setPresentationTime(m_frameTime);
        packet->setMetadataTime(m_frameTime);
        packet->setDataType(m_dataType);
        if (m_overlayText) {
            TkCore::ByteBuffer overlay;
            TkCore::base64Decode(TkCore::String(m_overlayText->constCharData(), int(m_overlayText->size()),
                                                TkCore::String::EncodingAscii),
                                 overlay);
            if (overlay.size() > 4) {
                // Records of x, 2 unread bytes, y, 2 unread bytes; the last record is not a point.
                const int64_t count = int64_t((overlay.size() - 4) / 8) - 1;
                TkCore::StaticPointList points(count > 0 ? int(count) : 0);
                const uint8_t *b = overlay.data() + 4;
                for (int64_t i = 0; i < count; ++i) {
                    const uint8_t *r = b + i * 8;
                    points.setPoint(int(i), r[0] | r[1] << 8, r[4] | r[5] << 8);
                }
                packet->setPoints(points);
            }
        }
        send(foxstreamIndexOf(m_dataType), packet, &result);
        delete packet;
    }
    dropTexts();
    m_frameTime.clear();
    m_state = InFox;
    return result;
}

bool FoxstreamDemuxModuleContext::deliverAlarm(uint32_t start, uint32_t end, bool *result)
{
    auto *packet = new PacketBuffer(PacketBuffer::wrap, PacketType(PacketType::WholeFrame), int32_t(end - start),
                                    m_input->data() + start);
    // The alarm's own type; pictures after it keep theirs.
    const DataType xml = DataType::data(DataType::DataXML);
    packet->setDataType(xml);
    packet->setTimestamp(m_frameTime);
    packet->setPresentationTime(m_frameTime);
    packet->setMetadataTime(m_frameTime);
    send(foxstreamIndexOf(xml), packet, result);
    delete packet;
    return !m_stopped;
}

bool FoxstreamDemuxModuleContext::send(int32_t streamIndex, PacketBuffer *packet, bool *result)
{
    switch (pace(packet->timestamp())) {
    case Pace::Deliver:
        *result = notifyPacket(streamIndex, packet);
        return true;
    case Pace::Drop:
        *result = true;
        return true;
    case Pace::Stopped:
    default:
        m_stopped = true;
        return false;
    }
}

FoxstreamDemuxModuleContext::Pace FoxstreamDemuxModuleContext::pace(const TkCore::Timeval &time)
{
    if (time.isNull())
        return Pace::Deliver;
    const int64_t t = time.toMsecs();
    const int64_t now = m_clock->nowMsecs();
    if (!m_clockOffsetSet) {
        m_clockOffsetMs = now - t;
        m_clockOffsetSet = true;
    }
    const int64_t due = t + m_clockOffsetMs;
    const int64_t ahead = due - now;
    if (ahead > m_maxWaitMs) {
        TkCore::logInfo("[FoxstreamDemux] Packet %lld ms ahead of the pace: pacing anew", (long long)ahead);
        m_clockOffsetMs = now - t;
        return Pace::Deliver;
    }
    if (ahead > PaceToleranceMs) {
        for (;;) {
            if (m_stopRequested.load())
                return Pace::Stopped;
            const int64_t left = due - m_clock->nowMsecs();
            if (left <= 0)
                break;
            m_clock->sleepMsecs(left < SleepSliceMs ? left : SleepSliceMs);
        }
        return Pace::Deliver;
    }
    if (ahead < -PaceToleranceMs) {
        if (-ahead <= m_maxLatenessMs)
            return Pace::Drop;
        TkCore::logInfo("[FoxstreamDemux] Packet %lld ms behind the pace: pacing anew", (long long)-ahead);
        m_clockOffsetMs = now - t;
    }
    return Pace::Deliver;
}

FoxstreamDemuxModule::FoxstreamDemuxModule(TkThreading::IModuleThreading *threading)
    : IDemuxModule("foxstream-demux", threading)
{
}

FoxstreamDemuxModule::~FoxstreamDemuxModule() = default;

IDemuxModuleContext *FoxstreamDemuxModule::createContext(int32_t containerType, int32_t flags)
{
    return new FoxstreamDemuxModuleContext(this, containerType, flags);
}

bool FoxstreamDemuxModule::supports(int32_t containerType) const
{
    return containerType == ContainerType::Foxstream;
}

bool FoxstreamDemuxModule::demux(IDemuxModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
                                 IModuleDataInfos *)
{
    auto *c = dynamic_cast<FoxstreamDemuxModuleContext *>(context);
    if (!c || (!data && length > 0)) {
        TkCore::logError("[FoxstreamDemux] No foxstream context or no bytes");
        return false;
    }
    return c->demux(data, length, flags);
}
