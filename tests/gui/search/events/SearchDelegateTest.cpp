// The thumbnail tiles of the overview list: sizes, the cached picture, the
// default picture of a failed download, the bands and the loading arc, and
// that painting leaves the model alone.

#include "SearchResults.h"
#include "app/texts/TsHelper.h"
#include "gui/models/QSearchEventIconCache.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/search/QSearchEventItemDelegate.h"
#include "records/AnalyticsItem.h"
#include "records/RecordingEvent.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <functional>

#include <gtest/gtest.h>

using namespace SearchTest;

namespace
{

// A 300 pixel wide tile at 16:10 is 187.5 high, and the delegate makes that 188, so a rect of
// these two sizes is a tile as the view would lay it out.
constexpr int kW = 300;
constexpr int kH = 188;
// Twice the tile in both directions, 600 x 376. The delegate looks its picture up under this size,
// so a test that wants a picture found or marked as failed must build the key from it.
const QSize kWanted(2 * kW, 2 * kH);

// Counts paint calls and then paints as usual. The counter is mutable because paint() is const.
class CountingDelegate : public QSearchEventItemDelegate
{
public:
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ++paints;
        QSearchEventItemDelegate::paint(painter, option, index);
    }
    mutable int paints = 0;
};

// Holds one recording in a source model behind a proxy. The delegate gets its indexes from the
// proxy, as in a view, while event() reads the same item straight from the source model.
class SearchDelegate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *item = new QSearchEventItem(recording(7, 1000, 1002));
        // The model takes ownership of the item.
        model.appendRow(item);
        proxy.setSourceModel(&model);
        delegate.setProxyModel(&proxy);
        delegate.setIconCache(&cache);
    }
    QSharedPointer<SearchEvent> event() const
    {
        // The cast is unchecked, so row 0 has to stay a QSearchEventItem.
        return static_cast<QSearchEventItem *>(model.item(0))->getSearchEvent();
    }
    // Paints the tile without a view. The ground is filled white first, so a pixel the delegate
    // leaves alone reads as white in the checks.
    QImage paintTile(bool selected = false)
    {
        QImage image(kW, kH, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, kW, kH);
        if (selected)
            option.state |= QStyle::State_Selected;
        delegate.paint(&painter, option, proxy.index(0, 0));
        // The painter has to let go of the image before it is handed out.
        painter.end();
        return image;
    }
    static QIcon solid(const QSize &size, Qt::GlobalColor color)
    {
        QPixmap pixmap(size);
        pixmap.fill(color);
        return QIcon(pixmap);
    }

    // Members are destroyed from the last to the first: the delegate goes before the cache and the
    // proxy it was given, and the proxy before its source model.
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QSearchEventIconCache cache;
    CountingDelegate delegate;
};

// The height follows from the width alone; the rect's own height of 10 plays no part. 200 * 10 /
// 16 is exactly 125, while 125.625 for 201 and 187.5 for 300 become 126 and 188.
TEST_F(SearchDelegate, TilesAreSixteenByTen)
{
    QStyleOptionViewItem option;
    for (const auto &[width, height] : {std::pair{200, 125}, std::pair{201, 126}, std::pair{300, 188}}) {
        option.rect = QRect(0, 0, width, 10);
        EXPECT_EQ(delegate.sizeHint(option, proxy.index(0, 0)), QSize(width, height));
    }
    delegate.setOverviewMode(false);
    option.rect = QRect(0, 0, 200, 10);
    EXPECT_NE(delegate.sizeHint(option, proxy.index(0, 0)).height(), 125);
}

// The 64 x 40 picture is itself 16:10 but much smaller than the tile, so red in the middle of the
// tile shows that it was scaled up.
TEST_F(SearchDelegate, ACachedPictureFillsTheTileUnderTheBands)
{
    ASSERT_TRUE(cache.insert(event()->getPictureKey(kWanted), new QIcon(solid(QSize(64, 40), Qt::red))));
    const QImage tile = paintTile();
    EXPECT_EQ(tile.pixelColor(kW / 2, kH / 2), QColor(Qt::red));
    EXPECT_EQ(tile.pixelColor(kW / 2 + 20, kH / 2 - 16), QColor(Qt::red)) << "no arc over a picture";
    // The picture is kept in the item for its size, and nothing is downloaded.
    EXPECT_FALSE(static_cast<QSearchEventItem *>(model.item(0))->getPicture(kWanted).isNull());
    // The key for the size (-1, -1) serves as a prefix, so this covers a download of the picture
    // at whatever size.
    EXPECT_FALSE(cache.isDownloadingPrefix(event()->getPictureKey(QSize(-1, -1))));
    // Bands: black at alpha 100 over red, opaque when selected.
    const QColor band = tile.pixelColor(kW - 3, 2);
    // Black at alpha 100 leaves 155/255 of the red: 255 * 155 / 255 = 155, with 2 allowed for
    // rounding in the blend. The sample lies near the right edge, away from the title on the left.
    EXPECT_NEAR(band.red(), 255 * 155 / 255, 2);
    EXPECT_EQ(band.green(), 0);
    EXPECT_EQ(paintTile(true).pixelColor(kW - 3, 2), QColor(Qt::black));
    EXPECT_EQ(tile.pixelColor(kW - 3, kH - 4), band);
}

