// The run installs the metadata-file analysis as the analyser of the
// recorded-event search, so area searches over file streams read the files.

#include "StartupFixture.h"
#include "gui/search/metadata/FileController.h"
#include "services/workers/FileAnalysis.h"

using AppTest::StartupTest;

TEST_F(StartupTest, RunInstallsTheFileAnalysisOfAreaSearches)
{
    const FileAnalysis::Analyzer previous = FileAnalysis::analyzer();
    FileAnalysis::setAnalyzer({});
    bool installed = false;
    EXPECT_TRUE(run([&](ApplicationRunView &) {
        const FileAnalysis::Analyzer analyzer = FileAnalysis::analyzer();
        const auto *function = analyzer.target<decltype(&FileController::analyzeFile)>();
        installed = function && *function == &FileController::analyzeFile;
    }));
    EXPECT_TRUE(mainLoopRan);
    EXPECT_TRUE(installed);
    FileAnalysis::setAnalyzer(previous);
}
