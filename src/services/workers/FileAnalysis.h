#pragma once
// The metadata analysis of local recorded files, as the recorded-event search
// reaches it: the analyser (FileController::analyzeFile) is installed at
// start-up. Without one, every analysis fails with a log line.

#include "gui/search/metadata/MetadataSearchCriteria.h"

#include <QSharedPointer>

#include <functional>

class IRecordingEventHandler;
class NamedStreamDevice;
class QStoppable;

class FileAnalysis
{
public:
    // True when the whole file was read; each event found goes to the handler
    // (which may be null) at once. The analyser polls the stop flag (may be null).
    using Analyzer =
        std::function<bool(const QSharedPointer<NamedStreamDevice> &stream, const MetadataSearchCriteria *criteria,
                           IRecordingEventHandler *handler, QStoppable *stoppable)>;

    // An empty function removes the analyser.
    static void setAnalyzer(const Analyzer &analyzer);
    static Analyzer analyzer();

    static bool analyzeFile(const QSharedPointer<NamedStreamDevice> &stream, const MetadataSearchCriteria *criteria,
                            IRecordingEventHandler *handler, QStoppable *stoppable);

private:
    FileAnalysis() = delete;
};
