/*
 * Sets up a QTimeBar, renders it to an image and checks single pixels, which pins down the column,
 * colour and stacking order of what is drawn. The fixture's window starts at 10:00 with following
 * switched off and the cursor a day to the left, so that it does not mix with what a test adds.
 * Row 20 holds the separator: tick labels are measured above it, ranges and tick lines are looked
 * for in rows 21 to 68. Labels are checked by comparing ink width with font metrics, or, in the
 * language test, from the list of painted texts.
 */
#include "TimeBarTestSupport.h"

#include "../WidgetTestHelpers.h"

#include "support/gui/PaintedTexts.h"

#include <QFontMetrics>
#include <QTranslator>

namespace
{

using namespace TvTimeBarTest;

const QColor kWhite(Qt::white);
const QColor kFrame(TvTimeBar::kFrameColor);
const QColor kPrimary(TvTimeBar::kPrimaryColor);
const QColor kSecondary(TvTimeBar::kSecondaryColor);
const QColor kEvent(TvTimeBar::kDefaultEventColor);
const QColor kCursor(TvTimeBar::kCursorColor);
const QColor kBlack(Qt::black);

// A bar whose window starts on a whole hour: ticks at x = 200, 400 …
class TimeBarPainting : public FixedNowTest
{
protected:
    void SetUp() override
    {
        FixedNowTest::SetUp();
        bar = std::make_unique<QTimeBar>();
        bar->resize(1000, 70);
        bar->setAutoFollowCursor(false);
        b = QDateTime(QDate(2026, 6, 15), QTime(10, 0), Qt::LocalTime);
        bar->placeDateTimeAtPosition(b, 0);
        bar->setCursorDateTime(b.addDays(-1)); // out of the way
    }
    // 18 s per pixel; exact at these pixels for both precisions.
    QDateTime at(int x) const { return b.addSecs(18 * x); }

