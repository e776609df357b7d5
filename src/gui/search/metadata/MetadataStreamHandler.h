#pragma once
// Takes the frames of one recorded file from the module chain and turns each
// stretch of frames whose motion blocks meet the searched area (or that
// follow a match within the merge gap) into one motion event.

#include "media/modules/StreamHandler.h"
#include "toolkit/core/Timeval.h"

#include <QSharedPointer>

struct MetadataSearchCriteria;
class IRecordingEventHandler;
class QStoppable;
class RecordingEvent;

class MetadataStreamHandler : public StreamHandler
{
public:
    // None of the pointers is owned; handler and stoppable may be null.
    MetadataStreamHandler(const MetadataSearchCriteria *criteria, IRecordingEventHandler *handler,
                          QStoppable *stoppable);
    ~MetadataStreamHandler() override;

    // Every frame, also an ignored one, is deleted here before returning.
    bool onPacketized(FrameBuffer *buffer, FrameMeta *meta) override;

    // The access context the stop request aborts (not owned).
    void setAccessContext(IAccessModuleContext *context) { accessContext = context; }
    // Hands the event being built to the handler, if any.
    void flushPendingEvent();
    void dropPendingEvent() { pendingEvent.reset(); }
    const QSharedPointer<RecordingEvent> &getPendingEvent() const { return pendingEvent; }

private:
    void examine(const FrameMeta &meta);

    const MetadataSearchCriteria *criteria;
    IRecordingEventHandler *handler;
    QSharedPointer<RecordingEvent> pendingEvent;
    TkCore::Timeval lastMatchTime;
    bool lastFrameMatched = false;
    QStoppable *stoppable;
    IAccessModuleContext *accessContext = nullptr;
};
