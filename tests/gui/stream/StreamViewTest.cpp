// The overlay's event chain and the stream view: construction, statistics,
// information and error texts, highlight modes, selection and canvas requests.
#include "StreamTestSupport.h"

#include "app/paths/DisplayGlobals.h"
#include "gui/stream/QDefaultImageCanvas.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamBlocksView.h"
#include "gui/stream/QStreamLicensePlateView.h"
#include "gui/stream/QStreamLinesView.h"
#include "gui/stream/QStreamOverlayView.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimeZone>
#include <QToolTip>
#include <QTranslator>

#include <map>
#include <vector>

#include <atomic>
#include <thread>

namespace
{

using namespace StreamTest;

// Holds one 320x240 stream cell with a recording controller and drives it by sent events and
// direct calls. Mouse events mostly go to the blocks view inside the overlay, and the tests then
// compare the names recorded in the handler, the selected bits or the text of the information box.
// Clicks on blocks take effect after a short pending time, so selection tests run the event loop
// before they read the bits. Statistics tests feed frames and painted pictures through the
// fixture's counting helper and then close an interval. Locale, translators and the fisheye
// renderer belong to the whole process, so a test that changes one puts it back.
class StreamCell : public ::testing::Test
{
protected:
    StreamCell()
    {
        // The default locale is shared by the process and decides the decimal sign and the day and
        // month names. The expected texts, such as "12.50/25.00 FPS" and "Sat 12 Dec 2026", hold
        // only under this one.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        view.resize(320, 240);
        // Shown, so that the overlay's layout gives the blocks the cell's size.
        view.show();
        view.getOverlayView()->show();
        settle();
        // From here on the overlay is hidden but laid out. Events sent straight to the blocks
        // still arrive, since sendEvent does not ask whether a widget is visible.
        view.getOverlayView()->hide();
        // Attached only after the cell has been shown and settled, so the resize and show events
        // of the set-up are not recorded. The tests compare exact counts and need an empty list to
        // start from.
        view.setEventHandler(&handler);
        // A click stays pending for this interval before it counts as a single click. The shortest
        // one keeps the waits on isClickPending() brief.
        blocks()->setClickInterval(1);
    }
    ~StreamCell() override { QLocale::setDefault(QLocale::c()); }

    QStreamBlocksView *blocks() { return view.getOverlayView()->getBlocksView(); }
    QString text() { return view.getMediaInfosView()->text(); }
    // Frames and painted pictures of one interval.
    void count(int frames, int bytes, int painted)
    {
        // bytes is the size of each frame, not of the interval: 25 frames of 20000 bytes make
        // 500000 bytes.
        for (int i = 0; i < frames; ++i)
            view.addVideoFrame(bytes, QStringLiteral("H264"));
        // Each picture painted once, as the canvas counts them.
        QWidget *canvas = view.getImageCanvas()->canvasWidget();
        for (int i = 0; i < painted; ++i) {
            view.setPicture(solid(8, 8, Qt::red));
            // grab() paints the canvas at once. Without it Qt would merge the repaints of several
            // pictures into one, and the displayed count would fall short of the number asked for.
            canvas->grab();
        }
    }

