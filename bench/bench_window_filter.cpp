// What the main window's application-wide watcher adds to every event of the
// GUI thread: non-mouse events and mouse moves outside full screen sent to a
// plain widget, with the window (and so its filter on the application) and
// without it. The goal is under 50 ns added per event.
#include "BenchMain.h"
#include "gui/main/views/QApplicationGUIModels.h"
#include "gui/main/views/QWindowMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <memory>

namespace
{

constexpr int EventsPerRound = 1000000;

class Receiver : public QWidget
{
protected:
    bool event(QEvent *event) override
    {
        benchmark::DoNotOptimize(event->type());
        return true;
    }
};

// state.range(0): 1 with the window's filter installed, 0 without.
std::unique_ptr<QWindowMain> windowFor(const benchmark::State &state, QApplicationGUIModels *models)
{
    if (state.range(0) == 0)
        return nullptr;
    return std::make_unique<QWindowMain>(models, QStringLiteral("Talvenor-viewer"), false);
}

void NonMouseEvents(benchmark::State &state)
{
    QApplicationGUIModels models;
    const auto window = windowFor(state, &models);
    Receiver receiver;
    QEvent event(QEvent::User);
    for (auto _ : state) {
        for (int i = 0; i < EventsPerRound; ++i)
            QCoreApplication::sendEvent(&receiver, &event);
    }
    state.SetItemsProcessed(state.iterations() * EventsPerRound);
    state.SetLabel(state.range(0) ? "with the window's filter" : "without (baseline)");
}

void MouseMovesOutsideFullScreen(benchmark::State &state)
{
    QApplicationGUIModels models;
    const auto window = windowFor(state, &models);
    Receiver receiver;
    const QPointF at(10, 10);
    QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    for (auto _ : state) {
        for (int i = 0; i < EventsPerRound; ++i)
            QCoreApplication::sendEvent(&receiver, &move);
    }
    state.SetItemsProcessed(state.iterations() * EventsPerRound);
    state.SetLabel(state.range(0) ? "with the window's filter" : "without (baseline)");
}

} // namespace

BENCHMARK(NonMouseEvents)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MouseMovesOutsideFullScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
