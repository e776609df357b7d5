#include "services/workers/FileAnalysis.h"

#include <QMutex>
#include <QMutexLocker>

namespace
{

QMutex analyzerMutex;

FileAnalysis::Analyzer &installedAnalyzer()
{
    static FileAnalysis::Analyzer analyzer;
    return analyzer;
}

} // namespace

void FileAnalysis::setAnalyzer(const Analyzer &analyzer)
{
    const QMutexLocker locker(&analyzerMutex);
    installedAnalyzer() = analyzer;
}

FileAnalysis::Analyzer FileAnalysis::analyzer()
{
    const QMutexLocker locker(&analyzerMutex);
    return installedAnalyzer();
}

bool FileAnalysis::analyzeFile(const QSharedPointer<NamedStreamDevice> &stream, const MetadataSearchCriteria *criteria,
                               IRecordingEventHandler *handler, QStoppable *stoppable)
{
    // A copy: the analysis may run for minutes while start-up code could replace the analyser.
    const Analyzer run = analyzer();
    if (!run) {
        qCritical("[FileAnalysis] No file analysis is installed");
        return false;
    }
    return run(stream, criteria, handler, stoppable);
}
