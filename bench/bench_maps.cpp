// Map widgets: a paint of many items (every mouse move repaints) against the
// same number of plain ellipses, and the time until a full view of tiles is
// loaded one request at a time against six parallel requests for the same tiles.
#include "BenchMain.h"
#include "gui/widgets/maps/QAbstractMapStyle.h"
#include "gui/widgets/maps/QMapWidget.h"
#include "gui/widgets/maps/QOSMMapStyle.h"
#include "gui/widgets/maps/QOpenStreetMapSlippyMap.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace
{

// Measures painting into an off-screen image and loading tiles from a local server process. The
// style declared here maps coordinates one to one, so the item benchmark carries no projection
// cost. Both tile benchmarks share one server, started on first use, and skip themselves when it
// gave no port. The parallel one takes its tile list from a probe map set to the same size,
// position and zoom as the styled map.
class BenchStyle : public QAbstractMapStyle
{
public:
    using QAbstractMapStyle::QAbstractMapStyle;
    QPoint mapToWidget(double x, double y) const override { return QPoint(int(x), int(y)); }
    QPointF widgetToMap(int x, int y) const override { return QPointF(x, y); }
    void setScale(int value) { radiusScale = value; }
};

void BM_PaintItems(benchmark::State &state)
{
    QMapWidget widget;
    widget.resize(1280, 800);
    BenchStyle style(&widget);
    style.setScale(40);
    // The fixed seed repeats the same items in every run.
    QRandomGenerator random(7);
    for (int i = 0; i < state.range(0); ++i) {
        QMapImageItem item;
        // Types cycle through 1 to 9: item 0 gets 1, item 8 gets 9 and item 9 gets 1 again.
        item.setType(1 + i % 9);
        item.setPosition(float(random.bounded(1280)), float(random.bounded(800)));
        item.setName(QStringLiteral("Item %1").arg(i));
        item.setAngle(float(random.bounded(360)));
        item.setDirection(float(random.bounded(360)));
        item.setRadius(1.0f);
        style.addItem(item);
    }
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        // The painter ends with each pass, so the next fill works on an image that nothing is
        // painting on.
        QPainter painter(&image);
        style.paint(&painter, nullptr);
    }
}
BENCHMARK(BM_PaintItems)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_PlainEllipses(benchmark::State &state)
{
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    // Same seed as BM_PaintItems, but two numbers are drawn for a point against four for an item,
    // so the two sets of positions differ.
    QRandomGenerator random(7);
    std::vector<QPoint> points;
    for (int i = 0; i < state.range(0); ++i)
        points.emplace_back(random.bounded(1280), random.bounded(800));
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(68, 114, 230));
        // Each circle is 20 pixels wide around its point: (100, 50) gives a rectangle from (90,
        // 40).
        for (const QPoint &p : points)
            painter.drawEllipse(QRect(p.x() - 10, p.y() - 10, 20, 20));
    }
}
BENCHMARK(BM_PlainEllipses)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// The tile server with 20 ms latency, started once.
struct TileServerProcess {
    // Blocks for up to 10 s until the server prints its first line. "PORT 8123" gives 8123; with
    // no such line port stays -1, and an unreadable number gives 0, which is why callers test for
    // port <= 0.
    TileServerProcess()
    {
        process.start("/usr/bin/python3",
                      {QStringLiteral(TV_SOURCE_DIR "/tests/peers/tile_server.py"), "--latency-ms", "20"});
        process.waitForReadyRead(10000);
        const QByteArray line = process.readLine().trimmed();
        if (line.startsWith("PORT "))
            port = line.mid(5).toInt();
    }
    // Asks the server to end and waits up to 3 s; QProcess's own destructor kills it if it is
    // still running.
    ~TileServerProcess()
    {
        process.terminate();
        process.waitForFinished(3000);
    }
    QProcess process;
    int port = -1;
};

TileServerProcess &tileServer()
{
    static TileServerProcess server;
    return server;
}

void BM_TilesLoadedOneAtATime(benchmark::State &state)
{
    const int port = tileServer().port;
    if (port <= 0) {
        state.SkipWithError("no tile server");
        return;
    }
    for (auto _ : state) {
        // Widget, style and map are built again in each pass, and that work is timed too.
        QMapWidget widget;
        widget.resize(1920, 1080);
        QOSMMapStyle style(&widget);
        style.setPosition(47, 2, 12);
        style.updateSize();
        QEventLoop loop;
        QObject::connect(style.tileMap(), &QOpenStreetMapSlippyMap::loaded, &loop, &QEventLoop::quit);
        // Ends the wait after two minutes if loaded never comes; the tile count then shows how far
        // the load got.
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        style.setServer(QStringLiteral("127.0.0.1:%1").arg(port), "http");
        loop.exec();
        state.counters["tiles"] = style.tileMap()->cachedTileCount();
    }
}
// Nearly all of a pass is spent waiting for replies, which CPU time would miss, hence real time.
BENCHMARK(BM_TilesLoadedOneAtATime)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TilesSixParallel(benchmark::State &state)
{
    const int port = tileServer().port;
    if (port <= 0) {
        state.SkipWithError("no tile server");
        return;
    }
    // The same tiles as the view above.
    QOpenStreetMapSlippyMap probe(nullptr);
    probe.setSize(1920, 1080);
    probe.setLatitude(47);
    probe.setLongitude(2);
    probe.setZoom(12);
    probe.invalidate();
    const QRect range = probe.getTileRange();
    QStringList urls;
    // QRect::right() is left + width - 1, so this loop takes one column more than the width: left
    // 10 and width 3 run from 10 to 13. The rows work the same way.
    for (int x = range.left(); x <= range.right() + 1; ++x)
        for (int y = range.top(); y <= range.bottom() + 1; ++y)
            urls << QStringLiteral("http://127.0.0.1:%1/service/tiles/default/12/%2/%3.png").arg(port).arg(x).arg(y);
    for (auto _ : state) {
        QNetworkAccessManager manager;
        QEventLoop loop;
        int next = 0, done = 0;
        // A std::function, so that the finished handler can call it again by name. The handlers
        // hold references to these locals, which is sound because the loop quits only once the
        // last reply has finished.
        std::function<void()> startOne = [&]() {
            // With 20 addresses, six start at once, the first 14 replies each start another, the
            // next five return here and the twentieth ends the loop.
            if (next >= urls.size())
                return;
            QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(urls.at(next++))));
            QObject::connect(reply, &QNetworkReply::finished, [&, reply]() {
                // Decoded and thrown away, so the time includes decoding. A failed request also
                // emits finished, so it counts as done.
                QImage().loadFromData(reply->readAll());
                // The reply is still emitting its signal here, so it must not be deleted directly.
                reply->deleteLater();
                if (++done == urls.size())
                    loop.quit();
                else
                    startOne();
            });
        };
        for (int i = 0; i < 6; ++i)
            startOne();
        loop.exec();
        state.counters["tiles"] = urls.size();
    }
}
BENCHMARK(BM_TilesSixParallel)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Qt reads QT_LOGGING_RULES as its logging starts up, so the variable is set before the benchmarks
// are entered.
int main(int argc, char **argv)
{
    // One debug line per tile would bury the results.
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
