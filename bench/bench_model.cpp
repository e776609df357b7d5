// Linear lookups of the configuration lists (what the program does) against a
// QHash index built from the same lists: 200 devices with 8 streams each.
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"

#include <QByteArray>
#include <QHash>

#include <benchmark/benchmark.h>

namespace
{
// With kStreamsPerDevice this gives 200 x 8 = 1600 streams. kLastChannel is a literal, so it must
// be changed by hand with either constant.
constexpr int kDevices = 200;
constexpr int kStreamsPerDevice = 8;

// Holds the same stream objects under their devices, in a flat list and in two hashes, so a walk
// and an index lookup search identical data.
struct Configuration {
    QSharedPointer<NamedDeviceList> devices = NamedDeviceList::create();
    QSharedPointer<NamedStreamDeviceList> streams = NamedStreamDeviceList::create();
    QHash<uint32_t, QSharedPointer<NamedStreamDevice>> byId;
    QHash<QByteArray, QList<QSharedPointer<NamedStreamDevice>>> byChannel;

    Configuration()
    {
        // Stream ids run on across devices instead of restarting, so each is unique: stream s of
        // device d gets d * 8 + s + 1, for example 199 * 8 + 7 + 1 = 1600.
        uint32_t id = 1;
        for (int d = 0; d < kDevices; ++d) {
            auto device = NamedDevice::create();
            device->setId(static_cast<uint32_t>(d + 1));
            for (int s = 0; s < kStreamsPerDevice; ++s) {
                auto stream = QSharedPointer<NamedStreamDevice>::create(device);
                stream->setId(id++);
                auto context = QSharedPointer<TkDevice::DeviceContext>::create();
                const QByteArray channel = QByteArray::number(d) + "-" + QByteArray::number(s);
                context->setChannelId(TkCore::String(channel.constData()));
                stream->setDeviceContext(context);
                device->addStream(stream);
                streams->append(stream);
                byId.insert(stream->getId(), stream);
                // The value is a list, so streams sharing a channel would all be kept; here every
                // channel text is distinct and each list holds one stream.
                byChannel[channel].append(stream);
            }
            devices->append(device);
        }
    }
    ~Configuration() { devices->clearAll(); }
};

Configuration &configuration()
{
    // Built on the first call, which the benchmarks make before their timed loops, so the setup is
    // not measured.
    static Configuration c;
    return c;
}

// The last stream: the walk's worst case.
constexpr uint32_t kLastId = kDevices * kStreamsPerDevice;
// Device 199 and stream 7 in the "d-s" form built above: the same stream as kLastId.
const char kLastChannel[] = "199-7";

void BM_DeviceListGetStreamById(benchmark::State &state)
{
    Configuration &c = configuration();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.devices->getStreamById(kLastId));
}
BENCHMARK(BM_DeviceListGetStreamById);

void BM_HashIndexStreamById(benchmark::State &state)
{
    Configuration &c = configuration();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.byId.value(kLastId));
}
BENCHMARK(BM_HashIndexStreamById);

void BM_StreamListGetByChannelId(benchmark::State &state)
{
    Configuration &c = configuration();
    const TkCore::String channel(kLastChannel);
    for (auto _ : state)
        benchmark::DoNotOptimize(c.streams->getByChannelId(channel));
}
BENCHMARK(BM_StreamListGetByChannelId);

void BM_HashIndexByChannel(benchmark::State &state)
{
    Configuration &c = configuration();
    const QByteArray channel(kLastChannel);
    for (auto _ : state)
        benchmark::DoNotOptimize(c.byChannel.value(channel));
}
BENCHMARK(BM_HashIndexByChannel);
} // namespace

BENCHMARK_MAIN();
