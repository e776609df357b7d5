// The program's plate-reading module run by a stream cell's plate pass: an
// ffmpeg clip of a rendered plate moving across a grey 640 x 360 background,
// one search area drawn on the cell's plate overlay, and the report each
// analysed frame leaves in the cell's folder "plate_<seq>_<address>" under the
// reports folder.
#include "../CellTestSupport.h"

#include "acquisition/frames/FrameHandler.h"
#include "acquisition/render/VideoOutputParams.h"
#include "app/paths/AppPaths.h"
#include "gui/stream/QStreamLicensePlateView.h"
#include "media/plates/ANPR2Module.h"
#include "media/types/JPEGUtils.h"
#include "support/Peer.h"
#include "support/TempDir.h"
#include "support/acquisition/LivePeers.h"
#include "support/media/AnalysisClips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPointingDevice>

#include <span>

namespace
{

using namespace CellTest;

// These two must agree with the s=640x360 of the background in plateClipInputs. The page text
// "Image: 640x360", the area legend and the ffprobe result are spelled out as literals in the
// tests, so a new size has to be changed there too.
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 360;
// Three frames: the first, one between and the last. A report encodes hundreds
// of pictures (the whole alphabet among them), slow under the sanitizers.
constexpr int kClipFrames = 3;
// Pictures are numbered from 0, so the last one is alphabet_650.jpg and alphabet_651.jpg must not
// exist.
constexpr int kAlphabetSize = 651;
// The search area: the whole width, the third quarter of the height (the plate runs at y = 200..250).
constexpr float kAreaTop = 0.5f;
constexpr float kAreaBottom = 0.75f;
// The same area in picture pixels: 0.5 * 360 = 180 for the top and (0.75 - 0.5) * 360 = 90 for the
// height. The plate's 50 rows from y = 200 lie inside rows 180..269.
const TkCore::Rect kAreaPixels(0, 180, 640, 90);

// Gives the font's file path, or an empty string on which the tests that need a rendered plate
// stop at once.
std::string plateFont()
{
    std::string path;
    if (TvTest::runCommand("fc-match -f '%{file}' 'DejaVu Sans:style=Bold'", &path) != 0)
        return {};
    // fc-match succeeds with the nearest substitute when the wanted font is not installed, so the
    // exit status proves nothing and the path itself is checked.
    return path.find("DejaVuSans-Bold") == std::string::npos ? std::string() : path;
}

// A white plate with a black border and "AB 123 CD" moving 8 px a frame (or still) over grey.
std::string plateClipInputs(const std::string &font, bool still)
{
    // At 25 fps t grows by 0.04 a frame, so the moving plate stands at x = 50, 58 and 66 in the
    // three frames. The constant 220 keeps the picture content the same throughout.
    const std::string x = still ? "220" : "50+t*200";
    // Border and text are drawn on the plate input before the overlay, so they move with it. Both
    // colour sources are endless; -frames:v is what ends the clip.
    return "-f lavfi -i color=c=0x808080:s=640x360:r=25 -f lavfi -i \"color=c=white:s=200x50:r=25,"
           "drawbox=x=2:y=2:w=196:h=46:color=black:t=2,drawtext=fontfile='" +
           font +
           "':text='AB 123 CD':fontsize=32:fontcolor=black:x=(w-text_w)/2:y=(h-text_h)/2\" "
           "-filter_complex \"[0][1]overlay=x='" +
           x + "':y=200,format=yuv420p\" -frames:v " + std::to_string(kClipFrames) + " ";
}

// Numbers the frames from 100 upwards, because the sequence is part of the report folder's name.
// Every call starts at 100 again, so frames of two clips share numbers and only their addresses
// tell them apart.
std::vector<QSharedPointer<FrameObject>> clipFrames(const std::string &inputs, bool h264)
{
    std::vector<QSharedPointer<FrameObject>> frames;
    int sequence = 100;
    for (auto &buffer : FhTest::clipBuffers(inputs, h264)) {
        // release() gives the buffer up to the Frame, so the loop's smart pointer no longer frees
        // it.
        auto *frame = new Frame(Frame::TypeMedia, buffer.release(), nullptr);
        frame->setMetaSequence(sequence++);
        frames.push_back(FrameObject::create(frame));
    }
    return frames;
}

// A picture that cannot be parsed yields a default Size, so the failure shows up in the caller's
// size comparison.
TkCore::Size jpegSize(const QString &path)
{
    const std::string jpeg = TvTest::readFile(path.toStdString());
    TkCore::Size size;
    if (!JPEGUtils::size(reinterpret_cast<const uint8_t *>(jpeg.data()), jpeg.size(), size))
        return TkCore::Size();
    return size;
}

// Measures the picture with an outside tool as a check independent of JPEGUtils. The exit status
// is not looked at: a failed run shows as text other than "640x360".
std::string ffprobeSize(const QString &path)
{
    std::string out;
    TvTest::runCommand("ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0:s=x '" +
                           path.toStdString() + "'",
                       &out);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// Counts matches that do not overlap, since each search resumes behind the last match: "aa" is
// found twice in "aaaa". The searched text must not be empty, or the position would never advance.
int occurrences(const std::string &text, const std::string &what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// sendEvent delivers before it returns, which is why the event can live on the stack. The buttons
// argument is the state after the event, hence NoButton for a release.
void sendMouse(QWidget *widget, QEvent::Type type, const QPointF &at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(widget, &event);
}

// Points the application's reports directory at a temporary folder for the length of one test and
// drives a cell whose plate pass searches one known area. The order in a test is install,
// setVideoOutputFlags, makePlateCell, then feeding frames.
class PlateCell : public CellFixture
{
protected:
    static void install(bool motionFilter)
    {
        TkCore::Properties properties;
        if (motionFilter)
            properties.setString(ANPR2::kMotionFilterProperty, "true");
        // The span is empty, so the program's own modules run and only the properties differ. A
        // failed assertion here leaves install but not the calling test.
        ASSERT_TRUE(AcqTest::replaceModules(std::span<const AcqTest::ModuleReplacement>(), properties));
    }

    void SetUp() override
    {
        CellFixture::SetUp();
        // Has to be read before the redirect below, as TearDown puts this value back.
        savedReports = getReportsDirectory();
        AppPathsTesting::setReportsDirectory(QDir(QString::fromStdString(reports.path())));
        font = plateFont();
    }

    void TearDown() override
    {
        // The directory is application-wide state; without this, later tests would still be
        // directed to this fixture's temporary folder.
        AppPathsTesting::setReportsDirectory(savedReports);
        CellFixture::TearDown();
    }

    // A new cell searching the one area dragged on the view's plate overlay
    // (the overlay's list becomes the cell's search areas).
    void makePlateCell()
    {
        if (controller) {
            controller.reset();
            // Lets events still queued from the old cell run before the new one is made.
            processEvents();
        }
        makeCell();
        QStreamLicensePlateView *plates = view->getLicensePlateView();
        // Drops areas left from an earlier call, so the drag below produces the only one.
        plates->clearSelection();
        const double w = plates->width();
        const double h = plates->height();
        // The drag is in widget coordinates. Scaling the fractions by the widget's size gives the
        // same relative area, (0, 0.5) to (1, 0.75), whatever size the view has.
        sendMouse(plates, QEvent::MouseButtonPress, QPointF(0, kAreaTop * h), Qt::LeftButton);
        sendMouse(plates, QEvent::MouseMove, QPointF(w, kAreaBottom * h), Qt::LeftButton);
        sendMouse(plates, QEvent::MouseButtonRelease, QPointF(w, kAreaBottom * h), Qt::NoButton);
        // Read only after the release has ended the drag.
        controller->setPlateSearchAreas(plates->areas());
    }

    // Rebuilds the path from the frame's sequence and the address of its FrameObject, so it must
    // be given the very object that was fed, not another one holding the same picture. The page
    // lies one level below the plate_ folder.
    QString reportFolder(const QSharedPointer<FrameObject> &frame) const
    {
        return QString::fromStdString(reports.path()) + QLatin1Char('/') +
               QString::asprintf("plate_%d_%p", frame->frame()->metaSequence(), static_cast<void *>(frame.data())) +
               QLatin1Char('/') + QLatin1String(FrameHandler::ReportFolderName);
    }

    // Callers unpack this by position as [folder, page], so the order of the fields matters.
    struct FedFrame {
        QString folder;
        std::string page; // empty when the frame left no report
    };
    // Feeds one frame and reads the report page it left.
    FedFrame feedAndReadReport(const QSharedPointer<FrameObject> &frame)
    {
        // There is no waiting loop: the report has to be complete once the frame is fed and the
        // pending events have run.
        feed(frame);
        processEvents();
        FedFrame fed;
        fed.folder = reportFolder(frame);
        fed.page = TvTest::readFile((fed.folder + "/index.html").toStdString());
        return fed;
    }

    QStringList reportFolders() const
    {
        // Lists the top level only, so a frame counts once however many folders lie beneath its
        // own.
        return QDir(QString::fromStdString(reports.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // Null when the cell has no report analyser or one of another type. Fetch it again after
    // makePlateCell, which replaces the controller it came from.
    ANPR2ModuleContext *plateContext() const
    {
        return dynamic_cast<ANPR2ModuleContext *>(controller->frameHandler().reportAnalyser());
    }

    TvTest::TempDir reports;
    QDir savedReports;
    std::string font;
};

// Feeds no frame: it checks only that the mouse drag becomes the relative area the other tests
// rely on.
TEST_F(PlateCell, TheAreaDrawnOnThePlateOverlayIsTheOneSearched)
{
    makePlateCell();
    const QList<TkCore::RectF> areas = view->getLicensePlateView()->areas();
    ASSERT_EQ(areas.size(), 1);
    EXPECT_FLOAT_EQ(areas[0].x, 0.0f);
    EXPECT_FLOAT_EQ(areas[0].y, kAreaTop);
    EXPECT_FLOAT_EQ(areas[0].width, 1.0f);
    EXPECT_FLOAT_EQ(areas[0].height, kAreaBottom - kAreaTop);
}

TEST_F(PlateCell, EachFrameLeavesItsFullReportInItsOwnFolder)
{
    ASSERT_FALSE(font.empty()) << "fonts-dejavu-core is needed (scripts/install-deps.sh)";
    install(false);
    setVideoOutputFlags(VideoOutputFlag::LicensePlates | VideoOutputFlag::AnalysisReports);
    for (const bool h264 : {false, true}) {
        SCOPED_TRACE(h264 ? "H.264" : "MJPEG");
        const auto frames = clipFrames(plateClipInputs(font, false), h264);
        ASSERT_EQ(int(frames.size()), kClipFrames);
        // The folder count at the end is per clip, so the first codec's reports must be gone. This
        // removes the directory itself too, hence the mkpath.
        QDir(QString::fromStdString(reports.path())).removeRecursively();
        QDir().mkpath(QString::fromStdString(reports.path()));
        makePlateCell();
        const int paintedBefore = painted();
        for (int i = 0; i < kClipFrames; ++i) {
            SCOPED_TRACE(i);
            const auto [folder, page] = feedAndReadReport(frames[size_t(i)]);
            ASSERT_FALSE(page.empty()) << folder.toStdString();
            EXPECT_NE(page.find("<h1>Automatic Number Plate Recognition 2 Report</h1>"), std::string::npos);
            EXPECT_EQ(occurrences(page, "<img src=\"alphabet_"), kAlphabetSize);
            EXPECT_NE(page.find("<img src=\"orig.jpg\""), std::string::npos);
            EXPECT_NE(page.find("<span>Image: 640x360</span>"), std::string::npos);
            // One area section; the context's area numbers go on from frame to frame.
            EXPECT_EQ(occurrences(page, "<legend>Analyzed area #"), 1);
            // The new cell of each codec starts at 1, so the three frames carry areas 1, 2 and 3.
            const std::string legend = "<legend>Analyzed area #" + std::to_string(i + 1) + " [0,180 640x90]</legend>";
            EXPECT_NE(page.find(legend), std::string::npos) << legend;
            EXPECT_NE(page.find("Current analyze time: "), std::string::npos);
            EXPECT_NE(page.find("<legend>Performance</legend>"), std::string::npos);
            EXPECT_NE(page.find("</html>\r\n"), std::string::npos);

            EXPECT_EQ(jpegSize(folder + "/alphabet_0.jpg"), TkCore::Size(80, 120));
            EXPECT_EQ(jpegSize(folder + "/alphabet_650.jpg"), TkCore::Size(80, 120));
            EXPECT_FALSE(QFile::exists(folder + "/alphabet_651.jpg"));
            const QString area = folder + QStringLiteral("/a%1_0init.jpg").arg(i + 1);
            EXPECT_EQ(jpegSize(area), TkCore::Size(kAreaPixels.width, kAreaPixels.height));
            // The pattern needs the _0init ending, so alphabet pictures do not match; a single hit
            // shows that no other area's start picture landed in this folder.
            EXPECT_EQ(QDir(folder).entryList({QStringLiteral("a*_0init.jpg")}, QDir::Files).size(), 1);
            EXPECT_EQ(QDir(folder).entryList({QStringLiteral("alphabet_*.jpg")}, QDir::Files).size(), kAlphabetSize);
            // Only the outer frames go through ffprobe, which starts a process each time; the
            // middle one is measured in-process.
            if (i == 0 || i == kClipFrames - 1)
                EXPECT_EQ(ffprobeSize(folder + "/orig.jpg"), "640x360");
            else
                EXPECT_EQ(jpegSize(folder + "/orig.jpg"), TkCore::Size(kFrameWidth, kFrameHeight));
        }
        // One folder per frame, each frame shown; the pass read the decoded picture.
        EXPECT_EQ(reportFolders().size(), kClipFrames);
        // At least: a slow run may also repaint the last picture once the new
        // cell's canvas shows.
        EXPECT_GE(painted() - paintedBefore, kClipFrames);
        ANPR2ModuleContext *context = plateContext();
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(context->size(), TkCore::Size(kFrameWidth, kFrameHeight));
        EXPECT_EQ(context->analysedAreaCount(), kClipFrames);
        // Three frames were read but the training ran once, so the context keeps its result from
        // frame to frame.
        EXPECT_EQ(context->trainingCount(), 1);
    }
}

TEST_F(PlateCell, MotionFilterLeavesAStillClipUnanalysedAfterItsFirstFrame)
{
    ASSERT_FALSE(font.empty()) << "fonts-dejavu-core is needed (scripts/install-deps.sh)";
    install(true);
    setVideoOutputFlags(VideoOutputFlag::LicensePlates | VideoOutputFlag::AnalysisReports);
    for (const bool h264 : {false, true}) {
        SCOPED_TRACE(h264 ? "H.264" : "MJPEG");
        const auto frames = clipFrames(plateClipInputs(font, true), h264);
        ASSERT_EQ(int(frames.size()), kClipFrames);
        makePlateCell();
        const int paintedBefore = painted();
        for (int i = 0; i < kClipFrames; ++i) {
            SCOPED_TRACE(i);
            const auto [folder, page] = feedAndReadReport(frames[size_t(i)]);
            ASSERT_FALSE(page.empty()) << folder.toStdString();
            EXPECT_NE(page.find("<legend>Performance</legend>"), std::string::npos);
            // Only the first frame is analysed. The later, unchanged ones still write a page with
            // its performance section, but without an area section or an area picture.
            EXPECT_EQ(occurrences(page, "<legend>Analyzed area #"), i == 0 ? 1 : 0);
            EXPECT_EQ(QDir(folder).entryList({QStringLiteral("a*_0init.jpg")}, QDir::Files).size(), i == 0 ? 1 : 0);
        }
        // At least: a slow run may also repaint the last picture once the new
        // cell's canvas shows.
        EXPECT_GE(painted() - paintedBefore, kClipFrames) << "a still frame is no failure";
        ANPR2ModuleContext *context = plateContext();
        ASSERT_NE(context, nullptr);
        EXPECT_TRUE(context->motionDetectionFilter());
        // One area for three frames, against three in the moving clip without the filter.
        EXPECT_EQ(context->analysedAreaCount(), 1);
    }
}

TEST_F(PlateCell, WithoutTheReportFlagNothingIsWrittenAndNoWriterRuns)
{
    ASSERT_FALSE(font.empty()) << "fonts-dejavu-core is needed (scripts/install-deps.sh)";
    install(false);
    setVideoOutputFlags(VideoOutputFlag::LicensePlates);
    const auto frames = clipFrames(plateClipInputs(font, false), false);
    ASSERT_EQ(int(frames.size()), kClipFrames);
    makePlateCell();
    for (const auto &frame : frames) {
        feed(frame);
        processEvents();
    }
    // At least: a slow run may also repaint the last picture once the canvas shows.
    EXPECT_GE(painted(), kClipFrames);
    // Hidden entries and plain files are listed as well, so anything written at the top of the
    // reports folder would fail this.
    EXPECT_TRUE(QDir(QString::fromStdString(reports.path()))
                    .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
    ANPR2ModuleContext *context = plateContext();
    ASSERT_NE(context, nullptr);
    // The analysis itself still ran on every frame: three areas here, while the report's own
    // counter below stays at 0.
    EXPECT_EQ(context->analysedAreaCount(), kClipFrames);
    EXPECT_EQ(context->report().areaCounter(), 0) << "no writer ran";
}

} // namespace