    QStreamView view;
    RecordingStreamHandler handler;
};

// --- Overlay and event chain -------------------------------------------------

TEST_F(StreamCell, ABlockPressTheControllerTakesGivesNoSelectionAndNoViewPress)
{
    handler.blocksAnswer = true;
    // With selection enabled, a free click would select a block. Only the controller's true answer
    // can therefore account for the empty selection and the missing view press below.
    view.setSelectionEnabled(true);
    press(blocks(), QPoint(50, 50));
    release(blocks(), QPoint(50, 50));
    settle();
    EXPECT_EQ(handler.count("blocksPressed"), 1);
    EXPECT_EQ(handler.count("pressed"), 0);
    EXPECT_FALSE(blocks()->isClickPending());
    EXPECT_EQ(blocks()->blocks().countSetBits(), 0);
}

TEST_F(StreamCell, ABlockPressWithSelectionDisabledReachesTheViewPressOnce)
{
    // Selection is left disabled here. The blocks ask the controller first, get false, and the
    // ignored press travels up to the view. A count of exactly 1 also rules out a second delivery
    // along the way.
    press(blocks(), QPoint(50, 50));
    EXPECT_EQ(handler.count("blocksPressed"), 1);
    EXPECT_EQ(handler.count("pressed"), 1);
    move(blocks(), QPoint(60, 60));
    EXPECT_EQ(handler.count("moved"), 1);
}

TEST_F(StreamCell, ADoubleClickOnTheBlocksOrOnTheOverlayReachesTheControllerOnce)
{
    doubleClick(blocks(), QPoint(50, 50));
    EXPECT_EQ(handler.count("doubleClicked"), 1);
    doubleClick(view.getOverlayView(), QPoint(50, 50));
    // The count is cumulative: one from the blocks and one from the overlay. A double click
    // reported by both the overlay and the view would give more.
    EXPECT_EQ(handler.count("doubleClicked"), 2);
}

TEST_F(StreamCell, WithoutAHandlerEventsAreSwallowedAndBlockCallbacksAnswerFalse)
{
    view.clearEventHandler();
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(view.blocksMousePressEvent(&event));
    EXPECT_FALSE(view.blocksMouseReleaseEvent(&event));
    EXPECT_FALSE(view.blocksMouseMoveEvent(&event));
    // An overlay with no parent and no view behind it, so its callbacks have nobody to ask and
    // must answer false by themselves.
    QStreamOverlayView overlay;
    EXPECT_FALSE(overlay.blocksMousePressEvent(&event));
    EXPECT_FALSE(overlay.blocksMouseReleaseEvent(&event));
    EXPECT_FALSE(overlay.blocksMouseMoveEvent(&event));
    // Nothing is compared here: the call only has to return with no one to pass the event to.
    overlay.mouseDoubleClickEvent(&event);
    // Wheel events are still accepted.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    press(blocks(), QPoint(5, 5));
    // The handler object still exists after being detached, so a call that reached it through a
    // pointer kept somewhere would show in its list.
    EXPECT_TRUE(handler.calls.empty());
}

TEST_F(StreamCell, ShowingOneSubViewHidesTheOthers)
{
    QStreamOverlayView *overlay = view.getOverlayView();
    overlay->showLinesView();
    overlay->showBlocksView();
    // isHidden() reads the widget's own state. isVisible() would be false for all three sub views,
    // because the fixture has hidden the overlay that contains them.
    EXPECT_FALSE(overlay->getBlocksView()->isHidden());
    EXPECT_TRUE(overlay->getLinesView()->isHidden());
    EXPECT_TRUE(overlay->getLicensePlateView()->isHidden());
    overlay->showLicensePlateView();
    EXPECT_TRUE(overlay->getBlocksView()->isHidden());
    EXPECT_TRUE(overlay->getLinesView()->isHidden());
    EXPECT_FALSE(overlay->getLicensePlateView()->isHidden());
}

TEST_F(StreamCell, TheControllersBlockStepsAnswerTrueAndSelect)
{
    QStreamOverlayView *overlay = view.getOverlayView();
    view.setSelectionEnabled(true);
    QMouseEvent p(QEvent::MouseButtonPress, QPointF(55, 40), QPointF(55, 40), QPointF(55, 40), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QMouseEvent r(QEvent::MouseButtonRelease, QPointF(55, 40), QPointF(55, 40), QPointF(55, 40), Qt::LeftButton,
                  Qt::NoButton, Qt::NoModifier);
    // These steps are called directly, without an event being sent. The press and the release
    // share one position, so together they form a click on a single block.
    EXPECT_TRUE(overlay->processBlocksMousePress(&p));
    EXPECT_TRUE(overlay->processBlocksMouseMove(&p));
    EXPECT_TRUE(overlay->processBlocksMouseRelease(&r));
    // The bits are read only once the click is no longer pending; before that the selection may
    // not have changed yet.
    ASSERT_TRUE(waitFor([&] { return !blocks()->isClickPending(); }));
    EXPECT_EQ(blocks()->blocks().countSetBits(), 1);
    overlay->setBlocksZoom(2.0f);
    overlay->setBlocksOffset(-3, -4);
    EXPECT_EQ(blocks()->zoom(), 2.0f);
    EXPECT_EQ(blocks()->offset(), TkCore::Point(-3, -4));
}

// --- Stream view -------------------------------------------------------------

TEST_F(StreamCell, ConstructionLeavesAQPainterCanvasAHiddenOverlayOfTheViewsSizeAndMouseTracking)
{
    QStreamView fresh;
    EXPECT_NE(qobject_cast<QDefaultImageCanvas *>(fresh.getImageCanvas()->canvasWidget()), nullptr);
    EXPECT_TRUE(fresh.isViewOverlayNeeded());
    EXPECT_TRUE(fresh.getOverlayView()->isHidden());
    EXPECT_EQ(fresh.getOverlayView()->size(), fresh.size());
    EXPECT_TRUE(fresh.hasMouseTracking());
    EXPECT_EQ(fresh.getViewType(), 1);
    // 863 is 0x35F: every bit up to 0x200 except 0x020 and 0x080. By default the text thus has no
    // device title, no microseconds and, as 0x400 is also absent, no pipeline flags.
    EXPECT_EQ(fresh.getInfosMask(), 863);
    // The image canvas host is itself the view's layout, so replacing the layout of a view would
    // take its canvas host away.
    EXPECT_EQ(fresh.layout(), fresh.getImageCanvas());
    fresh.resize(200, 100);
    // The view has never been shown, and Qt holds back the resize event of a hidden widget until
    // it is. The event is therefore sent by hand to make the overlay follow.
    QResizeEvent resize(QSize(200, 100), QSize(640, 480));
    QCoreApplication::sendEvent(&fresh, &resize);
    EXPECT_EQ(fresh.getOverlayView()->size(), QSize(200, 100));
}

TEST_F(StreamCell, StatisticsTurnCountsIntoRatesPerInterval)
{
    view.setStreamTitles(7, QStringLiteral("Entrance"), QString());
    view.setInfosMask(0x008 | 0x010);
    // The same counts are used for two lengths. Over 1000 ms, 25 frames, 12 pictures and 500000
    // bytes give 25, 12 and 500; over 500 ms they give 50, 24 and 1000. The data rate counts 1000
    // bytes to the KB.
    for (int interval : {1000, 500}) {
        count(25, 20000, 12);
        view.updateStatistics(interval);
        const double scale = 1000.0 / interval;
        const StreamViewRates rates = view.rates();
        EXPECT_DOUBLE_EQ(rates.videoFrameRate, 25.0 * scale);
        EXPECT_DOUBLE_EQ(rates.videoDataRate, 500.0 * scale);
        EXPECT_DOUBLE_EQ(rates.displayedRate, 12.0 * scale);
        // Closing an interval empties the counter. Otherwise the second round would start with 12
        // pictures and show too high a rate.
        EXPECT_EQ(view.displayedPictures(), 0);
    }
    count(25, 20000, 12);
    view.computeStatistics(1000);
    EXPECT_EQ(text(), QStringLiteral(" 12.00/25.00 FPS (500.00 KB/s)"));
    // A canvas that does not paint its pictures shows the received rate only.
    view.getImageCanvas()->clearFlags(CanvasFlagPictures);
    // Writes the text again from the rates already computed. No new interval is closed, so 25.00
    // and 500.00 stay and only the displayed rate drops out.
    view.updateMediaInfos();
    EXPECT_EQ(text(), QStringLiteral(" 25.00 FPS (500.00 KB/s)"));
}

// The rates' texts as a language's catalogue gives them.
class RateTexts : public QTranslator
{
public:
    // A translator without a loaded catalogue reports itself empty, and Qt announces no language
    // change when an empty one is installed.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string means "not translated here", so Qt goes on to the next translator or the
        // source text. Texts of other classes thus stay as they are.
        if (qstrcmp(context, "QStreamView") != 0)
            return QString();
        if (qstrcmp(source, "%0/%1 FPS") == 0)
            return QStringLiteral("%0/%1 IPS");
        if (qstrcmp(source, "%0 FPS") == 0)
            return QStringLiteral("%0 IPS");
        if (qstrcmp(source, "(%0 KB/s)") == 0)
            return QStringLiteral("(%0 ko/s)");
        return QString();
    }
};

TEST_F(StreamCell, TheRatesAreWrittenInTheLanguageShown)
{
    RateTexts french;
    QCoreApplication::installTranslator(&french);
    // The translator supplies the words and the locale the decimal comma, so both must be set for
    // "12,00/25,00 IPS". The fixture's destructor resets the locale.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    view.setInfosMask(0x008 | 0x010);
    count(25, 20000, 12);
    view.computeStatistics(1000);
    // Copied now because the same box is rewritten a few lines further on with the received rate
    // alone.
    const QString bothRates = text();
    view.getImageCanvas()->clearFlags(CanvasFlagPictures);
    view.updateMediaInfos();
    const QString receivedRate = text();
    QStreamView audio;
    audio.setInfosMask(0x100 | 0x200);
    audio.addAudioFrame(8000, QStringLiteral("AAC"));
    audio.updateStatistics(1000);
    QCoreApplication::removeTranslator(&french);
    EXPECT_EQ(bothRates, QStringLiteral(" 12,00/25,00 IPS (500,00 ko/s)"));
    EXPECT_EQ(receivedRate, QStringLiteral(" 25,00 IPS (500,00 ko/s)"));
    // Read after the translator is gone: the box keeps the text as it was last written.
    EXPECT_EQ(audio.getMediaInfosView()->text(), QStringLiteral(" AAC (8,00 ko/s)"));
}

TEST_F(StreamCell, AnIntervalOfZeroOrLessChangesNoRateAndKeepsTheCounters)
{
    count(25, 20000, 12);
    view.updateStatistics(1000);
    // These 10 frames and 5 pictures must outlive the two refused intervals. The next valid one
    // then gives 10.0 per second; had the counters been emptied, it would give 0.
    count(10, 1000, 5);
    view.updateStatistics(0);
    view.updateStatistics(-5);
    EXPECT_DOUBLE_EQ(view.rates().videoFrameRate, 25.0);
    EXPECT_EQ(view.displayedPictures(), 5);
    view.updateStatistics(1000);
    EXPECT_DOUBLE_EQ(view.rates().videoFrameRate, 10.0);
}

TEST_F(StreamCell, TheInformationTextOfTheExample)
{
    view.setStreamTitles(7, QStringLiteral("Entrance"), QStringLiteral("Door camera"));
    // Built in local time and passed on as seconds since the epoch. The expected 19:30:00
    // therefore holds in whatever time zone the test runs.
    const QDateTime when(QDate(2026, 12, 12), QTime(19, 30, 0));
    view.setFrameInfos(TkCore::Timeval(when.toSecsSinceEpoch(), 42), TkCore::Size(1280, 720), 0);
    // Over 2000 ms, 50 frames give 25.00, 25 pictures give 12.50, and 50 x 20480 = 1024000 bytes
    // give 512.00 KB/s. The device title is absent because the default mask lacks 0x020.
    count(50, 20480, 25);
    view.updateStatistics(2000);
    EXPECT_EQ(text(),
              QStringLiteral(" Entrance | H264 1280x720 12.50/25.00 FPS (512.00 KB/s) | Sat 12 Dec 2026 19:30:00"));
}

TEST_F(StreamCell, TheInformationMaskChoosesTheSegments)
{
    const QDateTime when(QDate(2026, 12, 12), QTime(19, 30, 0));
    view.setFrameInfos(TkCore::Timeval(when.toSecsSinceEpoch(), 42), TkCore::Size(640, 480), 1 | 4);
    const QString time = QStringLiteral(" Sat 12 Dec 2026 19:30:00");
    // Some bits depend on others. 0x080 only adds microseconds to the time of 0x002 and shows
    // nothing alone. 0x020 puts the device title before the stream title, with no separator. The
    // audio bits add nothing until audio has arrived. Flags 1 and 4 read as D and O.
    const struct {
        int mask;
        QString streamTitle, deviceTitle;
        bool audio;
        QString text;
    } cases[] = {
        {0x080, "Entrance", "", false, ""},
        {0x002 | 0x080, "Entrance", "", false, time + ",000042"},
        {0x400, "Entrance", "", false, " (D O)"},
        {0x001, "", "", false, " "},
        {0x020 | 0x001, "Entrance", "", false, " Entrance"},
        {0x020 | 0x001, "Entrance", "Door", false, " Door Entrance"},
        {0x001 | 0x100 | 0x200, "Entrance", "", true, " Entrance | AAC (8.00 KB/s)"},
        {0x001 | 0x100 | 0x200, "Entrance", "", false, " Entrance"},
        {0x004 | 0x002, "", "", false, " 640x480 |" + time},
    };
    for (const auto &c : cases) {
        // A new cell for each row, so that neither audio counters nor rates carry over from the
        // row before.
        QStreamView cell;
        cell.setInfosMask(c.mask);
        cell.setFrameInfos(TkCore::Timeval(when.toSecsSinceEpoch(), 42), TkCore::Size(640, 480), 1 | 4);
        if (c.audio) {
            cell.addAudioFrame(8000, QStringLiteral("AAC"));
            cell.updateStatistics(1000);
        }
        // Set last because it writes the text anew. The rows without audio call nothing else that
        // would bring the mask and the frame information into the text before it is read.
        cell.setStreamTitles(1, c.streamTitle, c.deviceTitle);
        EXPECT_EQ(cell.getMediaInfosView()->text(), c.text) << std::hex << c.mask;
    }
    // Pipeline flags 0 show no parentheses.
    QStreamView cell;
    cell.setInfosMask(0x400);
    cell.setFrameInfos(TkCore::Timeval(1, 0), TkCore::Size(1, 1), 0);
    cell.updateMediaInfos();
    EXPECT_EQ(cell.getMediaInfosView()->text(), QString());
}

// The notices of why a cell shows no live picture of its stream stand first, before the segments a narrow cell
// cuts off: in a 455x225 cell, with every segment of the default mask and the device's title, each is shown whole.
// Set together, the most important opens the text; the tool tip of the text words every one set in full, in the
// same order. Undecoded and silent pictures say that the picture is the last one while one is shown.
TEST_F(StreamCell, TheNoticesComeFirstInTheirOrderAndTheToolTipWordsThemInFull)
{
    const QString undecoded = QStreamView::tr("Pictures do not decode");
    const QString undecodedHeld = QStreamView::tr("Pictures do not decode: last picture shown");
    const QString silent = QStreamView::tr("Camera not answering");
    const QString silentHeld = QStreamView::tr("Camera not answering: last picture shown");
    const QString keyPicture = QStreamView::tr("Waiting for the camera's key picture");
    const QString awaited = QStreamView::tr("Default profile until the device is updated");
    const QString missing = QStreamView::tr("Default profile: stored profile not offered");
    // One bit for each notice, in order of importance, so a row can set several at once.
    enum Notice { Undecoded = 1, Silent = 2, KeyPicture = 4, Awaited = 8, Missing = 16 };
    const struct {
        int set;
        bool picture;
        QString first;
        // The notices the tool tip words, in its order.
        std::vector<Notice> tip;
    } cases[] = {
        {Undecoded, false, undecoded, {Undecoded}},
        {Undecoded, true, undecodedHeld, {Undecoded}},
        {Silent, false, silent, {Silent}},
        {Silent, true, silentHeld, {Silent}},
        {KeyPicture, false, keyPicture, {KeyPicture}},
        {KeyPicture, true, keyPicture, {KeyPicture}},
        {Awaited, true, awaited, {Awaited}},
        {Missing, true, missing, {Missing}},
        {Missing | Awaited | KeyPicture | Silent | Undecoded,
         true,
         undecodedHeld,
         {Undecoded, Silent, KeyPicture, Awaited, Missing}},
        {Missing | KeyPicture | Silent, true, silentHeld, {Silent, KeyPicture, Missing}},
        {Missing | Awaited | KeyPicture, false, keyPicture, {KeyPicture, Awaited, Missing}},
        {Missing | Awaited, true, awaited, {Awaited, Missing}},
    };
    const QDateTime when(QDate(2026, 12, 12), QTime(19, 30, 0));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first.toStdString() + " set " + std::to_string(c.set));
        QWidget window;
        window.resize(455, 225);
        auto *cell = new QStreamView(&window);
        cell->resize(455, 225);
        // The default mask plus the device title gives the longest text, which is needed to show
        // that the cut falls behind the notice.
        cell->setInfosMask(0x020 | 863);
        cell->setMediaInfosVisible(true);
        window.show();
        settle();
        cell->setStreamTitles(7, QStringLiteral("Entrance"), QStringLiteral("Door camera"));
        cell->addAudioFrame(8000, QStringLiteral("AAC"));
        cell->addVideoFrame(20480, QStringLiteral("H264"));
        if (c.picture)
            cell->setFrameInfos(TkCore::Timeval(when.toSecsSinceEpoch(), 42), TkCore::Size(640, 360), 0);
        cell->setPicturesUndecoded(c.set & Undecoded);
        cell->setCameraSilent(c.set & Silent);
        cell->setAwaitingKeyPicture(c.set & KeyPicture);
        // The profile's name is also the switch: a name sets the notice and is quoted in the tool
        // tip, and an empty one takes the notice back.
        cell->setAwaitedProfile(c.set & Awaited ? QStringLiteral("Mobile") : QString());
        cell->setMissingProfile(c.set & Missing ? QStringLiteral("Night") : QString());
        QOverlayInfo *box = cell->getMediaInfosView();
        const QString notice = QLatin1Char(' ') + c.first;
        // A change shows without waiting for the next figures.
        EXPECT_TRUE(waitFor([&] { return box->text().startsWith(notice); })) << box->text().toStdString();
        cell->updateStatistics(1000);
        settle();
        EXPECT_TRUE(box->text().startsWith(notice + QLatin1String(" | Door camera Entrance | H264")))
            << box->text().toStdString();
        if (c.picture)
            EXPECT_TRUE(box->text().endsWith(QLatin1String(" | Sat 12 Dec 2026 19:30:00")))
                << box->text().toStdString();
        // Only the first notice is in the text: the second would be cut.
        EXPECT_EQ(box->text().count(QLatin1String("Default profile")), c.first.startsWith("Default profile") ? 1 : 0);
        // The cell cuts the text, not the notice.
        const QFontMetrics metrics = box->fontMetrics();
        // The first check makes sure that the text really is too wide for the box. Without it, the
        // second, that the notice fits with 2 pixels to spare, would prove little.
        EXPECT_GT(metrics.horizontalAdvance(box->text()), box->width());
        EXPECT_LE(metrics.horizontalAdvance(notice) + 2, box->width());

