#pragma once
// What the server synchronisation reports of its passes: the start and the
// end of each pass and, in between, the recorded periods of the played
// streams. Called in the synchronisation thread.

#include <QSharedPointer>

class NamedStreamDeviceList;
class RecordingStreamDataList;

class IDeviceEventHandler
{
public:
    virtual ~IDeviceEventHandler() = default;

    virtual void onSynchronizationStarted() = 0;
    virtual void onSynchronizationFinished() = 0;
    // The played streams and the periods the servers recorded of them.
    virtual void onRecordingStreamData(const QSharedPointer<NamedStreamDeviceList> &streams,
                                       const QSharedPointer<RecordingStreamDataList> &data) = 0;
};
