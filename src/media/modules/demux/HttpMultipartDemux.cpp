#include "media/modules/demux/HttpMultipartDemux.h"

#include "media/types/PacketBuffer.h"
#include "toolkit/core/BytesTool.h"
#include "toolkit/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <strings.h>

namespace
{

// Seconds whose microsecond count still fits 64 bits.
constexpr int64_t MaxFrameSeconds = INT64_MAX / 1000000 - 1;
// Longest MIME type looked at; the known ones are far shorter.
constexpr size_t MaxMimeLength = 127;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A decimal number as "%ld" reads it (white space skipped, optional sign),
// refused on overflow. Returns the position after the digits, or null.
const char *readNumber(const char *p, const char *end, int64_t *out)
{
    while (p < end && isBlank(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    const char *digits = p;
    uint64_t value = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        const uint64_t digit = uint64_t(*p - '0');
        if (value > (uint64_t(INT64_MAX) - digit) / 10)
            return nullptr;
        value = value * 10 + digit;
        ++p;
    }
    if (p == digits)
        return nullptr;
    *out = negative ? -int64_t(value) : int64_t(value);
    return p;
}

// A count header: a non-negative 32-bit number, else the field stays.
bool readCount(std::string_view value, int32_t *out)
{
    int64_t n = 0;
    if (!readNumber(value.data(), value.data() + value.size(), &n) || n < 0 || n > INT32_MAX)
        return false;
    *out = int32_t(n);
    return true;
}

bool readFrameTime(std::string_view value, TkCore::Timeval *out)
{
    const char *end = value.data() + value.size();
    int64_t seconds = 0;
    int64_t micros = 0;
    const char *p = readNumber(value.data(), end, &seconds);
    if (!p || p >= end || *p != ',')
        return false;
    if (!readNumber(p + 1, end, &micros))
        return false;
    if (seconds < 0 || seconds > MaxFrameSeconds || micros < 0 || micros > 999999)
        return false;
    out->set(seconds, micros);
    return true;
}

bool startsWith(std::string_view line, std::string_view name)
{
    return line.size() >= name.size() && line.compare(0, name.size(), name) == 0;
}

// The value of a named header: after the name, without the line end.
std::string_view valueAfter(std::string_view line, size_t nameLength)
{
    std::string_view value = line.substr(nameLength);
    if (!value.empty() && value.back() == '\n')
        value.remove_suffix(1);
    if (!value.empty() && value.back() == '\r')
        value.remove_suffix(1);
    return value;
}

int32_t streamIndexOf(const DataType &type)
{
    switch (type.kind()) {
    case DataType::Video:
        return 0;
    case DataType::Audio:
        return 1;
    case DataType::Data:
        return 2;
    default:
        return -1;
    }
}

} // namespace

HttpMultipartDemuxModuleContext::HttpMultipartDemuxModuleContext(IModule *module, int32_t containerType, int32_t flags)
    : IDemuxModuleContext(module, containerType, flags)
{
    setExpectHttpHeader((flags & 7) == 0);
    setMaxPartSize(MaxPartSize);
}

HttpMultipartDemuxModuleContext::~HttpMultipartDemuxModuleContext()
{
    std::free(m_blockBits);
}

void HttpMultipartDemuxModuleContext::onHttpHeaderLine(const char *, int) {}

void HttpMultipartDemuxModuleContext::onBoundary(const char *boundary)
{
    TkCore::logDebug("[Demux] Using boundary name \"%s\"", boundary ? boundary : "");
}

void HttpMultipartDemuxModuleContext::onEnd() {}

void HttpMultipartDemuxModuleContext::onPartHeaderLine(const char *line, int length)
{
    // A frame's timestamp is the packet time of the chunk that completed its first header line.
    if (m_partTime.isNull())
        m_partTime = m_chunkTime;
    if (!line || length <= 0)
        return;
    applyHeader(line, length);
}

void HttpMultipartDemuxModuleContext::applyHeader(const char *text, int length)
{
    const std::string_view line(text, size_t(length));
    static constexpr std::string_view ContentType = "Content-Type:";
    if (line.size() >= ContentType.size() && strncasecmp(text, ContentType.data(), ContentType.size()) == 0) {
        std::string_view value = valueAfter(line, ContentType.size());
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        char mime[MaxMimeLength + 1];
        const size_t n = value.size() < MaxMimeLength ? value.size() : MaxMimeLength;
        std::memcpy(mime, value.data(), n);
        mime[n] = '\0';
        m_dataType = DataType::fromMimeType(mime);
        return;
    }
    if (m_callFlags & DemuxFlags::IgnoreFrameHeaders)
        return;

    if (startsWith(line, "X-FrameSequenceId:") || startsWith(line, "X-FrameCounter:"))
        return;
    static constexpr std::string_view FrameTime = "X-FrameTime:";
    if (startsWith(line, FrameTime)) {
        TkCore::Timeval time;
        if (readFrameTime(valueAfter(line, FrameTime.size()), &time))
            m_frameTime = time;
        return;
    }
    static constexpr std::string_view BlocksCount = "X-MotionDetectionBlocksCount:";
    if (startsWith(line, BlocksCount)) {
        readCount(valueAfter(line, BlocksCount.size()), &m_blockCount);
        return;
    }
    static constexpr std::string_view BlocksBuffer = "X-MotionDetectionBlocksBuffer:";
    if (startsWith(line, BlocksBuffer)) {
        const std::string_view value = valueAfter(line, BlocksBuffer.size());
        std::free(m_blockBits);
        m_blockBits = nullptr;
        m_blockBytes = TkCore::BytesTool::fromHex(value.data(), uint32_t(value.size()), &m_blockBits);
        if (m_blockBytes == 0)
            m_blockBits = nullptr;
        return;
    }
    static constexpr std::string_view CropMode = "X-FrameVideoCropMode:";
    static constexpr std::string_view TransformationMode = "X-FrameVideoTransformationMode:";
    for (const std::string_view name : {CropMode, TransformationMode}) {
        if (startsWith(line, name)) {
            const std::string_view value = valueAfter(line, name.size());
            m_text = TkCore::String(value.data(), int(value.size()), TkCore::String::EncodingAscii);
            return;
        }
    }
    static constexpr std::string_view PlateCount = "X-PlateReadingPlateCount:";
    if (startsWith(line, PlateCount)) {
        readCount(valueAfter(line, PlateCount.size()), &m_plateCount);
        m_plates.clear();
        return;
    }
    const size_t colon = line.find(':');
    if (startsWith(line, "X-PlateReadingPlate")) {
        if (colon == std::string_view::npos || int(m_plates.size()) >= MaxItemsPerPart)
            return;
        const std::string_view value = valueAfter(line, colon + 1);
        TkCore::LicensePlate plate;
        plate.fromString(TkCore::String(value.data(), int(value.size()), TkCore::String::EncodingUtf8));
        m_plates.append(plate);
        return;
    }
    static constexpr std::string_view ObjectCount = "X-RecognizedObjectCount:";
    if (startsWith(line, ObjectCount)) {
        readCount(valueAfter(line, ObjectCount.size()), &m_objectCount);
        m_objects.clear();
        return;
    }
    if (startsWith(line, "X-RecognizedObject")) {
        if (colon == std::string_view::npos || int(m_objects.size()) >= MaxItemsPerPart)
            return;
        const std::string_view value = valueAfter(line, colon + 1);
        TkCore::RecognizedObject object;
        object.fromString(TkCore::String(value.data(), int(value.size()), TkCore::String::EncodingUtf8));
        m_objects.append(object);
        return;
    }
    static constexpr std::string_view Ghost = "X-GhostFrame:";
    if (startsWith(line, Ghost))
        m_ghost = valueAfter(line, Ghost.size()) == "true";
}

bool HttpMultipartDemuxModuleContext::onPartData(unsigned char *block, int length)
{
    if (length <= 0) {
        std::free(block);
        block = nullptr;
        length = 0;
    }
    auto *packet = new PacketBuffer(PacketBuffer::adopt, PacketType(PacketType::WholeFrame), length, block);
    packet->setTimestamp(m_partTime);
    packet->setDataType(m_dataType);
    packet->setPresentationTime(m_frameTime);
    packet->setMetadataTime(m_frameTime);
    // Motion bits count only when they cover every block of the stated grid.
    if (m_blockBits && m_blockCount > 0 && uint64_t(m_blockBytes) * 8 >= uint64_t(m_blockCount)) {
        packet->setBlockBits(m_blockCount, m_blockBits);
        m_blockBits = nullptr;
    }
    packet->setText(m_text);
    packet->setLicensePlates(m_plates);
    packet->setRecognizedObjects(m_objects);
    packet->setGhostFrame(m_ghost);

    const bool result = notifyPacket(streamIndexOf(m_dataType), packet);
    delete packet;
    resetPart();
    return result;
}

void HttpMultipartDemuxModuleContext::resetPart()
{
    m_dataType = DataType();
    m_partTime.clear();
    m_frameTime.clear();
    m_blockCount = 0;
    std::free(m_blockBits);
    m_blockBits = nullptr;
    m_blockBytes = 0;
    m_text = TkCore::String();
    m_plateCount = 0;
    m_plates.clear();
    // Objects go with their part, as plates do: the renderer holds the last
    // ones for a while by itself, so stale objects are never drawn later.
    m_objectCount = 0;
    m_objects.clear();
    m_ghost = false;
}

HttpMultipartDemuxModule::HttpMultipartDemuxModule(TkThreading::IModuleThreading *threading)
    : IDemuxModule("http-multipart", threading)
{
}

HttpMultipartDemuxModule::~HttpMultipartDemuxModule() = default;

IDemuxModuleContext *HttpMultipartDemuxModule::createContext(int32_t containerType, int32_t flags)
{
    return new HttpMultipartDemuxModuleContext(this, containerType, flags);
}

bool HttpMultipartDemuxModule::supports(int32_t containerType) const
{
    return containerType == ContainerType::HttpMultipart;
}

bool HttpMultipartDemuxModule::demux(IDemuxModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
                                     IModuleDataInfos *infos)
{
    auto *c = dynamic_cast<HttpMultipartDemuxModuleContext *>(context);
    if (!c || (!data && length > 0)) {
        TkCore::logError("[Demux] No http multipart context or no bytes");
        return false;
    }
    c->m_callFlags = flags ? *flags : 0;
    if (infos)
        c->m_chunkTime = infos->packetTime;
    else
        c->m_chunkTime.clear();
    const int rc = c->appendData(data, length);
    c->m_chunkTime.clear();
    if (rc == TkCore::HttpSimpleMultipartParser::ResultPartTooLarge ||
        rc == TkCore::HttpSimpleMultipartParser::ResultLineTooLong) {
        // The parser dropped the part or line and goes on at the next boundary:
        // one oversized part must not cost a live stream its reconnection.
        if (!c->m_oversizeWarned) {
            TkCore::logWarning("[Demux] Oversized part or header line dropped from the http multipart stream "
                               "(error %d), later ones are dropped silently",
                               rc);
            c->m_oversizeWarned = true;
        }
        return true;
    }
    if (rc != 0) {
        TkCore::logWarning("[Demux] Fail to appendData to http multipart parser (error %d)", rc);
        return false;
    }
    return true;
}