        const QStringList tip = box->toolTip().split(QLatin1Char('\n'));
        // Each notice takes one line of the tool tip. The size is asserted, not just expected,
        // because the loop below indexes the lines by the row's list.
        ASSERT_EQ(tip.size(), int(c.tip.size())) << box->toolTip().toStdString();
        const std::map<Notice, QString> opens = {
            {Undecoded, "The stream's data arrives"},
            {Silent, "The camera does not answer"},
            {KeyPicture, "The camera's pictures"},
            {Awaited, "The device does not list the profile \"Mobile\""},
            {Missing, "The device does not offer the profile \"Night\""},
        };
        for (size_t i = 0; i < c.tip.size(); ++i)
            EXPECT_TRUE(tip.at(int(i)).startsWith(opens.at(c.tip[i]))) << tip.at(int(i)).toStdString();

        // Over the box, the cell shows that tool tip.
        const QPoint over = box->geometry().center();
        // The help event goes to the cell and not to the box, with a point inside the box, so the
        // cell itself has to find whose tool tip to show.
        QHelpEvent help(QEvent::ToolTip, over, cell->mapToGlobal(over));
        QCoreApplication::sendEvent(cell, &help);
        EXPECT_TRUE(waitFor([&] { return QToolTip::isVisible(); }));
        EXPECT_EQ(QToolTip::text(), box->toolTip());
        QToolTip::hideText();

