/*
 * Builds a small, fixed world for each test and takes it down again. SetUp writes the icon theme
 * into a temporary folder, points the icon lookup and the application folders there, and then
 * calls build(), which links devices, streams, programs, mosaics, cycles, window groups and maps
 * to one another. Expected icons are checked by colour: an icon name leads to its index, the index
 * to a colour, and the centre of the drawn icon is compared with it. IO ports get their kind from
 * the request path that addStream stores and PortCamera reads.
 */
#pragma once
// The configuration built in test code for the media model tests, a test
// icon theme of one solid colour per icon name, and a temporary overview folder.

#include "ModelsTestSupport.h"

#include "app/paths/AppPaths.h"
#include "gui/models/QMediaStreamItem.h"
#include "gui/widgets/icons/QIconFallbackLoader.h"
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/WindowGroup.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace ModelsTest
{

// A camera whose IO contexts say by their request path what they are.
class PortCamera : public TableCamera
{
public:
    // Keeps the subclass in the copy, so a clone still recognises its ports.
    Device *clone() const override { return new PortCamera(*this); }
    bool isIOInput(const TkDevice::DeviceContext *context) const override
    {
        // Compares the whole path, so a port is an input or a door here but not both. The path
        // "out" matches neither, and isIOOutput is not overridden, so the base class answers for
        // it.
        return context && context->requestUri() == "in";
    }
    bool isDoor(const TkDevice::DeviceContext *context) const override
    {
        return context && context->requestUri() == "door";
    }
};

// A name's place in this list decides its colour, and SetUp writes one picture per entry. An icon
// that a test expects by name has to be listed here, or colourOfName gives 0 for it.
inline const char *const kIconNames[] = {"site",
                                         "shop",
                                         "factory",
                                         "home",
                                         "townhall",
                                         "camera-web",
                                         "video-x-generic",
                                         "scanner",
                                         "joystick",
                                         "speaker",
                                         "emblem-programs",
                                         "door",
                                         "ioport",
                                         "image-missing",
                                         "emblem-mosaics",
                                         "emblem-cycles",
                                         "emblem-multiscreen",
                                         "emblem-maps",
                                         "computer"};

// Red grows by 10 per index, which alone keeps the colours apart: index 0 gives (20, 200, 0) and
// index 18, the last one, gives (200, 74, 154). From index 24 on red would pass 255 and wrap.
inline QRgb iconColour(int i)
{
    return qRgb(20 + i * 10, 200 - i * 7, (i * 37) % 256);
}

inline QRgb colourOfName(const char *name)
{
    for (int i = 0; i < int(std::size(kIconNames)); ++i) {
        if (qstrcmp(kIconNames[i], name) == 0)
            return iconColour(i);
    }
    // 0 stands for no icon, as in colourOf. qRgb sets full alpha, so no real theme colour can be
    // 0.
    return 0;
}

inline QRgb colourOf(const QVariant &decoration)
{
    const QIcon icon = decoration.value<QIcon>();
    // Drawn at 16x16 and read near the centre. A 192x120 pixmap scaled to fit becomes 16x10, so
    // row 8 still lies inside it. An invalid or empty decoration has no pixmap and gives 0.
    const QImage image = icon.pixmap(16, 16).toImage();
    return image.isNull() ? 0 : image.pixel(8, 8);
}

// An aggregate with defaults, so {"video", 1} is enough for a stream that is not imported and has
// no port.
struct StreamSpec {
    const char *name;
    int type;
    bool imported = false;
    const char *port = "";
};

inline QSharedPointer<NamedStreamDevice> addStream(const QSharedPointer<NamedDevice> &device, uint32_t id,
                                                   const StreamSpec &spec)
{
    QSharedPointer<NamedStreamDevice> stream = NamedStreamDevice::create(device);
    stream->setId(id);
    stream->setName(QString::fromLatin1(spec.name));
    stream->setType(spec.type);
    stream->setImported(spec.imported);
    QSharedPointer<TkDevice::DeviceContext> context(new TkDevice::DeviceContext());
    // Only type 3 marks the context as an IO port. The request path is set for the other types
    // too, as the empty default.
    if (spec.type == 3)
        context->setType("ioport");
    context->setRequestUri(spec.port);
    stream->setDeviceContext(context);
    // The stream joins the device last, with its id, type and context already in place.
    device->addStream(stream);
    return stream;
}

inline QSharedPointer<NamedProgramDevice> addProgram(const QSharedPointer<NamedDevice> &device, uint32_t id)
{
    QSharedPointer<NamedProgramDevice> program = NamedProgramDevice::create(device);
    program->setId(id);
    device->addProgram(program);
    return program;
}

// Theme, overview folder and the configuration of the tests.
class MediaFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before anything changes the search paths, as TearDown puts this value back.
        savedPaths = QIcon::themeSearchPaths();
        // The loader is one shared instance that outlives the test, so it is cleared before the
        // new theme is used and again at the end.
        QIconFallbackLoader::instance()->clear();
        QDir(temp.path()).mkpath(QStringLiteral("theme/16x16"));
        QFile index(temp.path() + QStringLiteral("/theme/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=testtheme\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
        index.close();
        for (int i = 0; i < int(std::size(kIconNames)); ++i) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(iconColour(i));
            ASSERT_TRUE(image.save(temp.path() + QStringLiteral("/theme/16x16/%1.png").arg(kIconNames[i])));
        }
        QIcon::setThemeSearchPaths({temp.path()});
        // The theme is named after its folder, "theme", not after the Name entry "testtheme" in
        // the index file.
        QIconThemeFallback::instance()->setThemeName(QStringLiteral("theme"));
        // Every folder, the user session's included, inside this test's own folder: an unset one is the
        // working folder, which may be the checkout.
        initApplicationDirectories(QDir(temp.path() + QStringLiteral("/config")));
        QDir(temp.path()).mkpath(QStringLiteral("overviews"));
        setOverviewDirectory(QDir(temp.path() + QStringLiteral("/overviews")));
        // Tests that turn the user session on write pictures into its overview folder, and opening
        // a file does not create the folder.
        QDir().mkpath(getUserOverviewDirectory().absolutePath());
        build();
    }
    void TearDown() override
    {
        // The session flag is global, so a test that turned it on must not leave it on for the
        // next one.
        setUserSessionActive(false);
        devices->clearAll();
        QIconFallbackLoader::instance()->clear();
        QIcon::setThemeSearchPaths(savedPaths);
    }

    // A 192x120 JPEG made by ffmpeg.
    QByteArray makeJpeg(const char *colour)
    {
        const QString out = temp.path() + QStringLiteral("/made_%1.jpg").arg(QString::fromLatin1(colour));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                      QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("color=c=%1:s=192x120").arg(QString::fromLatin1(colour)),
                      QStringLiteral("-frames:v"), QStringLiteral("1"), out});
        // EXPECT and not ASSERT, because ASSERT returns without a value and works only in void
        // functions. If ffmpeg fails, the test is marked as failed and goes on with whatever could
        // be read, perhaps nothing.
        EXPECT_TRUE(ffmpeg.waitForFinished(30000));
        QFile file(out);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    void build()
    {
        devices = NamedDeviceList::create();
        server = namedDevice("Recorder", 1, tableCamera("127.0.0.1", 80, "u", "p"), 1);
        // All four share name and type. Ids 100 and 102 are imported, 101 and 103 are not, which
        // gives the sort test something to order by.
        for (uint32_t i = 0; i < 4; ++i)
            serverStreams << addStream(server, 100 + i, {"srv", 1, i % 2 == 0});
        addProgram(server, 900);
        addProgram(server, 901);
        cameraA = namedDevice("CamA", 2, QSharedPointer<TkDevice::Device>(new PortCamera()), 2);
        camAVideo = addStream(cameraA, 200, {"video", 1});
        camAAudio = addStream(cameraA, 201, {"audio", 2});
        camADoor = addStream(cameraA, 202, {"door", 3, false, "door"});
        camAInput = addStream(cameraA, 203, {"input", 3, false, "in"});
        camAOutput = addStream(cameraA, 204, {"output", 3, false, "out"});
        camAProgram = addProgram(cameraA, 910);
        // Same driver as CamA but category 4, so the two differ in icon while both count as
        // cameras.
        cameraB = namedDevice("CamB", 4, QSharedPointer<TkDevice::Device>(new PortCamera()), 3);
        camBVideo = addStream(cameraB, 300, {"video", 1});
        camBInput = addStream(cameraB, 303, {"input", 3, false, "in"});
        // No driver and a stream of type 0, for the paths that have neither to go by.
        generic = namedDevice("Generic", 3, {}, 4);
        genericStream = addStream(generic, 400, {"generic", 0});
        joystick = namedDevice("Stick", 7, {}, 5);
        joystickStream = addStream(joystick, 500, {"stick", 1});
        speaker = namedDevice("Speaker", 8, {}, 6);
        speakerStream = addStream(speaker, 600, {"speak", 2});
        category0 = namedDevice("Zero", 0, {}, 7);
        category9 = namedDevice("Nine", 9, {}, 8);
        // TearDown clears only what is in this list, so a device made outside it needs its own
        // clean-up in the test.
        for (const auto &d : {server, cameraA, cameraB, generic, joystick, speaker, category0, category9})
            devices->append(d);

        mosaics = MosaicMediaList::create();
        mosaicWithA = MosaicMedia::create();
        mosaicWithA->setId(11);
        mosaicWithA->setName(QStringLiteral("Hall"));
        mosaicWithA->getItems().append(MosaicMediaItem(0, camAVideo));
        mosaicOther = MosaicMedia::create();
        mosaicOther->setId(12);
        mosaicOther->setName(QStringLiteral("Yard"));
        mosaicOther->getItems().append(MosaicMediaItem(0, camBVideo));
        mosaics->append(mosaicWithA);
        mosaics->append(mosaicOther);
        cycles = CycleStreamDeviceList::create();
        cycleWithA = CycleStreamDevice::create();
        cycleWithA->setId(21);
        cycleWithA->setName(QStringLiteral("Tour"));
        cycleWithA->addItem(CycleStreamDeviceItem(0, camAAudio));
        cycles->append(cycleWithA);
        groups = WindowGroupList::create();
        groupWithA = WindowGroup::create();
        groupWithA->setId(31);
        groupWithA->setName(QStringLiteral("Wall"));
        groupWithA->addItem(QSharedPointer<WindowGroupItem>(new WindowGroupItem(camAVideo, 0, 0, 0, 1, 1, 1, 0)));
        groups->append(groupWithA);
        maps = MapImageList::create();
        mapWithA = MapImage::create();
        mapWithA->setId(41);
        mapWithA->setName(QStringLiteral("Plan"));
        // The local pointer can go, since the map takes the item. The second map stays without
        // items.
        QSharedPointer<MapImageItem> placed = MapImageItem::create(1);
        placed->setStream(camAVideo);
        mapWithA->addItem(placed);
        mapOther = MapImage::create();
        mapOther->setId(42);
        mapOther->setName(QStringLiteral("Empty"));
        maps->append(mapWithA);
        maps->append(mapOther);
    }

    // Declared first and therefore destroyed last, so the folder is removed only after the members
    // below are gone.
    QTemporaryDir temp;
    AppPathsTesting::ScopedFolders folders;
    QStringList savedPaths;
    QSharedPointer<NamedDeviceList> devices;
    QSharedPointer<NamedDevice> server, cameraA, cameraB, generic, joystick, speaker, category0, category9;
    QList<QSharedPointer<NamedStreamDevice>> serverStreams;
    QSharedPointer<NamedStreamDevice> camAVideo, camAAudio, camADoor, camAInput, camAOutput, camBVideo, camBInput,
        genericStream, joystickStream, speakerStream;
    QSharedPointer<NamedProgramDevice> camAProgram;
    QSharedPointer<MosaicMediaList> mosaics;
    QSharedPointer<MosaicMedia> mosaicWithA, mosaicOther;
    QSharedPointer<CycleStreamDeviceList> cycles;
    QSharedPointer<CycleStreamDevice> cycleWithA;
    QSharedPointer<WindowGroupList> groups;
    QSharedPointer<WindowGroup> groupWithA;
    QSharedPointer<MapImageList> maps;
    QSharedPointer<MapImage> mapWithA, mapOther;
};

} // namespace ModelsTest
