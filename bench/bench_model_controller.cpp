// The streamed recorded-event search: 100,000 events (about 15 MB) from an
// in-process HTTP server through ModelController::getRecordingEvents into a
// counting handler, against a bare QNetworkAccessManager download of the same
// body walked by a QXmlStreamReader. Both read the body as it arrives; the
// growth of the peak resident size over a run shows that neither holds it.
//
// And the recording list of 100,000 items read by ModelController::getRecordings
// (as the server synchronisation does) while another thread takes the model lock
// every millisecond, as GUI steps do: the longest wait of that thread.

#include "BenchMain.h"
#include "devices/model/Device.h"
#include "devices/server/ModelController.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "records/DataHandlers.h"
#include "records/RecordingStreamData.h"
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

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace
{

constexpr int kEvents = 100000;

constexpr int kRecordings = 100000;
// The stream ids in the body cycle through 0 to 15. RecordingsListLockWait creates one stream for
// each of them, so both uses must keep the same count.
constexpr int kRecordedStreams = 16;

// Builds the body on the first call and returns the same bytes afterwards. Recording i belongs to
// stream i % 16, starts i minutes after the base time and lasts 30 seconds: i = 17 gives stream 1,
// from 1700001020 to 1700001050.
const QByteArray &recordingsAnswer()
{
    static const QByteArray body = [] {
        QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recordings>\n"
                       "<storage_recording total=\"1000\" used=\"250\"/>\n");
        out.reserve(12 * 1024 * 1024);
        for (int i = 0; i < kRecordings; ++i)
            out += QStringLiteral("<recording stream_id=\"%1\" stream_name=\"Camera %1\" datetime_begin=\"%2\" "
                                  "datetime_end=\"%3\" time_ranges=\"%2,0-%3,0\"/>\n")
                       .arg(i % kRecordedStreams)
                       .arg(1700000000 + i * 60)
                       .arg(1700000030 + i * 60)
                       .toUtf8();
        out += "</recordings>\n";
        return out;
    }();
    return body;
}

// Event i gets id i + 1 and stream i % 8, and starts i seconds after the base time: i = 9 gives id
// 10, stream 1, first frame 1700000009,250000 and last frame 1700000019,0.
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

// Answers every request on 127.0.0.1 with one answer, then closes.
class AnswerServer
{
public:
    // The port is left at 0 in the zeroed address, so the system picks a free one and
    // getsockname() reads it back. If one of the three calls fails, no thread is started and
    // port() stays -1.
    explicit AnswerServer(const QByteArray &body) : m_body(body)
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
    // The flag is set first, then the listening socket is shut down to wake a blocked accept(),
    // whose failure ends serve(). The join must come before the members are destroyed, because the
    // thread uses them.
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
    // Runs on m_thread and handles one connection at a time, with the same answer whatever path
    // was asked for. Further connections wait in the listen backlog.
    void serve()
    {
        const QByteArray &body = m_body;
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nConnection: close\r\n"
                                 "Content-Length: " +
                                 std::to_string(body.size()) + "\r\n\r\n";
        while (!m_stop) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char buffer[4096];
            // A request can arrive in several pieces, so they are gathered until the blank line
            // that ends the headers. An error or an early close ends the wait too.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
                if (n <= 0)
                    break;
                request.append(buffer, size_t(n));
            }
            sendAll(client, head.data(), head.size());
            sendAll(client, body.constData(), size_t(body.size()));
            ::shutdown(client, SHUT_WR);
            // Only the sending side is closed so far. Reading on until the client closes avoids
            // closing a socket with unread input, which can reset the connection and lose body
            // data still on its way.
            while (::recv(client, buffer, sizeof(buffer), 0) > 0) {
            }
            ::close(client);
        }
    }
    static void sendAll(int fd, const char *data, size_t size)
    {
        // send() may accept only part of the data, so the pointer and the remaining size move on
        // by what was taken. MSG_NOSIGNAL makes a vanished client an error return instead of a
        // SIGPIPE, which would end the process by default.
        while (size > 0) {
            const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            data += n;
            size -= size_t(n);
        }
    }

    const QByteArray m_body;
    int m_socket = -1;
    int m_port = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

AnswerServer &server()
{
    // Started on first use and kept until the program exits, so repeated runs of the benchmarks
    // share one port and one thread.
    static AnswerServer instance(answer());
    return instance;
}

AnswerServer &recordingsServer()
{
    static AnswerServer instance(recordingsAnswer());
    return instance;
}

// Every device request answered 200, so the server's address is settled without a probe on the wire.
class AlwaysAnswering : public TkCore::IHttpConnector
{
public:
    int perform(TkCore::HttpRequest *, TkCore::HttpResponse *) override { return 200; }
};

// The override is empty: the number that ModelControllerSearch checks comes from the inherited
// getCount().
class CountingHandler : public IRecordingEventHandler
{
public:
    void onRecordingEvent(const QSharedPointer<RecordingEvent> &) override {}
};

// On Linux ru_maxrss is a high-water mark in kilobytes that never falls. The difference of two
// calls therefore shows only growth beyond the earlier peak, and is 0 for a run that stays below
// it.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A recording server on this machine, answered by the benchmark's own server on port.
QSharedPointer<NamedDevice> recordingServerAt(int port)
{
    QSharedPointer<NamedDevice> device = NamedDevice::create();
    device->setCategory(NamedDevice::CategoryRecordingServer);
    // The device must be set first, since the host and port below are written through getDevice().
    device->setDevice(ModelController::createDevice(ModelController::CategoryServer, 0));
    device->getDevice()->setAccessHostname(TkCore::String("127.0.0.1"));
    device->getDevice()->setAccessPort(port);
    return device;
}