        cell->setPicturesUndecoded(false);
        cell->setCameraSilent(false);
        cell->setAwaitingKeyPicture(false);
        cell->setAwaitedProfile(QString());
        cell->setMissingProfile(QString());
        cell->updateStatistics(1000);
        EXPECT_TRUE(box->text().startsWith(QLatin1String(" Door camera Entrance | H264"))) << box->text().toStdString();
        EXPECT_TRUE(box->toolTip().isEmpty());
    }
}

// An error replaces the notices and their tool tip; clearing the picture ends those that speak of it.
TEST_F(StreamCell, AnErrorHidesTheNoticesAndAClearedPictureEndsThoseOfThePicture)
{
    view.setMediaInfosVisible(true);
    // Only the stream title is asked for, so what follows a notice is exactly " | Entrance".
    view.setInfosMask(0x001);
    view.setStreamTitles(7, QStringLiteral("Entrance"), QString());
    view.setFrameInfos(TkCore::Timeval(1, 0), TkCore::Size(640, 360), 0);
    view.setCameraSilent(true);
    view.setAwaitedProfile(QStringLiteral("Mobile"));
    view.updateMediaInfos();
    EXPECT_TRUE(text().startsWith(QLatin1Char(' ') + QStreamView::tr("Camera not answering: last picture shown")));
    view.updateErrorState(true, 5);
    EXPECT_EQ(text(), QStringLiteral(" Entrance: Stream not found"));
    EXPECT_TRUE(view.getMediaInfosView()->toolTip().isEmpty());
    view.updateErrorState(false, 0);
    view.clearPicture();
    // The silent camera's notice ended with the picture, while the awaited profile's does not
    // depend on one and moves up to first place. Neither the end of the error nor the clearing
    // needs a further updateMediaInfos() to show.
    EXPECT_EQ(text(), QLatin1Char(' ') + QStreamView::tr("Default profile until the device is updated") +
                          QLatin1String(" | Entrance"));
    EXPECT_FALSE(view.getMediaInfosView()->toolTip().contains(QLatin1String("camera")));
}

