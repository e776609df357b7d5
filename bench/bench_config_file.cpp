// The configuration writer and the loader from bytes on a large configuration
// (500 devices of 16 streams, 200 mosaics, 50 cycles, 20 window groups, 20
// maps of 50 items) against a bare QDomDocument build and serialisation and a
// bare QXmlStreamReader walk of the same elements and attributes; the drivers'
// creation through the factory apart; and encodeImageFile of a 4000 x 3000
// picture against a TurboJPEG decode and encode of it.
#include "BenchConfiguration.h"
#include "BenchMain.h"
#include "app/paths/AppPaths.h"
#include "app/paths/ProgramDeviceList.h"
#include "app/paths/ProgramObjects.h"
#include "config/ConfigLoader.h"
#include "config/ConfigWriter.h"
#include "devices/model/DeviceFactory.h"
#include "devices/registry/RegisterDeviceClasses.h"
#include "devices/server/ModelController.h"
#include "model/CycleStreamDevice.h"
#include "model/DeviceAction.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "model/ServiceInfos.h"
#include "model/WindowGroup.h"
#include "records/RecordingExport.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <vector>

namespace
{

// Runs every benchmark on one shared Setup, built at the first call of setup() and kept until the
// process ends. It fills the model lists, installs them program-wide, writes them out once as XML,
// and parses that text into a flat list of elements. The writer and the loader are timed on the
// lists and the text, the bare DOM build replays the element list, and the bare reader walks the
// same text. The size of that text is the byte count behind the throughput of all four. The two
// picture benchmarks share the generated JPEG.
constexpr int Devices = 500;
constexpr int StreamsPerDevice = 16;
constexpr int Mosaics = 200;
constexpr int Cycles = 50;
constexpr int Groups = 20;
constexpr int Maps = 20;
constexpr int ItemsPerMap = 50;

// One start or end tag. A start carries the name, attributes and text; an end carries only its
// depth and the flag. A tag and its end have the same depth: an element b inside a root a gives
// start 0, start 1, end 1, end 0.
struct Element {
    QString name;
    std::vector<std::pair<QString, QString>> attributes;
    QString text;
    int depth;
    bool end;
};

// The steps of the constructor depend on one another: the drivers' classes come before the
// devices, the lists before the writer, and the text before record(). The folder serves as the
// maps directory and holds the picture, so it has to live as long as the Setup.
struct Setup {
    QTemporaryDir folder;
    QByteArray text;
    std::vector<Element> elements;
    QString picture;

