/*
 * Carries one stream from raw access data to packetized frames and, when a muxer is set, on into
 * that muxer. onContentType picks the demuxer, onAccessData feeds it, onDemuxedPacket routes each
 * packet to the packetizer of its stream, and onPacketized writes video frames to the muxer. The
 * object registers itself as handler of the demuxer and packetizers it creates, and owns them as
 * well as the muxer. onContentType has to succeed before data is accepted.
 */
#include "media/modules/StreamHandler.h"

#include "media/modules/ModulesController.h"
#include "media/types/FrameBuffer.h"
#include "media/types/PacketBuffer.h"
#include "toolkit/core/Log.h"

StreamHandler::StreamHandler() = default;

StreamHandler::StreamHandler(const StreamIdentifier &identifier) : m_identifier(identifier) {}

StreamHandler::~StreamHandler()
{
    // The packetizers and the demuxer hold this object as their handler, so they are deleted while
    // its members still exist.
    dropPacketizers();
    delete m_demux;
    m_demux = nullptr;
    delete m_muxer;
    m_muxer = nullptr;
}

bool StreamHandler::prepareForPlay()
{
    return true;
}

bool StreamHandler::releaseStream()
{
    return true;
}

bool StreamHandler::resetStream()
{
    return true;
}

void StreamHandler::setStreamIdentifier(const StreamIdentifier &identifier)
{
    if (identifier != m_identifier)
        m_identifier = identifier;
}

void StreamHandler::setMuxerContext(IMuxModuleContext *context)
{
    // Setting the current context again must not delete it. Any other value, null included,
    // replaces and deletes the old one.
    if (context == m_muxer)
        return;
    delete m_muxer;
    m_muxer = context;
    // A new muxer needs its own begin, which onPacketized calls at the next video frame.
    m_muxerStarted = false;
}

void StreamHandler::dropPacketizers()
{
    for (Slot &slot : m_slots) {
        delete slot.context;
        slot.context = nullptr;
        // Index -1 marks a slot as free, so context and index are reset together.
        slot.streamIndex = -1;
    }
}

bool StreamHandler::onContentType(IAccessModuleContext *, int32_t containerType, int32_t flags)
{
    // Stream indexes and packet types belong to the old content, so its packetizers go along with
    // its demuxer. If no new demuxer is found, m_demux stays null and onAccessData refuses data.
    dropPacketizers();
    delete m_demux;
    m_demux = nullptr;

    QSharedPointer<IDemuxModule> module = ModulesController::instance()->findDemuxModule(containerType);
    if (module)
        m_demux = module->createContext(containerType, flags);
    if (!m_demux) {
        TkCore::logWarning("[Modules] Stream #%d: No module found for data type %d", streamId(), containerType);
        return false;
    }
    m_demux->setHandler(this);
    TkCore::logDebug("[Modules] Stream #%d: New context initialized for data type %d", streamId(), containerType);
    return true;
}

bool StreamHandler::onContentInfos(IAccessModuleContext *, IAccessContentInfos *)
{
    return true;
}

bool StreamHandler::onAccessBegin(IAccessModuleContext *, const char *)
{
    return true;
}

bool StreamHandler::onAccessEnd(IAccessModuleContext *context, const char *)
{
    // The picture a depacketizer holds is the last one of a stream that ended; after a failure or an abort
    // it is an old one (from before a stall) that must not reach the listeners as the newest.
    const bool normalEnd = !context || context->endResult() == IAccessModule::StartEnded;
    // Flushing comes before the muxer is closed, so a frame delivered through onPacketized can
    // still be written. A null context counts as a normal end.
    for (Slot &slot : m_slots) {
        if (slot.context && normalEnd)
            slot.context->flush();
    }
    if (m_muxer) {
        TkCore::logDebug("[Modules] Stream #%d: End of the muxer part", streamId());
        m_muxer->end();
        m_muxerStarted = false;
        delete m_muxer;
        // The muxer serves one access run; writing again takes a new setMuxerContext. Demuxer and
        // packetizers stay until the next onContentType or destruction.
        m_muxer = nullptr;
    }
    return true;
}

bool StreamHandler::onAccessData(IAccessModuleContext *, const uint8_t *data, uint32_t length, int32_t *flags,
                                 IModuleDataInfos *infos)
{
    if (!m_demux)
        return false;
    if (!m_demux->demux(data, length, flags, infos)) {
        TkCore::logWarning("[Modules] Stream #%d: Unable to demux data", streamId());
        return false;
    }
    return true;
}

bool StreamHandler::onDemuxedPacket(int32_t streamIndex, PacketBuffer *packet)
{
    if (!packet)
        return false;
    // With a selection, packets of other streams are dropped but reported as handled, so the drop
    // does not look like a failure.
    if (m_selectedStreamIndex != -1) {
        if (streamIndex != m_selectedStreamIndex)
            return true; // not selected: dropped
    } else if (streamIndex == -1) {
        // Stored as -1, the index would make an occupied slot look free, so an unnumbered stream
        // is treated as stream 0.
        streamIndex = 0;
    }

    Slot *slot = nullptr;
    for (Slot &candidate : m_slots) {
        // Slots fill from the front and are freed together, so a stream's own slot comes before
        // any free one. If streams 0 and 1 hold the first two slots, a packet of stream 1 stops at
        // the second and one of stream 2 takes the third, if there is one.
        if (candidate.streamIndex == streamIndex || candidate.streamIndex == -1) {
            slot = &candidate;
            break;
        }
    }
    if (!slot) {
        TkCore::logWarning("[Modules] Stream #%d: Unable to depacketize ", streamId());
        return false;
    }
    if (!slot->context) {
        slot->context = createPacketizerContext(packet->packetType());
        if (!slot->context)
            return false; // the slot stays free: the next packet tries again
        slot->streamIndex = streamIndex;
    }
    return slot->context->packetize(packet);
}

IPacketizerModuleContext *StreamHandler::createPacketizerContext(const PacketType &type)
{
    IPacketizerModuleContext *context = nullptr;
    QSharedPointer<IPacketizerModule> module = ModulesController::instance()->findPacketizerModule(type);
    if (module)
        context = module->createContext(PacketType(type));
    if (!context) {
        TkCore::logWarning("[Modules] Stream #%d: No module found for packet type %d", streamId(), type.value());
        return nullptr;
    }
    // The handler is set before the first packet goes in, so that frames find their way to
    // onPacketized.
    context->setHandler(this);
    context->setTimeCheckDisabled(m_timeCheckDisabled);
    TkCore::logDebug("[Modules] Stream #%d: New context initialized for packet type %d", streamId(), type.value());
    return context;
}

bool StreamHandler::onPacketized(FrameBuffer *frame, FrameMeta *meta)
{
    // Having no muxer, or a frame that is not video, is no error: the frame is just not written.
    if (!m_muxer || !frame || !frame->dataType().isVideo())
        return true;
    m_muxer->setDataType(frame->dataType());
    // begin waits for the first video frame because the data type is known only then, and it is
    // set just above.
    if (!m_muxerStarted) {
        m_muxer->begin();
        m_muxerStarted = true;
    }
    m_muxer->write(frame, meta);
    return true;
}

void StreamHandler::onError(const ModuleError &) {}