// Caught: a cell that had no picture yet read "Thu 01 Jan 1970 00:00:00".
TEST_F(StreamCell, BeforeTheFirstPictureNoTimeIsShown)
{
    QStreamView cell;
    cell.setInfosMask(0x001 | 0x004 | 0x002 | 0x080);
    cell.setStreamTitles(1, QStringLiteral("Entrance"), QString());
    // Only the time is left out. The size segment stays, as 0x0.
    EXPECT_EQ(cell.getMediaInfosView()->text(), QStringLiteral(" Entrance | 0x0"));
}

TEST_F(StreamCell, TheErrorTextReplacesEverythingAndChangesOnlyWithTheError)
{
    view.setStreamTitles(7, QStringLiteral("Entrance"), QStringLiteral("Door"));
    // All eleven bits are set, so the error text has every segment to replace.
    view.setInfosMask(0x7ff);
    view.updateErrorState(true, 5);
    EXPECT_EQ(text(), QStringLiteral(" Entrance: Stream not found"));
    EXPECT_TRUE(view.getImageCanvas()->canvasWidget() != nullptr);
    // The marker shows whether the text is written again: it survives the same error 5 and is
    // overwritten by error 1.
    view.setMediaInfosText(QStringLiteral("marker"));
    view.updateErrorState(true, 5);
    EXPECT_EQ(text(), QStringLiteral("marker"));
    view.updateErrorState(true, 1);
    EXPECT_EQ(text(), QStringLiteral(" Entrance: Unable to connect to the stream"));
    // The code stays 1, but leaving the error counts as a change, so the normal segments return.
    view.updateErrorState(false, 1);
    EXPECT_FALSE(view.isInError());
    EXPECT_TRUE(text().startsWith(QStringLiteral(" Door Entrance |")));
}