// The failure is recorded under the wanted size before painting, so the delegate has neither a
// picture nor a reason to ask for one. The angle stays at its first value because no arc was
// started for this event.
TEST_F(SearchDelegate, AFailedDownloadShowsTheOutlinedDefaultWithoutArcOrRequest)
{
    const QString base = event()->getPictureKey(QSize(-1, -1));
    cache.addFailed(event()->getPictureKey(kWanted));
    const QImage tile = paintTile();
    EXPECT_FALSE(cache.isDownloadingPrefix(base));
    EXPECT_EQ(tile.pixelColor(0, kH / 2), QColor(Qt::black)) << "outline";
    EXPECT_EQ(tile.pixelColor(kW / 2, kH / 2 - 16), QColor(Qt::white)) << "no arc";
    EXPECT_EQ(delegate.loadingArcAngle(event()->getIdText()), QSearchEventItemDelegate::FirstArcAngle);
}

// The pending download is at 10 x 10, not at the size the tile wants. The delegate still shows the
// arc and makes no second request.
TEST_F(SearchDelegate, APendingDownloadTurnsTheArcOneDegreePerTick)
{
    const QString pending = event()->getPictureKey(QSize(10, 10));
    cache.setDownloading(pending, true);
    const QImage tile = paintTile();
    // Not asked again at the wanted size.
    EXPECT_FALSE(cache.isDownloading(event()->getPictureKey(kWanted)));
    // The arc starts at 12 o'clock: its top is drawn, in the gradient's dark end.
    const QColor top = tile.pixelColor((kW - 1) / 2, (kH - 1) / 2 - 16);
    // Untouched ground would read 255 here, so a red value under 200 means the arc was drawn.
    EXPECT_LT(top.red(), 200);
    const QString id = event()->getIdText();
    EXPECT_EQ(delegate.loadingArcAngle(id), 91);
    paintTile();
    EXPECT_EQ(delegate.loadingArcAngle(id), 91) << "painting alone does not turn it";
    // Only the ticks move the angle: two of them take it from 91 to 93, however often the tile was
    // painted between.
    delegate.advanceLoadingArcs();
    delegate.advanceLoadingArcs();
    EXPECT_EQ(delegate.loadingArcAngle(id), 93);
    delegate.resetLoadingArcs();
    EXPECT_EQ(delegate.loadingArcAngle(id), 91);
}

// Writing to the model while painting would emit dataChanged, which makes the view repaint and so
// write again without end. Twenty idle rounds of the event loop with no further paint and no
// signal show that this loop does not exist.
TEST_F(SearchDelegate, PaintingALoadingTileDoesNotWriteTheModel)
{
    cache.setDownloading(event()->getPictureKey(QSize(10, 10)), true);
    // The view does not own the delegate. As a local it is gone before the fixture's delegate,
    // proxy and model are.
    QListView list;
    list.setModel(&proxy);
    list.setItemDelegate(&delegate);
    list.resize(kW + 20, kH + 20);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    list.show();
    list.grab();
    QCoreApplication::processEvents();
    ASSERT_GT(delegate.paints, 0);
    const int painted = delegate.paints;
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(delegate.paints, painted);
    EXPECT_EQ(changes.count(), 0);
}

// Pixels of a region, counted by a predicate.
int countPixels(const QImage &image, const QRect &region, const std::function<bool(const QColor &)> &match)
{
    int n = 0;
    // QRect::bottom() and right() are the last row and column inside the rect, hence the inclusive
    // bounds. The region must lie within the image.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (match(image.pixelColor(x, y)))
                ++n;
    return n;
}

bool themed(const QColor &c)
{
    // Black, white and greys have equal channels and never match; only a clearly blue tint does.
    return c.blue() > c.red() + 40;
}

bool whitish(const QColor &c)
{
    return c.red() > 200 && c.green() > 200 && c.blue() > 200;
}

