// Captured image files and the control bar's two snapshot commands: names and
// time texts of a capture time (fixed time zone), the stamp's font and
// rectangle read back by pixels, the writing of stream and map captures
// (JPEG frames as they are, H.264 re-encoded, the overwrite question), and
// both commands on real stream cells fed with frames made by ffmpeg and on
// map cells, through a fake of the manager and a presenter that answers the
// capture dialog and the boxes.

#include "CellTestSupport.h"
#include "ControlBarTestSupport.h"

#include "app/paths/ProgramObjects.h"
#include "devices/model/DeviceContext.h"
#include "gui/main/views/MapTestSupport.h"
#include "gui/main/views/QMapImageView.h"
#include "gui/stream/QImageCaptureDialog.h"
#include "gui/stream/controllers/CapturedImage.h"
#include "gui/stream/controllers/IMediaControlServices.h"
#include "gui/stream/controllers/QStreamCtrlViewController.h"
#include "gui/stream/controllers/QStreamCtrlViewPresenter.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/Preferences.h"
#include "support/Peer.h"
#include "support/QError.h"
#include "support/TempDir.h"
#include "support/ZoneGuard.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>

using namespace CellTest;

namespace
{

// Local time is fixed for every test here.
class ParisTime : public TvTest::ZoneGuard
{
public:
    ParisTime() : TvTest::ZoneGuard("Europe/Paris") {}
};

// 2015-03-01 12:30:05.123456 in Paris (UTC+1).
const TkCore::Timeval MarchCapture(1425209405, 123456);

// Live, with no displayed list: captures come from the cells alone.
using ControlBarTest::MediaControl;

// Plays the user in front of the boxes and the capture dialog: texts are recorded for the checks,
// and answers come from fields a test fills beforehand.
class Presenter : public QStreamCtrlViewPresenter
{
public:
    void showCritical(QWidget *, const QString &, const QString &text) override { criticals << text; }
    void showInformation(QWidget *, const QString &, const QString &text) override { informations << text; }
    bool askQuestion(QWidget *, const QString &title, const QString &text) override
    {
        questions << title + QLatin1Char('|') + text;
        // Answers are used up from the front, and once none are left each question gets yes. A
        // test that queues nothing therefore agrees to everything asked, such as the second files
        // of getStreamshot.
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    bool execDialog(QDialog &dialog) override
    {
        auto *capture = qobject_cast<QImageCaptureDialog *>(&dialog);
        if (!capture)
            return false;
        // The proposals are read before the overrides below, so that they hold what the controller
        // suggested and not what the test chose.
        dialogTitle = capture->windowTitle();
        proposedDirectory = capture->getDirectory();
        proposedName = capture->getFileName();
        // An unset optional keeps the proposal, while a set one replaces it even with an empty
        // text; the empty folder case depends on this difference.
        if (directory)
            capture->setDirectory(*directory);
        if (fileName)
            capture->setFileName(*fileName);
        return accept;
    }

    QStringList criticals;
    QStringList informations;
    QStringList questions;
    QList<bool> answers;
    bool accept = true;
    std::optional<QString> directory;
    std::optional<QString> fileName;
    QString dialogTitle;
    QString proposedDirectory;
    QString proposedName;
};

// A map cell as playback management hands it over: the map view and the
// cell's item holding the map.
class MapCell : public QAbstractMediaViewController
{
public:
    explicit MapCell(QMapImageView *view) : QAbstractMediaViewController(view, nullptr) {}
};

QSharedPointer<FrameObject> timedCopy(const QSharedPointer<FrameObject> &frame, const TkCore::Timeval &time)
{
    // The time goes on the copy, so that one sample picture can serve several cells with different
    // capture times.
    QSharedPointer<FrameObject> copy = copyOf(frame);
    copy->frame()->setFrameTime(time);
    return copy;
}

QImage filledImage(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// ---- names and time texts

TEST(CapturedImageNames, CaptureTimeGivesFileNameAndStampText)
{
    ParisTime paris;
    // 1425209405 is 11:30:05 UTC, one hour later in Paris. The last number is the time in
    // milliseconds: 1425209405 * 1000 + 123456 / 1000 = 1425209405123, with the remaining 456
    // microseconds dropped.
    EXPECT_EQ(CapturedImage::makeFileName(MarchCapture), QStringLiteral("PIC_2015-03-01-12h30m05s_1425209405123"));
    EXPECT_EQ(CapturedImage::makeTimeText(MarchCapture, QString::fromLatin1(CapturedImage::StampTimeFormat)),
              QStringLiteral("03/01/2015 12h30m05s,123456"));
}

TEST(CapturedImageNames, ZeroTimeIsTheLocalDateOfZeroSeconds)
{
    ParisTime paris;
    // Zero is formatted as any other time and not taken as missing: 00:00 UTC on that day is 01:00
    // in Paris. Captures of map cells alone rely on this name.
    EXPECT_EQ(CapturedImage::makeFileName(TkCore::Timeval(0, 0)), QStringLiteral("PIC_1970-01-01-01h00m00s_0"));
}

TEST(CapturedImageNames, SecondsAfter2038KeepTheirValue)
{
    ParisTime paris;
    // 2100-01-01 00:00:00 UTC is 01:00 in Paris.
    const TkCore::Timeval late(4102444800LL, 999000);
    // 4102444800 is beyond 2147483647, the largest signed 32-bit value, so a narrowed second count
    // would give another date. The 999000 microseconds become the final 999.
    EXPECT_EQ(CapturedImage::makeFileName(late), QStringLiteral("PIC_2100-01-01-01h00m00s_4102444800999"));
}

TEST(CapturedImageNames, StrftimeCountZeroGivesEmptyTextNotTheBuffer)
{
    ParisTime paris;
    // Longer than the 63 characters the texts allow: strftime gives 0.
    const QString overlong = QString(QStringLiteral("%Y")).repeated(40);
    // Forty four-digit years need 160 characters. On a count of 0 strftime leaves the buffer's
    // contents unspecified, so the text must come from the count and not from the buffer.
    EXPECT_EQ(CapturedImage::formatLocalTime(MarchCapture.seconds(), overlong.toLatin1().constData()), QString());
    // The comma and the microseconds are added after the formatted part, so they remain when that
    // part is empty.
    EXPECT_EQ(CapturedImage::makeTimeText(MarchCapture, overlong), QStringLiteral(",123456"));
    EXPECT_EQ(CapturedImage::formatLocalTime(MarchCapture.seconds(), ""), QString());
}

TEST(CapturedImageNames, TimeTextIsDecodedFromTheLocalEncoding)
{
    ParisTime paris;
    // A translated format with a non-ASCII letter comes back as that letter.
    const QString format = QString::fromUtf8("%d/%m/%Y à %Hh");
    // strftime works on bytes, so the format has to go out and the result come back in the same
    // encoding for the à to survive.
    EXPECT_EQ(CapturedImage::makeTimeText(MarchCapture, format), QString::fromUtf8("01/03/2015 à 12h,123456"));
}

TEST(CapturedImageNames, NamesAreReducedToOneFileNamePart)
{
    struct Case {
        const char *name;
        const char *reduced;
    };
    // Spaces become dashes, while separators, control characters and others not allowed in file
    // names are dropped. A name that is just "." or ".." would mean a folder and is reduced to
    // nothing, yet "../.." only loses its slash and stays as four ordinary dots.
    const Case cases[] = {
        {"Gate camera", "Gate-camera"},
        {"Gate: east/west", "Gate-eastwest"},
        {"<a>:\"b/c\\d|e?", "abcde"},
        {"tab\there\x01", "tabhere"},
        {".", ""},
        {"..", ""},
        {"../..", "...."},
        {"", ""},
        {"Caméra Nord", "Caméra-Nord"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CapturedImage::reduceName(QString::fromUtf8(c.name)), QString::fromUtf8(c.reduced)) << c.name;
}

TEST(CapturedImageNames, OnlyPathsDirectlyInsideTheFolderPass)
{
    struct Case {
        const char *path;
        bool inside;
    };
    // Paths count by where they lead once "." and ".." are resolved: x/../PIC_1_a.jpg ends in the
    // folder, PIC/../../etc/a.jpg ends in /srv/etc. A file in a subfolder does not count as
    // inside, and neither does one in /srv/shotsX, which merely begins with the same letters.
    const Case cases[] = {
        {"/srv/shots/PIC_1_a.jpg", true},          {"/srv/shots/./PIC_1_a.jpg", true},
        {"/srv/shots/../PIC_1_a.jpg", false},      {"/srv/shots/sub/PIC_1_a.jpg", false},
        {"/srv/shotsX/PIC_1_a.jpg", false},        {"/srv/shots/x/../PIC_1_a.jpg", true},
        {"/srv/shots/PIC/../../etc/a.jpg", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CapturedImage::isInsideFolder(QStringLiteral("/srv/shots"), QString::fromLatin1(c.path)), c.inside)
            << c.path;
    EXPECT_FALSE(CapturedImage::isInsideFolder(QString(), QStringLiteral("/srv/shots/a.jpg")));
}

// ---- the stamp

TEST(CapturedImageStamp, FontSizeFollowsTheImageHeight)
{
    // The values fit one fiftieth of the height, rounded down, with a minimum of 11: 1080 / 50
    // gives 21, 600 gives 12, 550 gives 11, and 400 would give 8 but is raised to 11.
    EXPECT_EQ(CapturedImage::stampFontPixelSize(400), 11);
    EXPECT_EQ(CapturedImage::stampFontPixelSize(1080), 21);
    EXPECT_EQ(CapturedImage::stampFontPixelSize(550), 11);
    EXPECT_EQ(CapturedImage::stampFontPixelSize(600), 12);
}

TEST(CapturedImageStamp, RectangleIsBlackWithWhiteTextAndNothingOutside)
{
    const QRgb grey = qRgb(128, 128, 128);
    for (int height : {400, 1080}) {
        QImage image = filledImage(height * 16 / 9, height, grey);
        const QString caption = QStringLiteral("Gate - 03/01/2015 12h30m05s,123456");
        CapturedImage::stampImage(image, caption);

        // The expected rectangle is worked out from the metrics of the same default font, so the
        // test holds whichever font the machine has.
        QFont font;
        font.setPixelSize(CapturedImage::stampFontPixelSize(height));
        const QFontMetrics metrics(font);
        const int h = metrics.height();
        const int g = h / 5;
        // The box stands h from the left and bottom edges and is h + 2 * g tall. With h = 25 and g
        // = 5 in a 1080 high image it spans rows 1020 to 1054; QRect takes both corners as
        // inclusive, hence the - 1.
        const QRect expected(QPoint(h, height - 2 * h - 2 * g),
                             QPoint(h + metrics.horizontalAdvance(caption) + 2 * g - 1, height - h - 1));
        ASSERT_EQ(CapturedImage::stampRectangle(image, caption), expected);

        // The margin columns left of the text and the rows under its descent are black.
        for (int y = expected.top(); y <= expected.bottom(); ++y)
            for (int x = expected.left(); x < expected.left() + g; ++x)
                ASSERT_EQ(image.pixel(x, y), qRgb(0, 0, 0)) << height << " at " << x << "," << y;
        for (int x = expected.left(); x <= expected.right(); ++x)
            ASSERT_EQ(image.pixel(x, expected.bottom()), qRgb(0, 0, 0)) << height << " at " << x;
        // Nothing around it changes.
        for (int x = expected.left() - 1; x <= expected.right() + 1; ++x) {
            ASSERT_EQ(image.pixel(x, expected.top() - 1), grey) << x;
            ASSERT_EQ(image.pixel(x, expected.bottom() + 1), grey) << x;
        }
        for (int y = expected.top(); y <= expected.bottom(); ++y) {
            ASSERT_EQ(image.pixel(expected.left() - 1, y), grey) << y;
            ASSERT_EQ(image.pixel(expected.right() + 1, y), grey) << y;
        }
        // The caption is drawn in white, inside the rectangle only.
        int white = 0;
        // The fill has a grey value of 128, so only caption pixels can exceed 200, and antialiased
        // edges below that are ignored. More than 50 of them shows that text was really drawn.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) > 200) {
                    ++white;
                    ASSERT_TRUE(expected.contains(x, y)) << x << "," << y;
                }
        EXPECT_GT(white, 50) << height;
    }
}

// ---- writing one capture and the two commands

class Snapshots : public CellFixture
{
protected:
    // Swaps the global preferences for ones whose exports folder lies in the temporary folder,
    // then builds a visible grid and a controller wired to the fake presenter and media control.
    // TearDown restores the saved preferences.
    void SetUp() override
    {
        CellFixture::SetUp();
        savedPreferences = getPreferences();
        auto preferences = Preferences::create();
        // Only the path is set here; the folder is not created, so tests can check who creates it.
        exportsFolder = QString::fromStdString(temp.path()) + QStringLiteral("/exports/shots");
        preferences->setExportsDirectory(QDir(exportsFolder));
        setPreferences(preferences);
        grid = std::make_unique<QWidget>();
        grid->resize(1280, 400);
        // A layout constructed with a widget installs itself on it and belongs to it;
        // addStreamCell and addMapCell reach it through grid->layout().
        new QHBoxLayout(grid.get());
        // The grid must be shown, since a cell's view is not visible inside a hidden parent and
        // hidden cells are left out of a capture.
        grid->show();
        control = std::make_unique<QStreamCtrlViewController>();
        control->setPresenter(&presenter);
        media.live = true;
        media.displayed.reset();
        control->setMediaControl(&media);
    }
    void TearDown() override
    {
        // The controller goes first, as it was given pointers to the presenter and the media
        // control. The cells are released before the grid deletes the views that are its children,
        // with events run after each step.
        control.reset();
        media.cells.clear();
        streamCells.clear();
        processEvents();
        grid.reset();
        processEvents();
        setPreferences(savedPreferences);
        CellFixture::TearDown();
    }

    // A stream cell showing the frame (none: no picture yet).
    QSharedPointer<QStreamViewController> addStreamCell(const QString &name, const QSharedPointer<FrameObject> &frame)
    {
        auto *cellView = new QStreamView(grid.get());
        grid->layout()->addWidget(cellView);
        cellView->show();
        auto cell = QStreamViewController::create(cellView, nullptr);
        auto cellStream = NamedStreamDevice::create({});
        // Ids count up from 70 with the cells already added, so each stream cell of a test has its
        // own.
        cellStream->setId(uint32_t(70 + streamCells.size()));
        cellStream->setName(name);
        cell->resetBeforePlay();
        cell->bindAcquisition(MediaItemAtomic::create(cellStream), {}, QString());
        if (frame) {
            QSharedPointer<FrameObject> object = frame;
            cell->onFrame(nullptr, object, nullptr);
        }
        // Held twice: media.cells is what the controller is offered, streamCells keeps the
        // concrete type. TearDown has to clear both to release a cell.
        streamCells << cell;
        media.cells << cell;
        processEvents();
        return cell;
    }
    // A map cell has no frame and therefore no capture time of its own; its file takes the time of
    // the first frame in the capture, or zero when there is none.
    QSharedPointer<QAbstractMediaViewController> addMapCell(const QString &name)
    {
        auto *mapView = new QMapImageView(0, grid.get());
        grid->layout()->addWidget(mapView);
        mapView->show();
        auto map = MapImage::create();
        map->setId(5);
        map->setName(name);
        auto cell = QSharedPointer<QAbstractMediaViewController>(new MapCell(mapView));
        cell->setMediaItem(MediaItemAtomic::create(map));
        media.cells << cell;
        processEvents();
        return cell;
    }
    QStringList files() const
    {
        // Folders are listed too, so one standing in a file's place shows up, and sorting by name
        // lets tests compare whole lists. A missing folder gives an empty list.
        return QDir(exportsFolder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    QStringList filesIn(const QString &folder) const
    {
        // Plain files only: a subfolder of the temporary folder does not count as something
        // written.
        return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }
    static QSharedPointer<FrameObject> jpegAt(const TkCore::Timeval &time, int index = 0)
    {
        return timedCopy(jpegFrames().at(size_t(index)), time);
    }

    // A member, so the zone is fixed before SetUp and until after TearDown.
    ParisTime paris;
    TvTest::TempDir temp;
    QString exportsFolder;
    QSharedPointer<Preferences> savedPreferences;
    MediaControl media;
    Presenter presenter;
    std::unique_ptr<QWidget> grid;
    std::unique_ptr<QStreamCtrlViewController> control;
    QList<QSharedPointer<QStreamViewController>> streamCells;
};

TEST_F(Snapshots, CaptureFolderIsTheExportsFolderCreatedWhenMissing)
{
    ASSERT_FALSE(QDir(exportsFolder).exists());
    EXPECT_EQ(control->getCaptureDirectory(), QDir(exportsFolder).absolutePath());
    EXPECT_TRUE(QDir(exportsFolder).exists());
}

TEST_F(Snapshots, JpegFrameIsSavedFromItsOwnBytesAndH264IsReencoded)
{
    QDir().mkpath(exportsFolder);
    const QSharedPointer<FrameObject> jpeg = jpegAt(MarchCapture);
    auto stream = NamedStreamDevice::create({});
    stream->setName(QStringLiteral("Gate"));
    CaptureSource source;
    source.sourceFrame = jpeg;
    source.sourceStream = stream;
    QError error;
    QFile jpegFile(exportsFolder + QStringLiteral("/jpeg.jpg"));
    ASSERT_EQ(control->saveCapturedImage(source, jpegFile, false, MarchCapture, 100, error),
              CapturedImage::SaveResult::Written);
    EXPECT_FALSE(error.hasError());
    const QImage original = QImage::fromData(jpeg->frame()->data(), jpeg->frame()->size());
    const QImage saved(jpegFile.fileName());
    ASSERT_EQ(saved.size(), QSize(640, 360));
    // Quality 100 of the same picture: on average the pixels stay within a step or two.
    qint64 difference = 0;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 640; ++x)
            difference += std::abs(qGray(saved.pixel(x, y)) - qGray(original.pixel(x, y)));
    // The limit is a mean: over 230400 pixels the summed grey differences must stay under 460800.
    EXPECT_LT(double(difference) / (640 * 360), 2.0);

    // A JPEG frame whose bytes are no picture fails: it never goes through a decoder.
    source.sourceFrame = garbageVideoFrame();
    // The case only applies if the sample is marked as JPEG; another type would go through a
    // decoder and test something else.
    if (source.sourceFrame->frame()->dataType() == DataType::video(DataType::VideoJPEG)) {
        QFile garbage(exportsFolder + QStringLiteral("/garbage.jpg"));
        EXPECT_EQ(control->saveCapturedImage(source, garbage, false, MarchCapture, -1, error),
                  CapturedImage::SaveResult::Failed);
        EXPECT_EQ(error.message(), QStringLiteral("Error when saving the current image"));
        EXPECT_FALSE(garbage.exists());
        // Cleared so that the message checked at the end can only come from the last failing save.
        error = QString();
    }

    source.sourceFrame = timedCopy(h264Frames().front(), MarchCapture);
    QFile h264File(exportsFolder + QStringLiteral("/h264.jpg"));
    ASSERT_EQ(control->saveCapturedImage(source, h264File, true, MarchCapture, -1, error),
              CapturedImage::SaveResult::Written);
    const QImage reencoded(h264File.fileName());
    EXPECT_EQ(reencoded.size(), QSize(640, 360));
    QFile head(h264File.fileName());
    ASSERT_TRUE(head.open(QIODevice::ReadOnly));
    // Every JPEG file begins with the bytes FF D8, so this shows that H.264 data was not simply
    // written under a .jpg name.
    EXPECT_TRUE(head.read(2) == QByteArray("\xff\xd8", 2));

    source.sourceFrame = undecodableVideoFrame();
    QFile broken(exportsFolder + QStringLiteral("/broken.jpg"));
    EXPECT_EQ(control->saveCapturedImage(source, broken, false, MarchCapture, -1, error),
              CapturedImage::SaveResult::Failed);
    EXPECT_EQ(error.message(), QStringLiteral("Error when saving the current image"));
    // A failed save leaves no empty or partial file behind.
    EXPECT_FALSE(broken.exists());
}

TEST_F(Snapshots, OverwriteRefusedLeavesTheFileAndReportsSkipped)
{
    QDir().mkpath(exportsFolder);
    const QString path = exportsFolder + QStringLiteral("/taken.jpg");
    {
        // The inner scope closes and flushes the file before the save looks at the path.
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("operator's file");
    }
    auto map = MapImage::create();
    map->setName(QStringLiteral("Hall"));
    CaptureSource source;
    source.sourceImage = QSharedPointer<QImage>::create(filledImage(400, 300, qRgb(40, 90, 200)));
    source.sourceMapImage = map;
    QError error;
    QFile file(path);
    // One refusal for the question the existing file raises. Skipped is kept apart from Failed: no
    // error is set, and the commands do not count it as saved.
    presenter.answers = {false};
    EXPECT_EQ(control->saveCapturedImage(source, file, true, MarchCapture, -1, error),
              CapturedImage::SaveResult::Skipped);
    EXPECT_FALSE(error.hasError());
    ASSERT_EQ(presenter.questions.size(), 1);
    EXPECT_EQ(presenter.questions.front(),
              QStringLiteral("File already exists|Do you want to overwrite the existing file? \n ") + path);
    QFile check(path);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("operator's file"));
    check.close();

    presenter.answers = {true};
    EXPECT_EQ(control->saveCapturedImage(source, file, true, MarchCapture, -1, error),
              CapturedImage::SaveResult::Written);
    const QImage written(path);
    ASSERT_EQ(written.size(), QSize(400, 300));
    // The map's stamp: its rectangle is black.
    const QRect stamp = CapturedImage::stampRectangle(written, QStringLiteral("Hall - x"));
    // This caption need not be the real one: only the right edge of the rectangle depends on the
    // text, and the pixel tested is next to the lower left corner. The limit of 30 allows for JPEG
    // loss.
    EXPECT_LT(qGray(written.pixel(stamp.left() + 1, stamp.bottom() - 1)), 30);
    EXPECT_TRUE(near(written.pixel(5, 5), qRgb(40, 90, 200), 12));
}

TEST_F(Snapshots, SourceWithoutPictureFailsWithoutText)
{
    CaptureSource empty;
    QError error;
    QFile file(exportsFolder + QStringLiteral("/none.jpg"));
    EXPECT_EQ(control->saveCapturedImage(empty, file, true, MarchCapture, -1, error),
              CapturedImage::SaveResult::Failed);
    // A source with neither frame nor image fails without a message, unlike a frame that cannot be
    // decoded, so callers have to look at the result and not only at the error.
    EXPECT_FALSE(error.hasError());
}

TEST_F(Snapshots, MapCellsOnlyUseTheZeroTime)
{
    addMapCell(QStringLiteral("Ground floor"));
    control->getStreamshot();
    // With no stream cell there is no frame time, so the name is built from zero, and the map's
    // name follows with its space turned into a dash.
    EXPECT_EQ(files(), QStringList{QStringLiteral("PIC_1970-01-01-01h00m00s_0_Ground-floor.jpg")});
    EXPECT_EQ(presenter.informations, QStringList{QStringLiteral("1 image(s) saved.")});
    const QImage grabbed(exportsFolder + QStringLiteral("/PIC_1970-01-01-01h00m00s_0_Ground-floor.jpg"));
    // A map is captured by grabbing its widget, so the file has the widget's size and not that of
    // a stored image.
    EXPECT_EQ(grabbed.size(), media.cells.front()->getWidget()->size());
}

TEST_F(Snapshots, QuickSnapshotNamesEveryCellFromTheFirstFrameTime)
{
    addStreamCell(QStringLiteral("Gate camera"), jpegAt(MarchCapture, 0));
    // This frame and the next are 594 seconds later, so a name built from a cell's own time would
    // show in the list below.
    addStreamCell(QString(), jpegAt(TkCore::Timeval(1425209999, 0), 1));
    addStreamCell(QStringLiteral("North/South: gate"), jpegAt(TkCore::Timeval(1425209999, 0), 2));
    addMapCell(QStringLiteral("Hall"));
    control->getStreamshot();
    const QString prefix = QStringLiteral("PIC_2015-03-01-12h30m05s_1425209405123_");
    // The slash and colon go in both forms: the file stays inside the folder.
    EXPECT_EQ(files(),
              (QStringList{prefix + QStringLiteral(".jpg"), prefix + QStringLiteral("Gate-camera.jpg"),
                           prefix + QStringLiteral("Hall.jpg"), prefix + QStringLiteral("NorthSouth-gate.jpg")}));
    EXPECT_EQ(presenter.informations, QStringList{QStringLiteral("4 image(s) saved.")});
    EXPECT_TRUE(presenter.criticals.isEmpty());
    // The cycle is stopped once per command, not once per cell.
    EXPECT_EQ(media.cycleStops, 1);
}

// A cell on a smaller variant of its stream saves the picture it shows, and
// the box says at what size, and the configured stream's, and offers the
// configured stream's next key picture besides.
TEST_F(Snapshots, ACellOnASmallerVariantSaysTheSizeSavedAndTheConfiguredStreamsSize)
{
    // The pictures are 640x360. A known larger size is quoted in the box, a size of 0x0 is
    // reported just as larger, and a cell for which none was set, as Hall, gets no line although
    // it is counted.
    addStreamCell(QStringLiteral("Gate camera"), jpegAt(MarchCapture, 0))->setConfiguredStreamSize(QSize(1920, 1080));
    addStreamCell(QStringLiteral("Yard"), jpegAt(MarchCapture, 1))->setConfiguredStreamSize(QSize(0, 0));
    addStreamCell(QStringLiteral("Hall"), jpegAt(MarchCapture, 2));
    // The box says so, and asks whether to save the configured streams' pictures too: declined, nothing more.
    presenter.answers = {false};
    control->getStreamshot();
    const QString prefix = QStringLiteral("PIC_2015-03-01-12h30m05s_1425209405123_");
    EXPECT_EQ(QImageReader(exportsFolder + QLatin1Char('/') + prefix + QStringLiteral("Gate-camera.jpg")).size(),
              QSize(640, 360));
    EXPECT_TRUE(presenter.informations.isEmpty());
    ASSERT_EQ(presenter.questions.size(), 1);
    EXPECT_EQ(presenter.questions.front().split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Image capture|3 image(s) saved."),
                           QStringLiteral("Gate camera: saved at 640x360, the size shown in its cell; the camera's "
                                          "configured stream is 1920x1080."),
                           QStringLiteral("Yard: saved at 640x360, the size shown in its cell; the camera's configured "
                                          "stream is larger."),
                           QString(),
                           QStringLiteral("Also save the configured stream's next key picture as a second file?")}));
    EXPECT_EQ(files().size(), 3);
}

// Asked for them, the configured streams' next key pictures come as second
// files beside the pictures shown, each named by its own picture's time and
// at its stream's size, played beside the cell, which keeps what it shows; a
// camera whose configured stream sends nothing keeps the picture shown alone
// and the box says so.
TEST_F(Snapshots, ACellOnASmallerVariantSavesTheConfiguredStreamsNextKeyPictureAsASecondFileWhenAsked)
{
    int port = 0;
    // The main stream is 1280x720 while the cells show 640x360, so the size alone tells which
    // source a file came from.
    auto server = AcqTest::startMjpegServer(port, 10, "smptebars=size=1280x720", "/main.mjpg");
    ASSERT_TRUE(server);
    // A port that refuses every session: bound, never listening.
    const int refusing = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // Port 0 makes the system pick a free port, which getsockname then reads back. Keeping the
    // socket open reserves the port, so that no other process can start listening there before the
    // snapshot is done.
    ASSERT_EQ(::bind(refusing, reinterpret_cast<sockaddr *>(&address), length), 0);
    ASSERT_EQ(::getsockname(refusing, reinterpret_cast<sockaddr *>(&address), &length), 0);
    // Gives a cell what is needed to play its configured stream separately: a device with the
    // camera's path and port, and a context. The stated size makes the controller offer the second
    // file.
    const auto withCamera = [](const QSharedPointer<QStreamViewController> &cell, uint32_t id, int cameraPort) {
        auto device = NamedDevice::create();
        device->setId(id);
        device->setDevice(AcqTest::makeCamera("/main.mjpg", cameraPort));
        const QSharedPointer<NamedStreamDevice> cellStream = cell->getNamedStreamDevice();
        cellStream->setNamedDevice(device);
        cellStream->setDeviceContext(QSharedPointer<TkDevice::DeviceContext>::create());
        cell->setConfiguredStreamSize(QSize(1280, 720));
    };
    withCamera(addStreamCell(QStringLiteral("Gate camera"), jpegAt(MarchCapture, 0)), 7, port);
    withCamera(addStreamCell(QStringLiteral("Yard"), jpegAt(MarchCapture, 1)), 8, ntohs(address.sin_port));
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    // No answer is queued, so the presenter says yes to the offer of second files.
    control->getStreamshot();
    ::close(refusing);
    ASSERT_EQ(presenter.questions.size(), 1);
    const QString shown = QStringLiteral("PIC_2015-03-01-12h30m05s_1425209405123_");
    QStringList written = files();
    ASSERT_EQ(written.size(), 3) << written.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(written.removeOne(shown + QStringLiteral("Gate-camera.jpg")));
    EXPECT_TRUE(written.removeOne(shown + QStringLiteral("Yard.jpg")));
    // The shown pictures are as they were saved.
    EXPECT_EQ(QImageReader(exportsFolder + QLatin1Char('/') + shown + QStringLiteral("Gate-camera.jpg")).size(),
              QSize(640, 360));
    ASSERT_EQ(written.size(), 1);
    const QString second = written.front();
    ASSERT_TRUE(second.startsWith(QStringLiteral("PIC_")) && second.endsWith(QStringLiteral("_Gate-camera.jpg")))
        << second.toStdString();
    // Split at underscores, the name has PIC, the local date, the milliseconds and the cell name,
    // so the time is section 2.
    const qint64 milliseconds = second.section(QLatin1Char('_'), 2, 2).toLongLong();
    // The picture must have been received about now, and not carry the 2015 time of the one shown;
    // two seconds of slack allow for one stamped slightly before the command.
    EXPECT_GE(milliseconds, before - 2000);
    EXPECT_LE(milliseconds, QDateTime::currentMSecsSinceEpoch());
    const QImage picture(exportsFolder + QLatin1Char('/') + second);
    ASSERT_EQ(picture.size(), QSize(1280, 720));
    // Samples the middle of each of the seven equal bars: x runs from 1280 / 14 = 91 to 13 * 1280
    // / 14 = 1188. Row 120 lies in the upper part, where smptebars draws these bars, and 40 is the
    // tolerance for compression.
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(near(picture.pixel((2 * i + 1) * 1280 / 14, 120), Bars75[size_t(i)], 40)) << "bar " << i;
    EXPECT_EQ(presenter.informations,
              QStringList{QStringLiteral("Gate camera: the configured stream's next key picture saved at 1280x720 as "
                                         "%1.\nYard: the configured stream sent no key picture in time; only the "
                                         "picture shown was saved.")
                              .arg(second)});
    EXPECT_TRUE(presenter.criticals.isEmpty());
}

// A camera's configured stream over RTSP (H.264 from the project's RTSP peer):
// its next key picture decodes on its own and is saved as the second file.
TEST_F(Snapshots, TheConfiguredStreamsKeyPictureOverRtspIsSavedAsTheSecondFile)
{
    TvTest::PeerProcess rtsp;
    ASSERT_TRUE(rtsp.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py", "--port", "0"}));
    const int port = rtsp.waitForPort();
    ASSERT_GT(port, 0);
    auto cell = addStreamCell(QStringLiteral("Gate camera"), jpegAt(MarchCapture, 0));
    auto device = NamedDevice::create();
    device->setId(7);
    device->setDevice(AcqTest::makeCamera("/bars", port));
    auto context = QSharedPointer<TkDevice::DeviceContext>::create();
    // RTSP.
    context->setAccessProtocol(3);
    context->setAccessPort(port);
    cell->getNamedStreamDevice()->setNamedDevice(device);
    cell->getNamedStreamDevice()->setDeviceContext(context);
    // The configured size announced here is not what the peer sends: /bars gives 640x360. The file
    // and the message must follow the decoded picture and not this value.
    cell->setConfiguredStreamSize(QSize(1920, 1080));
    control->getStreamshot();
    ASSERT_EQ(presenter.questions.size(), 1);
    QStringList written = files();
    ASSERT_EQ(written.size(), 2) << presenter.informations.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(written.removeOne(QStringLiteral("PIC_2015-03-01-12h30m05s_1425209405123_Gate-camera.jpg")));
    ASSERT_EQ(written.size(), 1);
    const QImage picture(exportsFolder + QLatin1Char('/') + written.front());
    EXPECT_EQ(picture.size(), QSize(640, 360));
    EXPECT_EQ(
        presenter.informations,
        QStringList{QStringLiteral("Gate camera: the configured stream's next key picture saved at 640x360 as %1.")
                        .arg(written.front())});
}

// A 4x4 of cameras whose cells show a smaller variant: their configured
// streams (the peer's shared 1920x1080 stream, a key picture a second, kept
// encoding by a client of its own as a camera's encoder runs) are played at
// once for the second files, whose pictures therefore come within two key
// intervals of each other (one after another they took one each); every
// camera's second file is there, named by its own picture's time and the
// cell's name.
TEST_F(Snapshots, TheSecondFilesOfA4x4AreFetchedAtOnceEachNamedByItsPicture)
{
    constexpr int Cameras = 16;
    // The peer's /h264hd: a key picture every 25 pictures at 25 fps.
    constexpr qint64 KeyIntervalMs = 1000;
    TvTest::PeerProcess rtsp;
    ASSERT_TRUE(rtsp.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py", "--port", "0"}));
    const int port = rtsp.waitForPort();
    ASSERT_GT(port, 0);
    TvTest::PeerProcess encoding;
    ASSERT_TRUE(encoding.start({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "fatal", "-rtsp_transport", "tcp",
                                "-i", "rtsp://127.0.0.1:" + std::to_string(port) + "/h264hd", "-map", "0:v", "-c",
                                "copy", "-f", "null", "-"}));
    // Waits until the peer has seen this client's PLAY, so that the shared stream is already in
    // use when the cameras join.
    ASSERT_FALSE(rtsp.waitForLine("REQUEST PLAY ").empty());
    QStringList names;
    for (int i = 0; i < Cameras; ++i) {
        const QString name = QStringLiteral("Camera %1").arg(i + 1);
        names << name;
        auto cell = addStreamCell(name, jpegAt(MarchCapture, i % 3));
        auto device = NamedDevice::create();
        device->setId(uint32_t(100 + i));
        device->setDevice(AcqTest::makeCamera("/h264hd", port));
        auto context = QSharedPointer<TkDevice::DeviceContext>::create();
        // RTSP, its media interleaved on the session's connection: no picture lost to a busy machine.
        context->setAccessProtocol(3);
        context->setAccessPort(port);
        context->setAccessOptions(0x1);
        cell->getNamedStreamDevice()->setNamedDevice(device);
        cell->getNamedStreamDevice()->setDeviceContext(context);
        cell->setConfiguredStreamSize(QSize(1920, 1080));
    }
    control->getStreamshot();
    ASSERT_EQ(presenter.questions.size(), 1);
    EXPECT_TRUE(presenter.criticals.isEmpty()) << presenter.criticals.join(QLatin1Char(' ')).toStdString();
    QStringList written = files();
    ASSERT_EQ(written.size(), 2 * Cameras) << presenter.informations.join(QLatin1Char(' ')).toStdString();
    const QString shown = QStringLiteral("PIC_2015-03-01-12h30m05s_1425209405123_");
    QStringList lines;
    // This starts at the largest value and last at 0, so the first camera sets both.
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = 0;
    for (const QString &name : names) {
        // The leading underscore and the extension make the match exact: a name ending in
        // _Camera-11.jpg does not end in _Camera-1.jpg.
        const QString part = QStringLiteral("_%1.jpg").arg(CapturedImage::reduceName(name));
        // Removed before the search, since the picture shown ends in the same part and would be
        // found as well.
        EXPECT_TRUE(written.removeOne(shown + CapturedImage::reduceName(name) + QStringLiteral(".jpg")))
            << part.toStdString();
        QStringList seconds;
        for (const QString &file : written)
            if (file.endsWith(part))
                seconds << file;
        ASSERT_EQ(seconds.size(), 1) << part.toStdString() << ": " << written.join(QLatin1Char(' ')).toStdString();
        const QString second = seconds.front();
        written.removeOne(second);
        EXPECT_EQ(QImageReader(exportsFolder + QLatin1Char('/') + second).size(), QSize(1920, 1080))
            << second.toStdString();
        const qint64 milliseconds = second.section(QLatin1Char('_'), 2, 2).toLongLong();
        first = std::min(first, milliseconds);
        last = std::max(last, milliseconds);
        lines << QStringLiteral("%1: the configured stream's next key picture saved at 1920x1080 as %2.")
                     .arg(name, second);
    }
    EXPECT_TRUE(written.isEmpty()) << written.join(QLatin1Char(' ')).toStdString();
    // A spread of at most 2000 ms. Fetched one after another at a key interval each, sixteen
    // cameras would be about 15000 ms apart from first to last.
    EXPECT_LE(last - first, 2 * KeyIntervalMs) << "the second files' pictures from " << first << " to " << last;
    EXPECT_EQ(presenter.informations, QStringList{lines.join(QLatin1Char('\n'))});
}

TEST_F(Snapshots, TwoQuickSnapshotsOfOnePausedPictureGiveTwoFiles)
{
    addStreamCell(QStringLiteral("Gate"), jpegAt(MarchCapture));
    control->getStreamshot();
    // The picture is still the same, so the name is too. The quick form asks nothing and adds _2
    // instead of overwriting.
    control->getStreamshot();
    const QString prefix = QStringLiteral("PIC_2015-03-01-12h30m05s_1425209405123_Gate");
    EXPECT_EQ(files(), (QStringList{prefix + QStringLiteral(".jpg"), prefix + QStringLiteral("_2.jpg")}));
    EXPECT_TRUE(presenter.questions.isEmpty());
}

TEST_F(Snapshots, HiddenCellsAreNotCaptured)
{
    addStreamCell(QStringLiteral("Gate"), jpegAt(MarchCapture, 0));
    addStreamCell(QStringLiteral("Yard"), jpegAt(MarchCapture, 1));
    // One cell maximised: the others are hidden.
    streamCells.front()->getWidget()->hide();
    control->getStreamshot();
    EXPECT_EQ(files(), QStringList{QStringLiteral("PIC_2015-03-01-12h30m05s_1425209405123_Yard.jpg")});
}

TEST_F(Snapshots, NothingCapturableSaysNoStreamPlayingInBothForms)
{
    addStreamCell(QStringLiteral("No picture yet"), {});
    // A map cell that lost its item (released by a stop) has nothing to name its file after.
    addMapCell(QStringLiteral("Released"))->setMediaItem({});
    // Neither command finds a source: the stream cell has no frame and the map cell has no item.
    // The dialog command must give up before opening its dialog, which the empty title below
    // shows.
    control->getStreamshot();
    control->captureCurrentImage();
    EXPECT_EQ(presenter.criticals, (QStringList{QStringLiteral("No stream currently playing"),
                                                QStringLiteral("No stream currently playing")}));
    EXPECT_TRUE(presenter.informations.isEmpty());
    EXPECT_TRUE(presenter.dialogTitle.isEmpty());
    // Both commands stop the cycle even when there is nothing to capture.
    EXPECT_EQ(media.cycleStops, 2);
}

TEST_F(Snapshots, DialogCaptureProposesFolderAndNameAndDropsForbiddenCharacters)
{
    addStreamCell(QStringLiteral("Gate: east/west"), jpegAt(MarchCapture));
    const QString chosen = QString::fromStdString(temp.path()) + QStringLiteral("/chosen");
    QDir().mkpath(chosen);
    presenter.directory = chosen;
    presenter.fileName = QStringLiteral("evening");
    control->captureCurrentImage();
    EXPECT_EQ(presenter.dialogTitle, QStringLiteral("Image capture"));
    EXPECT_EQ(presenter.proposedDirectory, QDir(exportsFolder).absolutePath());
    // The proposal has no cell name. It is added to whatever the user enters, as evening plus
    // _Gate-eastwest.jpg, so several cells can share one entry.
    EXPECT_EQ(presenter.proposedName, QStringLiteral("PIC_2015-03-01-12h30m05s_1425209405123"));
    EXPECT_EQ(filesIn(chosen), QStringList{QStringLiteral("evening_Gate-eastwest.jpg")});
    EXPECT_EQ(presenter.informations, QStringList{QStringLiteral("1 image(s) saved.")});
}

TEST_F(Snapshots, DialogFileNameLeadingOutOfTheFolderWritesNothing)
{
    addStreamCell(QStringLiteral("Gate"), jpegAt(MarchCapture));
    const QString chosen = QString::fromStdString(temp.path()) + QStringLiteral("/chosen");
    QDir().mkpath(chosen);
    presenter.directory = chosen;
    // With the cell name added this would lead to escape_Gate.jpg beside the chosen folder, which
    // is why both places are searched for files.
    presenter.fileName = QStringLiteral("../escape");
    control->captureCurrentImage();
    EXPECT_TRUE(filesIn(chosen).isEmpty());
    EXPECT_TRUE(filesIn(QString::fromStdString(temp.path())).isEmpty());
    EXPECT_EQ(presenter.criticals, QStringList{QStringLiteral("Error when saving the current image")});
}

TEST_F(Snapshots, SameNamedStreamsAskBeforeOverwritingAndDeclinedOnesAreNotCounted)
{
    addStreamCell(QStringLiteral("Gate"), jpegAt(MarchCapture, 0));
    addStreamCell(QStringLiteral("Gate"), jpegAt(MarchCapture, 1));
    presenter.fileName = QStringLiteral("same");
    // The first cell writes same_Gate.jpg and the second finds it there. Unlike the quick form,
    // the dialog form asks and adds no number, and the refused picture is missing from the count.
    presenter.answers = {false};
    control->captureCurrentImage();
    EXPECT_EQ(presenter.questions.size(), 1);
    EXPECT_EQ(files(), QStringList{QStringLiteral("same_Gate.jpg")});
    EXPECT_EQ(presenter.informations, QStringList{QStringLiteral("1 image(s) saved.")});

    // Every capture declined: no success box.
    presenter.informations.clear();
    // Both cells now meet the existing file, so two refusals are needed. The questions were not
    // cleared, which makes three with the one from the first run.
    presenter.answers = {false, false};
    control->captureCurrentImage();
    EXPECT_EQ(presenter.questions.size(), 3);
    EXPECT_TRUE(presenter.informations.isEmpty());
    EXPECT_TRUE(presenter.criticals.isEmpty());
}

TEST_F(Snapshots, CancelledDialogOrEmptyFolderWritesAndShowsNothing)
{
    addStreamCell(QStringLiteral("Gate"), jpegAt(MarchCapture));
    presenter.accept = false;
    control->captureCurrentImage();
    presenter.accept = true;
    // A set but empty text, so the dialog is accepted with no folder. Leaving directory unset
    // would keep the proposed exports folder and write a file.
    presenter.directory = QString();
    control->captureCurrentImage();
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(presenter.criticals.isEmpty());
    EXPECT_TRUE(presenter.informations.isEmpty());
    // Cancelling comes after the cycle was stopped, so both attempts count.
    EXPECT_EQ(media.cycleStops, 2);
}

TEST_F(Snapshots, FailureStopsTheRunAndKeepsTheFilesWrittenBefore)
{
    // Three cells, with the obstacle in the middle: A shows that earlier files stay, and C that
    // nothing follows the failure.
    addStreamCell(QStringLiteral("A"), jpegAt(MarchCapture, 0));
    addStreamCell(QStringLiteral("B"), jpegAt(MarchCapture, 1));
    addStreamCell(QStringLiteral("C"), jpegAt(MarchCapture, 2));
    QDir().mkpath(exportsFolder + QStringLiteral("/run_B.jpg")); // a folder where B's file goes
    presenter.fileName = QStringLiteral("run");
    control->captureCurrentImage();
    // The run_B.jpg in this list is the folder made above, as files() includes folders; run_C.jpg
    // is absent because the run ended at B.
    EXPECT_EQ(files(), (QStringList{QStringLiteral("run_A.jpg"), QStringLiteral("run_B.jpg")}));
    EXPECT_TRUE(QFileInfo(exportsFolder + QStringLiteral("/run_B.jpg")).isDir());
    EXPECT_EQ(presenter.criticals, QStringList{QStringLiteral("Error when saving the current image")});
    EXPECT_TRUE(presenter.informations.isEmpty());
}

TEST_F(Snapshots, LiveCellIsCapturedAtItsFrameTimeWithThePictureShown)
{
    int port = 0;
    auto server = AcqTest::startMjpegServer(port, 10, "smptebars=size=640x360", "/bars.mjpg");
    ASSERT_TRUE(server);
    makeCell();
    stream->setName(QStringLiteral("Live bars"));
    ASSERT_TRUE(startLive(AcqTest::makeCamera("/bars.mjpg", port), QSharedPointer<TkDevice::DeviceContext>::create(),
                          QStringLiteral("bars")));
    // The result is kept and asserted only after stopLive, because a failing ASSERT returns at
    // once and would leave the stream running.
    const bool painted = waitFor([&] { return this->painted() >= 3; }, 10000);
    media.cells = {controller};
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    control->getStreamshot();
    stopLive();
    ASSERT_TRUE(painted);

    const QStringList written = files();
    ASSERT_EQ(written.size(), 1);
    const QString name = written.front();
    ASSERT_TRUE(name.startsWith(QStringLiteral("PIC_")) && name.endsWith(QStringLiteral("_Live-bars.jpg")))
        << name.toStdString();
    // The milliseconds of the frame time: a picture received during the last seconds.
    const qint64 milliseconds = name.section(QLatin1Char('_'), 2, 2).toLongLong();
    EXPECT_LE(milliseconds, before);
    EXPECT_GT(milliseconds, before - 30000);
    const QImage shot(exportsFolder + QLatin1Char('/') + name);
    ASSERT_EQ(shot.size(), QSize(640, 360));
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(near(shot.pixel((2 * i + 1) * 640 / 14, 60), Bars75[size_t(i)], 40)) << "bar " << i;
    EXPECT_EQ(presenter.informations, QStringList{QStringLiteral("1 image(s) saved.")});
}

// Maps are painted by Qt: the grab of a geographic cell holds the tiles the
// tile server sent (their blue is 10, their red and green the tile numbers).
TEST_F(Snapshots, GeographicMapCellIsCapturedWithItsTiles)
{
    MapViewsTest::TileServer tiles;
    ASSERT_TRUE(tiles.start());
    // The cache folder is global, so it is saved here and put back before the first ASSERT that
    // follows the snapshot.
    const QDir savedCache = getMapCacheDirectory();
    QDir(QString::fromStdString(temp.path())).mkpath(QStringLiteral("mapcache"));
    AppPathsTesting::setMapCacheDirectory(QDir(QString::fromStdString(temp.path()) + QStringLiteral("/mapcache")));
    getPreferences()->setMapServiceHost(tiles.hostPort());
    getPreferences()->setMapServiceProtocol(QStringLiteral("http"));

    // Built here and not by addMapCell, which sets neither the geographic type nor a map position.
    auto *mapView = new QMapImageView(1, grid.get());
    grid->layout()->addWidget(mapView);
    mapView->show();
    mapView->setMapPosition(48.85, 2.35, 4);
    auto map = MapImage::create();
    map->setId(6);
    map->setName(QStringLiteral("City map"));
    map->setType(MapImage::TypeGeographic);
    auto cell = QSharedPointer<QAbstractMediaViewController>(new MapCell(mapView));
    cell->setMediaItem(MediaItemAtomic::create(map));
    media.cells << cell;
    const bool fetched = waitFor([&] { return tiles.countOf(QStringLiteral("default")) >= 4; }, 20000);
    // The condition never holds, so this lasts the full 500 ms; its result is of no interest.
    waitFor([] { return false; }, 500); // the last tiles are painted
    control->getStreamshot();
    AppPathsTesting::setMapCacheDirectory(savedCache);
    ASSERT_TRUE(fetched);

    const QString name = QStringLiteral("PIC_1970-01-01-01h00m00s_0_City-map.jpg");
    ASSERT_EQ(files(), QStringList{name});
    const QImage shot(exportsFolder + QLatin1Char('/') + name);
    ASSERT_EQ(shot.size(), mapView->size());
    // Samples every seventh pixel of every seventh row in the upper half, away from the stamp's
    // place at the bottom, and counts those whose blue is at most 22, that is 10 with a tolerance
    // of 12.
    int tilePixels = 0;
    for (int y = 0; y < shot.height() / 2; y += 7)
        for (int x = 0; x < shot.width(); x += 7)
            if (std::abs(qBlue(shot.pixel(x, y)) - 10) <= 12)
                ++tilePixels;
    EXPECT_GT(tilePixels, 20);
}

} // namespace
