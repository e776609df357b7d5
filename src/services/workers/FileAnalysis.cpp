#include "services/workers/FileAnalysis.h"

#include <QMutex>
#include <QMutexLocker>

namespace
{

QMutex analyzerMutex;

FileController::Analyzer &installedAnalyzer()
{
    static FileController::Analyzer analyzer;
    return analyzer;
}

} // namespace

void FileController::setAnalyzer(const Analyzer &analyzer)
{
    const QMutexLocker locker(&analyzerMutex);
    installedAnalyzer() = analyzer;
}

FileController::Analyzer FileController::analyzer()
{
    const QMutexLocker locker(&analyzerMutex);
    return installedAnalyzer();
}

bool FileController::analyze(const QSharedPointer<NamedStreamDevice> &stream, const AnalyzeParams &params,
                             IRecordingEventHandler *handler, QStoppable *stoppable)
{
    // A copy: the analysis may run for minutes while start-up code could replace the analyser.
    const Analyzer run = analyzer();
    if (!run) {
        qCritical("[FileController] No file analysis is installed");
        return false;
    }
    return run(stream, params, handler, stoppable);
}
