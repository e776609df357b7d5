// The exports list: its buttons and their layouts, the action flags, the used
// space bar, one selection signal per change whatever the model calls, and the
// delegate that centres the icon of the first column.
#include "gui/search/views/QExportsListView.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>

namespace
{

// Ties a button's caption to its getter, so that one loop can check every button in the same way.
struct Button {
    const char *text;
    QPushButton *(QExportsListView::*get)() const;
    int flag;
};

// The order matters: shownButtons() collects captions in this order, and the tests compare the
// lists element by element. The captions also serve as keys when a case names the buttons it
// expects to change.
const Button kButtons[] = {
    {"Download", &QExportsListView::getDownloadButton, QExportsListView::ActionDownload},
    {"Stop download", &QExportsListView::getStopDownloadButton, QExportsListView::ActionStopDownload},
    {"Play", &QExportsListView::getPlayButton, QExportsListView::ActionPlay},
    {"Open containing folder", &QExportsListView::getOpenFolderButton, QExportsListView::ActionOpenFolder},
    {"Rename", &QExportsListView::getRenameButton, QExportsListView::ActionRename},
    {"Delete export", &QExportsListView::getDeleteButton, QExportsListView::ActionDelete},
    {"Copy with player", &QExportsListView::getCopyWithPlayerButton, QExportsListView::ActionCopyWithPlayer},
};

// Shown buttons, in the flags table's order.
QStringList shownButtons(const QExportsListView &list)
{
    QStringList shown;
    // isHidden() reads the button's own hide flag. isVisible() would be false for every button,
    // because these tests never put the list on the screen.
    for (const Button &b : kButtons)
        if (!(list.*b.get)()->isHidden())
            shown << b.text;
    return shown;
}

// Opaque and unlike the white background, since iconArea() accepts only pixels of exactly this
// colour.
const QColor kIconColour(10, 200, 30);

QIcon solidIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(kIconColour);
    return QIcon(pixmap);
}

// Paints one cell off-screen, without a view. The centring delegate and the plain one both go
// through here, so their images can be compared pixel by pixel.
QImage paintCell(const QAbstractItemDelegate &delegate, const QModelIndex &index, const QSize &cell)
{
    QImage image(cell, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be filled before anything is painted.
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), cell);
    option.decorationSize = QSize(16, 16);
    // Without the enabled state the style would draw the icon in its disabled look, and its pixels
    // would no longer match kIconColour.
    option.state = QStyle::State_Enabled;
    option.palette.setColor(QPalette::Base, Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}