    std::unique_ptr<QTimeBar> bar;
    QDateTime b;
};

// Looks at rows fromY to toY, both included, and is content with one matching pixel, so a broken
// or partly covered line still counts.
bool columnHas(const QImage &image, int x, int fromY, int toY, const QColor &color)
{
    for (int y = fromY; y <= toY; ++y) {
        if (pixel(image, x, y) == color)
            return true;
    }
    return false;
}

// Columns of the dark label pixels in the strip above the separator, within
// [from, to]; the width of the label drawn there.
int labelWidth(const QImage &image, int from, int to)
{
    // -1 means no dark pixel yet. left keeps the first dark column and right moves on to the last,
    // so gaps between letters count: ink in columns 180 and 219 gives 40. The loop's bounds cut
    // off the image's outermost columns, where the frame would count as ink if dark.
    int left = -1;
    int right = -1;
    for (int x = std::max(1, from); x <= std::min(image.width() - 2, to); ++x) {
        for (int y = 1; y < 19; ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
        }
    }
    return left < 0 ? 0 : right - left + 1;
}

// The advance includes the space around the glyphs, so callers compare it with the measured ink to
// within 2 pixels.
int tickLabelAdvance(const QWidget &widget, const QString &label)
{
    QFont font = widget.font();
    font.setPixelSize(TvTimeBar::kTickFontPixels);
    return QFontMetrics(font).horizontalAdvance(label);
}

TEST_F(TimeBarPainting, RangesInTheirColumns)
{
    // The end column is left out: 100 to 150 paints 100 through 149. A range of no length still
    // gets one column, as here at 650.
    bar->setPrimaryRanges({QTimeBarRange(at(100), at(150)), QTimeBarRange(at(650), at(650))});
    bar->addSecondaryRange(at(700), at(750));
    // a range without valid ends takes no part
    bar->setEventRanges({QTimeBarRange(), QTimeBarRange(at(500), at(500)), QTimeBarRange(at(850), at(900))});
    const QImage image = renderBar(bar.get());
    const struct {
        int x;
        int y;
        QColor color;
    } cases[] = {
        {99, 40, kWhite},    {100, 40, kPrimary},   {149, 40, kPrimary}, {150, 40, kWhite},   {100, 21, kPrimary},
        {100, 68, kPrimary}, {100, 69, kFrame},     {100, 20, kFrame},   {650, 40, kPrimary}, {651, 40, kWhite},
        {649, 40, kWhite},   {725, 40, kSecondary}, {750, 40, kWhite},   {500, 40, kEvent},   {501, 40, kWhite},
        {499, 40, kWhite},   {850, 40, kEvent},     {899, 40, kEvent},   {900, 40, kWhite},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pixel(image, c.x, c.y), c.color) << c.x << "," << c.y;
}

TEST_F(TimeBarPainting, RangesOutsideTheWindowPaintNothing)
{
    // The first range ends 1 s before the window, a fraction of an 18 s pixel, so a conversion
    // truncating toward zero would put its end in column 0. The check reads column 1 because
    // column 0 belongs to the frame.
    bar->setPrimaryRanges({QTimeBarRange(b.addDays(-2), b.addSecs(-1)), QTimeBarRange(at(1200), at(1300))});
    bar->setEventRanges({QTimeBarRange(b.addDays(-2), b.addSecs(-10)), QTimeBarRange(at(1100), at(1200))});
    const QImage image = renderBar(bar.get());
    EXPECT_EQ(pixel(image, 1, 40), kWhite);
    EXPECT_EQ(pixel(image, 998, 40), kWhite);
}

TEST_F(TimeBarPainting, HoveredEventRangeIsDarkened)
{
    bar->setEventRanges({QTimeBarRange(at(500), at(550)), QTimeBarRange(at(600), at(650))});
    enter(bar.get());
    TvWidgetTest::move(bar.get(), QPointF(520, 5), Qt::NoButton);
    const QImage image = renderBar(bar.get());
    // QColor::lighter darkens for a factor below 100, which the assertion makes sure of. It works
    // through HSV, so a channel may be off by one.
    const QColor darker = kEvent.lighter(TvTimeBar::kHoveredEventFactor);
    ASSERT_LT(darker.value(), kEvent.value());
    const QColor hovered = pixel(image, 540, 60);
    EXPECT_NEAR(hovered.red(), darker.red(), 1);
    EXPECT_NEAR(hovered.green(), darker.green(), 1);
    EXPECT_NEAR(hovered.blue(), darker.blue(), 1);
    EXPECT_EQ(pixel(image, 620, 60), kEvent);
}

TEST_F(TimeBarPainting, SelectionEdgesAndArea)
{
    bar->setSelection(QTimeBarRange(at(300), at(350)));
    bar->setPrimaryRanges({QTimeBarRange(at(600), at(700))});
    bar->setSelection(QTimeBarRange(at(300), at(350)));
    QImage image = renderBar(bar.get());
    EXPECT_EQ(pixel(image, 300, 40), kBlack);
    // Unlike a range, a selection has its end drawn in the end's own column.
    EXPECT_EQ(pixel(image, 350, 40), kBlack);
    EXPECT_EQ(pixel(image, 300, 16), kBlack); // the marker's triangle
    const QColor area = pixel(image, 325, 40);
    // Red at about half opacity over white: red stays 255 while green and blue drop to 127. The
    // fill leaves the label strip alone, as y = 10 shows.
    EXPECT_EQ(area.red(), 255);
    EXPECT_NEAR(area.green(), 127, 1);
    EXPECT_NEAR(area.blue(), 127, 1);
    EXPECT_EQ(pixel(image, 325, 10), kWhite);

    // an area no wider than 2 columns is not filled
    bar->setSelection(QTimeBarRange(at(300), at(300).addSecs(36)));
    image = renderBar(bar.get());
    // 36 s are 2 pixels, so the edges stand at 300 and 302 and the column between them stays
    // white.
    EXPECT_EQ(pixel(image, 301, 40), kWhite);
    EXPECT_EQ(pixel(image, 302, 40), kBlack);
}

TEST_F(TimeBarPainting, RangesUseTheFullUnitAndMarkersTheSinglePrecisionOne)
{
    constexpr qint64 kUnit = 16777217; // 2^24 + 1 has no exact float
    bar->setScaleUnit(int(kUnit));
    // half a unit past a whole one, so the ticks fall at x = 100, 300 …
    const QDateTime begin = QDateTime::fromSecsSinceEpoch(100 * kUnit + kUnit / 2);
    bar->placeDateTimeAtPosition(begin, 0);
    const QDateTime t = begin.addSecs(kUnit - 1); // column 199 at full precision, 200 in single
    bar->setPrimaryRanges({QTimeBarRange(t, t.addSecs(2 * kUnit))});
    bar->setCursorDateTime(t);
    QImage image = renderBar(bar.get());
    EXPECT_EQ(pixel(image, 198, 40), kWhite);
    EXPECT_EQ(pixel(image, 199, 40), kPrimary);
    // The cursor is drawn over the range and one column right of the range's start, although both
    // have the date-time t.
    EXPECT_EQ(pixel(image, 200, 40), kCursor);
    // The range's end falls just short of column 600 and is cut to 599; as the end column is left
    // out, 598 is the last one painted.
    EXPECT_EQ(pixel(image, 598, 40), kPrimary);
    EXPECT_EQ(pixel(image, 599, 40), kWhite);

    bar->setSelection(QTimeBarRange(t, t.addSecs(kUnit)));
    image = renderBar(bar.get());
    EXPECT_EQ(pixel(image, 199, 40), kPrimary);
    // The selection edge covers the cursor, which stands in the same column.
    EXPECT_EQ(pixel(image, 200, 40), kBlack);
}

TEST_F(TimeBarPainting, TicksEveryUnitFromTheFirstWholeUnit)
{
    const QImage image = renderBar(bar.get());
    for (int x : {200, 400, 600, 800})
        EXPECT_TRUE(columnHas(image, x, 21, 68, kFrame)) << x;
    for (int x : {100, 199, 201, 300})
        EXPECT_FALSE(columnHas(image, x, 21, 68, kFrame)) << x;
    // The tick at x = 200 is 11:00. Measuring 99 pixels to either side of it stops short of the
    // neighbouring ticks, which are 200 pixels away.
    EXPECT_NEAR(labelWidth(image, 101, 299), tickLabelAdvance(*bar, QTime(11, 0).toString(Qt::TextDate)), 2);
}

TEST_F(TimeBarPainting, MidnightTickCarriesTheDate)
{
    bar->placeDateTimeAtPosition(QDateTime(QDate(2026, 6, 15), QTime(22, 0), Qt::LocalTime), 0);
    const QImage image = renderBar(bar.get());
    const QString date = QDate(2026, 6, 16).toString(Qt::TextDate);
    const QString time = QTime(23, 0).toString(Qt::TextDate);
    // The widths must differ clearly, or the checks to within 2 pixels could not tell a date from
    // a time. The window starts at 22:00, so 23:00 is at x = 200 and midnight at 400.
    ASSERT_GT(std::abs(tickLabelAdvance(*bar, date) - tickLabelAdvance(*bar, time)), 8);
    EXPECT_NEAR(labelWidth(image, 301, 499), tickLabelAdvance(*bar, date), 2);
    EXPECT_NEAR(labelWidth(image, 101, 299), tickLabelAdvance(*bar, time), 2);
}

TEST_F(TimeBarPainting, DayTicksFallOnLocalMidnightsAcrossADaylightSavingChange)
{
    ScopedTimeZone zone("Europe/Paris");
    // now in summer, so the offset is two hours; the window is in winter
    TvTimeBar::setNowSource([] { return QDateTime(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC).toLocalTime(); });
    ASSERT_EQ(QTimeBar::localTimeOffset(), 7200);
    bar->setScaleUnit(86400);
    // At 432 s per pixel the window begins on a winter midnight, but the ticks use the summer
    // offset: the next one falls 23 h later, and 82800 / 432 gives column 191. The hour lacking is
    // 3600 / 432, or 8 pixels, hence 199.
    bar->placeDateTimeAtPosition(QDateTime(QDate(2026, 11, 10), QTime(0, 0), Qt::LocalTime), 0);
    QImage image = renderBar(bar.get());
    // the tick at 23:00 local (x = 191) is drawn 8 pixels right and names the next day
    EXPECT_TRUE(columnHas(image, 199, 21, 68, kFrame));
    EXPECT_FALSE(columnHas(image, 191, 21, 68, kFrame));
    EXPECT_FALSE(columnHas(image, 183, 21, 68, kFrame));
    EXPECT_NEAR(labelWidth(image, 92, 290), tickLabelAdvance(*bar, QDate(2026, 11, 11).toString(Qt::TextDate)), 2);

    // in summer the ticks are the local midnights themselves
    bar->placeDateTimeAtPosition(QDateTime(QDate(2026, 7, 10), QTime(0, 0), Qt::LocalTime), 0);
    image = renderBar(bar.get());
    EXPECT_TRUE(columnHas(image, 200, 21, 68, kFrame));
    EXPECT_FALSE(columnHas(image, 208, 21, 68, kFrame));
    EXPECT_FALSE(columnHas(image, 192, 21, 68, kFrame));
}

TEST_F(TimeBarPainting, CursorMarker)
{
    const struct {
        const char *name;
        int cursorX;
        bool selectionOnCursor;
        QColor atColumn;
    } cases[] = {
        {"inside", 250, false, kCursor},
        {"at x = 0", 0, false, kFrame},
        {"left of the window", -50, false, kFrame},
        {"on a selection edge", 250, true, kBlack},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int x = std::max(0, c.cursorX);
        bar->setCursorDateTime(at(c.cursorX));
        if (c.selectionOnCursor)
            bar->setSelection(QTimeBarRange(at(c.cursorX), at(c.cursorX + 50)));
        else
            bar->clearSelection();
        const QImage image = renderBar(bar.get());
        EXPECT_EQ(pixel(image, x, 40), c.atColumn);
        // Ties the triangle to the line: the cursor's colour is wanted beside the column just when
        // the column itself has it. At x = 0 there is no marker at all, and on a selection edge
        // neither part shows the cursor's colour.
        EXPECT_EQ(pixel(image, x + 1, 16) == kCursor, c.atColumn == kCursor);
    }
}

TEST_F(TimeBarPainting, InformationBoxes)
{
    bar->setInfoText("Downloading data...");
    bar->setRightInfoText("Computing data...");
    QImage image = renderBar(bar.get());
    // The left box begins at column 5 and the right one ends at 994, equally far from the two
    // sides of a 1000-pixel bar.
    EXPECT_EQ(pixel(image, 5, 25), kBlack);
    EXPECT_EQ(pixel(image, 4, 25), kWhite);
    EXPECT_EQ(pixel(image, 994, 25), kBlack);
    EXPECT_EQ(pixel(image, 995, 25), kWhite);
    EXPECT_EQ(pixel(image, 6, 24), kWhite);
    bar->clearInfoText();
    bar->setRightInfoText(QString());
    image = renderBar(bar.get());
    EXPECT_EQ(pixel(image, 5, 25), kWhite);
    EXPECT_EQ(pixel(image, 994, 25), kWhite);
}

struct HoverBox {
    int left;
    int top;
};

// Works out the box's top-left corner: right of and below the point, unless the text would run
// past the bar's edge. For a text 140 wide on a 1000-pixel bar, a point at x = 990 gives 990 + 152
// > 999, so x becomes 842 and the box starts at 838. From x = 100 it starts at 101.
HoverBox expectedHoverBox(const QWidget &bar, QPoint point, const QString &text)
{
    QFont font = bar.font();
    font.setPixelSize(TvTimeBar::kHoverFontPixels);
    const QFontMetrics metrics(font);
    const int tw = metrics.horizontalAdvance(text);
    const int th = metrics.height();
    int x = point.x() + 5;
    if (point.x() + tw + 12 > bar.width() - 1)
        x = point.x() - tw - 8;
    int top = point.y() + 15;
    if (top + th + 3 > bar.height() - 1)
        top = point.y() - th - 4;
    return {x - 4, top - 2};
}

TEST_F(TimeBarPainting, HoverBoxFlipsNearTheRightEdgeAndTheBottom)
{
    bar->resize(1000, 120);
    const QString text = "Mon Jun 15 10:00:00 2026";
    for (QPoint point : {QPoint(100, 10), QPoint(990, 10), QPoint(100, 110), QPoint(990, 110)}) {
        SCOPED_TRACE(testing::Message() << point.x() << "," << point.y());
        bar->setHoverText(point, text);
        const HoverBox box = expectedHoverBox(*bar, point, text);
        const QImage image = renderBar(bar.get());
        EXPECT_EQ(pixel(image, box.left, box.top), kBlack);
        EXPECT_EQ(pixel(image, box.left + 1, box.top + 1), kWhite);
        // Makes sure the four points cover each flip: the box must lie left of the point for x =
        // 990 but not for 100, and above it for y = 110 but not for 10.
        EXPECT_EQ(box.left<point.x(), point.x()> 500);
        EXPECT_EQ(box.top<point.y(), point.y()> 50);
    }
}

TEST_F(TimeBarPainting, DisabledBarShowsOnlyBackgroundFrameTicksAndHoverText)
{
    bar->setPrimaryRanges({QTimeBarRange(at(100), at(150))});
    bar->setEventRanges({QTimeBarRange(at(500), at(550))});
    bar->setSelection(QTimeBarRange(at(300), at(350)));
    bar->setCursorDateTime(at(250));
    bar->setInfoText("Downloading data...");
    bar->setHoverText(QPoint(700, 10), "hover");
    bar->setEnabled(false);
    const QImage image = renderBar(bar.get());
    // Read after disabling, since the colour group a widget's palette uses follows its enabled
    // state.
    const QColor background = bar->palette().brush(QPalette::Window).color();
    // These columns belong to the primary range, the cursor, the selection's edge, its area and
    // the event range.
    for (int x : {120, 250, 300, 325, 520})
        EXPECT_EQ(pixel(image, x, 40), background) << x;
    EXPECT_EQ(pixel(image, 6, 26), background);
    EXPECT_EQ(pixel(image, 0, 40), kFrame);
    EXPECT_EQ(pixel(image, 500, 20), kFrame);
    EXPECT_TRUE(columnHas(image, 400, 21, 68, kFrame));
    const HoverBox box = expectedHoverBox(*bar, QPoint(700, 10), "hover");
    EXPECT_EQ(pixel(image, box.left, box.top), kBlack);
}

// The catalogue's patterns of the bar's dates, as a language's catalogue gives them.
class DatePatterns : public QTranslator
{
public:
    // Keeps the pointers without copying the text, so the strings must outlive the translator; the
    // table below passes literals.
    DatePatterns(const char *date, const char *dateTime) : m_date(date), m_dateTime(dateTime) {}
    // A QTranslator with no catalogue loaded reports itself empty, and installTranslator then
    // sends no language change event; the override prevents that.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "QTimeBar") != 0)
            return QString();
        if (qstrcmp(source, "ddd MMM d yyyy") == 0)
            return QString::fromUtf8(m_date);
        if (qstrcmp(source, "ddd MMM d HH:mm:ss yyyy") == 0)
            return QString::fromUtf8(m_dateTime);
        // A null string means no translation, so Qt goes on to other translators and finally to
        // the source text.
        return QString();
    }

private:
    const char *m_date;
    const char *m_dateTime;
};

