// The media list panel: the search bar and its Clear button, clearing the
// filter, the background colour, the three lists with their modes and sizes,
// the headers, the action modes and the empty texts.
#include "ViewsTestSupport.h"
#include "gui/main/views/MediaListConstants.h"
#include "gui/main/views/QActionsView.h"
#include "gui/main/views/QCompactCategorizedListView.h"
#include "gui/main/views/QMediaSelectorView.h"
#include "gui/widgets/QGradientLines.h"
#include "gui/widgets/QWaveButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>

using ViewsTest::isIcon;

namespace
{

// Checks the media list panel and its three lists through their getters, their laid out cells and,
// for the empty texts, the pixels they draw. Small helpers read a header's title, build plain row
// models and run a list's layout. The MediaSelectorPanel tests go through the outer panel to the
// list view inside it, while the CompactList tests build that inner view alone. The server and
// views headers change in two steps: a setter takes the name, and an update call with the count
// text puts it on screen.
QString headerText(QWidget *header)
{
    if (auto *h = qobject_cast<QTextWithGradientLine *>(header))
        return h->titleLabel()->text();
    // Whatever is not the gradient kind is taken to be the plain one without a check, so callers
    // may pass only these two header types.
    return qobject_cast<QTextWithoutGradientLine *>(header)->titleLabel()->text();
}

QStandardItemModel *rowsModel(int rows, QObject *parent)
{
    // The parent owns the model. Callers pass the view that shows it, which keeps the model alive
    // as long as the view.
    auto *model = new QStandardItemModel(parent);
    for (int i = 0; i < rows; ++i)
        model->appendRow(new QStandardItem(QStringLiteral("Row %1").arg(i)));
    return model;
}

// Runs the delayed layout of a list view.
void layOut(QListView *view)
{
    // The items are laid out at once; processEvents then handles events still waiting, such as a
    // resize.
    view->doItemsLayout();
    QApplication::processEvents();
}

// Dark pixels drawn in the middle band of a list's viewport (its text).
int darkPixelsInMiddle(QListView *view)
{
    const QImage image = view->viewport()->grab().toImage();
    int dark = 0;
    // The band is 16 pixel rows around the middle: a viewport 300 high gives y0 = 142 and rows 142
    // to 157. One only 10 high gives y0 = -3, and the loop bounds cut that to rows 0 to 9.
    const int y0 = image.height() / 2 - 8;
    for (int y = std::max(0, y0); y < std::min(image.height(), y0 + 16); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

} // namespace

TEST(MediaSelectorPanel, ObjectNamesAndTheSearchBar)
{
    // The theme is in place before the panel is built, so the icon name of the Clear button can be
    // resolved.
    ViewsTest::TestIconTheme theme(ViewsTest::allIconNames());
    QMediaSelectorView view;
    EXPECT_EQ(view.objectName(), "StreamSelectorView");
    EXPECT_EQ(view.getSearchBar()->objectName(), "StreamSelectorSearch");
    EXPECT_EQ(view.getSearchBar()->parentWidget(), &view);
    EXPECT_EQ(view.getListView()->parentWidget(), &view);
    EXPECT_EQ(view.getClearButton()->text(), "Clear");
    EXPECT_TRUE(isIcon(view.getClearButton()->icon(), "edit-clear"));
    EXPECT_TRUE(view.getSearchLineEdit()->text().isEmpty());
    EXPECT_TRUE(view.getSearchLineEdit()->placeholderText().isEmpty());
    // The panel hands out the widgets of its inner list view, so these getters must return the
    // very same pointers.
    EXPECT_EQ(view.getSplitter(), view.getListView()->getSplitter());
    EXPECT_EQ(view.getOpenDoorButton(), view.getListView()->getActionsView()->getDoorOpenButton());
    EXPECT_EQ(view.getAudioOutputButton(), view.getListView()->getActionsView()->getMicrophoneButton());
}

TEST(MediaSelectorPanel, ClearEmptiesTheFieldBeforeFilterClearEvenWhenEmpty)
{
    QMediaSelectorView view;
    // The text is noted inside the slot, at the moment of the signal. An entry "cam" would mean
    // that filterClear came before the field was emptied.
    QStringList textsAtSignal;
    QObject::connect(&view, &QMediaSelectorView::filterClear,
                     [&] { textsAtSignal << view.getSearchLineEdit()->text(); });
    view.getSearchLineEdit()->setText(QStringLiteral("cam"));
    view.getClearButton()->click();
    // The field is already empty here, yet the signal must come again, which is why two entries
    // are expected.
    view.getClearButton()->click();
    EXPECT_EQ(textsAtSignal, (QStringList{QString(), QString()}));
}

TEST(MediaSelectorPanel, ClearFilterDropsSelectionsAndResetsTheHeaders)
{
    QMediaSelectorView view;
    QCompactCategorizedListView *list = view.getListView();
    // Called before any model is set, when the Qt views have no selection model yet. The server
    // header turns empty because no server title has been given.
    view.clearFilter();
    EXPECT_EQ(headerText(list->getServerHeader()), QString());

    QStandardItemModel *categories = rowsModel(3, &view);
    QStandardItemModel *servers = rowsModel(3, &view);
    QStandardItemModel *data = rowsModel(3, &view);
    view.setCategoryModel(categories);
    view.setServerModel(servers);
    view.setDataModel(data);
    // A view gets its selection model together with its model, so the rows can be selected only
    // after the three set calls above.
    for (QAbstractItemView *v :
         std::initializer_list<QAbstractItemView *>{view.getCategoryView(), view.getServerView(), view.getDataView()})
        v->selectionModel()->select(v->model()->index(1, 0), QItemSelectionModel::Select);
    list->setCategoryName(QStringLiteral("Cameras"));
    list->setServerTitle(QStringLiteral("Recorder"));
    // The count text follows the stored title after a space: "Recorder" and "(4)" give "Recorder
    // (4)".
    list->updateServerHeader(QStringLiteral("(4)"));
    list->setViewsOwnerName(QStringLiteral("Recorder"));
    list->updateViewsHeader(QStringLiteral("(2)"));
    EXPECT_EQ(headerText(list->getCategoryHeader()), "View category: Cameras");
    EXPECT_EQ(headerText(list->getServerHeader()), "Recorder (4)");
    EXPECT_EQ(headerText(list->getViewsHeader()), "List of views for \"Recorder\": (2)");

    view.clearFilter();
    for (QAbstractItemView *v :
         std::initializer_list<QAbstractItemView *>{view.getCategoryView(), view.getServerView(), view.getDataView()})
        EXPECT_FALSE(v->selectionModel()->hasSelection());
    EXPECT_EQ(headerText(list->getCategoryHeader()), "View category:");
    // The server header loses only its count and keeps the title, while the category and views
    // headers fall back to their bare labels.
    EXPECT_EQ(headerText(list->getServerHeader()), "Recorder");
    EXPECT_EQ(headerText(list->getViewsHeader()), "List of views:");
}

TEST(MediaSelectorPanel, BackgroundColourFillsTheSearchBarHeadersAndTheFieldWithTheTextColour)
{
    QMediaSelectorView view;
    const QColor colour(10, 120, 200);
    view.applyBackgroundColor(colour);
    QCompactCategorizedListView *list = view.getListView();
    std::vector<QWidget *> filled{view.getSearchBar(),    list->getCategoryHeader(), list->getServerHeader(),
                                  list->getViewsHeader(), list->getTipLine(),        list->getActionsView()};
    for (QWidget *w : filled) {
        EXPECT_TRUE(w->autoFillBackground()) << w->metaObject()->className();
        // Qt picks the colour group by window focus and enabled state, so a colour set for one
        // group only would vanish when the window loses focus.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            EXPECT_EQ(w->palette().color(group, QPalette::Window), colour) << w->metaObject()->className();
    }
    QLineEdit *field = view.getSearchLineEdit();
    EXPECT_TRUE(field->autoFillBackground());
    // The field does not take the given colour: its Window role gets the text colour of the search
    // bar.
    EXPECT_EQ(field->palette().color(QPalette::Window), view.getSearchBar()->palette().color(QPalette::Text));
}

TEST(CompactList, ConstructionOrderAndPropertiesOfTheThreeLists)
{
    QCompactCategorizedListView list;
    auto *layout = qobject_cast<QBoxLayout *>(list.layout());
    ASSERT_NE(layout, nullptr);
    // Fatal, since itemAt returns null past the end and the lines below use its result unchecked.
    ASSERT_EQ(layout->count(), 5);
    EXPECT_EQ(layout->itemAt(0)->widget(), list.getCategoryHeader());
    EXPECT_EQ(layout->itemAt(1)->widget(), list.getCategoryView());
    EXPECT_EQ(layout->itemAt(2)->widget(), list.getSplitter());
    EXPECT_EQ(layout->itemAt(3)->widget(), list.getTipLine());
    EXPECT_EQ(layout->itemAt(4)->widget(), list.getActionsView());
    EXPECT_EQ(headerText(list.getCategoryHeader()), "View category:");
    EXPECT_EQ(headerText(list.getServerHeader()), "Server(s):");
    EXPECT_EQ(headerText(list.getViewsHeader()), "List of views:");
    EXPECT_EQ(headerText(list.getTipLine()), "Tip:");
    EXPECT_EQ(list.getActionsView()->height(), 50);
    EXPECT_EQ(list.getItemSizeButton()->toolTip(), "Click for changing item size");
    // Both buttons start without an icon; the test of view modes and item sizes finds one after
    // each setter has run.
    EXPECT_TRUE(list.getItemSizeButton()->icon().isNull());
    EXPECT_TRUE(list.getServerViewModeButton()->icon().isNull());

    QCategoryListView *category = list.getCategoryView();
    EXPECT_EQ(category->visibleRows(), 1);
    EXPECT_EQ(category->viewMode(), QListView::IconMode);
    EXPECT_EQ(category->flow(), QListView::LeftToRight);
    EXPECT_EQ(category->iconSize(), QSize(48, 48));
    EXPECT_EQ(category->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_TRUE(category->emptyText().isEmpty());

    QCategoryListView *server = list.getServerView();
    // Zero stands for no fixed number of rows: the list takes the height it is given, unlike the
    // category strip with its single row.
    EXPECT_EQ(server->visibleRows(), 0);
    EXPECT_EQ(server->emptyText(), "There is no server to display or matching the search.");
    EXPECT_EQ(server->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(server->editTriggers(), QAbstractItemView::NoEditTriggers);

    QDataListView *data = list.getDataView();
    EXPECT_EQ(data->visibleRows(), 2);
    // Until setDataItemSize is called, the size reads 1 while the icons measure 112 by 70, the
    // measure that the setter gives for size 0.
    EXPECT_EQ(data->itemSize(), 1);
    EXPECT_EQ(data->iconSize(), QSize(112, 70));
    EXPECT_EQ(data->spacing(), 5);
    EXPECT_TRUE(data->uniformItemSizes());
    EXPECT_EQ(data->emptyText(), "There is no view to display or matching the search.");
    EXPECT_EQ(list.getSplitter()->orientation(), Qt::Vertical);
    EXPECT_FALSE(list.getSplitter()->childrenCollapsible());
    // Index 1 is the second pane, and the data list is that pane itself, with no widget wrapped
    // around it.
    EXPECT_EQ(list.getSplitter()->widget(1), data);

    // Only the hint shows in the action bar.
    list.show();
    const QList<QWidget *> controls = list.getActionsView()->controls();
    // isVisible is true only when the ancestors are shown too, hence the show call before. Index 0
    // is the hint.
    for (int i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->isVisible(), i == 0) << i;
}

TEST(CompactList, ACategoryNameLongerThanItsCellWidensTheCellInsteadOfBeingElided)
{
    QCompactCategorizedListView list;
    list.resize(900, 600);
    list.show();
    auto *model = new QStandardItemModel(&list);
    // One name that fits the icon cell and two that do not. The accents make these UTF-8 literals,
    // so they are read with fromUtf8.
    for (const char *name : {"All", "Autres sources vidéo du site", "Multi-écrans"})
        model->appendRow(new QStandardItem(QString::fromUtf8(name)));
    list.setCategoryModel(model);
    QCategoryListView *category = list.getCategoryView();
    layOut(category);
    // The short name keeps the icon cell; each longer one gets the whole of its text and the delegate's margins.
    EXPECT_EQ(category->visualRect(model->index(0, 0)).size(), QSize(90, 64));
    // This is the margin Qt's item delegate leaves on each side of a text: the style's focus frame
    // margin plus one pixel.
    const int margin = category->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, category) + 1;
    for (int row = 1; row < model->rowCount(); ++row) {
        const QString name = model->index(row, 0).data().toString();
        const QRect cell = category->visualRect(model->index(row, 0));
        // The cell must be strictly wider than the text and both margins. With a text 150 wide and
        // a margin of 3, a cell of 156 would still fail.
        EXPECT_GT(cell.width(), QFontMetricsF(category->font()).horizontalAdvance(name) + 2 * margin)
            << name.toStdString();
        // Only the width grows; the strip has a fixed height, so a taller cell would not fit in
        // it.
        EXPECT_EQ(cell.height(), 64);
    }
}

TEST(CompactList, TheCategoryStripIsOneRowOfItemsPlusItsFrame)
{
    QCompactCategorizedListView list;
    list.resize(400, 600);
    list.show();
    // Twenty cells of 90 need 1800 pixels and the list is 400 wide, so items that wrapped would
    // show up as a higher strip.
    list.setCategoryModel(rowsModel(20, &list));
    QCategoryListView *category = list.getCategoryView();
    layOut(category);
    // The frame is whatever the list has around its viewport. Measured this way, the check below
    // says that the viewport is exactly 64 high, whatever the style draws around it.
    const int frame = category->height() - category->viewport()->height();
    EXPECT_EQ(category->height(), 64 + frame);
    EXPECT_EQ(category->visualRect(category->model()->index(0, 0)).size(), QSize(90, 64));

    // Without visible rows the fixed height goes.
    category->setVisibleRows(0);
    list.setCategoryModel(rowsModel(2, &list));
    EXPECT_EQ(category->minimumHeight(), 0);
    // This is Qt's largest widget size, the default maximum, and means that no limit is set.
    EXPECT_EQ(category->maximumHeight(), 16777215);
}

TEST(CompactList, ServerViewModesAndDataItemSizesWithTheirIcons)
{
    ViewsTest::TestIconTheme theme(ViewsTest::allIconNames());
    QCompactCategorizedListView list;
    list.resize(400, 600);
    list.show();
    QStandardItemModel *servers = rowsModel(4, &list);
    // A long text on two lines in the first row: neither mode may let it change the size of its
    // cell.
    servers->item(0)->setText(QStringLiteral("A much longer server name\nwith two lines"));
    list.setServerModel(servers);
    QCategoryListView *server = list.getServerView();

    list.setServerViewMode(0);
    layOut(server);
    EXPECT_EQ(list.serverViewMode(), 0);
    EXPECT_EQ(server->flow(), QListView::TopToBottom);
    EXPECT_EQ(server->iconSize(), QSize(16, 16));
    // All rows stay 24 high in the list mode, the two-line one included.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(server->visualRect(servers->index(row, 0)).height(), 24) << row;
    EXPECT_TRUE(isIcon(list.getServerViewModeButton()->icon(), "show-thumbnails"));

    list.setServerViewMode(1);
    layOut(server);
    EXPECT_EQ(list.serverViewMode(), 1);
    EXPECT_EQ(server->flow(), QListView::LeftToRight);
    EXPECT_EQ(server->iconSize(), QSize(48, 48));
    // Row 0 holds the long name and still gets the plain cell. The server list does not widen
    // cells for a text as the category strip does.
    EXPECT_EQ(server->visualRect(servers->index(0, 0)).size(), QSize(90, 64));
    EXPECT_TRUE(isIcon(list.getServerViewModeButton()->icon(), "show-thumbnails-with-lines"));
    // A mode above 1 does not get through: the list still reports mode 1.
    list.setServerViewMode(5);
    EXPECT_EQ(list.serverViewMode(), 1);

    QDataListView *data = list.getDataView();
    // Each size goes with its icon measure and the icon of the size button. All three measures
    // keep the ratio of 8 to 5, so thumbnails change in scale but not in shape.
    const struct {
        int size;
        QSize icon;
        const char *name;
    } sizes[] = {{0, {112, 70}, "show-small-thumbnails"},
                 {1, {144, 90}, "show-thumbnails"},
                 {2, {192, 120}, "show-big-thumbnails"}};
    for (const auto &s : sizes) {
        list.setDataItemSize(s.size);
        EXPECT_EQ(list.dataItemSize(), s.size);
        EXPECT_EQ(data->iconSize(), s.icon);
        EXPECT_TRUE(isIcon(list.getItemSizeButton()->icon(), s.name)) << s.name;
    }
    // Unlike the view mode, an item size above 2 is kept as given: the getter returns 7, while the
    // icons and the button use the values of size 2.
    list.setDataItemSize(7);
    EXPECT_EQ(list.dataItemSize(), 7);
    EXPECT_EQ(data->iconSize(), QSize(192, 120));
    EXPECT_TRUE(isIcon(list.getItemSizeButton()->icon(), "show-big-thumbnails"));
}

TEST(CompactList, HeaderTextsTipAndActionModes)
{
    QCompactCategorizedListView list;
    list.setViewsOwnerName(QStringLiteral("Hall"));
    // Setting the owner's name alone leaves the header as it was; the text changes with the update
    // call that follows.
    EXPECT_EQ(headerText(list.getViewsHeader()), "List of views:");
    // An empty count adds nothing, not even a space after the colon.
    list.updateViewsHeader(QString());
    EXPECT_EQ(headerText(list.getViewsHeader()), "List of views for \"Hall\":");
    // An empty owner removes the quoted part from the next update, so only the label and the count
    // remain.
    list.setViewsOwnerName(QString());
    list.updateViewsHeader(QStringLiteral("(3)"));
    EXPECT_EQ(headerText(list.getViewsHeader()), "List of views: (3)");
    list.setServerTitle(QStringLiteral("Site"));
    // The server header waits for its update call in the same way, and then the title replaces the
    // default label altogether.
    EXPECT_EQ(headerText(list.getServerHeader()), "Server(s):");
    list.updateServerHeader(QString());
    EXPECT_EQ(headerText(list.getServerHeader()), "Site");

    list.setTipText(QStringLiteral("Pick"));
    // The tip goes to the hint label in the action bar, not to the header line above it.
    EXPECT_EQ(list.getActionsView()->getHintLabel()->text(), "Pick");

    list.show();
    // Modes 3 and 7 both head the line with "Actions:" and show the door button; mode 0 brings the
    // tip back and hides the button. The list is shown beforehand because isVisible depends on it.
    list.setActionsMode(3);
    EXPECT_EQ(headerText(list.getTipLine()), "Actions:");
    EXPECT_TRUE(list.getOpenDoorButton()->isVisible());
    list.setActionsMode(7);
    EXPECT_EQ(headerText(list.getTipLine()), "Actions:");
    EXPECT_TRUE(list.getOpenDoorButton()->isVisible());
    list.setActionsMode(0);
    EXPECT_EQ(headerText(list.getTipLine()), "Tip:");
    EXPECT_FALSE(list.getOpenDoorButton()->isVisible());

    // Pairs each setter, as a member function pointer, with the one button it must control.
    const struct {
        void (QCompactCategorizedListView::*set)(bool);
        QPushButton *button;
    } setters[] = {
        {&QCompactCategorizedListView::setActivateIOPortEnabled, list.getActivateIOPortButton()},
        {&QCompactCategorizedListView::setDeactivateIOPortEnabled, list.getDeactivateIOPortButton()},
        {&QCompactCategorizedListView::setTriggerProgramEnabled, list.getTriggerProgramButton()},
        {&QCompactCategorizedListView::setActivateProgramEnabled, list.getActivateProgramButton()},
        {&QCompactCategorizedListView::setDeactivateProgramEnabled, list.getDeactivateProgramButton()},
    };
    // Switching off and then on makes the check independent of the starting state. A setter wired
    // to another button fails in one of the two steps.
    for (const auto &s : setters) {
        (list.*s.set)(false);
        EXPECT_FALSE(s.button->isEnabled());
        (list.*s.set)(true);
        EXPECT_TRUE(s.button->isEnabled());
    }
    EXPECT_EQ(list.getActivateIOPortButton()->text(), "Activate");
    EXPECT_EQ(list.getOpenDoorButton()->text(), "Open");
    EXPECT_EQ(list.getTriggerProgramButton()->text(), "Trigger");
}

TEST(CompactList, EmptyTextsAreDrawnOverEmptyListsAndGoWithTheFirstRow)
{
    QCompactCategorizedListView list;
    list.resize(500, 700);
    list.show();
    QApplication::processEvents();
    QCategoryListView *server = list.getServerView();
    // Without a model.
    EXPECT_GT(darkPixelsInMiddle(server), 20);
    EXPECT_GT(darkPixelsInMiddle(list.getDataView()), 20);
    // The category list has no empty text, so its band stays free of dark pixels. This also shows
    // that a bare background does not count as dark.
    EXPECT_EQ(darkPixelsInMiddle(list.getCategoryView()), 0);

    QStandardItemModel empty;
    list.setServerModel(&empty);
    layOut(server);
    // A model without rows counts as empty just like no model at all, so the text is still there.
    EXPECT_GT(darkPixelsInMiddle(server), 20);
    // A row with no text: nothing is drawn in the middle any more.
    empty.appendRow(new QStandardItem());
    layOut(server);
    EXPECT_EQ(darkPixelsInMiddle(server), 0);
    // The model is a local declared after the list and is destroyed first, so the list lets go of
    // it before that.
    list.setServerModel(nullptr);
}