TEST_F(StreamCell, HighlightModesShowOneSubViewAndHideTheOverlayWhenNotNeeded)
{
    QSignalSpy blocksChanged(&view, &QStreamView::blocksSelectionChanged);
    QStreamOverlayView *overlay = view.getOverlayView();
    overlay->show();
    view.setHighlightMode(2);
    EXPECT_FALSE(overlay->getLinesView()->isHidden());
    EXPECT_TRUE(overlay->getBlocksView()->isHidden());
    EXPECT_EQ(blocksChanged.count(), 0);
    view.setHighlightMode(1);
    EXPECT_FALSE(overlay->getBlocksView()->isHidden());
    // One signal in all: mode 2 gave none, and entering the blocks mode gave this one.
    EXPECT_EQ(blocksChanged.count(), 1);
    EXPECT_TRUE(view.isBlocksHighlight());
    view.setHighlightMode(3);
    EXPECT_FALSE(overlay->getLicensePlateView()->isHidden());
    EXPECT_TRUE(view.isLicensePlateHighlight());
    EXPECT_FALSE(overlay->isHidden());
    view.setHighlightMode(0);
    EXPECT_TRUE(view.isHighlightOff());
    // Switching off does not touch the sub views' own state, so the last one shown stays unhidden
    // inside the overlay.
    EXPECT_FALSE(overlay->getLicensePlateView()->isHidden());
}