    Setup()
    {
        TkDevice::registerDeviceClasses();
        TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
        setMapsDirectory(QDir(folder.path()));
        build();
        // The writer is passed no lists, so build() must have installed them before. The arguments
        // are those of the timed writer, which keeps the size of this text valid for its
        // throughput.
        ConfigWriter writer(false, true);
        text = writer.toText();
        record();
        picture = folder.filePath(QStringLiteral("big.jpg"));
        QProcess ffmpeg;
        // Draws a single 4000 x 3000 frame of a test pattern, which needs ffmpeg on the search
        // path. The arguments go to the process as a list, without a shell, so the path needs no
        // quoting. The wait lasts two minutes at most.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("testsrc2=size=4000x3000:rate=1"), QStringLiteral("-frames:v"),
                      QStringLiteral("1"), picture});
        ffmpeg.waitForFinished(120000);
    }

    // Devices are made first because mosaics and map items point to their streams, and mosaics
    // come before the cycles and window groups that refer to them. The ids given here start at 1,
    // while the loops count from 0.
    void build()
    {
        auto preferences = Preferences::create();
        for (int i = 0; i < 100; ++i)
            preferences->setValue(QStringLiteral("settings.bench.key%1").arg(i), QStringLiteral("value=%1").arg(i));
        setPreferences(preferences);
        const QSharedPointer<NamedDeviceList> devices = TvBench::generatedDevices(Devices, StreamsPerDevice);
        setNamedDeviceList(devices);
        auto mosaics = MosaicMediaList::create();
        for (int m = 0; m < Mosaics; ++m) {
            auto mosaic = MosaicMedia::create();
            mosaic->setId(uint32_t(m + 1));
            mosaic->setName(QStringLiteral("mosaic %1").arg(m));
            mosaic->setPatternId(3000);
            // Nine consecutive streams for each mosaic: mosaic 0 asks for ids 1 to 9, mosaic 1 for
            // 10 to 18, and mosaic 199 ends at 1800. The modulo keeps the ids within 1 to 8000
            // should the counts be changed.
            for (int c = 0; c < 9; ++c)
                mosaic->addStream(int16_t(c + 1),
                                  devices->getStreamById(uint32_t(1 + (m * 9 + c) % (Devices * StreamsPerDevice))));
            mosaics->append(mosaic);
        }
        setMosaicMediaList(mosaics);
        auto cycles = CycleStreamDeviceList::create();
        for (int c = 0; c < Cycles; ++c) {
            auto cycle = CycleStreamDevice::create();
            cycle->setId(uint32_t(c + 1));
            cycle->setName(QStringLiteral("cycle %1").arg(c));
            // Ten consecutive mosaics, starting at the cycle's own index: cycle 49 takes indexes
            // 49 to 58. The modulo wraps back to the first mosaic if the counts ever lead past the
            // last one.
            for (int e = 0; e < 10; ++e)
                cycle->addItem(CycleStreamDeviceItem(int16_t(e + 1), mosaics->at((c + e) % Mosaics)));
            cycles->append(cycle);
        }
        setCycleStreamDeviceList(cycles);
        auto groups = WindowGroupList::create();
        for (int g = 0; g < Groups; ++g) {
            auto group = WindowGroup::create();
            group->setId(uint32_t(g + 1));
            group->setName(QStringLiteral("group %1").arg(g));
            // Every group refers to the same first eight mosaics, so Mosaics must not go below 8.
            for (int w = 0; w < 8; ++w)
                group->addItem(QSharedPointer<WindowGroupItem>(
                    new WindowGroupItem(mosaics->at(w), 0, w * 10, w * 10, 640, 480, w + 1, int16_t(w + 1))));
            groups->append(group);
        }
        setWindowGroupList(groups);
        auto maps = MapImageList::create();
        for (int m = 0; m < Maps; ++m) {
            auto map = MapImage::create();
            map->setId(uint32_t(m + 1));
            map->setName(QStringLiteral("map %1").arg(m));
            map->setType(MapImage::TypeGeographic);
            map->setLatitude(48.5);
            map->setLongitude(2.25);
            // The numbering runs on from map to map, so no two items share an id: map 0 has 1 to
            // 50, map 1 has 51 to 100, and map 19 ends at 1000. The same number picks the item's
            // stream.
            for (int i = 0; i < ItemsPerMap; ++i) {
                auto item = MapImageItem::create(m * ItemsPerMap + i + 1);
                item->setStream(
                    devices->getStreamById(uint32_t(1 + (m * ItemsPerMap + i) % (Devices * StreamsPerDevice))));
                item->setPosition(48.5 + i * 0.001, 2.25);
                map->addItem(item);
            }
            maps->append(map);
        }
        setMapImageList(maps);
        // Services, actions and recording exports are installed as empty lists, so they add no
        // entries of their own to the text.
        setServiceInfosList(ServiceInfosList::create());
        setDeviceActionList(DeviceActionList::create());
        setRecordingExportList(RecordingExportList::create());
    }

    // The writer's elements and attributes, for the baselines to build and walk the same.
    void record()
    {
        QXmlStreamReader reader(text);
        int depth = 0;
        while (!reader.atEnd()) {
            const auto token = reader.readNext();
            if (token == QXmlStreamReader::StartElement) {
                Element e{reader.name().toString(), {}, {}, depth++, false};
                // The reader's names and values are views that the next read may invalidate, hence
                // the copies into QString.
                for (const auto &a : reader.attributes())
                    e.attributes.emplace_back(a.name().toString(), a.value().toString());
                elements.push_back(std::move(e));
            } else if (token == QXmlStreamReader::Characters && !reader.isWhitespace()) {
                // The text goes to the record pushed last, which is the open element as long as
                // its text comes before any child. The whitespace used for indentation is filtered
                // out by the condition.
                elements.back().text = reader.text().toString();
            } else if (token == QXmlStreamReader::EndElement) {
                // The reader reports an end for an empty element too, so each start gets its end;
                // the DOM baseline relies on this to keep its stack balanced.
                elements.push_back(Element{{}, {}, {}, --depth, true});
            }
        }
    }
};

// The benchmarks call this before their loops, so the cost of building stays out of the timings.
// The library may enter a benchmark function several times to settle the iteration count, and each
// entry gets the same object.
Setup &setup()
{
    static Setup s;
    return s;
}

void BM_ConfigWriter(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        ConfigWriter writer(false, true);
        benchmark::DoNotOptimize(writer.toText().size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * s.text.size());
}
BENCHMARK(BM_ConfigWriter)->Unit(benchmark::kMillisecond);

