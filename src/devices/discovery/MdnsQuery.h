#pragma once
// Multicast DNS messages as the discovery needs them: a query of PTR
// questions written with name compression, and the PTR, TXT and A records of
// an answer read into fixed-size records. Numbers on the wire are big-endian.

#include "toolkit/core/ByteBuffer.h"
#include "toolkit/core/String.h"
#include "toolkit/core/Vector.h"

#include <cstdint>

namespace TkDevice
{

class MdnsDevice;

constexpr uint16_t MdnsTypeA = 1;
constexpr uint16_t MdnsTypePtr = 12;
constexpr uint16_t MdnsTypeTxt = 16;
constexpr uint16_t MdnsTypeSrv = 33;
constexpr uint16_t MdnsClassIn = 1;
// Record name and data sizes (the name keeps its terminating NUL).
constexpr int MdnsNameSize = 256;
constexpr int MdnsDataSize = 1024;

struct MDNSQuestion {
    const char *name = nullptr;
    uint16_t type = 0;
    uint16_t klass = 0;
};

// One resource record as read.
struct MdnsRecord {
    char name[MdnsNameSize] = {};
    uint16_t type = 0;
    // As received, cache-flush bit included.
    uint16_t klass = 0;
    uint32_t ttl = 0;
    uint16_t dataLength = 0;
    // PTR: dotted target with NUL; TXT: raw RDATA; A: the address as a
    // number whose most significant byte is the address's first.
    unsigned char data[MdnsDataSize] = {};

    uint32_t addressValue() const;
};

struct MdnsResponse {
    MdnsDevice *device = nullptr;
    TkCore::Vector<MdnsRecord> records;
};

} // namespace TkDevice

class MdnsQuery
{
public:
    // Pointer hops followed within one name.
    static constexpr int MaxPointerDepth = 9;
    // Labels read within one name.
    static constexpr int MaxLabels = 254;
    // Longest dotted name kept; longer ones fail their record.
    static constexpr int MaxNameLength = TkDevice::MdnsNameSize - 1;
    static constexpr int HeaderSize = 12;
    static constexpr uint16_t FlagResponse = 0x8000;

    struct NameOffset {
        TkCore::String name;
        int offset = 0;
    };

    MdnsQuery() = default;
    virtual ~MdnsQuery();

    void setId(uint16_t id) { m_id = id; }
    void setFlags(uint16_t flags) { m_flags = flags; }
    uint16_t questionCount() const { return m_questionCount; }
    // The name is not copied: it must outlive the query.
    void addQuestion(const char *name, uint16_t type, uint16_t klass);

    // The whole query message.
    TkCore::ByteBuffer build();
    // Appends the kept records of one received datagram to the response.
    void parseResponse(const TkCore::ByteBuffer &datagram, TkDevice::MdnsResponse *response);

    // Reads one possibly compressed name at the buffer's read position,
    // appending the dotted text; a jump (not 0) reads at that offset and
    // leaves the position where it was.
    bool readName(TkCore::ByteBuffer *buffer, TkCore::String *output, uint32_t jump, int depth);
    // The encoded, compressed form of a name; records its suffixes.
    TkCore::ByteBuffer encodeName(const char *name);

    void writeUInt16(uint16_t value, TkCore::ByteBuffer *buffer = nullptr);
    void writeUInt32(uint32_t value, TkCore::ByteBuffer *buffer = nullptr);
    void writePointer(int offset, TkCore::ByteBuffer *buffer = nullptr);
    static void writeLabel(const char *label, int length, TkCore::ByteBuffer *buffer);
    int findNameOffset(const TkCore::String &name) const;
    void addNameOffset(const TkCore::String &name, const TkCore::ByteBuffer &pending);
    void reset();

private:
    // Reads a record's data by type into the record; false when the type is not kept.
    bool readRecordData(TkCore::ByteBuffer *buffer, TkDevice::MdnsRecord *record, uint32_t dataEnd);
    bool readNameInner(TkCore::ByteBuffer *buffer, std::string *output, int depth);

    uint16_t m_id = 0;
    uint16_t m_flags = 0;
    uint16_t m_questionCount = 0;
    uint16_t m_answerCount = 0;
    uint16_t m_authorityCount = 0;
    uint16_t m_additionalCount = 0;
    TkCore::Vector<TkDevice::MDNSQuestion> m_questions;
    TkCore::Vector<NameOffset> m_nameOffsets;
    TkCore::ByteBuffer m_message;
    int m_length = 0;
};