// The picture is black and the bands over it are black too, so whatever is not black in the two
// areas was drawn as title or glyph.
TEST_F(SearchDelegate, TitleAndMaskGlyphColoursFollowTheEvent)
{
    ASSERT_TRUE(cache.insert(event()->getPictureKey(kWanted), new QIcon(solid(QSize(kW, kH), Qt::black))));
    const QRect titleArea(0, 0, kW / 2, kH / 12 + 4);
    const QRect glyphArea(kW - 40, 0, 40, 30);
    // The record is shared with the item, so changing it here shows at the next paint without
    // touching the model.
    const QSharedPointer<RecordingEvent> recording = event()->getRecordingEvent();

    QImage tile = paintTile();
    EXPECT_GT(countPixels(tile, titleArea, whitish), 0) << "a white title";
    EXPECT_EQ(countPixels(tile, titleArea, themed), 0);
    EXPECT_EQ(countPixels(tile, glyphArea, [](const QColor &c) { return c != QColor(Qt::black); }), 0)
        << "no glyph without a mask value";

    recording->setTemperatureAbnormal(TkCore::Boolean(true));
    tile = paintTile();
    EXPECT_GT(countPixels(tile, titleArea, themed), 0) << "an abnormal temperature highlights the title";

    // A Boolean without a value differs from one holding false: unset draws no glyph and no
    // highlight, false draws both in the theme colour.
    recording->setTemperatureAbnormal(TkCore::Boolean());
    recording->setFaceMask(TkCore::Boolean(true));
    tile = paintTile();
    EXPECT_EQ(countPixels(tile, titleArea, themed), 0);
    EXPECT_GT(countPixels(tile, glyphArea, whitish), 0) << "a worn mask is white";
    EXPECT_EQ(countPixels(tile, glyphArea, themed), 0);

    recording->setFaceMask(TkCore::Boolean(false));
    tile = paintTile();
    EXPECT_GT(countPixels(tile, titleArea, themed), 0) << "a missing mask highlights the title";
    EXPECT_GT(countPixels(tile, glyphArea, themed), 0) << "and its glyph";
    EXPECT_EQ(countPixels(tile, glyphArea, whitish), 0);
}

TEST(SearchDelegateTitles, TitlesPerKind)
{
    struct Case {
        std::function<void(RecordingEvent &)> set;
        int type;
        QString title;
        bool highlight;
    };
    // Temperatures are shown with two decimals, so 36.6 reads 36.60.
    const QString degrees = QStringLiteral("36.60") + QChar(0x00B0) + QStringLiteral("C");
    const QList<Case> cases = {
        {[](RecordingEvent &) {}, 0x40000, QStringLiteral("Book mark"), false},
        {[](RecordingEvent &e) { e.setData(QStringLiteral("Door <b>")); }, 0x40000, QStringLiteral("Door <b>"), false},
        {[](RecordingEvent &e) { e.setLicensePlateNumbers(QStringLiteral("AB-123")); }, 0x80,
         QStringLiteral("License plate - AB-123"), false},
        {[](RecordingEvent &e) { e.setTemperature(TkCore::Temperature(36.6f, 1)); }, 0x2,
         QStringLiteral("Motion detection - ") + degrees, false},
        {[](RecordingEvent &e) {
             e.setTemperature(TkCore::Temperature(36.6f, 1));
             e.setTemperatureAbnormal(TkCore::Boolean(true));
         },
         0x2, QStringLiteral("Motion detection - ") + degrees, true},
        {[](RecordingEvent &e) { e.setPersonName(TkCore::String("Ann")); }, 0x40000000,
         QStringLiteral("Face recognition (Ann)"), false},
        {[](RecordingEvent &e) { e.setFaceMask(TkCore::Boolean(false)); }, 0x40000000,
         QStringLiteral("Face recognition"), true},
    };
    for (const Case &c : cases) {
        auto event = RecordingEvent::create(1);
        event->setType(c.type);
        c.set(*event);
        // Starts as the opposite of the expected value, so the check fails if titleText() leaves
        // the flag unwritten.
        bool highlight = !c.highlight;
        EXPECT_EQ(QSearchEventItemDelegate::titleText(*SearchEvent::create(event), &highlight), c.title);
        EXPECT_EQ(highlight, c.highlight) << c.title.toStdString();
    }
    auto analytics = QSharedPointer<AnalyticsItem>::create();
    analytics->type = QStringLiteral("car");
    // The highlight pointer may be null when only the text is wanted.
    EXPECT_EQ(QSearchEventItemDelegate::titleText(*SearchEvent::create(analytics), nullptr), QStringLiteral("car"));
    EXPECT_EQ(QSearchEventItemDelegate::titleText(*cash(1, 100), nullptr), TsHelper::getCashEventTypeName(2));
    // Without this the comparison above would also pass with two empty strings.
    EXPECT_FALSE(TsHelper::getCashEventTypeName(2).isEmpty());
}

} // namespace