// The rectangle of icon-coloured pixels.
QRect iconArea(const QImage &image)
{
    // Starts as a null rectangle, which leaves the other operand unchanged when united. The result
    // is a bounding box: a second icon elsewhere in the cell would widen it, and without any match
    // it stays null.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == kIconColour)
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

TEST(ExportsList, ConstructionGivesTheLocalLayout)
{
    QExportsListView list("Retrieved exports on computer:");
    EXPECT_EQ(list.findChild<QGroupBox *>()->title(), "Retrieved exports on computer:");
    for (const Button &b : kButtons) {
        EXPECT_EQ((list.*b.get)()->text(), b.text);
        EXPECT_TRUE((list.*b.get)()->isEnabled()) << b.text;
    }
    // Download and Stop download are the two missing here; they belong to a remote list.
    EXPECT_EQ(shownButtons(list),
              (QStringList{"Play", "Open containing folder", "Rename", "Delete export", "Copy with player"}));
    EXPECT_TRUE(list.getUsedSpaceBar()->isHidden());
    EXPECT_TRUE(list.getDirectoryLabel()->text().isEmpty());
}

TEST(ExportsList, SetRemoteSwitchesTheButtonLayout)
{
    QExportsListView list("exports");
    // Moves buttons away from their start state, so that the checks below can tell a button that
    // setRemote() sets from one it leaves alone.
    list.getRenameButton()->hide();
    list.getStopDownloadButton()->show();
    list.getPlayButton()->setEnabled(false);
    list.setRemote(true);
    // Rename and delete are left as they were; enabled states are not touched.
    EXPECT_EQ(shownButtons(list), (QStringList{"Download", "Delete export"}));
    EXPECT_FALSE(list.getPlayButton()->isEnabled());
    // Shown once more, because the way back to the local layout must hide it too.
    list.getStopDownloadButton()->show();
    list.setRemote(false);
    // Rename is missing because it was hidden by hand at the start and neither call brought it
    // back.
    EXPECT_EQ(shownButtons(list), (QStringList{"Play", "Open containing folder", "Delete export", "Copy with player"}));
}

TEST(ExportsList, SetActionsTouchesExactlyTheNamedButtons)
{
    const struct {
        // 0x3D0 has five bits set, one for each of the five captions in its cases. 0x1, 0x800 and
        // the bits of 0x0F belong to no button and must have no effect.
        int flags;
        bool visible, enabled;
        QStringList changed;
    } cases[] = {
        {0x3D0, false, false, {"Download", "Play", "Open containing folder", "Rename", "Delete export"}},
        {0x3D0, true, false, {"Download", "Play", "Open containing folder", "Rename", "Delete export"}},
        {0x20, false, true, {"Stop download"}},
        {0x400 | 0x1 | 0x800, false, false, {"Copy with player"}},
        {0x0F, false, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        QExportsListView list("exports");
        // From the opposite state, so that every touched button shows the change.
        list.setActions(0x7F0, !c.visible, !c.enabled);
        list.setActions(c.flags, c.visible, c.enabled);
        for (const Button &b : kButtons) {
            const bool named = c.changed.contains(b.text);
            // A button that is not named must still show the opposite state set first, so a flag
            // that reaches too far fails here as well.
            EXPECT_EQ(!(list.*b.get)()->isHidden(), named ? c.visible : !c.visible) << b.text;
            EXPECT_EQ((list.*b.get)()->isEnabled(), named ? c.enabled : !c.enabled) << b.text;
        }
    }
}

TEST(ExportsList, UsedSpaceIsCappedAndANegativePercentChangesNothing)
{
    QExportsListView list("exports");
    // On a fresh list a negative percent must not even make the bar appear.
    list.setUsedSpace(-1, "x");
    EXPECT_TRUE(list.getUsedSpaceBar()->isHidden());
    list.setUsedSpace(250, "12 GB");
    EXPECT_EQ(list.getUsedSpaceBar()->value(), 100);
    EXPECT_EQ(list.getUsedSpaceBar()->format(), "Used space : 12 GB");
    EXPECT_FALSE(list.getUsedSpaceBar()->isHidden());
    // The value is capped at 100 both times, so only the new text, checked further down, proves
    // that this call took effect.
    list.setUsedSpace(150, "9 GB");
    EXPECT_EQ(list.getUsedSpaceBar()->value(), 100);
    list.setUsedSpace(-3, "other");
    EXPECT_EQ(list.getUsedSpaceBar()->value(), 100);
    // The text passed with -3 is dropped together with the percent.
    EXPECT_EQ(list.getUsedSpaceBar()->format(), "Used space : 9 GB");
    list.hideUsedSpace();
    EXPECT_TRUE(list.getUsedSpaceBar()->isHidden());
}

TEST(ExportsList, ExportsDirectoryLine)
{
    QExportsListView list("exports");
    list.setExportsDirectory("/home/op/exports");
    EXPECT_EQ(list.getDirectoryLabel()->text(), "Exports directory: /home/op/exports");
}

TEST(ExportsList, SameModelTwiceGivesOneSignalPerSelectionChange)
{
    QExportsListView list("exports");
    QStandardItemModel model;
    for (int i = 0; i < 3; ++i)
        model.appendRow(new QStandardItem(QString("export %1").arg(i)));
    list.setModel(&model);
    QItemSelectionModel *selection = list.getTreeView()->selectionModel();
    list.setModel(&model);
    // If the view had replaced its selection model, the pointer used below would be stale, so the
    // test stops here.
    ASSERT_EQ(list.getTreeView()->selectionModel(), selection);
    QSignalSpy spy(&list, &QExportsListView::exportSelectionChanged);
    selection->select(model.index(1, 0), QItemSelectionModel::ClearAndSelect);
    // A second connection to the same selection model, made by the repeated setModel(), would give
    // a count of 2.
    ASSERT_EQ(spy.count(), 1);
    const auto selected = spy.at(0).at(0).value<QItemSelection>();
    EXPECT_TRUE(selected.contains(model.index(1, 0)));
}

TEST(ExportsList, NewModelPassesItsSelectionOnAndDropsTheOldSelectionModel)
{
    QExportsListView list("exports");
    QStandardItemModel first, second;
    first.appendRow(new QStandardItem("a"));
    second.appendRow(new QStandardItem("b"));
    list.setModel(&first);
    // QPointer turns null when its object is destroyed, so it can be read after the model change
    // without touching freed memory.
    QPointer<QItemSelectionModel> old = list.getTreeView()->selectionModel();
    list.setModel(&second);
    // No events are processed in between, so the old selection model must be gone when setModel()
    // returns; a deferred deletion would fail here.
    EXPECT_TRUE(old.isNull());
    QSignalSpy spy(&list, &QExportsListView::exportSelectionChanged);
    list.getTreeView()->selectionModel()->select(second.index(0, 0), QItemSelectionModel::Select);
    EXPECT_EQ(spy.count(), 1);
}

TEST(IconItemDelegate, IconIsCentredAndNotDrawnAtItsUsualPlace)
{
    QStandardItemModel model;
    // The item has no text, so the icon is the only content of the cell.
    auto *item = new QStandardItem();
    item->setIcon(solidIcon(16));
    model.appendRow(item);
    QIconItemDelegate delegate;
    // Inclusive edges: x = (right - left - 16 + 1) / 2, the remainder dropped.
    const struct {
        QSize cell;
        QRect icon;
    } cases[] = {
        {{40, 20}, {12, 2, 16, 16}},
        {{41, 21}, {12, 2, 16, 16}},
        {{43, 23}, {13, 3, 16, 16}},
        {{16, 16}, {0, 0, 16, 16}},
    };
    for (const auto &c : cases) {
        const QImage cell = paintCell(delegate, model.index(0, 0), c.cell);
        // Comparing the whole rectangle also shows that the icon was not painted a second time at
        // the left.
        EXPECT_EQ(iconArea(cell), c.icon) << c.cell.width() << "x" << c.cell.height();
    }
    // The styled delegate alone puts the icon at the left.
    QStyledItemDelegate plain;
    const QImage usual = paintCell(plain, model.index(0, 0), QSize(80, 20));
    EXPECT_LT(iconArea(usual).left(), 10);
    // (79 - 0 - 16 + 1) / 2 = 32, far from the usual place below 10.
    EXPECT_EQ(iconArea(paintCell(delegate, model.index(0, 0), QSize(80, 20))).left(), 32);
}

TEST(IconItemDelegate, IconLargerThanTheCellIsStillCentred)
{
    QStandardItemModel model;
    auto *item = new QStandardItem();
    item->setIcon(solidIcon(16));
    model.appendRow(item);
    QIconItemDelegate delegate;
    // The corner lies at (-3, -3): the whole 10 x 10 cell is covered.
    const QImage cell = paintCell(delegate, model.index(0, 0), QSize(10, 10));
    // (9 - 16 + 1) / 2 = -3, so the icon spans -3 to 12 and the image cuts it off on all four
    // sides.
    EXPECT_EQ(iconArea(cell), QRect(0, 0, 10, 10));
}

TEST(IconItemDelegate, CellWithoutIconIsPaintedPlainly)
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem("text"));
    QIconItemDelegate delegate;
    QStyledItemDelegate plain;
    const QImage ours = paintCell(delegate, model.index(0, 0), QSize(60, 20));
    EXPECT_TRUE(iconArea(ours).isNull());
    // Without an icon the delegate must add nothing to what the styled delegate paints.
    EXPECT_EQ(ours, paintCell(plain, model.index(0, 0), QSize(60, 20)));
    // No model at all: an invalid index.
    const QImage none = paintCell(delegate, QModelIndex(), QSize(60, 20));
    EXPECT_TRUE(iconArea(none).isNull());
}
