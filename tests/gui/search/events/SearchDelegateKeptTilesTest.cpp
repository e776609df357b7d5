// What the overview tiles keep between paints (the picture at the cell's
// size, the laid-out texts) never shows anything stale: a new picture or a
// new size is drawn at once, and texts stay plain text.

#include "SearchResults.h"
#include "gui/models/QSearchEventIconCache.h"
#include "gui/models/QSearchEventItem.h"
#include "gui/search/QSearchEventItemDelegate.h"
#include "records/RecordingEvent.h"

#include <QImage>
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
    }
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

} // namespace
