// Information boxes and the media cell base: fitting the box to its text
// without jitter, the media cell's box, painting, borders and selection.
#include "StreamTestSupport.h"

#include "gui/stream/QAbstractMediaView.h"
#include "gui/stream/QMediaBorderView.h"
#include "gui/stream/QOverlayInfo.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace
{

using namespace StreamTest;

// The wanted width is capped at the available one and growth applies at once, but shrinking needs
// a drop of at least 100. From 202, a wanted 103 is 99 less and keeps 202, while 102 is exactly
// 100 less and is taken. A current width of 0 leaves nothing to hold on to, so 700 in 640 gives
// 640.
TEST(OverlayInfo, TheWidthShrinksOnlyByAHundredPixelsOrMore)
{
    const struct {
        int wanted, available, current, width;
    } cases[] = {{202, 640, 0, 202},   {152, 640, 202, 202}, {92, 640, 202, 92},  {103, 640, 202, 202},
                 {102, 640, 202, 102}, {700, 640, 0, 640},   {300, 640, 202, 300}};
    for (const auto &c : cases)
        EXPECT_EQ(QOverlayInfo::fitWidth(c.wanted, c.available, c.current), c.width) << c.wanted << " " << c.current;
}

// A text at least the given width in the widget's own font.
QString textOfWidth(const QFontMetrics &metrics, int atLeast)
{
    QString text;
    // Adding one letter at a time means the result can exceed the requested width by up to almost
    // one letter. Callers therefore measure the text again when they need its exact width.
    while (metrics.horizontalAdvance(text) < atLeast)
        text += QLatin1Char('x');
    return text;
}

// The three texts reuse one box, so each expectation depends on the width left by the text before
// it. The box is the text size plus 2 in both directions: a text 203 wide gives a box 205 wide at
// x = 435 in the 640 wide parent.
TEST(OverlayInfo, TheBoxSitsInTheTopRightCornerAndKeepsItsWidthForSmallChanges)
{
    QWidget parent;
    parent.resize(640, 100);
    QOverlayInfo info(&parent);
    const QFontMetrics metrics = info.fontMetrics();
    const QString wide = textOfWidth(metrics, 200);
    const int w1 = metrics.horizontalAdvance(wide);
    info.setText(wide);
    EXPECT_EQ(info.geometry(), QRect(640 - (w1 + 2), 0, w1 + 2, metrics.height() + 2));
    // Shorter by less than 100: the box stays.
    info.setText(textOfWidth(metrics, w1 - 50));
    EXPECT_EQ(info.geometry(), QRect(640 - (w1 + 2), 0, w1 + 2, metrics.height() + 2));
    // Shorter by 100 or more: it shrinks.
    const QString narrow = textOfWidth(metrics, w1 - 110);
    const int w3 = metrics.horizontalAdvance(narrow);
    info.setText(narrow);
    EXPECT_EQ(info.geometry(), QRect(640 - (w3 + 2), 0, w3 + 2, metrics.height() + 2));
    // Wider than the parent: cut to the margins.
    info.setMargin(10);
    info.setText(textOfWidth(metrics, 700));
    EXPECT_EQ(info.geometry().x(), 10);
    // The margin is taken off both sides: 640 - 2 * 10 = 620.
    EXPECT_EQ(info.geometry().width(), 620);
    EXPECT_EQ(info.geometry().y(), 10);
    // Mouse events pass through the box to the widget below, so it does not block clicks in its
    // corner.
    EXPECT_TRUE(info.testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Selecting adds 16 pixels to the width while the right edge stays 5 pixels from the parent's.
// With a text 103 wide the box goes from 105 at x = 390 to 121 at x = 374. The change must follow
// the selection itself, with no new text set.
TEST(OverlayInfo, AMediaCellsBoxIsFivePixelsInAndWiderWhileSelected)
{
    QWidget parent;
    parent.resize(500, 100);
    QMediaInfosView info(&parent);
    EXPECT_EQ(info.margin(), 5);
    const QFontMetrics metrics = info.fontMetrics();
    const QString text = textOfWidth(metrics, 100);
    const int w = metrics.horizontalAdvance(text);
    info.setText(text);
    EXPECT_EQ(info.geometry(), QRect(500 - (w + 2) - 5, 5, w + 2, metrics.height() + 2));
    info.setSelected(true);
    EXPECT_EQ(info.geometry(), QRect(500 - (w + 18) - 5, 5, w + 18, metrics.height() + 2));
    // With no parent there is no right edge to align to. The box must still accept a selection and
    // a text, and it ends up at x = 16.
    QMediaInfosView orphan;
    orphan.setSelected(true);
    orphan.setText(text);
    EXPECT_EQ(orphan.geometry().x(), 16);
}

TEST(OverlayInfo, AnEmptyTextPaintsNothingAndATextPaintsTheGreyBox)
{
    QWidget parent;
    parent.resize(300, 100);
    QOverlayInfo info(&parent);
    info.setText(QStringLiteral("Entrance"));
    info.setText(QString());
    // The box gets a fixed size by hand so that there is an area to inspect even though the text
    // is empty.
    info.setGeometry(0, 0, 50, 20);
    QImage empty(50, 20, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    // Empty render flags leave out the window background and child widgets, so a pixel that is not
    // transparent can only come from the box's own painting.
    info.render(&empty, QPoint(), QRegion(), QWidget::RenderFlags());
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(qAlpha(empty.pixel(x, y)), 0);
    info.setText(QStringLiteral("Entrance"));
    QImage shown(info.size(), QImage::Format_ARGB32);
    shown.fill(Qt::transparent);
    info.render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(shown.pixel(0, 0), qRgb(0x58, 0x58, 0x58));
    // Counting pure white pixels proves that glyphs were drawn over the grey. Blended edge pixels
    // do not count, so the threshold is kept low.
    int white = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            white += shown.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(white, 5);
}

// The box is drawn once for its text and shown again from that drawing with
// every picture beneath it: a new text of the same width, or a new font,
// shows at once.
TEST(OverlayInfo, ANewTextOrFontOfTheSameBoxShowsAtOnce)
{
    QWidget parent;
    parent.resize(300, 100);
    QOverlayInfo info(&parent);
    const auto rendered = [&info] {
        QImage image(info.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        info.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    info.setText(QStringLiteral("Entrance 1"));
    const QRect box = info.geometry();
    const QImage first = rendered();
    // Two renders of the same state must match exactly; without that, the differences expected
    // below would prove nothing.
    EXPECT_EQ(rendered(), first);
    info.setText(QStringLiteral("Entrance 7"));
    // The comparison is meaningful only if both texts give the same box, as a changed geometry
    // could cause a redraw by itself. The assertion ends the test if the font's digits differ in
    // width.
    ASSERT_EQ(info.geometry(), box);
    const QImage second = rendered();
    EXPECT_NE(second, first);
    QFont bold = info.font();
    bold.setBold(true);
    info.setFont(bold);
    // A bold font may change the box. Putting the old geometry back keeps the image size equal, so
    // the images can differ only in what is painted.
    info.setGeometry(box);
    EXPECT_NE(rendered(), second);
}

// --- Media cell base ----------------------------------------------------------

TEST(MediaCell, ANewCellIsUnselectedWithTheDefaultMaskAndNothingShown)
{
    QAbstractMediaView cell(2);
    EXPECT_EQ(cell.getViewType(), 2);
    EXPECT_EQ(cell.getInfosMask(), 863);
    EXPECT_EQ(cell.getHighlightMode(), 0);
    EXPECT_FALSE(cell.isSelected());
    EXPECT_TRUE(cell.hasMediaInfosView());
    EXPECT_TRUE(cell.getMediaInfosView()->isHidden());
    EXPECT_EQ(cell.getMediaInfosView()->minimumWidth(), 100);
    for (int edge = 0; edge < 4; ++edge) {
        EXPECT_TRUE(cell.getBorder(edge)->isHidden());
        EXPECT_EQ(cell.getBorder(edge)->color(), QColor(QStringLiteral("#4E67A1")));
    }
    EXPECT_EQ(cell.getBlocksView(), nullptr);
}

// Two conditions must hold together: selection alone shows no border, and the flag alone shows
// none either. The argument of unselect() decides whether the signal is sent, so the count stays
// at 1 after unselect(false), although the borders and the information box still follow.
TEST(MediaCell, BordersShowOnlyOnASelectedCellWithTheBorderFlag)
{
    QAbstractMediaView cell(1);
    QSignalSpy selected(&cell, &QAbstractMediaView::selected);
    QSignalSpy unselected(&cell, &QAbstractMediaView::unselected);
    auto bordersShown = [&] {
        int n = 0;
        // The cell is never shown, so isVisible() would be false for every border; isHidden()
        // gives each border's own state.
        for (int edge = 0; edge < 4; ++edge)
            n += cell.getBorder(edge)->isHidden() ? 0 : 1;
        return n;
    };
    cell.select();
    EXPECT_EQ(bordersShown(), 0);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_TRUE(cell.getMediaInfosView()->isSelected());
    cell.unselect(true);
    EXPECT_EQ(unselected.count(), 1);
    cell.setBorderVisible(true);
    EXPECT_EQ(bordersShown(), 0);
    cell.select();
    EXPECT_EQ(bordersShown(), 4);
    cell.unselect(false);
    EXPECT_EQ(bordersShown(), 0);
    EXPECT_EQ(unselected.count(), 1);
    EXPECT_FALSE(cell.getMediaInfosView()->isSelected());
}

TEST(MediaCell, TogglingTheInformationBoxTwiceRestoresItAndTheShowingOneRefreshes)
{
    // The subclass counts refresh calls. The count rises when the box is switched on and stays put
    // when it is switched off.
    class CountingCell : public QAbstractMediaView
    {
    public:
        CountingCell() : QAbstractMediaView(1) {}
        void updateMediaInfos() override { ++refreshes; }
        int refreshes = 0;
    } cell;
    cell.toggleMediaInfos();
    EXPECT_FALSE(cell.getMediaInfosView()->isHidden());
    EXPECT_EQ(cell.refreshes, 1);
    cell.toggleMediaInfos();
    EXPECT_TRUE(cell.getMediaInfosView()->isHidden());
    EXPECT_EQ(cell.refreshes, 1);
    // The box is hidden at this point, yet it must keep the text it is given.
    cell.setMediaInfosText(QStringLiteral("abc"));
    EXPECT_EQ(cell.getMediaInfosView()->text(), QStringLiteral("abc"));
}

TEST(MediaCell, AResizePlacesBordersAndTheInformationBox)
{
    QAbstractMediaView cell(1);
    cell.resize(320, 180);
    // Qt holds back the resize event of a widget that is not shown, so the test sends one itself.
    // The arguments are the new size and then the old one.
    QResizeEvent resize(QSize(320, 180), QSize(640, 480));
    QCoreApplication::sendEvent(&cell, &resize);
    EXPECT_EQ(cell.getBorder(0)->geometry(), QRect(0, 0, 320, 2));
    // All strips are 2 pixels thick. The bottom one is 318 wide and so stops where the right strip
    // starts, at x = 318.
    EXPECT_EQ(cell.getBorder(1)->geometry(), QRect(0, 178, 318, 2));
    EXPECT_EQ(cell.getBorder(2)->geometry(), QRect(0, 0, 2, 180));
    EXPECT_EQ(cell.getBorder(3)->geometry(), QRect(318, 0, 2, 180));
    QMediaInfosView *info = cell.getMediaInfosView();
    // QRect::right() is the last column inside the rectangle, hence the extra 1: 320 - 5 - 1 =
    // 314.
    EXPECT_EQ(info->geometry().right(), 320 - 5 - 1);
    EXPECT_EQ(info->geometry().top(), 5);
    // The same size again moves nothing.
    cell.getBorder(3)->move(1, 1);
    // The right border was displaced on purpose. If an unchanged size were laid out again, it
    // would jump back to (318, 0).
    QCoreApplication::sendEvent(&cell, &resize);
    EXPECT_EQ(cell.getBorder(3)->pos(), QPoint(1, 1));
}

// Setting the same mode twice calls the hook twice; an early return for an unchanged value would
// break this.
TEST(MediaCell, TheHighlightModeIsStoredAndHandedToTheHook)
{
    class ModeCell : public QAbstractMediaView
    {
    public:
        ModeCell() : QAbstractMediaView(1) {}
        void highlightModeChanged(int mode) override { modes.push_back(mode); }
        std::vector<int> modes;
    } cell;
    cell.setHighlightMode(2);
    cell.setHighlightMode(2);
    EXPECT_EQ(cell.getHighlightMode(), 2);
    EXPECT_EQ(cell.modes, (std::vector<int>{2, 2}));
}

TEST(MediaCell, ABorderStripIsFilledWithItsColour)
{
    QWidget parent;
    parent.resize(50, 40);
    QMediaBorderView border(QMediaBorderView::Left, &parent);
    border.setColor(Qt::red);
    // The strip takes its place from the parent when it is created: 2 wide and the full 40 high,
    // with no resize event needed.
    EXPECT_EQ(border.geometry(), QRect(0, 0, 2, 40));
    QImage image(border.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    border.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(image.pixel(1, 20), qRgb(255, 0, 0));
}

} // namespace
