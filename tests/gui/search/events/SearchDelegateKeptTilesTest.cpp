// What the overview tiles keep between paints (the picture at the cell's
// size, the laid-out texts) never shows anything stale: a new picture or a
// new size is drawn at once, texts stay plain text, a tile composed apart
// looks exactly as one drawn piece by piece, and ages follow the clock.

#include "SearchResults.h"
#include "app/texts/TsHelper.h"
#include "gui/models/QSearchEventIconCache.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/search/QSearchEventItemDelegate.h"
#include "records/RecordingEvent.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <gtest/gtest.h>

using namespace SearchTest;

namespace
{

class SearchDelegateKeptTiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.appendRow(new QSearchEventItem(recording(7, 1000, 1002)));
        proxy.setSourceModel(&model);
        delegate.setProxyModel(&proxy);
        delegate.setIconCache(&cache);
        TsHelper::setClock([this] { return now; });
    }
    void TearDown() override { TsHelper::setClock({}); }
    QSearchEventItem *item() const { return static_cast<QSearchEventItem *>(model.item(0)); }
    QImage paintTile(const QSize &size)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(0, 0), size);
        delegate.paint(&painter, option, proxy.index(0, 0));
        painter.end();
        return image;
    }
    // The item's picture for a cell of that size (asked at twice its size), in one colour.
    void setPicture(const QSize &cell, Qt::GlobalColor color)
    {
        QPixmap pixmap(cell * 2);
        pixmap.fill(color);
        item()->setPicture(QIcon(pixmap), cell * 2);
    }
    // Light pixels in the title band: the drawn title's ink over a black picture.
    static int titleInk(const QImage &tile)
    {
        int ink = 0;
        for (int y = 0; y < tile.height() / 8; ++y)
            for (int x = 0; x < tile.width(); ++x)
                ink += tile.pixelColor(x, y).lightness() > 128 ? 1 : 0;
        return ink;
    }

    // A picture of the cell's size whose every pixel differs from its neighbours, opaque or in a
    // format with an alpha channel (every pixel opaque all the same).
    static QPixmap gradient(const QSize &cell, bool alphaChannel)
    {
        QImage image(cell, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                image.setPixel(x, y, qRgb(x * 255 / cell.width(), y * 255 / cell.height(), (7 * x + 3 * y) % 256));
        return alphaChannel ? QPixmap::fromImage(image, Qt::NoOpaqueDetection)
                            : QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
    }
    // The tile painted at an offset on a grey target of that kind, as an image.
    enum class Target { Rgb32Image, PremultipliedImage, Pixmap };
    QImage paintOn(Target target, const QSize &cell, const QPoint &offset, bool selected)
    {
        const QSize size(cell.width() + 20, cell.height() + 20);
        QImage image(size,
                     target == Target::PremultipliedImage ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        QPixmap pixmap(size);
        image.fill(Qt::gray);
        pixmap.fill(Qt::gray);
        QPainter painter;
        if (target == Target::Pixmap)
            painter.begin(&pixmap);
        else
            painter.begin(&image);
        painter.translate(offset);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(3, 2), cell);
        if (selected)
            option.state |= QStyle::State_Selected;
        delegate.paint(&painter, option, proxy.index(0, 0));
        painter.end();
        return target == Target::Pixmap ? pixmap.toImage().convertToFormat(QImage::Format_RGB32)
                                        : image.convertToFormat(QImage::Format_RGB32);
    }

    int64_t now = 1000 + 30;
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QSearchEventIconCache cache;
    QSearchEventItemDelegate delegate;
};

TEST_F(SearchDelegateKeptTiles, ANewPictureOrANewSizeIsDrawnAtOnce)
{
    const QSize large(300, 188);
    const QSize small(200, 125);
    setPicture(large, Qt::red);
    EXPECT_EQ(paintTile(large).pixelColor(150, 94), QColor(Qt::red));
    setPicture(large, Qt::blue);
    EXPECT_EQ(paintTile(large).pixelColor(150, 94), QColor(Qt::blue)) << "the kept red tile was drawn";
    // Another cell size: the picture for that size, filling the whole cell.
    setPicture(small, Qt::green);
    const QImage tile = paintTile(small);
    EXPECT_EQ(tile.pixelColor(100, 62), QColor(Qt::green));
    EXPECT_EQ(tile.pixelColor(196, 62), QColor(Qt::green));
    // And back to the first size: the item now holds only the green picture, scaled up, not the kept blue tile.
    EXPECT_EQ(paintTile(large).pixelColor(290, 94), QColor(Qt::green));
}

TEST_F(SearchDelegateKeptTiles, TitlesAreDrawnAsTypedNotAsMarkup)
{
    const QSize cell(300, 188);
    setPicture(cell, Qt::black);
    auto bookmark = item()->getSearchEvent()->getRecordingEvent();
    ASSERT_TRUE(bookmark);
    bookmark->setType(0x40000);
    bookmark->setData(QStringLiteral("W"));
    const int plain = titleInk(paintTile(cell));
    ASSERT_GT(plain, 0);
    // As markup the title would be one italic W; as typed, seven characters.
    bookmark->setData(QStringLiteral("<i>W</i>"));
    EXPECT_GT(titleInk(paintTile(cell)), 3 * plain);
    // Back to the first text: the same ink as before.
    bookmark->setData(QStringLiteral("W"));
    EXPECT_EQ(titleInk(paintTile(cell)), plain);
}

