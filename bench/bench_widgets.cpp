// One view refresh of the leaf proxy (its row count and the texts of 40
// visible rows) with the leaf table, freshly built or kept, and with the walk
// of the tree per call, against a flat model holding the same leaves; and a
// cached icon of the fallback theme against copying a QIcon.
#include "BenchMain.h"
#include "gui/widgets/QLeafProxyModel.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
constexpr int kLeavesPerGroup = 20;
constexpr int kVisibleRows = 40;

// Groups of 20 leaves under sites of 10 groups, as devices with streams.
void fillTree(QStandardItemModel &model, int leaves)
{
    QStandardItem *site = nullptr;
    for (int group = 0; group < leaves / kLeavesPerGroup; ++group) {
        if (group % 10 == 0) {
            site = new QStandardItem(QStringLiteral("site %1").arg(group / 10));
            model.appendRow(site);
        }
        auto *device = new QStandardItem(QStringLiteral("device %1").arg(group));
        for (int leaf = 0; leaf < kLeavesPerGroup; ++leaf)
            device->appendRow(new QStandardItem(QStringLiteral("camera %1-%2").arg(group).arg(leaf)));
        site->appendRow(device);
    }
}

QRegularExpression benchFilter(bool filtered)
{
    // About a tenth of the leaves: those ending in 7.
    return filtered ? QRegularExpression(QStringLiteral("7$"), QRegularExpression::CaseInsensitiveOption)
                    : QRegularExpression();
}

// A refresh of the middle of the list.
int refresh(const QAbstractItemModel &model)
{
    const int rows = model.rowCount();
    const int first = qMax(0, rows / 2 - kVisibleRows / 2);
    int length = 0;
    for (int row = first; row < qMin(rows, first + kVisibleRows); ++row)
        length += int(model.index(row, 0).data().toString().size());
    return length;
}

enum Mode { TableRebuilt, TableKept, Walk };

void BM_LeafProxyRefresh(benchmark::State &state)
{
    const int leaves = int(state.range(0));
    const bool filtered = state.range(1) != 0;
    const Mode mode = Mode(state.range(2));
    QStandardItemModel model;
    fillTree(model, leaves);
    QLeafProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setLeafTableEnabled(mode != Walk);
    const QRegularExpression filter = benchFilter(filtered);
    proxy.setFilterRegExp(filter);
    for (auto _ : state) {
        if (mode == TableRebuilt)
            proxy.setFilterRegExp(filter); // a reset drops the table
        benchmark::DoNotOptimize(refresh(proxy));
    }
    state.SetLabel(mode == TableRebuilt ? "table rebuilt" : mode == TableKept ? "table kept" : "walk");
}
BENCHMARK(BM_LeafProxyRefresh)
    ->ArgsProduct({{1000, 5000}, {0, 1}, {TableRebuilt, TableKept}})
    ->Unit(benchmark::kMicrosecond);
// The walk costs visible rows times the tree: far fewer iterations suffice.
BENCHMARK(BM_LeafProxyRefresh)
    ->ArgsProduct({{1000, 5000}, {0, 1}, {Walk}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_FlatModelRefresh(benchmark::State &state)
{
    const int leaves = int(state.range(0));
    const bool filtered = state.range(1) != 0;
    QStandardItemModel model;
    const QRegularExpression filter = benchFilter(filtered);
    for (int i = 0; i < leaves; ++i) {
        const QString text = QStringLiteral("camera %1-%2").arg(i / kLeavesPerGroup).arg(i % kLeavesPerGroup);
        if (!filtered || text.indexOf(filter) != -1)
            model.appendRow(new QStandardItem(text));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(refresh(model));
}
BENCHMARK(BM_FlatModelRefresh)->ArgsProduct({{1000, 5000}, {0, 1}})->Unit(benchmark::kMicrosecond);

QTemporaryDir *g_themeFolder = nullptr;

void prepareTheme()
{
    if (g_themeFolder)
        return;
    g_themeFolder = new QTemporaryDir;
    const QString root = g_themeFolder->path();
    QDir(root).mkpath(QStringLiteral("benchtheme/16x16"));
    QFile index(root + QStringLiteral("/benchtheme/index.theme"));
    index.open(QIODevice::WriteOnly);
    index.write("[Icon Theme]\nName=benchtheme\nDirectories=16x16\n\n[16x16]\nSize=16\n");
    index.close();
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::green);
    image.save(root + QStringLiteral("/benchtheme/16x16/media-playback-start.png"));
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << root);
    QIconThemeFallback::instance()->setThemeName(QStringLiteral("benchtheme"));
}

void BM_IconFromThemeCached(benchmark::State &state)
{
    prepareTheme();
    const QString name = QStringLiteral("media-playback-start");
    QIconFallbackLoader::fromTheme(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(QIconFallbackLoader::fromTheme(name).cacheKey());
}
BENCHMARK(BM_IconFromThemeCached);

// For reference: the toolkit theme's own cached lookup, which fromTheme asks first.
void BM_ToolkitFromTheme(benchmark::State &state)
{
    prepareTheme();
    const QString name = QStringLiteral("media-playback-start");
    for (auto _ : state)
        benchmark::DoNotOptimize(QIcon::fromTheme(name).cacheKey());
}
BENCHMARK(BM_ToolkitFromTheme);

void BM_IconCopy(benchmark::State &state)
{
    prepareTheme();
    const QIcon icon = QIconFallbackLoader::fromTheme(QStringLiteral("media-playback-start"));
    for (auto _ : state) {
        QIcon copy = icon;
        benchmark::DoNotOptimize(copy.cacheKey());
    }
}
BENCHMARK(BM_IconCopy);

} // namespace

int main(int argc, char **argv)
{
    const int result = TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
    delete g_themeFolder;
    return result;
}
