#include "media/modules/packetizers/H265Packetizer.h"

#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "media/types/H265BitReader.h"
#include "media/types/H265Bitstream.h"
#include "media/types/H265Utils.h"
#include "media/types/PacketBuffer.h"
#include "toolkit/core/Log.h"

#include <algorithm>

namespace
{

constexpr uint8_t StartCode[4] = {0, 0, 0, 1};

// Where a unit stands in an access unit (clause 7.4.2.4.4).
enum class UnitRole {
    // The access unit delimiter: begins an access unit, so closes the picture in progress.
    Delimiter,
    // Comes before the first slice of a picture, but may also sit between the
    // slice segments of one: after a slice, only the next segment tells which.
    OpensAccessUnit,
    // A slice segment: a first segment closes the picture in progress.
    Slice,
    // Belongs to the picture it follows and closes nothing.
    FollowsPicture,
};

UnitRole roleOf(uint32_t type)
{
    if (type <= 31)
        return UnitRole::Slice;
    switch (type) {
    case H265Utils::NalAccessUnitDelimiter:
        return UnitRole::Delimiter;
    case H265Utils::NalVps:
    case H265Utils::NalSps:
    case H265Utils::NalPps:
    case H265Utils::NalPrefixSei:
        return UnitRole::OpensAccessUnit;
    default:
        // Reserved types 41..44 and unspecified 48..55 may open an access
        // unit; end of sequence and bitstream (36, 37), filler (38), suffix
        // SEI (40) and the rest follow the picture.
        if ((type >= 41 && type <= 44) || (type >= 48 && type <= 55))
            return UnitRole::OpensAccessUnit;
        return UnitRole::FollowsPicture;
    }
}

TkCore::Timeval metadataTimeOf(const PacketBuffer &packet)
{
    return packet.metadataTime().isNull() ? packet.timestamp() : packet.metadataTime();
}

bool isParameterSet(uint32_t type)
{
    return type == H265Utils::NalVps || type == H265Utils::NalSps || type == H265Utils::NalPps;
}

namespace L = H265Limits;

// Where a parameter set's last copy is remembered: VPS ids first, then SPS
// then PPS ids; -1 when its id cannot be read.
int lastSetSlot(const NALData &unit, uint32_t type)
{
    H265BitReader r(unit.data, unit.size);
    r.readBits(16);
    uint32_t slot = 0;
    if (type == H265Utils::NalVps) {
        slot = r.readBits(4);
    } else if (type == H265Utils::NalSps) {
        r.readBits(4);
        const uint32_t maxSubLayersMinus1 = r.readBits(3);
        r.readBit();
        if (maxSubLayersMinus1 > L::MaxSubLayersMinus1)
            return -1;
        H265Bitstream::parseProfileTierLevel(r, true, uint8_t(maxSubLayersMinus1));
        const uint32_t id = r.readUE();
        if (id > L::MaxSpsId)
            return -1;
        slot = L::MaxVpsId + 1 + id;
    } else {
        const uint32_t id = r.readUE();
        if (id > L::MaxPpsId)
            return -1;
        slot = L::MaxVpsId + 1 + L::MaxSpsId + 1 + id;
    }
    return r.failed() ? -1 : int(slot);
}

} // namespace

H265PacketizerModuleContext::H265PacketizerModuleContext(IModule *module, const PacketType &type)
    : IPacketizerModuleContext(module, type)
{
}

H265PacketizerModuleContext::~H265PacketizerModuleContext() = default;

