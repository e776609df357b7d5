// Overview pictures: layout, migration from the flat layout, storing from
// bytes and from frames, removal, user-session ciphering, file errors.

#include "ControllerTestFixture.h"

#include "acquisition/frames/Frame.h"
#include "model/NamedStreamDevice.h"
#include "support/QError.h"
#include "support/QFileSignature.h"
#include "support/QStringCipher.h"
#include "support/QtMessageCapture.h"
#include "support/SecretSettings.h"
#include "support/acquisition/LivePeers.h"
#include "support/media/MediaClips.h"
#include "toolkit/core/Footprint.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>

namespace
{

using CtlTest::ControllerTest;

// The constructor taking a pointer and a size makes its own copy, so the result stays valid after
// the source bytes are gone.
QByteArray bytesOf(const FhTest::Bytes &bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// A file that cannot be opened gives an empty array, just as an empty file does. Tests that need
// to tell the two apart check with QFileInfo::exists as well.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, so a test can name a nested path such as
// devices/7/stream_12.jpg directly. WriteOnly truncates, so an existing file is replaced. Empty
// bytes also succeed, since 0 written equals size 0, and leave an empty file behind.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Fixture for the picture tests. Two JPEGs are made once and shared by the whole suite, while each
// test gets a new device with id 7 and a new stream with id 12. The ids go into the paths, so the
// base picture is expected at devices/7/stream_12.jpg and a resized copy at
// devices/7/stream_12_160x120.jpg.
class Overviews : public ControllerTest
{
protected:
    // The two pictures have the same size but different content, so comparing bytes tells which of
    // them a file holds.
    static void SetUpTestSuite()
    {
        s_jpeg = new QByteArray(bytesOf(FhTest::makeMedia("-f lavfi -i testsrc=size=320x240 -frames:v 1", "jpg")));
        s_otherJpeg =
            new QByteArray(bytesOf(FhTest::makeMedia("-f lavfi -i smptebars=size=320x240 -frames:v 1", "jpg")));
    }
    static void TearDownTestSuite()
    {
        delete s_jpeg;
        delete s_otherJpeg;
    }

    // The base set-up comes first, before configuration() is used for the overview path. A failed
    // assertion here makes GoogleTest skip the test body, so the tests can rely on s_jpeg holding
    // data.
    void SetUp() override
    {
        ControllerTest::SetUp();
        ASSERT_FALSE(s_jpeg->isEmpty()) << "ffmpeg made no picture";
        // This only names the folder and creates nothing on disk. Several tests depend on that
        // when they check that a call left no folder behind.
        overview = QDir(configuration() + QStringLiteral("/overview"));
        device = NamedDevice::create();
        device->setId(7);
        stream = NamedStreamDevice::create(device);
        stream->setId(12);
    }

    // Builds the absolute path as text only, so it works for files that do not exist.
    QString at(const QString &relative) const { return overview.absoluteFilePath(relative); }

    static QByteArray *s_jpeg;
    static QByteArray *s_otherJpeg;
    QDir overview;
    QSharedPointer<NamedDevice> device;
    QSharedPointer<NamedStreamDevice> stream;
};

QByteArray *Overviews::s_jpeg = nullptr;
QByteArray *Overviews::s_otherJpeg = nullptr;

TEST_F(Overviews, ResizedCopyIsMadeFromTheBaseAtExactlyTheSize)
{
    ASSERT_TRUE(writeAll(at("devices/7/stream_12.jpg"), *s_jpeg));
    // 320x240 is 4:3 while 184x115 is 1.6:1, so a scaling that kept the proportions would miss the
    // size checked below.
    const QString path = ApplicationController::getPictureOverviewPath(stream, 184, 115);
    EXPECT_EQ(path, at("devices/7/stream_12_184x115.jpg"));
    EXPECT_EQ(QImage(path).size(), QSize(184, 115));
    // A size of 0x0 asks for the base picture itself, so the path has no size suffix.
    EXPECT_EQ(ApplicationController::getPictureOverviewPath(stream, 0, 0), at("devices/7/stream_12.jpg"));
    EXPECT_EQ(readAll(at("devices/7/stream_12.jpg")), *s_jpeg) << "a base request never rewrites the base";
}

TEST_F(Overviews, FlatFilesMoveIntoTheDeviceFolderAndOnlyTheStreamsOwn)
{
    // The move has to work both when it must create devices/7 and when that folder is already
    // there.
    for (bool folderExisted : {false, true}) {
        SCOPED_TRACE(folderExisted ? "device folder existed" : "no device folder");
        // Without this, files moved in the first pass would satisfy the checks of the second.
        overview.removeRecursively();
        if (folderExisted) {
            ASSERT_TRUE(QDir().mkpath(at("devices/7")));
        }
        ASSERT_TRUE(writeAll(at("stream_12.jpg"), *s_jpeg));
        ASSERT_TRUE(writeAll(at("stream_12_160x120.jpg"), *s_jpeg));
        // These three names come close to stream 12 without belonging to it: stream_1 is a prefix
        // of its name, stream_120 begins with its name, and stream_12_x has a suffix that is not a
        // size. A loose pattern such as stream_12* would wrongly take the last two.
        ASSERT_TRUE(writeAll(at("stream_1.jpg"), *s_otherJpeg));
        ASSERT_TRUE(writeAll(at("stream_120.jpg"), *s_otherJpeg));
        ASSERT_TRUE(writeAll(at("stream_12_x.jpg"), *s_otherJpeg));

        // Asking for the path is what triggers the move; there is no separate migration call.
        EXPECT_EQ(ApplicationController::getPictureOverviewPath(stream, 0, 0), at("devices/7/stream_12.jpg"));
        EXPECT_EQ(readAll(at("devices/7/stream_12.jpg")), *s_jpeg);
        // The resized copy moves along too, although only the base was asked for.
        EXPECT_TRUE(QFileInfo::exists(at("devices/7/stream_12_160x120.jpg")));
        EXPECT_FALSE(QFileInfo::exists(at("stream_12.jpg")));
        for (const char *kept : {"stream_1.jpg", "stream_120.jpg", "stream_12_x.jpg"})
            EXPECT_TRUE(QFileInfo::exists(at(QString::fromLatin1(kept)))) << kept;
    }
}

TEST_F(Overviews, NoPictureAnywhereGivesAnEmptyPath)
{
    // With no base to scale from, a sized request also gives an empty path rather than the name a
    // copy would have.
    EXPECT_TRUE(ApplicationController::getPictureOverviewPath(stream, 160, 120).isEmpty());
    EXPECT_TRUE(ApplicationController::getPictureOverviewPath(stream, 0, 0).isEmpty());
}

TEST_F(Overviews, AStreamWithoutAPictureGetsItsFolderOnlyWhenOneIsStored)
{
    // The sizes cover the base request and two resized ones, since each could create the folder on
    // its way to finding nothing.
    for (const QSize size : {QSize(0, 0), QSize(184, 115), QSize(160, 120)})
        EXPECT_TRUE(ApplicationController::getPictureOverviewPath(stream, size.width(), size.height()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(at("devices/7"))) << "asking for a path writes nothing";

    QError error;
    // Storing creates devices/7, which the requests above left uncreated.
    ASSERT_TRUE(ApplicationController::savePictureOverview(stream, *s_jpeg, true, error))
        << error.message().toStdString();
    EXPECT_EQ(ApplicationController::getPictureOverviewPath(stream, 0, 0), at("devices/7/stream_12.jpg"));
}

TEST_F(Overviews, FlatFilesOfManyStreamsMoveAlsoWhenAddedAfterTheFirstRequest)
{
    QList<QSharedPointer<NamedStreamDevice>> streams;
    for (uint32_t id = 1; id <= 4; ++id) {
        const QSharedPointer<NamedDevice> owner = NamedDevice::create();
        // Every stream gets its own device, so stream 1 belongs to device 101 and stream 4 to
        // device 104. A move into the wrong device's folder would show up in the paths.
        owner->setId(100 + id);
        streams.append(NamedStreamDevice::create(owner));
        streams.last()->setId(id);
        // Stream 4 starts without a file; its pictures arrive only after the first requests.
        if (id != 4)
            ASSERT_TRUE(writeAll(at(QStringLiteral("stream_%1.jpg").arg(id)), *s_jpeg));
    }
    for (int i = 0; i < 3; ++i) {
        // For i = 0 this expects devices/101/stream_1.jpg, for i = 2 devices/103/stream_3.jpg.
        EXPECT_EQ(ApplicationController::getPictureOverviewPath(streams[i], 0, 0),
                  at(QStringLiteral("devices/%1/stream_%2.jpg").arg(101 + i).arg(i + 1)));
    }
    EXPECT_TRUE(ApplicationController::getPictureOverviewPath(streams[3], 0, 0).isEmpty());
    // By now the flat folder has been looked at for all four streams, and stream 4 has already had
    // an empty answer. Remembering either result without noticing new files would make the next
    // request fail.
    ASSERT_TRUE(writeAll(at("stream_4.jpg"), *s_otherJpeg));
    ASSERT_TRUE(writeAll(at("stream_4_160x120.jpg"), *s_otherJpeg));
    EXPECT_EQ(ApplicationController::getPictureOverviewPath(streams[3], 0, 0), at("devices/104/stream_4.jpg"));
    EXPECT_EQ(readAll(at("devices/104/stream_4.jpg")), *s_otherJpeg);
    EXPECT_TRUE(QFileInfo::exists(at("devices/104/stream_4_160x120.jpg")));
    EXPECT_FALSE(QFileInfo::exists(at("stream_4.jpg")));
}

// Unlike a missing base, an unreadable one still gives the path of the wanted copy. A non-empty
// path is therefore no proof that the file exists.
TEST_F(Overviews, BaseThatIsNoPictureGivesTheWantedPathWithoutAFile)
{
    ASSERT_TRUE(writeAll(at("devices/7/stream_12.jpg"), QByteArrayLiteral("not a picture")));
    EXPECT_EQ(ApplicationController::getPictureOverviewPath(stream, 160, 120), at("devices/7/stream_12_160x120.jpg"));
    EXPECT_FALSE(QFileInfo::exists(at("devices/7/stream_12_160x120.jpg")));
}

TEST_F(Overviews, StreamWithoutDeviceUsesTheOverviewFolderAndKeepsWhatItStores)
{
    // Two ways of having no usable device: 0 stands for a null device pointer, 1000 for a device
    // whose id is then set to 0. The 1000 only selects the second case and never becomes an id.
    for (uint32_t deviceId : {0u, 1000u}) {
        const QSharedPointer<NamedStreamDevice> alone =
            NamedStreamDevice::create(deviceId == 0 ? QSharedPointer<NamedDevice>() : NamedDevice::create());
        alone->setId(12);
        if (deviceId != 0)
            alone->getNamedDevice()->setId(0);
        overview.removeRecursively();
        // This copy comes from another picture. If storing left it in place, the sized request
        // further down could hand out the old picture.
        ASSERT_TRUE(writeAll(at("stream_12_160x120.jpg"), *s_otherJpeg));
        QError error;
        ASSERT_TRUE(ApplicationController::savePictureOverview(alone, *s_jpeg, true, error))
            << error.message().toStdString();
        EXPECT_EQ(readAll(at("stream_12.jpg")), *s_jpeg);
        EXPECT_FALSE(QFileInfo::exists(at("stream_12_160x120.jpg"))) << "the stale resized copy goes";
        EXPECT_FALSE(QFileInfo::exists(at("devices")));
        // The copy was removed by the save, so this request has to make it again from the new
        // base.
        EXPECT_EQ(ApplicationController::getPictureOverviewPath(alone, 160, 120), at("stream_12_160x120.jpg"));
        EXPECT_EQ(QImage(at("stream_12_160x120.jpg")).size(), QSize(160, 120));
    }
}

// Each of the three saves succeeds and emits dataChanged once, including the first, which leaves
// the file as it was. A listener cannot conclude from the signal that the bytes changed.
TEST_F(Overviews, OverwriteFalseKeepsANonEmptyBaseAndStillSignalsOnce)
{
    ASSERT_TRUE(writeAll(at("devices/7/stream_12.jpg"), *s_otherJpeg));
    QSignalSpy changed(stream.data(), &NamedStreamDevice::dataChanged);
    QError error;
    EXPECT_TRUE(ApplicationController::savePictureOverview(stream, *s_jpeg, false, error));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(readAll(at("devices/7/stream_12.jpg")), *s_otherJpeg);

    // An empty base is replaced all the same; overwrite replaces and removes the resized copies.
    ASSERT_TRUE(writeAll(at("devices/7/stream_12.jpg"), QByteArray()));
    EXPECT_TRUE(ApplicationController::savePictureOverview(stream, *s_jpeg, false, error));
    EXPECT_EQ(readAll(at("devices/7/stream_12.jpg")), *s_jpeg);
    ASSERT_TRUE(writeAll(at("devices/7/stream_12_160x120.jpg"), *s_jpeg));
    // A flat leftover for the same stream must go as well when the base in the device folder is
    // replaced.
    ASSERT_TRUE(writeAll(at("stream_12.jpg"), *s_jpeg));
    EXPECT_TRUE(ApplicationController::savePictureOverview(stream, *s_otherJpeg, true, error));
    EXPECT_EQ(readAll(at("devices/7/stream_12.jpg")), *s_otherJpeg);
    EXPECT_FALSE(QFileInfo::exists(at("devices/7/stream_12_160x120.jpg")));
    EXPECT_FALSE(QFileInfo::exists(at("stream_12.jpg")));
    // One signal for each save: base kept, empty base filled, base overwritten.
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(Overviews, ReplacedPictureNeverTruncatesWhatAReaderHasOpen)
{
    // Written in place, a reader holding the old file would see it cut short.
    ASSERT_TRUE(writeAll(at("devices/7/stream_12.jpg"), *s_otherJpeg));
    // Opened before the save and read only after it, so the handle has to keep giving the complete
    // old picture while the path already leads to the new one.
    QFile reader(at("devices/7/stream_12.jpg"));
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    QError error;
    ASSERT_TRUE(ApplicationController::savePictureOverview(stream, *s_jpeg, true, error));
    EXPECT_EQ(reader.readAll(), *s_otherJpeg);
    EXPECT_EQ(readAll(at("devices/7/stream_12.jpg")), *s_jpeg);
    // QDir::Hidden is needed to notice a temporary file whose name starts with a dot.
    EXPECT_EQ(QDir(at("devices/7")).entryList(QDir::Files | QDir::Hidden), QStringList{"stream_12.jpg"})
        << "no temporary file stays behind";
}

TEST_F(Overviews, FramesAreStoredAsJpegThroughTheFrameHandler)
{
    std::string why;
    ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    // The first registration points the folders at a cache folder of its own.
    initApplicationDirectories(QDir(configuration()));
    const FhTest::Bytes h264 = FhTest::makeH264("320x240", 5);
    const auto buffers = FhTest::h264Buffers(h264);
    ASSERT_FALSE(buffers.empty());
    // The frame gets its own FrameBuffer, copied from the first H.264 buffer, so this one buffer
    // must be enough to produce a picture.
    QSharedPointer<Frame> frame(new Frame(Frame::TypeMedia, new FrameBuffer(*buffers[0]), nullptr));
    QError error;
    ASSERT_TRUE(ApplicationController::savePictureOverviewFromFrame(stream, frame, true, error))
        << error.message().toStdString();
    const QImage stored(at("devices/7/stream_12.jpg"), "JPEG");
    // The stored picture keeps the size of the video.
    EXPECT_EQ(stored.size(), QSize(320, 240));

    // A JPEG frame is stored as it is.
    auto jpeg = new FrameBuffer(DataType::video(DataType::VideoJPEG), 0);
    ASSERT_TRUE(jpeg->append(s_otherJpeg->constData(), size_t(s_otherJpeg->size())));
    ASSERT_TRUE(ApplicationController::savePictureOverviewFromFrame(
        stream, QSharedPointer<Frame>(new Frame(Frame::TypeMedia, jpeg, nullptr)), true, error));
    // Byte equality is the point here: decoding and encoding again would change the bytes even if
    // the picture looked the same.
    EXPECT_EQ(readAll(at("devices/7/stream_12.jpg")), *s_otherJpeg);
}

TEST_F(Overviews, FrameTheHandlerCannotReadGivesTheErrorAndWritesNothing)
{
    std::string why;
    ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    // The first registration points the folders at a cache folder of its own.
    initApplicationDirectories(QDir(configuration()));
    // The buffer is labelled as H.264 but its content gives no picture, so the failure comes from
    // processing the frame and not from an unknown data type.
    auto garbage = new FrameBuffer(DataType::video(DataType::VideoH264), 0);
    const uint8_t junk[] = {0, 0, 0, 1, 0x65, 1, 2, 3, 4, 5, 6, 7};
    ASSERT_TRUE(garbage->append(junk, sizeof(junk)));
    QSharedPointer<Frame> frame(new Frame(Frame::TypeMedia, garbage, nullptr));
    QError error;
    EXPECT_FALSE(ApplicationController::savePictureOverviewFromFrame(stream, frame, true, error));
    EXPECT_EQ(error.message(), QStringLiteral("Error for processing picture"));
    // Not even the device folder may appear, so nothing is created before the frame has been
    // turned into a picture.
    EXPECT_FALSE(QFileInfo::exists(at("devices/7")));
}

TEST_F(Overviews, DuringAUserSessionFilesAreEncipheredAndResizedCopiesStillReadable)
{
    // The session is made active and its folders are set before the first save, because both
    // decide where the picture goes and whether it is enciphered.
    setUserSessionActive(true);
    initUserSessionDirectories(QStringLiteral("5d0c-user"));
    // During a session the overviews live below the user's own folder, with the same devices/7
    // layout inside.
    const QDir user(configuration() + QStringLiteral("/users_sessions/5d0c-user/overview"));
    QError error;
    ASSERT_TRUE(ApplicationController::savePictureOverview(stream, *s_jpeg, true, error));
    const QByteArray raw = readAll(user.absoluteFilePath(QStringLiteral("devices/7/stream_12.jpg")));
    ASSERT_FALSE(raw.isEmpty());
    EXPECT_NE(raw, *s_jpeg);
    // Deciphering with the stored-password key gives back the exact input, so the file holds the
    // whole picture and nothing else.
    EXPECT_EQ(QStringCipher(SecretSettings::storedPasswordKey()).decryptToByteArray(raw), *s_jpeg);

    // Scaling has to decipher the base first and encipher the copy afterwards.
    const QString resized = ApplicationController::getPictureOverviewPath(stream, 160, 120);
    EXPECT_EQ(resized, user.absoluteFilePath(QStringLiteral("devices/7/stream_12_160x120.jpg")));
    QByteArray picture;
    // Paths returned during a session must be read through readPictureFile, which deciphers.
    // Loading the path directly with QImage gives a null image, as checked below.
    ASSERT_TRUE(ApplicationController::readPictureFile(picture, resized, error));
    QImage image;
    ASSERT_TRUE(image.loadFromData(picture));
    EXPECT_EQ(image.size(), QSize(160, 120));
    EXPECT_TRUE(QImage(resized).isNull()) << "stored enciphered";
    EXPECT_FALSE(overview.exists()) << "the shared folder is untouched";
}

// Sets up the same eight files for each row, removes stream 12's pictures and compares what
// remains. The flat stream_12.jpg is gone in both rows: onlyResized keeps just the base in the
// device folder. Files of stream 1 must survive, although its name is a prefix of stream_12.
TEST_F(Overviews, RemovalRows)
{
    struct Case {
        bool onlyResized;
        QStringList left;
    };
    const Case cases[] = {
        {true, {"devices/7/stream_12.jpg", "devices/7/stream_1.jpg", "devices/7/stream_1_160x120.jpg", "stream_1.jpg"}},
        {false, {"devices/7/stream_1.jpg", "devices/7/stream_1_160x120.jpg", "stream_1.jpg"}},
    };
    for (const Case &c : cases) {
        // The previous row has removed files, so each row starts from an empty folder.
        overview.removeRecursively();
        for (const char *name :
             {"devices/7/stream_12.jpg", "devices/7/stream_12_160x120.jpg", "devices/7/stream_12_184x115.jpg",
              "devices/7/stream_1.jpg", "devices/7/stream_1_160x120.jpg", "stream_12.jpg", "stream_12_160x120.jpg",
              "stream_1.jpg"})
            ASSERT_TRUE(writeAll(at(QString::fromLatin1(name)), *s_jpeg));
        QError error;
        EXPECT_TRUE(ApplicationController::removePictureOverviews(stream, c.onlyResized, error));
        EXPECT_FALSE(error.hasError());
        QStringList left;
        // The names are checked in the order used by the expected lists, because comparing two
        // QStringLists also compares their order.
        for (const QString &name :
             {QStringLiteral("devices/7/stream_12.jpg"), QStringLiteral("devices/7/stream_12_160x120.jpg"),
              QStringLiteral("devices/7/stream_12_184x115.jpg"), QStringLiteral("devices/7/stream_1.jpg"),
              QStringLiteral("devices/7/stream_1_160x120.jpg"), QStringLiteral("stream_12.jpg"),
              QStringLiteral("stream_12_160x120.jpg"), QStringLiteral("stream_1.jpg")}) {
            if (QFileInfo::exists(at(name)))
                left.append(name);
        }
        EXPECT_EQ(left, c.left) << (c.onlyResized ? "resized only" : "all");
    }
    QError error;
    // A null stream counts as nothing to remove and gives success.
    EXPECT_TRUE(ApplicationController::removePictureOverviews({}, false, error));
}

// A missing folder is no failure, as there is nothing to delete: the call returns true and still
// sets a message. The return value alone does not tell a caller about this case.
TEST_F(Overviews, RemovalWithoutOverviewFolderSaysSo)
{
    QError error;
    EXPECT_TRUE(ApplicationController::removePictureOverviews(stream, false, error));
    EXPECT_EQ(error.message(), QStringLiteral("Cannot find overviews directory: ") + overview.absolutePath());
}

TEST_F(Overviews, FileErrorTexts)
{
    // A plain file standing where a parent folder is needed makes creating blocker/sub fail,
    // whatever the permissions are.
    const QString blocker = home() + QStringLiteral("/blocker");
    ASSERT_TRUE(writeAll(blocker, QByteArrayLiteral("x")));
    const QString folderPath = home() + QStringLiteral("/a-folder");
    ASSERT_TRUE(QDir().mkpath(folderPath));

    QError error;
    // The same error object is used for all the calls, so each failure must replace the earlier
    // message.
    EXPECT_FALSE(ApplicationController::writePictureFile(*s_jpeg, blocker + QStringLiteral("/sub/p.jpg"), error));
    EXPECT_EQ(error.message(), QStringLiteral("Unable to create the directory: ") + blocker + QStringLiteral("/sub"));
    // Here the parent folder exists but the target is itself a folder, so the failure moves on
    // from creating the directory to creating the file.
    EXPECT_FALSE(ApplicationController::writePictureFile(*s_jpeg, folderPath, error));
    EXPECT_EQ(error.message(), QStringLiteral("Unable to create the file: ") + folderPath);
    // Writing no bytes is reported as a write failure, even though the path is usable.
    EXPECT_FALSE(ApplicationController::writePictureFile(QByteArray(), home() + QStringLiteral("/empty.jpg"), error));
    EXPECT_EQ(error.message(), QStringLiteral("Unable to write the file: ") + home() + QStringLiteral("/empty.jpg"));

    // Filled beforehand so that the last check can show that failed reads leave the caller's data
    // alone.
    QByteArray out("kept");
    EXPECT_FALSE(ApplicationController::readPictureFile(out, home() + QStringLiteral("/missing.jpg"), error));
    EXPECT_EQ(error.message(), QStringLiteral("File does not exist: ") + home() + QStringLiteral("/missing.jpg"));
    // A folder passes the existence check and fails only on opening, hence a different message
    // from the missing file above.
    EXPECT_FALSE(ApplicationController::readPictureFile(out, folderPath, error));
    EXPECT_EQ(error.message(), QStringLiteral("Unable to open the file: ") + folderPath);
    EXPECT_EQ(out, QByteArray("kept"));
}

TEST_F(Overviews, TheServicesStoreReachesThePictureAndGivesItsPath)
{
    // ServiceHooks reaches the controller through what this call installs, so it has to come
    // before the save.
    ApplicationController::installProviders();
    QError error;
    QString path;
    ASSERT_TRUE(ServiceHooks::saveOverviewPicture(stream, *s_jpeg, true, &error, &path));
    EXPECT_EQ(path, at("devices/7/stream_12.jpg"));
    EXPECT_EQ(readAll(path), *s_jpeg);
}

// Caught: the start-up installed the picture store but neither the frame
// store nor the signature check, so no played stream ever got its thumbnail
// and every export's signature check failed.
TEST_F(Overviews, TheStartUpInstallsTheStreamOverviewStoreAndTheSignatureCheck)
{
    std::string why;
    ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    // Must follow the registration, which can point the folders elsewhere; otherwise the expected
    // path under configuration() would not match.
    initApplicationDirectories(QDir(configuration()));
    ApplicationController::installProviders();

    auto jpeg = new FrameBuffer(DataType::video(DataType::VideoJPEG), 0);
    ASSERT_TRUE(jpeg->append(s_jpeg->constData(), size_t(s_jpeg->size())));
    QError error;
    QString path;
    // Captures messages from here on, so the loop at the end can fail on a critical message even
    // when the calls report success.
    QtMessageCapture messages;
    ASSERT_TRUE(ServiceHooks::saveStreamOverview(
        stream, QSharedPointer<Frame>(new Frame(Frame::TypeMedia, jpeg, nullptr)), true, &error, &path))
        << error.message().toStdString();
    EXPECT_EQ(path, at("devices/7/stream_12.jpg"));
    EXPECT_EQ(readAll(path), *s_jpeg);

    // An export signed as the exporter signs it: its 256-byte area at 4096 holds the signature.
    constexpr qint64 Area = 4096;
    const QString exported = home() + QStringLiteral("/export.avi");
    QByteArray content(10000, '\0');
    // A varied pattern (7, 38, 69 and so on, wrapping at 256) instead of one repeated byte. With
    // 10000 bytes there is content on both sides of the area, which covers 4096 to 4351.
    for (int i = 0; i < content.size(); ++i)
        content[i] = char((i * 31 + 7) & 0xFF);
    content.replace(Area, 256, QByteArray(256, '\0'));
    ASSERT_TRUE(writeAll(exported, content));
    const TkCore::String file(exported.toUtf8().constData(), TkCore::String::EncodingUtf8);
    TkCore::FileFootprint footprint;
    footprint.setFilePath(file);
    // The signature is written into the file after the footprint is computed. Masking its area
    // keeps the footprint the same before and after; without that, signing would invalidate
    // itself.
    footprint.setMaskedRegion(uint64_t(Area), 256);
    ASSERT_TRUE(footprint.compute('0'));
    QFileSignature signer;
    signer.setFileName(exported);
    signer.setKey(SecretSettings::signatureKey());
    // The 4096 inside the text repeats Area, so the two must be changed together.
    ASSERT_TRUE(signer.writeSignature(QStringLiteral("1;4096;%1;x").arg(footprint.footprint().c_str()), Area, 256));
    QString envelope;
    // The check gets the envelope as read back from the file, not the text passed in above, so
    // writing and reading are covered too.
    ASSERT_TRUE(signer.readSignature(envelope, Area, 256));
    const TkCore::String signature(envelope.toUtf8().constData(), TkCore::String::EncodingUtf8);
    EXPECT_TRUE(ServiceHooks::checkFileSignature(file, signature));
    // The same file with a meaningless signature must be refused, which rules out a check that
    // accepts everything.
    EXPECT_FALSE(ServiceHooks::checkFileSignature(file, TkCore::String("not a signature")));
    for (const auto &message : messages.messages())
        EXPECT_NE(message.first, QtCriticalMsg) << message.second.toStdString();
}

} // namespace
