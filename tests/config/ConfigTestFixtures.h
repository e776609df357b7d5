#pragma once
// What the configuration tests share: the device factory as the program sets
// it up, a seeded random source for the password cipher, the program-wide
// objects put back after each test, pictures made by ffmpeg, and readers of
// the written text.

#include "app/paths/AppPaths.h"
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
#include "support/QStringCipher.h"
#include "support/QtMessageCapture.h"
#include "support/TempDir.h"
#include "support/TkQtConversions.h"
#include "support/config/ConfigImportSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>

namespace CfgTest
{

inline uint32_t firstProduct(int (*table)(const TkDevice::ProductEntry **))
{
    const TkDevice::ProductEntry *rows = nullptr;
    return table(&rows) > 0 ? rows[0].productId : 0;
}

// The factory and class registry as the program sets them up, for the test's lifetime.
struct DeviceFactoryScope {
    DeviceFactoryScope()
    {
        TkDevice::registerDeviceClasses();
        TkDevice::DeviceFactory::initialize(TkDevice::DeviceFactory::instance());
    }
    ~DeviceFactoryScope()
    {
        TkDevice::DeviceFactory::dispose(TkDevice::DeviceFactory::instance());
        TkDevice::DeviceClassRegistry::clear();
    }
};

// The cipher's random byte from a seeded source; the previous source comes back at the end.
struct SeededCipher {
    explicit SeededCipher(quint32 seed = 20261214) : seedValue(seed), generator(seed)
    {
        previous = QStringCipher::setRandomGenerator(&generator);
    }
    ~SeededCipher() { QStringCipher::setRandomGenerator(previous); }
    void reseed() { generator.seed(seedValue); }
    quint32 seedValue;
    QRandomGenerator generator;
    QRandomGenerator *previous = nullptr;
};

// Program-wide objects and maps folder of each test, put back afterwards;
// the configuration installed by the test is released at the end.
class ConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mapsPath = QString::fromStdString(dir.file("maps"));
        QDir().mkpath(mapsPath);
        setMapsDirectory(QDir(mapsPath));
        installed = TvTest::ConfigurationSet::empty();
        installed.install();
    }
    void TearDown() override
    {
        for (auto &set : owned)
            set.release();
        installed.release();
    }
    // Installs a configuration built by the test.
    void install(const TvTest::ConfigurationSet &set)
    {
        installed = set;
        installed.install();
    }
    // A loader's results, released at the end of the test.
    TvTest::ConfigurationSet keep(const ConfigLoader &loader)
    {
        owned.push_back(TvTest::ConfigurationSet::fromLoader(loader));
        return owned.back();
    }
    QByteArray write(bool pictures = false, bool exports = false)
    {
        ConfigWriter writer(pictures, exports);
        return writer.toText();
    }

    TvTest::ProgramObjectsGuard guard;
    DeviceFactoryScope factory;
    TvTest::TempDir dir;
    QString mapsPath;
    TvTest::ConfigurationSet installed;
    std::vector<TvTest::ConfigurationSet> owned;
};

inline QSharedPointer<NamedDevice> makeDevice(uint32_t id, int category, uint32_t product, const QString &name = {})
{
    auto device = NamedDevice::create();
    device->setId(id);
    device->setCategory(category);
    device->setProductId(product);
    device->setName(name);
    device->setDevice(ModelController::createDevice(unsigned(category), int(product)));
    return device;
}

inline QSharedPointer<NamedStreamDevice> addStream(const QSharedPointer<NamedDevice> &device, uint32_t id,
                                                   const char *channel = nullptr)
{
    auto stream = NamedStreamDevice::create(device);
    stream->setId(id);
    if (channel && stream->getDeviceContext())
        stream->getDeviceContext()->setChannelId(TkCore::String(channel));
    device->addStream(stream);
    return stream;
}

// The decoded preferences text of a written document.
inline QByteArray preferencesText(const QByteArray &document)
{
    const qsizetype start = document.indexOf("<properties>");
    if (start < 0)
        return {};
    const qsizetype end = document.indexOf("</properties>", start);
    return QByteArray::fromBase64(document.mid(start + 12, end - start - 12));
}

// The lines of the document that hold the element's start tag.
inline QList<QByteArray> elementLines(const QByteArray &document, const QByteArray &element)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : document.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("<" + element + " ") || trimmed == "<" + element + "/>" ||
            trimmed == "<" + element + ">")
            lines.append(trimmed);
    }
    return lines;
}

// One attribute of a start-tag line, unescaped as the XML reader gives it; null when absent.
inline QString attributeOf(const QByteArray &line, const char *name)
{
    QXmlStreamReader reader(line.endsWith("/>") ? line : line + "</x>");
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            if (!reader.attributes().hasAttribute(QLatin1String(name)))
                return QString();
            return reader.attributes().value(QLatin1String(name)).toString();
        }
    }
    return QString();
}

// A picture made by ffmpeg (testsrc2, the same in every run) of that size,
// passed through the filters given (for example "gblur=sigma=4"), in the
// format the suffix names.
inline bool makePicture(const QString &path, int width, int height, const QString &filters = QString())
{
    QString graph = QStringLiteral("testsrc2=size=%1x%2:rate=1").arg(width).arg(height);
    if (!filters.isEmpty())
        graph += QLatin1Char(',') + filters;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                  QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), graph,
                  QStringLiteral("-frames:v"), QStringLiteral("1"), path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0 && QFile::exists(path);
}

// Mean absolute difference per channel of two pictures of one size; -1 when the sizes differ.
inline double meanDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar *p = x.constScanLine(row);
        const uchar *q = y.constScanLine(row);
        for (int i = 0; i < x.width() * 3; ++i)
            sum += std::abs(int(p[i]) - int(q[i]));
    }
    return sum / (double(x.width()) * x.height() * 3);
}

} // namespace CfgTest