bool H265PacketizerModuleContext::packetize(PacketBuffer *packet)
{
    const uint8_t *data = packet->data();
    const uint32_t size = (data && packet->size() > 0) ? uint32_t(packet->size()) : 0;
    if (size == 0)
        return true;
    const TkCore::Vector<NALData> units = m_stream.splitNalUnits(data, size);
    for (const NALData &unit : units) {
        if (unit.size == 0)
            continue;
        const uint32_t type = (unit.data[0] >> 1) & 0x3F;
        switch (roleOf(type)) {
        case UnitRole::Delimiter:
            if (m_pictureState != NoSlice)
                deliver();
            break;
        case UnitRole::OpensAccessUnit: {
            if (type == H265Utils::NalSps)
                m_stream.processNalUnit(unit.data, unit.size);
            const bool repeatedSet = isParameterSet(type) && repeatsLastSet(unit, type);
            if (m_pictureState != NoSlice) {
                hold(unit, *packet, repeatedSet);
                continue;
            }
            break;
        }
        case UnitRole::Slice: {
            // first_slice_segment_in_pic_flag: the first bit after the header.
            const bool first = unit.size > 2 && (unit.data[2] & 0x80) != 0;
            if (first && m_pictureState != NoSlice)
                deliver();
            else
                releaseHeld(true);
            m_pictureState = (type == H265Utils::NalIdrWRadl || type == H265Utils::NalIdrNLp) ? IdrSlices : OtherSlices;
            break;
        }
        case UnitRole::FollowsPicture:
            // Behind held units it keeps its place.
            if (!m_held.isEmpty()) {
                hold(unit, *packet, false);
                continue;
            }
            break;
        }
        append(unit, *packet);
    }
    // The sender marked the picture's end: it need not wait for the next picture to begin.
    if (packet->isAccessUnitEnd() && m_pictureState != NoSlice)
        deliver();
    return true;
}

bool H265PacketizerModuleContext::makeRoom(uint64_t bytes)
{
    if (m_discarding)
        return false;
    const uint64_t needed = uint64_t(m_picture.size()) + bytes;
    if (needed > MaxFrameBytes) {
        TkCore::logError("[H265Packetizer] Picture larger than %u bytes dropped", MaxFrameBytes);
        m_picture.release();
        m_discarding = true;
        return false;
    }
    if (needed > m_picture.capacity())
        m_picture.setGrowthStep(m_picture.size() > MinGrowthStep ? m_picture.size() : MinGrowthStep);
    return true;
}

void H265PacketizerModuleContext::append(const NALData &unit, const PacketBuffer &packet)
{
    if (!makeRoom(sizeof StartCode + uint64_t(unit.size)))
        return;
    m_picture.appendBytes(StartCode, sizeof StartCode);
    m_picture.appendBytes(unit.data, unit.size);

    const TkCore::Timeval metadataTime = metadataTimeOf(packet);
    if (!m_pendingMeta) {
        m_pendingMeta = std::make_unique<FrameMeta>();
        m_pendingMeta->setTimestamp(metadataTime);
        m_pendingPresentationTime = packet.presentationTime();
    }
    m_pendingMeta->setTimestamp(metadataTime);
    m_pendingMeta->setFrameSize(m_stream.size());
    m_pendingMeta->setBlocks(packet.blocks(), 1);
    m_pendingMeta->setText(packet.text());
    m_pendingMeta->setLicensePlates(packet.licensePlates());
    m_pendingMeta->setRecognizedObjects(packet.recognizedObjects());
    m_pendingMeta->setGhostFrame(packet.isGhostFrame());
}

bool H265PacketizerModuleContext::repeatsLastSet(const NALData &unit, uint32_t type)
{
    const int slot = unit.size <= MaxRememberedSetBytes ? lastSetSlot(unit, type) : -1;
    if (slot < 0)
        return false;
    std::vector<uint8_t> &last = m_lastSets[size_t(slot)];
    if (last.size() == unit.size && std::equal(last.begin(), last.end(), unit.data))
        return true;
    last.assign(unit.data, unit.data + unit.size);
    return false;
}

