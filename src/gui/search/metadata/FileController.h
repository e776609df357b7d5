#pragma once
// The motion search of a stream played from a local file: the file is read
// through the media module chain on the calling thread and every motion
// event found goes to the handler as soon as it closes.

#include <QSharedPointer>

struct MetadataSearchCriteria;
class IRecordingEventHandler;
class NamedStreamDevice;
class QStoppable;

class FileController
{
public:
    virtual ~FileController() = default;

    // True when the whole file was read. Handler and stoppable may be null; a
    // stop request aborts the read and drops the event being built.
    static bool analyzeFile(const QSharedPointer<NamedStreamDevice> &stream, const MetadataSearchCriteria *criteria,
                            IRecordingEventHandler *handler, QStoppable *stoppable);

private:
    FileController() = default;
};