void ModelControllerSearch(benchmark::State &state)
{
    // Builds the body before the first memory reading, so that its own megabytes do not count as
    // growth.
    answer();
    AlwaysAnswering connector;
    TkCore::IHttpConnector *previous = TkCore::IHttpConnector::defaultConnector();
    // The default connector is shared by the whole process and this one lives on the stack, so the
    // previous one has to be put back before the function returns.
    TkCore::IHttpConnector::setDefaultConnector(&connector);
    QSharedPointer<NamedDevice> device = recordingServerAt(server().port());
    // Called once the connector is installed and before the timed loop, so its cost stays out of
    // the measurement.
    ModelController::getServerVersion(device);
    RecordingEventQuery query;
    // The server ignores the query and sends every event, so the expected count is kEvents and not
    // a share for three streams.
    query.streamIds = {1, 2, 3};
    const long before = peakKilobytes();
    for (auto _ : state) {
        CountingHandler handler;
        if (!ModelController::getRecordingEvents(device, query, &handler, nullptr) || handler.getCount() != kEvents)
            state.SkipWithError("events lost");
    }
    // The value is per iteration: the library multiplies it by the iterations and divides by the
    // time, so 10 iterations in 2 seconds report 500,000 events per second.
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
        // Limits what the reply buffers to 64 KiB, so the download is held back until walk has
        // read, instead of piling up in memory.
        reply->setReadBufferSize(65536);
        QXmlStreamReader reader;
        int events = 0;
        // Parses as far as the received data goes. A tag cut between two chunks is not lost:
        // atEnd() turns true at the premature end, and the next addData() lets the reader resume
        // from there.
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
        // A reply that is already finished will not emit the signal again, so entering the loop
        // then would wait forever.
        if (!reply->isFinished())
            loop.exec();
        // Reads what may still be buffered when finished ends the loop.
        walk();
        // This also removes the connection to walk, which captures locals of this iteration by
        // reference.
        delete reply;
        if (events != kEvents)
            state.SkipWithError("events lost");
    }
    state.counters["events_per_s"] = benchmark::Counter(double(kEvents), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_growth_kB"] = double(peakKilobytes() - before);
    state.SetBytesProcessed(int64_t(state.iterations()) * answer().size());
}

// Takes the model lock every millisecond until stopped, keeping its longest wait.
class LockTaker
{
public:
    // The thread starts with construction, and stop() has to be called before destruction, because
    // destroying a joinable std::thread terminates the program.
    LockTaker()
        : m_thread([this] {
              while (!m_stop.load()) {
                  // Taken before the guard is constructed, so the difference is the time spent
                  // waiting for the lock. The inner scope releases the lock before the sleep.
                  const auto asked = std::chrono::steady_clock::now();
                  {
                      ModelLockGuard guard;
                      const auto waited = std::chrono::steady_clock::now() - asked;
                      m_longest = std::max(m_longest, std::chrono::duration<double, std::milli>(waited).count());
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          })
    {
    }
    // The longest wait, in milliseconds.
    double stop()
    {
        m_stop = true;
        // Joining first makes it valid to read m_longest, a plain double written by the thread.
        m_thread.join();
        return m_longest;
    }

private:
    std::atomic<bool> m_stop{false};
    double m_longest = 0.0;
    // Declared last so that the flag and the maximum are initialised before the thread that uses
    // them starts.
    std::thread m_thread;
};

void RecordingsListLockWait(benchmark::State &state)
{
    recordingsAnswer();
    AlwaysAnswering connector;
    TkCore::IHttpConnector *previous = TkCore::IHttpConnector::defaultConnector();
    TkCore::IHttpConnector::setDefaultConnector(&connector);
    QSharedPointer<NamedDevice> device = recordingServerAt(recordingsServer().port());
    for (int i = 0; i < kRecordedStreams; ++i) {
        const QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(device);
        // Channel ids "0" to "15" are the stream_id values in the body, which lets the recordings
        // be matched to these streams.
        stream->getDeviceContext()->setChannelId(TkCore::String::number(static_cast<unsigned>(i)));
        stream->setImported(true);
        device->addStream(stream);
    }
    ModelController::getServerVersion(device);
    double longest = 0.0;
    for (auto _ : state) {
        QSharedPointer<RecordingStreamDataList> list;
        // Created just before the call and stopped right after it, so the waits cover the reading
        // of the list and not the checks below.
        LockTaker gui;
        const bool ok = ModelController::getRecordings(device, &list, nullptr);
        longest = std::max(longest, gui.stop());
        // The first recording names stream 0, so a stream found there shows that ids were matched
        // as well as items counted.
        if (!ok || !list || list->size() != kRecordings || !list->first()->getStream())
            state.SkipWithError("recordings lost");
    }
    state.counters["gui_longest_lock_wait_ms"] = longest;
    state.SetBytesProcessed(int64_t(state.iterations()) * recordingsAnswer().size());
    device->clearStreams();
    TkCore::IHttpConnector::setDefaultConnector(previous);
}

// Wall-clock time is used because the work includes waiting for the server thread, which the
// default, the main thread's CPU time, would leave out of the rates.
BENCHMARK(ModelControllerSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RecordingsListLockWait)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareDownloadWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return TvBench::runBenchmarks<QCoreApplication>(argc, argv);
}
