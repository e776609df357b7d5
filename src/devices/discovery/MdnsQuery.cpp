#include "devices/discovery/MdnsQuery.h"

#include "toolkit/core/Log.h"

#include <cstring>
#include <string>

namespace TkDevice
{

uint32_t MdnsRecord::addressValue() const
{
    uint32_t value = 0;
    memcpy(&value, data, sizeof value);
    return value;
}

} // namespace TkDevice

namespace
{

// Label lengths above this would read as pointer bytes.
constexpr int MdnsMaxLabelLength = 63;
// type, class, ttl and data length after a record's name.
constexpr uint32_t MdnsRecordFixedSize = 10;

uint16_t bigEndian16(const unsigned char *p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

uint32_t bigEndian32(const unsigned char *p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

} // namespace

MdnsQuery::~MdnsQuery() = default;

void MdnsQuery::addQuestion(const char *name, uint16_t type, uint16_t klass)
{
    TkDevice::MDNSQuestion question;
    question.name = name;
    question.type = type;
    question.klass = klass;
    m_questions.append(question);
    ++m_questionCount;
}

void MdnsQuery::reset()
{
    m_message.clear();
    m_nameOffsets.clear();
    m_length = 0;
}

void MdnsQuery::writeUInt16(uint16_t value, TkCore::ByteBuffer *buffer)
{
    const unsigned char bytes[2] = {static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    if (buffer) {
        buffer->append(bytes, 2);
        return;
    }
    m_message.append(bytes, 2);
    m_length += 2;
}

void MdnsQuery::writeUInt32(uint32_t value, TkCore::ByteBuffer *buffer)
{
    writeUInt16(static_cast<uint16_t>(value >> 16), buffer);
    writeUInt16(static_cast<uint16_t>(value), buffer);
}

void MdnsQuery::writePointer(int offset, TkCore::ByteBuffer *buffer)
{
    writeUInt16(static_cast<uint16_t>(offset | 0xC000), buffer);
}

void MdnsQuery::writeLabel(const char *label, int length, TkCore::ByteBuffer *buffer)
{
    if (length > MdnsMaxLabelLength)
        length = MdnsMaxLabelLength;
    buffer->appendByte(static_cast<unsigned char>(length));
    buffer->appendBytes(label, static_cast<uint32_t>(length));
}

int MdnsQuery::findNameOffset(const TkCore::String &name) const
{
    for (const NameOffset &entry : m_nameOffsets)
        if (entry.name == name)
            return entry.offset;
    return 0;
}

void MdnsQuery::addNameOffset(const TkCore::String &name, const TkCore::ByteBuffer &pending)
{
    NameOffset entry;
    entry.name = name;
    entry.offset = m_length + static_cast<int>(pending.size());
    m_nameOffsets.append(entry);
}

TkCore::ByteBuffer MdnsQuery::encodeName(const char *name)
{
    TkCore::ByteBuffer out;
    std::string rest = name ? name : "";
    for (;;) {
        if (rest.empty()) {
            out.appendByte(0);
            return out;
        }
        const TkCore::String restText(rest.c_str());
        const int offset = findNameOffset(restText);
        // Offsets beyond 14 bits cannot be pointed at.
        if (offset != 0 && offset < 0x4000) {
            writePointer(offset, &out);
            return out;
        }
        addNameOffset(restText, out);
        const size_t dot = rest.find('.');
        if (dot != std::string::npos && dot > 0) {
            writeLabel(rest.data(), static_cast<int>(dot), &out);
            rest.erase(0, dot + 1);
        } else {
            writeLabel(rest.data(), static_cast<int>(rest.size()), &out);
            out.appendByte(0);
            return out;
        }
    }
}

TkCore::ByteBuffer MdnsQuery::build()
{
    reset();
    for (uint16_t value : {m_id, m_flags, m_questionCount, m_answerCount, m_authorityCount, m_additionalCount})
        writeUInt16(value);
    for (const TkDevice::MDNSQuestion &question : m_questions) {
        const TkCore::ByteBuffer name = encodeName(question.name);
        m_message.append(name);
        m_length += static_cast<int>(name.size());
        writeUInt16(question.type);
        writeUInt16(question.klass);
    }
    return m_message;
}

bool MdnsQuery::readNameInner(TkCore::ByteBuffer *buffer, std::string *output, int depth)
{
    int labels = 0;
    for (;;) {
        unsigned char length = 0;
        if (!buffer->read(&length, 1)) {
            TkCore::logWarning("[MdnsQuery] Frame offset overflow");
            return false;
        }
        if ((length & 0xC0) == 0xC0) {
            if (depth + 1 > MaxPointerDepth) {
                TkCore::logWarning("Warning : Prevent infinite loop. The frame can not be parsed");
                return false;
            }
            unsigned char low = 0;
            if (!buffer->read(&low, 1)) {
                TkCore::logWarning("[MdnsQuery] Frame offset overflow");
                return false;
            }
            const uint32_t offset = (static_cast<uint32_t>(length & 0x3F) << 8) | low;
            if (offset >= buffer->size()) {
                TkCore::logWarning("[MdnsQuery] Name pointer past the end of the frame");
                return false;
            }
            const uint32_t resume = buffer->readPosition();
            buffer->setReadPosition(offset);
            const bool ok = readNameInner(buffer, output, depth + 1);
            buffer->setReadPosition(resume);
            return ok;
        }
        if (length == 0)
            return true;
        const uint32_t position = buffer->readPosition();
        if (length > buffer->size() - position) {
            TkCore::logWarning("[MdnsQuery] Frame offset overflow");
            return false;
        }
        if (!output->empty())
            output->push_back('.');
        output->append(reinterpret_cast<const char *>(buffer->dataAt(position)), length);
        buffer->setReadPosition(position + length);
        if (output->size() > static_cast<size_t>(MaxNameLength)) {
            TkCore::logWarning("[MdnsQuery] Name longer than %d characters - forget this record", MaxNameLength);
            return false;
        }
        if (++labels >= MaxLabels) {
            TkCore::logWarning("[MdnsQuery] Unable to find the end of string in the buffer");
            return false;
        }
    }
}

bool MdnsQuery::readName(TkCore::ByteBuffer *buffer, TkCore::String *output, uint32_t jump, int depth)
{
    if (!buffer || !output)
        return false;
    const uint32_t resume = buffer->readPosition();
    if (jump != 0) {
        if (jump >= buffer->size())
            return false;
        buffer->setReadPosition(jump);
    }
    std::string text = output->c_str() ? output->c_str() : "";
    const bool ok = readNameInner(buffer, &text, depth);
    if (jump != 0)
        buffer->setReadPosition(resume);
    if (ok)
        *output = TkCore::String(text.c_str(), static_cast<int>(text.size()), TkCore::String::EncodingAscii);
    return ok;
}

bool MdnsQuery::readRecordData(TkCore::ByteBuffer *buffer, TkDevice::MdnsRecord *record, uint32_t dataEnd)
{
    const uint32_t start = buffer->readPosition();
    switch (record->type) {
    case TkDevice::MdnsTypePtr: {
        std::string target;
        if (!readNameInner(buffer, &target, 0))
            return false;
        memcpy(record->data, target.c_str(), target.size() + 1);
        return true;
    }
    case TkDevice::MdnsTypeTxt: {
        uint32_t length = record->dataLength;
        if (length > static_cast<uint32_t>(TkDevice::MdnsDataSize)) {
            TkCore::logWarning("Warning : the TXT frame is truncated because the text content is over 255 characters "
                               "(Too small buffer)");
            length = TkDevice::MdnsDataSize;
            record->dataLength = static_cast<uint16_t>(length);
        }
        memcpy(record->data, buffer->dataAt(start), length);
        return true;
    }
    case TkDevice::MdnsTypeA: {
        if (dataEnd - start < 4)
            return false;
        const uint32_t value = bigEndian32(buffer->dataAt(start));
        memcpy(record->data, &value, sizeof value);
        return true;
    }
    default:
        return false;
    }
}

void MdnsQuery::parseResponse(const TkCore::ByteBuffer &datagram, TkDevice::MdnsResponse *response)
{
    if (!response || datagram.size() < static_cast<uint32_t>(HeaderSize))
        return;
    if (!(bigEndian16(datagram.dataAt(2)) & FlagResponse))
        return;
    TkCore::ByteBuffer buffer(datagram);
    buffer.setReadPosition(HeaderSize);
    const uint32_t size = buffer.size();
    // Every entry after the header is read as a resource record.
    while (buffer.readPosition() < size) {
        TkDevice::MdnsRecord record;
        std::string name;
        if (!readNameInner(&buffer, &name, 0)) {
            TkCore::logWarning("[MdnsQuery] Unable to read the record name - forget this record");
            return;
        }
        memcpy(record.name, name.c_str(), name.size() + 1);
        const uint32_t fixed = buffer.readPosition();
        if (size - fixed < MdnsRecordFixedSize) {
            TkCore::logWarning("[MdnsQuery] Record cut short - forget the rest of the frame");
            return;
        }
        const unsigned char *p = buffer.dataAt(fixed);
        record.type = bigEndian16(p);
        record.klass = bigEndian16(p + 2);
        record.ttl = bigEndian32(p + 4);
        record.dataLength = bigEndian16(p + 8);
        const uint32_t dataStart = fixed + MdnsRecordFixedSize;
        if (record.dataLength > size - dataStart) {
            TkCore::logWarning("[MdnsQuery] Record data past the end of the frame - forget the rest of the frame");
            return;
        }
        const uint32_t dataEnd = dataStart + record.dataLength;
        buffer.setReadPosition(dataStart);
        const bool kept = readRecordData(&buffer, &record, dataEnd);
        // The next record starts after this one's data, whatever was read of it.
        buffer.setReadPosition(dataEnd);
        if (kept)
            response->records.append(record);
    }
}
