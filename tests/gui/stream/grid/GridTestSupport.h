#pragma once
// Test cells for the grid: plain media cells that count their hook calls and
// write them, with their name, to a journal shared by the cells of a test.

#include "gui/stream/QAbstractMediaView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QStringList>

namespace GridTest
{

constexpr int TestCellType = 2;

class TestCell : public QAbstractMediaView
{
public:
    TestCell(const QString &name, QStringList *journal = nullptr, QWidget *parent = nullptr)
        : QAbstractMediaView(TestCellType, parent), name(name), journal(journal)
    {
        setObjectName(name);
    }

    void windowMoved() override { note("windowMoved"); }
    void updateMediaInfos() override
    {
        ++infosUpdates;
        note("updateMediaInfos");
    }
    void highlightModeChanged(int mode) override
    {
        ++modeChanges;
        lastMode = mode;
        note("highlightModeChanged");
    }
    void setAnalysisOverlaysVisible(bool visible) override
    {
        ++overlayCalls;
        overlaysVisible = visible;
        note("setAnalysisOverlaysVisible");
    }
    void clearHighlightSelection() override
    {
        ++highlightClears;
        note("clearHighlightSelection");
    }
    void updateStatistics(int elapsedMs) override
    {
        lastElapsed = elapsedMs;
        note("updateStatistics");
    }

    QString name;
    QStringList *journal;
    int infosUpdates = 0;
    int modeChanges = 0;
    int lastMode = -1;
    int overlayCalls = 0;
    bool overlaysVisible = false;
    int highlightClears = 0;
    int lastElapsed = -1;

private:
    void note(const char *what)
    {
        if (journal)
            journal->append(name + QLatin1Char(':') + QLatin1String(what));
    }
};

// Deferred deletions run only from the event loop's own level.
inline void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace GridTest
