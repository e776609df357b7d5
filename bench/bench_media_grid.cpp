// The media grid's relayout plus the size of every cell, for 4, 16 and 64
// cells in the square and best-fit layouts and a 16-cell mosaic pattern,
// against filling a plain QGridLayout with the same widgets in the same
// places. Both activate their layout once per round on a shown 1280 x 720
// widget.
#include "BenchMain.h"
#include "gui/stream/QAbstractMediaView.h"
#include "gui/stream/QMediaGridView.h"
#include "model/MosaicPattern.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

class BenchCell : public QAbstractMediaView
{
public:
    explicit BenchCell(QWidget *parent) : QAbstractMediaView(2, parent) {}
};

// Sixteen cells over 5 x 5: one of 2 x 2, then fifteen single ones, with a
// row stretch.
QSharedPointer<MosaicPattern> sixteenCellPattern()
{
    auto pattern = MosaicPattern::create(5, 5);
    pattern->addCell({2, 2});
    for (int i = 0; i < 15; ++i)
        pattern->addCell({1, 1});
    pattern->setRowStretch(0, 2);
    return pattern;
}

struct Placement {
    int row, column, rowSpan, columnSpan;
};

// Where the grid puts each cell, read back once to give the baseline the same places.
std::vector<Placement> placementsOf(QGridLayout *layout, const std::vector<QWidget *> &widgets)
{
    std::vector<Placement> out;
    for (QWidget *w : widgets) {
        Placement p{0, 0, 1, 1};
        const int index = layout->indexOf(w);
        if (index >= 0)
            layout->getItemPosition(index, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
        out.push_back(p);
    }
    return out;
}

QMediaGridViewDescription describe(int layout)
{
    QMediaGridViewDescription description(layout);
    if (layout == 4)
        description.setPattern(sixteenCellPattern());
    return description;
}

void BM_GridRelayout(benchmark::State &state)
{
    const int layoutType = int(state.range(0));
    const int n = int(state.range(1));
    QMediaGridView grid(0);
    grid.resize(1280, 720);
    for (int i = 0; i < n; ++i)
        grid.addMediaView(new BenchCell(&grid));
    grid.setDescription(describe(layoutType));
    grid.show();
    int width = 0;
    for (auto _ : state) {
        grid.relayout(false, false);
        for (int i = 0; i < n; ++i)
            width += grid.getCellSize(i, n, true).width();
        grid.getGridLayout()->activate();
    }
    benchmark::DoNotOptimize(width);
}

void BM_PlainGridLayout(benchmark::State &state)
{
    const int layoutType = int(state.range(0));
    const int n = int(state.range(1));
    // The places come from one relayout of the real grid.
    QMediaGridView reference(0);
    reference.resize(1280, 720);
    std::vector<QWidget *> referenceCells;
    for (int i = 0; i < n; ++i) {
        auto *cell = new BenchCell(&reference);
        referenceCells.push_back(cell);
        reference.addMediaView(cell);
    }
    reference.setDescription(describe(layoutType));
    reference.relayout(false, false);
    std::vector<Placement> places = placementsOf(reference.getGridLayout(), referenceCells);
    const int placed = layoutType == 4 ? std::min(n, 16) : n;

    QWidget host;
    host.resize(1280, 720);
    auto *layout = new QGridLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    std::vector<QWidget *> cells;
    for (int i = 0; i < n; ++i)
        cells.push_back(new BenchCell(&host));
    host.show();
    for (auto _ : state) {
        while (QLayoutItem *item = layout->takeAt(0))
            delete item;
        for (int i = 0; i < placed; ++i)
            layout->addWidget(cells[size_t(i)], places[size_t(i)].row, places[size_t(i)].column,
                              places[size_t(i)].rowSpan, places[size_t(i)].columnSpan);
        layout->activate();
    }
}

void gridArguments(benchmark::internal::Benchmark *b)
{
    for (int layout : {0, 3})
        for (int n : {4, 16, 64})
            b->Args({layout, n});
    b->Args({4, 16});
}

BENCHMARK(BM_GridRelayout)->Apply(gridArguments)->ArgNames({"layout", "cells"})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainGridLayout)->Apply(gridArguments)->ArgNames({"layout", "cells"})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