TEST_F(TimeBarPainting, DayLabelsAndTheHoverTextAreInTheLanguageShown)
{
    const struct {
        QLocale::Language language;
        QLocale::Territory territory;
        const char *datePattern;
        const char *dateTimePattern;
        const char *dayLabel;
        const char *hoverText;
    } cases[] = {
        {QLocale::French, QLocale::France, "ddd d MMM yyyy", "ddd d MMM yyyy HH:mm:ss", "mer. 30 d\u00e9c. 2026",
         "mer. 30 d\u00e9c. 2026 12:00:00"},
        {QLocale::German, QLocale::Germany, "ddd, d. MMM yyyy", "ddd, d. MMM yyyy HH:mm:ss", "Mi., 30. Dez. 2026",
         "Mi., 30. Dez. 2026 12:00:00"},
        // English: Qt's text dates, the time locale's names left aside.
        {QLocale::C, QLocale::AnyTerritory, "ddd MMM d yyyy", "ddd MMM d HH:mm:ss yyyy", "Wed Dec 30 2026",
         "Wed Dec 30 12:00:00 2026"},
    };
    // One day takes 200 pixels, or 432 s each, so x = 300 is 100 * 432 s = 12 h after the tick at
    // 200.
    bar->setScaleUnit(86400);
    bar->placeDateTimeAtPosition(QDateTime(QDate(2026, 12, 29), QTime(0, 0), Qt::LocalTime), 0);
    for (const auto &c : cases) {
        DatePatterns patterns(c.datePattern, c.dateTimePattern);
        QCoreApplication::installTranslator(&patterns);
        bar->setLocale(c.language == QLocale::C ? QLocale::c() : QLocale(c.language, c.territory));
        enter(bar.get());
        move(bar.get(), QPointF(300, 40), Qt::NoButton);
        // The texts are collected while the patterns are installed. The patterns are removed
        // before the assertion, which leaves the test at once when it fails.
        const QStringList painted = TvTest::PaintedTexts::of(bar.get());
        QCoreApplication::removeTranslator(&patterns);
        ASSERT_FALSE(painted.isEmpty()) << c.dayLabel;
        // The first tick, at x = 200, is the midnight of December 30th; the mouse is on its noon.
        EXPECT_EQ(painted.first().toStdString(), c.dayLabel);
        EXPECT_TRUE(painted.contains(QString::fromUtf8(c.hoverText))) << painted.join(QLatin1Char('|')).toStdString();
    }
    // The time bar of a program shown in the C locale (the tests' own) reads Qt's text dates.
    bar->setLocale(QLocale::c());
    EXPECT_EQ(TvTest::PaintedTexts::of(bar.get()).first().toStdString(),
              QDate(2026, 12, 30).toString(Qt::TextDate).toStdString());
}

} // namespace
