#include "gui/search/metadata/MetadataStreamHandler.h"

#include "gui/search/metadata/MetadataSearchCriteria.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "records/DataHandlers.h"
#include "records/RecordingEvent.h"
#include "support/QStoppable.h"

#include <QtGlobal>

#include <memory>

namespace
{

constexpr int64_t MsecsPerSecond = 1000;
constexpr int64_t UsecsPerSecond = 1000000;
constexpr int64_t UsecsPerMsec = 1000;

// A bound is set when it is not null and not all zero.
bool isSet(const TkCore::Timeval &bound)
{
    return !bound.isNull() && (bound.seconds() != 0 || bound.microseconds() != 0);
}

// The pause from last to t in milliseconds as Timeval::diffMsecs counts it,
// without its overflow for the far-apart times a damaged file may carry.
__int128 pauseMsecs(const TkCore::Timeval &t, const TkCore::Timeval &last)
{
    __int128 seconds = __int128(t.seconds()) - last.seconds();
    __int128 micros = __int128(t.microseconds()) - last.microseconds();
    if (micros < 0) {
        micros += UsecsPerSecond;
        seconds -= 1;
    }
    return seconds * MsecsPerSecond + micros / UsecsPerMsec;
}

} // namespace

MetadataStreamHandler::MetadataStreamHandler(const MetadataSearchCriteria *criteria, IRecordingEventHandler *handler,
                                             QStoppable *stoppable)
    : criteria(criteria), handler(handler), stoppable(stoppable)
{
}

MetadataStreamHandler::~MetadataStreamHandler() = default;

bool MetadataStreamHandler::onPacketized(FrameBuffer *buffer, FrameMeta *meta)
{
    const std::unique_ptr<FrameBuffer> ownedBuffer(buffer);
    const std::unique_ptr<FrameMeta> ownedMeta(meta);
    if (stoppable && stoppable->mustStop()) {
        // Repeated for every frame until the access has stopped.
        qDebug("[FileController] Aborting metadata stream search");
        if (accessContext)
            accessContext->abort();
        return true;
    }
    if (!buffer || !meta || !criteria || !buffer->dataType().isVideo())
        return true;
    examine(*meta);
    return true;
}

void MetadataStreamHandler::examine(const FrameMeta &meta)
{
    const TkCore::Timeval &t = meta.timestamp();

    bool inRange = true;
    if (isSet(criteria->begin) && !(t >= criteria->begin))
        inRange = false;
    else if (isSet(criteria->end))
        inRange = t <= criteria->end;

    bool extend = false;
    if (criteria->area.hasAnyBit()) {
        const TkCore::Block8 &blocks = meta.blocks();
        bool matchTested = true;
        if (blocks.bitCount() == 0) {
            // No blocks: the frame carries on whatever the last frame with blocks was.
            inRange = lastFrameMatched;
        } else if (!criteria->area.intersects(blocks)) {
            // Compared up to the smaller of the two grids: a file's grid may be larger than the area.
            lastFrameMatched = false;
            matchTested = false;
        } else {
            lastMatchTime = t;
            lastFrameMatched = true;
        }
        extend = matchTested && inRange;
    }

    if (!extend) {
        const bool pauseContinues = !lastMatchTime.isNull() && criteria->mergeGap != 0 &&
                                    pauseMsecs(t, lastMatchTime) <= __int128(criteria->mergeGap) * MsecsPerSecond;
        if (!pauseContinues) {
            flushPendingEvent();
            return;
        }
    }

    if (!pendingEvent) {
        pendingEvent = RecordingEvent::create(0);
        pendingEvent->setFirstFrameTime(t);
    }
    pendingEvent->setLastFrameTime(t);
    pendingEvent->setType(RecordingEvent::TypeMotion);
}

void MetadataStreamHandler::flushPendingEvent()
{
    if (!pendingEvent)
        return;
    const QSharedPointer<RecordingEvent> event = pendingEvent;
    pendingEvent.reset();
    if (handler)
        handler->onRecordingEvent(event);
}
