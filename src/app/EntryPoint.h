#pragma once
// The entry point's work: options, the application object and the run loop.

#include <QStringList>

#include <functional>

class QApplication;

struct ProgramOptions {
    bool autostart = true;
    bool forceQtRendering = false;
    bool help = false;
    bool version = false;
    bool disableSyncThread = false;
};

namespace EntryPoint
{
// Every argument, the program path too, compared exactly with each option.
ProgramOptions readOptions(const QStringList &arguments);
ProgramOptions readOptions(int argc, char **argv);
// The usage lines, in order.
QStringList usageLines();
// The program's name and version, as "--version" prints them.
QString versionLine();

using RunFunction = std::function<bool(QApplication &, bool autostart, bool forceQtRendering)>;
// Runs until a run ends without a restart request; a quit signal or a thread
// still running after its bounded wait end the loop too. Returns the exit code.
int runLoop(QApplication &application, const ProgramOptions &options, const RunFunction &run);

// The whole program: main() calls this.
int programMain(int argc, char **argv);
} // namespace EntryPoint