// An opaque picture lets the tile be composed apart and copied; one with an alpha channel is drawn
// piece by piece on the painter. Both give the same pixels: bands, title, age and glyph, selected or
// not, on the targets of widgets, pixmaps and images, at a view's whole-pixel offset.
TEST_F(SearchDelegateKeptTiles, AComposedTileLooksAsOneDrawnPieceByPiece)
{
    const QSize cell(300, 188);
    const QPixmap opaque = gradient(cell, false);
    const QPixmap withAlpha = gradient(cell, true);
    ASSERT_FALSE(opaque.hasAlphaChannel());
    ASSERT_TRUE(withAlpha.hasAlphaChannel());
    auto recording = item()->getSearchEvent()->getRecordingEvent();
    ASSERT_TRUE(recording);
    struct Case {
        const char *name;
        bool selected;
        TkCore::Boolean mask;
        Target target;
        QPoint offset;
    };
    const Case cases[] = {
        {"plain on a premultiplied image", false, TkCore::Boolean(), Target::PremultipliedImage, QPoint(0, 0)},
        {"selected, mask worn, on an RGB32 image", true, TkCore::Boolean(true), Target::Rgb32Image, QPoint(5, 7)},
        {"mask missing (highlighted) on a pixmap", false, TkCore::Boolean(false), Target::Pixmap, QPoint(11, 3)},
        {"selected, mask missing, on a premultiplied image", true, TkCore::Boolean(false), Target::PremultipliedImage,
         QPoint(1, 1)},
    };
    for (const Case &c : cases) {
        recording->setFaceMask(c.mask);
        item()->setPicture(QIcon(withAlpha), cell * 2);
        const QImage pieceByPiece = paintOn(c.target, cell, c.offset, c.selected);
        item()->setPicture(QIcon(opaque), cell * 2);
        const QImage composed = paintOn(c.target, cell, c.offset, c.selected);
        const QImage kept = paintOn(c.target, cell, c.offset, c.selected);
        EXPECT_EQ(composed, pieceByPiece) << c.name;
        EXPECT_EQ(kept, pieceByPiece) << c.name << ": the kept tile";
        EXPECT_NE(composed.pixelColor(c.offset + QPoint(3 + 150, 2 + 94)), QColor(Qt::gray)) << c.name;
    }
}

// In a view whose font comes from a parent panel, the composed tile's texts use that font as the
// view's painter does: as it stands when larger than a twelfth of the tile, else at that size.
TEST_F(SearchDelegateKeptTiles, AComposedTileUsesTheViewsFont)
{
    const QSize cell(300, 188);
    auto bookmark = item()->getSearchEvent()->getRecordingEvent();
    ASSERT_TRUE(bookmark);
    bookmark->setType(0x40000);
    bookmark->setData(QStringLiteral("Wide bold italic title"));
    for (const int pixelSize : {40, 8}) {
        QWidget panel;
        auto &list = *new QListView(&panel);
        list.setFrameShape(QFrame::NoFrame);
        list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QFont font = panel.font();
        font.setBold(true);
        font.setItalic(true);
        font.setPixelSize(pixelSize);
        panel.setFont(font);
        list.setModel(&proxy);
        list.setItemDelegate(&delegate);
        list.resize(cell.width(), cell.height());
        panel.resize(cell.width(), cell.height());
        panel.show();
        QCoreApplication::processEvents();
        const QSize shown = list.visualRect(proxy.index(0, 0)).size();
        ASSERT_GE(shown.height(), 100);
        const auto grabTile = [&](const QPixmap &picture) {
            item()->setPicture(QIcon(picture), shown * 2);
            return list.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage pieceByPiece = grabTile(gradient(shown, true));
        EXPECT_EQ(grabTile(gradient(shown, false)), pieceByPiece) << pixelSize;
        EXPECT_EQ(grabTile(gradient(shown, false)), pieceByPiece) << pixelSize << ": the kept tile";
    }
}

// A tile larger than all kept tiles together (a one-column list across a wide screen) is drawn
// all the same, picture and bands, and again on the next paint.
TEST_F(SearchDelegateKeptTiles, ATileLargerThanTheKeptTilesIsDrawn)
{
    const QSize huge(4096, 2560);
    ASSERT_GT(qint64(huge.width()) * huge.height() * 8 / 1024, QSearchEventItemDelegate::TileCacheKiB);
    QPixmap picture(huge);
    picture.fill(Qt::red);
    item()->setPicture(QIcon(picture), huge * 2);
    for (int paint = 0; paint < 2; ++paint) {
        const QImage tile = paintTile(huge);
        EXPECT_EQ(tile.pixelColor(2048, 1280), QColor(Qt::red)) << paint;
        const QColor band = tile.pixelColor(4000, 2);
        EXPECT_NEAR(band.red(), 255 * 155 / 255, 2) << paint;
        EXPECT_EQ(band.green(), 0) << paint;
    }
}

// The age band shows the clock's current second: a kept tile is drawn again once its age text changes.
TEST_F(SearchDelegateKeptTiles, AKeptTileShowsTheCurrentAge)
{
    const QSize cell(300, 188);
    item()->setPicture(QIcon(gradient(cell, false)), cell * 2);
    const QImage thirty = paintOn(Target::Rgb32Image, cell, QPoint(), false);
    now += 1;
    const QImage thirtyOne = paintOn(Target::Rgb32Image, cell, QPoint(), false);
    EXPECT_NE(thirtyOne, thirty) << "the age of the previous second was drawn";
    // The same as a delegate that never saw the tile draws it.
    QSearchEventItemDelegate fresh;
    fresh.setProxyModel(&proxy);
    fresh.setIconCache(&cache);
    QImage image(cell.width() + 20, cell.height() + 20, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(3, 2), cell);
    fresh.paint(&painter, option, proxy.index(0, 0));
    painter.end();
    EXPECT_EQ(image, thirtyOne);
    // And back in the same second, nothing changes.
    EXPECT_EQ(paintOn(Target::Rgb32Image, cell, QPoint(), false), thirtyOne);
}

} // namespace
