/*
 * Gives depacketizers a common exit for finished frames. Packets go from the context to its
 * module, and frames come back through notifyPacketized, which completes the metadata before the
 * handler sees it. The time of the last frame stays in the context, so one context must serve one
 * stream.
 */
#include "media/modules/IPacketizerModule.h"

#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "media/types/H264Utils.h"
#include "media/types/H265Utils.h"
#include "media/types/JPEGUtils.h"
#include "toolkit/core/Log.h"

IPacketizerModule::~IPacketizerModule() = default;

bool IPacketizerModule::flush(IPacketizerModuleContext *)
{
    return true;
}

IPacketizerModuleHandler::~IPacketizerModuleHandler() = default;

IPacketizerModuleContext::IPacketizerModuleContext(IModule *module, const PacketType &type)
    : IModuleContext(module, 0), m_packetType(type)
{
}

IPacketizerModuleContext::~IPacketizerModuleContext() = default;

bool IPacketizerModuleContext::packetize(PacketBuffer *packet)
{
    // The cast is unchecked: the context must have been built with an IPacketizerModule.
    return static_cast<IPacketizerModule *>(module())->packetize(this, packet);
}

bool IPacketizerModuleContext::flush()
{
    return static_cast<IPacketizerModule *>(module())->flush(this);
}

bool IPacketizerModuleContext::notifyPacketized(FrameBuffer *frame, FrameMeta *meta)
{
    // The caller gives up both objects on every path, so metadata without a frame is deleted here.
    if (!frame) {
        delete meta;
        return false;
    }
    const DataType &type = frame->dataType();
    if (type.isVideo()) {
        const uint32_t code = type.code();
        const uint8_t *data = frame->data();
        // The VP8 and VP9 tests read data[0]; an empty frame keeps the key flag it came with.
        const bool hasByte = data && frame->size() > 0;
        if (code == DataType::VideoH264) {
            frame->setKeyFrame(H264Utils::isKeyFrame(*frame));
        } else if (code == DataType::VideoHEVC) {
            frame->setKeyFrame(H265Utils::isKeyFrame(*frame));
        } else if (code == DataType::VideoJPEG || code == DataType::VideoMJPG) {
            TkCore::Size size;
            if (meta && JPEGUtils::size(*frame, size))
                meta->setFrameSize(size);
        } else if (code == DataType::VideoVP80) {
            // In VP8 a clear lowest bit marks a key frame: 0x10 gives true, 0x11 gives false.
            if (hasByte)
                frame->setKeyFrame((data[0] & 0x01) == 0);
        } else if (code == DataType::VideoVP90) {
            // Here bit 2 decides: 0x82 gives true, 0x86 gives false.
            if (hasByte)
                frame->setKeyFrame((data[0] & 0x04) == 0);
        }
    }

    if (meta) {
        // Filled in before the order check, so that the check compares the time that will be
        // delivered.
        if (meta->timestamp().isNull())
            meta->setTimestamp(frame->timestamp());
        // The check is off until setTimeCheckDisabled(false) is called; until then times may
        // repeat or go back.
        if (!m_timeCheckDisabled) {
            if (m_previousFrameTime.isNull()) {
                m_previousFrameTime = meta->timestamp();
            } else if (TkCore::Timeval::lessOrEqual(meta->timestamp(), m_previousFrameTime)) {
                TkCore::logWarning("[Packetizer] Previous frame has same time: %llu,%llu",
                                   (unsigned long long)m_previousFrameTime.seconds(),
                                   (unsigned long long)m_previousFrameTime.microseconds());
                // Moves one microsecond past the last delivered time. After 10 s 500 us, a frame
                // at 10 s 400 us leaves with 10 s 501 us, and another at 10 s 501 us with 10 s 502
                // us.
                m_previousFrameTime.add(0, 1);
                meta->setTimestamp(m_previousFrameTime);
            }
            m_previousFrameTime = meta->timestamp();
        }
        if (meta->timestamp().isNull())
            TkCore::logError("[Packetizer] Frame time must not be null");
    }

    if (!m_handler) {
        // Nobody takes them: they must not leak.
        delete frame;
        delete meta;
        return false;
    }
    return m_handler->onPacketized(frame, meta);
}
