#pragma once
// The metadata analysis of local recorded files, as the recorded-event search
// reaches it: the analyser itself lives in the application layer above and
// is installed at start-up. Without one, every analysis fails with a log line.

#include "toolkit/core/Block8.h"
#include "toolkit/core/String.h"

#include <QSharedPointer>

#include <cstdint>
#include <functional>

class IRecordingEventHandler;
class NamedStreamDevice;
class QStoppable;

class FileController
{
public:
    // What one search asks of every local file it analyses.
    class AnalyzeParams
    {
    public:
        int32_t beginSeconds = 0;
        int32_t beginMicroseconds = 0;
        int32_t endSeconds = 0;
        int32_t endMicroseconds = 0;
        // Longest pause between matching frames that still continues an event; 0 for none.
        int32_t mergeValue = 0;
        TkCore::Block8 area;
        int32_t eventTypes = 0;
        TkCore::String sourceId;
    };

    // True when the whole file was read; each event found goes to the handler
    // (which may be null) at once. The analyser polls the stop flag (may be null).
    using Analyzer = std::function<bool(const QSharedPointer<NamedStreamDevice> &stream, const AnalyzeParams &params,
                                        IRecordingEventHandler *handler, QStoppable *stoppable)>;

    // An empty function removes the analyser.
    static void setAnalyzer(const Analyzer &analyzer);
    static Analyzer analyzer();

    static bool analyze(const QSharedPointer<NamedStreamDevice> &stream, const AnalyzeParams &params,
                        IRecordingEventHandler *handler, QStoppable *stoppable);

private:
    FileController() = delete;
};
