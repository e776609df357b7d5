// The cash-register detail of a selected search result: the request to the
// fake recording server's detail route (the search tests' per-event answers)
// and the details text built from its answer, against a plain GET of the same
// answer with QNetworkAccessManager.
#include "BenchMain.h"
#include "SearchCashRoutes.h"
#include "acquisition/ModuleHttpConnector.h"
#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "gui/search/QSearchPanelViewController.h"
#include "model/NamedDevice.h"
#include "records/CashEvent.h"
#include "support/TestSecrets.h"
#include "support/acquisition/LivePeers.h"
#include "support/devices/DevicePeer.h"

#include <QApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

// The ticket of the table: event 2, listed and answered as type 3.
constexpr int TicketId = 2;
// Both benchmarks send this id and type, one through getCashEvent() and the other in the query
// string, so they ask for the same ticket.
constexpr int TicketType = 3;

// Any setup step that fails returns early and leaves ready false, which is why each benchmark
// tests it before using the peer or the device.
struct CashServer {
    CashServer()
    {
        std::string why;
        if (!AcqTest::registerRealModules(&why))
            return;
        ModuleHttpConnector::install(nullptr);
        DeviceTest::DevicePeer::Options options;
        options.user = "admin";
        options.password = TvTest::Secrets::ServerPassword;
        if (!peer.start(options))
            return;
        for (const std::string &route : SearchCashRoutes::detailRoutes())
            if (!peer.route(route))
                return;
        device = NamedDevice::create();
        device->setId(5);
        device->setCategory(NamedDevice::CategoryRecordingServer);
        QSharedPointer<TkDevice::Device> driver = ModelController::createDevice(ModelController::CategoryServer, 0);
        driver->setAccessProtocol(1);
        driver->setAccessHostname(TkCore::String("127.0.0.1"));
        // The port is known only once the peer has started, so the driver is configured after
        // start(). Its user and password come from the same options the peer was given.
        driver->setAccessPort(peer.port());
        driver->setAccessUsername(TkCore::String(options.user.c_str()));
        driver->setAccessPassword(TkCore::String(options.password.c_str()));
        device->setDevice(driver);
        // Set last, so true means that the peer runs, all detail routes are in place and the
        // device points to it.
        ready = true;
    }
    DeviceTest::DevicePeer peer;
    QSharedPointer<NamedDevice> device;
    bool ready = false;
};

// Constructed on the first call, from within a benchmark, and then shared, so the peer starts once
// and its startup stays outside both timed loops.
CashServer &server()
{
    static CashServer instance;
    return instance;
}

void BM_CashDetailFetchAndText(benchmark::State &state)
{
    CashServer &s = server();
    if (!s.ready) {
        state.SkipWithError("the fake recording server did not start");
        return;
    }
    for (auto _ : state) {
        QSharedPointer<CashEvent> event;
        // Success needs both a true result and a filled pointer; the pointer starts null in each
        // iteration, so an earlier ticket cannot pass for a new one.
        if (!ModelController::getCashEvent(s.device, &event, TicketId, TicketType, nullptr) || !event) {
            state.SkipWithError("no ticket from the fake");
            return;
        }
        benchmark::DoNotOptimize(QSearchPanelViewController::cashEventText(event));
    }
}
// Most of a request can be spent waiting, which CPU time would miss, so wall-clock time is
// measured.
BENCHMARK(BM_CashDetailFetchAndText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainGetBaseline(benchmark::State &state)
{
    CashServer &s = server();
    if (!s.ready) {
        state.SkipWithError("the fake recording server did not start");
        return;
    }
    QNetworkAccessManager manager;
    // Each arg() fills the lowest numbered marker left, so the calls must stay in marker order.
    // The query becomes event_id=2&type_event=3.
    const QUrl url(QStringLiteral("http://127.0.0.1:%1%2?event_id=%3&type_event=%4")
                       .arg(s.peer.port())
                       .arg(QLatin1String(SearchCashRoutes::kCashShowPath))
                       .arg(TicketId)
                       .arg(TicketType));
    // A new connection per request: a kept connection of this client
    // waits on the peer's delayed acknowledgement (about 40 ms a request).
    QNetworkRequest request(url);
    request.setRawHeader("Connection", "close");
    for (auto _ : state) {
        // The reply is owned here and deleted at the end of each iteration, before the manager
        // that created it goes away.
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // If the reply has already finished, its signal is past and nothing would quit the loop,
        // so exec() is entered only while it is pending.
        if (!reply->isFinished())
            loop.exec();
        const QByteArray body = reply->readAll();
        // An empty body counts as a failure too, since it would time a request that delivered no
        // ticket.
        if (reply->error() != QNetworkReply::NoError || body.isEmpty()) {
            state.SkipWithError("no answer to the plain request");
            return;
        }
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_PlainGetBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