void H265PacketizerModuleContext::hold(const NALData &unit, const PacketBuffer &packet, bool repeatedSet)
{
    const uint64_t unitBytes = sizeof StartCode + uint64_t(unit.size);
    if (bytesHeld() + unitBytes * (repeatedSet ? 1 : 2) > MaxFrameBytes) {
        // Whichever way they go, the picture they join or the one they open would be too large.
        TkCore::logError("[H265Packetizer] Picture larger than %u bytes dropped", MaxFrameBytes);
        m_picture.release();
        m_discarding = true;
        m_held.release();
        m_heldInPicture.release();
        return;
    }
    if (m_held.isEmpty()) {
        m_heldPresentationTime = packet.presentationTime();
        m_heldMetadataTime = metadataTimeOf(packet);
    }
    const auto add = [&unit](TkCore::ByteBuffer &bytes) {
        const uint64_t room = uint64_t(bytes.size()) + sizeof StartCode + unit.size;
        if (room > bytes.capacity())
            bytes.setGrowthStep(bytes.size() > MinGrowthStep ? bytes.size() : MinGrowthStep);
        bytes.appendBytes(StartCode, sizeof StartCode);
        bytes.appendBytes(unit.data, unit.size);
    };
    add(m_held);
    // A parameter set repeated between the segments of one picture says
    // nothing new, and libavcodec refuses a PPS met again there: should the
    // picture go on, the repeat is left out. A changed set keeps its place.
    if (!repeatedSet)
        add(m_heldInPicture);
}

void H265PacketizerModuleContext::releaseHeld(bool intoPicture)
{
    if (m_held.isEmpty())
        return;
    const TkCore::ByteBuffer &held = intoPicture ? m_heldInPicture : m_held;
    if (!held.isEmpty() && makeRoom(held.size())) {
        m_picture.appendBytes(held.data(), held.size());
        if (!m_pendingMeta) {
            // They open the picture: it takes their time.
            m_pendingMeta = std::make_unique<FrameMeta>();
            m_pendingMeta->setTimestamp(m_heldMetadataTime);
            m_pendingMeta->setFrameSize(m_stream.size());
            m_pendingPresentationTime = m_heldPresentationTime;
        }
    }
    m_held.release();
    m_heldInPicture.release();
}

bool H265PacketizerModuleContext::deliver()
{
    const uint32_t size = m_picture.size();
    const bool dropped = m_discarding || size == 0;
    m_discarding = false;
    m_pictureState = NoSlice;
    if (dropped) {
        m_picture.release();
        m_pendingMeta.reset();
        m_pendingPresentationTime = TkCore::Timeval();
        releaseHeld(false);
        return true;
    }
    void *block = m_picture.detach();
    auto *frame = new FrameBuffer(FrameBuffer::adopt, DataType::video(DataType::VideoHEVC), int32_t(size), block);
    frame->setTimestamp(m_pendingPresentationTime);
    frame->setKeyFrame(H265Utils::isKeyFrame(*frame));
    FrameMeta *meta = m_pendingMeta ? m_pendingMeta.release() : new FrameMeta();
    meta->setSequence(int32_t(uint32_t(m_frameCount)));
    ++m_frameCount;
    m_pendingPresentationTime = TkCore::Timeval();
    // Units held back open the next picture, never the tail of this one.
    releaseHeld(false);
    return notifyPacketized(frame, meta);
}

bool H265PacketizerModuleContext::flushPending()
{
    if (m_pictureState == NoSlice)
        return true;
    return deliver();
}

H265PacketizerModule::H265PacketizerModule(TkThreading::IModuleThreading *threading)
    : IPacketizerModule("h265-packetizer", threading)
{
}

H265PacketizerModule::~H265PacketizerModule() = default;

IPacketizerModuleContext *H265PacketizerModule::createContext(const PacketType &type)
{
    return new H265PacketizerModuleContext(this, type);
}

bool H265PacketizerModule::supports(const PacketType &type) const
{
    return type.value() == PacketType::H265;
}

bool H265PacketizerModule::packetize(IPacketizerModuleContext *context, PacketBuffer *packet)
{
    if (!packet || !supports(packet->packetType()))
        return false;
    auto *c = dynamic_cast<H265PacketizerModuleContext *>(context);
    if (!c)
        return false;
    return c->packetize(packet);
}

bool H265PacketizerModule::flush(IPacketizerModuleContext *context)
{
    auto *c = dynamic_cast<H265PacketizerModuleContext *>(context);
    return c ? c->flushPending() : false;
}
