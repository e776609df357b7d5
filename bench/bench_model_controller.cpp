// The streamed recorded-event search: 100,000 events (about 15 MB) from an
// in-process HTTP server through ModelController::getRecordingEvents into a
// counting handler, against a bare QNetworkAccessManager download of the same
// body walked by a QXmlStreamReader. Both read the body as it arrives; the
// growth of the peak resident size over a run shows that neither holds it.

#include "BenchMain.h"
#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "model/NamedDevice.h"
#include "records/DataHandlers.h"
#include "toolkit/system/Http.h"
#include "toolkit/system/HttpConnector.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace
{

constexpr int kEvents = 100000;

const QByteArray &answer()
{
    static const QByteArray body = [] {
        QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recording_events>\n");
        out.reserve(16 * 1024 * 1024);
        for (int i = 0; i < kEvents; ++i)
            out +=
                QStringLiteral("<recording_event id=\"%1\" stream_id=\"%2\" first_frame_time=\"%3,250000\" "
                               "last_frame_time=\"%4,0\" type=\"2\" origin_stream_id=\"0\" overview_stream_id=\"%2\" "
                               "provider_type=\"axis\" subtype=\"0\" data=\"\" source=\"camera\"/>\n")
                    .arg(i + 1)
                    .arg(i % 8)
                    .arg(1700000000 + i)
                    .arg(1700000010 + i)
                    .toUtf8();
        out += "</recording_events>\n";
        return out;
    }();
    return body;
}

// Answers every request on 127.0.0.1 with the search answer, then closes.
class AnswerServer
{
public:
    AnswerServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int on = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        socklen_t length = sizeof(address);
        if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 ||
            ::listen(m_socket, 8) != 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~AnswerServer()
    {
        m_stop = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        if (m_thread.joinable())
            m_thread.join();
    }
    int port() const { return m_port; }

private:
    void serve()
    {
        const QByteArray &body = answer();
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nConnection: close\r\n"
                                 "Content-Length: " +
                                 std::to_string(body.size()) + "\r\n\r\n";
        while (!m_stop) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
                if (n <= 0)
                    break;
                request.append(buffer, size_t(n));
            }
            sendAll(client, head.data(), head.size());
            sendAll(client, body.constData(), size_t(body.size()));
            ::shutdown(client, SHUT_WR);
            while (::recv(client, buffer, sizeof(buffer), 0) > 0) {
            }
            ::close(client);
        }
    }
    static void sendAll(int fd, const char *data, size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            data += n;
            size -= size_t(n);
        }
    }

    int m_socket = -1;
    int m_port = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

AnswerServer &server()
{
    static AnswerServer instance;
    return instance;
}

// Every device request answered 200, so the server's address is settled without a probe on the wire.
class AlwaysAnswering : public TkCore::IHttpConnector
{
public:
    int perform(TkCore::HttpRequest *, TkCore::HttpResponse *) override { return 200; }
};

class CountingHandler : public IRecordingEventHandler
{
public:
    void onRecordingEvent(const QSharedPointer<RecordingEvent> &) override {}
};

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void ModelControllerSearch(benchmark::State &state)
{
    answer();
    AlwaysAnswering connector;
    TkCore::IHttpConnector *previous = TkCore::IHttpConnector::defaultConnector();
    TkCore::IHttpConnector::setDefaultConnector(&connector);
    QSharedPointer<NamedDevice> device = NamedDevice::create();
    device->setCategory(NamedDevice::CategoryRecordingServer);
    device->setDevice(ModelController::createDevice(ModelController::CategoryServer, 0));
    device->getDevice()->setAccessHostname(TkCore::String("127.0.0.1"));
    device->getDevice()->setAccessPort(server().port());
    ModelController::getServerVersion(device);
    RecordingEventQuery query;
    query.streamIds = {1, 2, 3};
    const long before = peakKilobytes();
    for (auto _ : state) {
        CountingHandler handler;
        if (!ModelController::getRecordingEvents(device, query, &handler, nullptr) || handler.getCount() != kEvents)
            state.SkipWithError("events lost");
    }
    state.counters["events_per_s"] = benchmark::Counter(double(kEvents), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_growth_kB"] = double(peakKilobytes() - before);
    state.SetBytesProcessed(int64_t(state.iterations()) * answer().size());
    TkCore::IHttpConnector::setDefaultConnector(previous);
}

void BareDownloadWalk(benchmark::State &state)
{
    answer();
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/service/list_recording_events").arg(server().port()));
    const long before = peakKilobytes();
    for (auto _ : state) {
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(url));
        reply->setReadBufferSize(65536);
        QXmlStreamReader reader;
        int events = 0;
        auto walk = [&] {
            reader.addData(reply->readAll());
            while (!reader.atEnd()) {
                reader.readNext();
                if (reader.isStartElement() && reader.name() == u"recording_event") {
                    const QXmlStreamAttributes attributes = reader.attributes();
                    benchmark::DoNotOptimize(attributes.size());
                    ++events;
                }
            }
        };
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::readyRead, walk);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        walk();
        delete reply;
        if (events != kEvents)
            state.SkipWithError("events lost");
    }
    state.counters["events_per_s"] = benchmark::Counter(double(kEvents), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_growth_kB"] = double(peakKilobytes() - before);
    state.SetBytesProcessed(int64_t(state.iterations()) * answer().size());
}

BENCHMARK(ModelControllerSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareDownloadWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runBenchmarks<QCoreApplication>(argc, argv);
}