void BM_BareDomBuildAndSerialise(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        QDomDocument document;
        document.appendChild(document.createProcessingInstruction(
            QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
        // The chain of open elements. QDomElement is a handle to a shared node, so a child
        // appended to the copy at the back lands in the document's tree. With the stack empty, the
        // element becomes the root of the document.
        std::vector<QDomElement> stack;
        for (const Element &e : s.elements) {
            if (e.end) {
                stack.pop_back();
                continue;
            }
            QDomElement element = document.createElement(e.name);
            for (const auto &a : e.attributes)
                element.setAttribute(a.first, a.second);
            if (!e.text.isEmpty())
                element.appendChild(document.createTextNode(e.text));
            (stack.empty() ? static_cast<QDomNode &>(document) : stack.back()).appendChild(element);
            stack.push_back(element);
        }
        // The conversion to UTF-8 is included because the writer's result is bytes as well.
        benchmark::DoNotOptimize(document.toString(1).toUtf8().size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * s.text.size());
}
BENCHMARK(BM_BareDomBuildAndSerialise)->Unit(benchmark::kMillisecond);

void BM_ConfigLoaderFromBytes(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        ConfigLoader loader(s.text);
        benchmark::DoNotOptimize(loader.isLoaded());
        // What refers to others is cleared before what it refers to: maps, groups and cycles, then
        // mosaics, and devices last. This happens inside the loop, so letting the objects go
        // counts in the loader's time.
        loader.getMapImages()->clearAll();
        loader.getWindowGroups()->clearAll();
        loader.getCycles()->clearAll();
        loader.getMosaics()->clearAll();
        loader.getRecordingExports()->clear();
        loader.getDevices()->clearAll();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * s.text.size());
}
BENCHMARK(BM_ConfigLoaderFromBytes)->Unit(benchmark::kMillisecond);

void BM_BareStreamReaderWalk(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        QXmlStreamReader reader(s.text);
        // Adding up the lengths gives the copied values a use, so the walk cannot be optimised
        // away.
        qsizetype total = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement) {
                for (const auto &a : reader.attributes())
                    total += a.value().toString().size();
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * s.text.size());
}
BENCHMARK(BM_BareStreamReaderWalk)->Unit(benchmark::kMillisecond);

// What the loader spends in the factory: one driver per device and one context per stream.
void BM_DriverCreationThroughTheFactory(benchmark::State &state)
{
    // Called only for its effect: the device classes must be registered and the factory
    // initialised before drivers are created.
    setup();
    for (auto _ : state) {
        for (int d = 0; d < Devices; ++d) {
            auto driver = ModelController::createDevice(NamedDevice::CategoryGenericStream, 0);
            // The caller owns each context and deletes it at once, and the driver is released at
            // the end of its pass. One iteration makes 500 drivers and 8,000 contexts without
            // piling them up.
            for (int s = 0; s < StreamsPerDevice; ++s)
                delete driver->createContext();
            benchmark::DoNotOptimize(driver.data());
        }
    }
}
BENCHMARK(BM_DriverCreationThroughTheFactory)->Unit(benchmark::kMillisecond);

void BM_EncodeImageFile(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(ConfigWriter::encodeImageFile(s.picture).size());
}
BENCHMARK(BM_EncodeImageFile)->Unit(benchmark::kMillisecond);

void BM_TurboJpegDecodeEncode(benchmark::State &state)
{
    Setup &s = setup();
    QFile file(s.picture);
    file.open(QIODevice::ReadOnly);
    // The file is read once ahead of the loop, so the baseline's time contains no disk access.
    const QByteArray jpeg = file.readAll();
    tjhandle decoder = tjInitDecompress();
    tjhandle encoder = tjInitCompress();
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    // Only the header is read here, to learn the size of the picture. The RGB buffer then takes
    // three bytes per pixel, 36,000,000 for 4000 x 3000, and is reused by every iteration.
    tjDecompressHeader3(decoder, reinterpret_cast<const unsigned char *>(jpeg.constData()), jpeg.size(), &width,
                        &height, &subsampling, &colorspace);
    std::vector<unsigned char> pixels(size_t(width) * height * 3);
    for (auto _ : state) {
        unsigned char *out = nullptr;
        unsigned long outSize = 0;
        // The encoder runs only if the decoder succeeded, as it reads the pixels just written. A
        // pitch of 0 means rows without padding, which matches the size of the buffer. Since out
        // is null, TurboJPEG allocates the output itself.
        if (tjDecompress2(decoder, reinterpret_cast<const unsigned char *>(jpeg.constData()), jpeg.size(),
                          pixels.data(), width, 0, height, TJPF_RGB, 0) != 0 ||
            tjCompress2(encoder, pixels.data(), width, 0, height, TJPF_RGB, &out, &outSize, TJSAMP_420, 75, 0) != 0) {
            state.SkipWithError(tjGetErrorStr2(nullptr));
            break;
        }
        // fromRawData wraps the encoder's buffer without copying it, so the base64 text must be
        // made before tjFree releases that buffer. Without the release, each iteration would leak
        // one encoded picture.
        benchmark::DoNotOptimize(
            QByteArray::fromRawData(reinterpret_cast<const char *>(out), qsizetype(outSize)).toBase64().size());
        tjFree(out);
    }
    tjDestroy(decoder);
    tjDestroy(encoder);
}
BENCHMARK(BM_TurboJpegDecodeEncode)->Unit(benchmark::kMillisecond);

} // namespace

// No widget is created by these benchmarks, so a QCoreApplication is enough.
int main(int argc, char **argv)
{
    return TvBench::runBenchmarks<QCoreApplication>(argc, argv);
}