TEST_F(StreamCell, SelectionCannotBeEnabledWhileDigitalZoomIsOn)
{
    view.setDigitalZoomOn();
    view.setSelectionEnabled(true);
    // The refusal covers both sub views, the blocks and the licence plate areas alike. The request
    // is made again once the zoom is off.
    EXPECT_FALSE(blocks()->isSelectionEnabled());
    EXPECT_FALSE(view.getLicensePlateView()->isSelectionEnabled());
    view.setDigitalZoomOff();
    view.setSelectionEnabled(true);
    EXPECT_TRUE(blocks()->isSelectionEnabled());
    EXPECT_TRUE(view.getLicensePlateView()->isSelectionEnabled());
}

TEST_F(StreamCell, ClearSelectionsEmptiesBlocksAndAreas)
{
    QSignalSpy blocksChanged(&view, &QStreamView::blocksSelectionChanged);
    QSignalSpy areasChanged(view.getLicensePlateView(), &QStreamLicensePlateView::areaSelectionChanged);
    TkCore::Block8 set(1024);
    set.setBit(3, true);
    blocks()->setBlocks(set);
    view.clearSelections();
    EXPECT_EQ(blocks()->blocks().countSetBits(), 0);
    // The spy was already listening when setBlocks() ran, so filling and clearing together may
    // give just one signal. The areas report a change as well, although none had been selected.
    EXPECT_EQ(blocksChanged.count(), 1);
    EXPECT_EQ(areasChanged.count(), 1);
}

TEST_F(StreamCell, TheClickThatSelectsTheCellTogglesNoBlock)
{
    QSignalSpy selected(&view, &QAbstractMediaView::selected);
    view.setSelectionEnabled(true);
    view.select();
    EXPECT_EQ(selected.count(), 1);
    EXPECT_TRUE(view.isSelected());
    press(blocks(), QPoint(55, 40));
    release(blocks(), QPoint(55, 40));
    // The wait gives the result its meaning: while the click is pending, no block would be set in
    // any case.
    ASSERT_TRUE(waitFor([&] { return !blocks()->isClickPending(); }));
    EXPECT_EQ(blocks()->blocks().countSetBits(), 0);
}

TEST_F(StreamCell, CanvasKindRequests)
{
    // The renderer setting is global, so it is kept here and restored at the end for the tests
    // that follow.
    const int renderer = getFisheyeRenderer();
    QImageCanvas *host = view.getImageCanvas();
    QSignalSpy overlay(host, &QImageCanvas::viewOverlayNeeded);
    // A QPointer becomes null when its widget is deleted. It thus tells a kept canvas from a
    // replaced one, and shows that the old one is gone as soon as the call returns.
    QPointer<QWidget> canvas = host->canvasWidget();
    // The canvas serves kind 1: nothing changes unless forced.
    EXPECT_TRUE(view.requestCanvasKind(1, false));
    EXPECT_EQ(host->canvasWidget(), canvas.data());
    EXPECT_TRUE(view.requestCanvasKind(1, true));
    EXPECT_TRUE(canvas.isNull());
    canvas = host->canvasWidget();
    // The new canvas of a shown cell is shown below the overlay.
    settle();
    EXPECT_TRUE(canvas->isVisible());
    EXPECT_EQ(canvas->size(), view.size());
    // Kind 2 under the "Qt" fisheye mode: refused, canvas unchanged, unless forced back to QPainter.
    setFisheyeRenderer(0);
    EXPECT_FALSE(view.requestCanvasKind(2, false));
    EXPECT_EQ(host->canvasWidget(), canvas.data());
    // False answers the question whether kind 2 is served. The forced call still replaces the
    // canvas, which is why the old pointer is null afterwards.
    EXPECT_FALSE(view.requestCanvasKind(2, true));
    EXPECT_TRUE(canvas.isNull());
    // One signal for each of the two forced replacements; the calls that left the canvas alone
    // gave none.
    EXPECT_EQ(overlay.count(), 2);
    // The renderer's name for it.
    EXPECT_TRUE(view.setCanvasType(1, false));
    EXPECT_EQ(view.getImageCanvas(), static_cast<IRenderView &>(view).getImageCanvas());
    setFisheyeRenderer(renderer);
}

TEST_F(StreamCell, FrameInfosAreReportedWithSixtyFourBitSeconds)
{
    QSignalSpy infos(&view, &QStreamView::frameInfosReceived);
    // Above 2147483647, the largest signed 32-bit value. Cut to 32 bits with a sign, it would come
    // back as -192522496.
    const qint64 after2038 = 4102444800LL; // 2100-01-01
    // Called from another thread, as a renderer would. The thread is joined before the event loop
    // runs, so anything queued for this thread is there to be delivered by settle().
    std::thread([&] { view.setFrameInfos(TkCore::Timeval(after2038, 7), TkCore::Size(2, 2), 0); }).join();
    settle();
    ASSERT_EQ(infos.count(), 1);
    EXPECT_EQ(infos.at(0).at(0).toLongLong(), after2038);
    EXPECT_EQ(infos.at(0).at(1).toUInt(), 7u);
}

TEST_F(StreamCell, FrameInformationWrittenByTheRendererIsReadWhole)
{
    view.setInfosMask(0x004 | 0x400);
    std::atomic<bool> stop{false};
    std::thread renderer([&] {
        // Each write puts the same number in width and height and its parity in the flags, so a
        // text can be checked by itself: 3 gives "(D) 3x3" and 4 gives "(O) 4x4". The number runs
        // from 1 to 4000 and starts again, never reaching 0.
        for (int i = 1; !stop; i = i % 4000 + 1)
            view.setFrameInfos(TkCore::Timeval(i, i), TkCore::Size(i, i), (i & 1) ? 1 : 4);
    });
    int torn = 0;
    const QRegularExpression pattern(QStringLiteral("^ \\((D|O)\\) (\\d+)x(\\d+)$"));
    for (int n = 0; n < 3000; ++n) {
        view.updateMediaInfos();
        const QRegularExpressionMatch m = pattern.match(text());
        // Texts from before the first write carry no flags and do not match; they are passed over
        // and not counted as torn.
        if (!m.hasMatch())
            continue;
        const int w = m.captured(2).toInt();
        const bool odd = (w & 1) != 0;
        // Torn means parts of two writes in one text: width and height differ, or the letter does
        // not fit the parity, as in "(D) 4x4".
        torn += (m.captured(3).toInt() != w || (m.captured(1) == QLatin1String("D")) != odd) ? 1 : 0;
    }
    // The flag must be set before the join, or the writer never ends. No assertion may return
    // between start and join either: destroying a thread that is still joinable ends the program.
    stop = true;
    renderer.join();
    settle();
    EXPECT_EQ(torn, 0);
}

TEST_F(StreamCell, PicturesAndMovesReachTheCanvas)
{
    auto *canvas = qobject_cast<QDefaultImageCanvas *>(view.getImageCanvas()->canvasWidget());
    QSignalSpy moved(view.getImageCanvas(), &QImageCanvas::moved);
    view.windowMoved();
    view.notifyMoved();
    EXPECT_EQ(moved.count(), 2);
    QSignalSpy changed(canvas, &QDefaultImageCanvas::imageChanged);
    view.setPicture(solid(10, 10, Qt::red));
    // No event loop runs in between, so the canvas has to report the picture during the call
    // itself.
    EXPECT_EQ(changed.count(), 1);
    // The size is that of the cell, not of the 10x10 picture just set.
    EXPECT_EQ(view.viewWidth(), 320);
    EXPECT_EQ(view.viewHeight(), 240);
}

TEST_F(StreamCell, EnterLeaveResizeAndWheelReachTheController)
{
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&view, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&view, &leave);
    // Sent by hand with the size the cell already has. Nothing is really resized, so the one
    // recorded call comes from this event.
    QResizeEvent resize(QSize(320, 240), QSize(100, 100));
    QCoreApplication::sendEvent(&view, &resize);
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &wheel);
    EXPECT_EQ(handler.count("left"), 1);
    EXPECT_EQ(handler.count("resized"), 1);
    EXPECT_EQ(handler.count("wheel"), 1);
}

} // namespace
