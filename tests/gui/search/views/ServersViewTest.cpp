// The servers view: its tabs and their signals, show and hide signals, the
// events-log page's date range and page line, the create-export page's used
// space, and model replacement keeping the live selection model.
#include "SearchViewsTestSupport.h"
#include "gui/search/views/QExportsListView.h"
#include "gui/search/views/QServersView.h"
#include "gui/search/views/SearchViewsConstants.h"
#include "gui/stream/QFrameOverview.h"
#include "gui/widgets/QExtendedTreeView.h"
#include "gui/widgets/QIconLineEdit.h"
#include "gui/widgets/QSplitDateTimeEdit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>

namespace
{

// Builds the servers view and its pages directly, with no server behind them, acts on them through
// their own methods, and reads back widget state or recorded signals. Tests that depend on the
// current time install a fixed clock before they construct the page, because the page's starting
// times are compared with it. Signal tests reduce the recorded emissions to a list of tab indexes,
// so order and repeats count as well as values. Model tests watch selection models through
// QPointer, which turns null once the object is deleted.
const QDateTime kConstructionTime(QDate(2026, 3, 14), QTime(15, 9, 26));

// A plain function, since its address is what the clock below installs as the time source.
QDateTime fixedNow()
{
    return kConstructionTime;
}

// The fixed clock for one test.
struct FixedClock {
    // Has to be declared before the page under test, so that the source is in place while the
    // page's constructor runs.
    FixedClock() { SearchViews::setNowSource(&fixedNow); }
    // Runs even when a failed ASSERT leaves the test early, so the fixed time does not carry over
    // into the next test.
    ~FixedClock() { SearchViews::setNowSource(nullptr); }
};

// Keeps the emission order and any repeats. The spied signal must have a first argument that
// converts to int; a spy that recorded nothing gives an empty list.
QList<int> emittedIndexes(const QSignalSpy &spy)
{
    QList<int> indexes;
    for (const QList<QVariant> &arguments : spy)
        indexes.append(arguments.at(0).toInt());
    return indexes;
}

} // namespace

TEST(ServersView, TabsAndListsHaveTheirTexts)
{
    QServersView view;
    QTabWidget *tabs = view.getTabWidget();
    // ASSERT, because the pages are dereferenced by index further down and a missing one would
    // crash the test instead of failing it.
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Exports");
    EXPECT_EQ(tabs->tabText(1), "Events log");
    EXPECT_EQ(tabs->widget(1), view.getEventsLogView());
    QTabWidget *exportsTabs = view.getExportsTabWidget();
    ASSERT_EQ(exportsTabs->count(), 2);
    EXPECT_EQ(exportsTabs->tabText(0), "Server Export");
    EXPECT_EQ(exportsTabs->tabText(1), "Create Export");
    EXPECT_EQ(exportsTabs->widget(0), view.getServerExportsListView());
    EXPECT_EQ(exportsTabs->widget(1), view.getCreateExportView());
    // The exports page holds the exports tabs above the retrieved exports.
    EXPECT_TRUE(tabs->widget(0)->isAncestorOf(exportsTabs));
    EXPECT_TRUE(tabs->widget(0)->isAncestorOf(view.getLocalExportsListView()));

    // findChild searches all descendants and returns null when there is no group box, so each list
    // passed here must contain one.
    const auto titleOf = [](QWidget *list) { return list->findChild<QGroupBox *>()->title(); };
    EXPECT_EQ(titleOf(view.getServerExportsListView()), "Available exports on server:");
    EXPECT_EQ(titleOf(view.getLocalExportsListView()), "Retrieved exports on computer:");
    EXPECT_EQ(view.getCreateExportView()->getGroupBox()->title(), "Create an export:");
    EXPECT_TRUE(view.getServersTreeView()->isHeaderHidden());
    ASSERT_NE(view.getFilterEdit(), nullptr);

    // These texts are looked up among all descendant labels. Checking with contains leaves the
    // labels of the nested pages out of the comparison.
    QStringList labels;
    for (QLabel *label : view.findChildren<QLabel *>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("<b>Servers management</b>"));
    EXPECT_TRUE(labels.contains("Filter:"));
    QStringList boxes;
    for (QGroupBox *box : view.findChildren<QGroupBox *>())
        boxes << box->title();
    EXPECT_TRUE(boxes.contains("Servers list:"));
    EXPECT_EQ(view.getCurrentTab(), 0);
    EXPECT_EQ(view.getCurrentExportsTab(), 0);
}

TEST(ServersView, SetCurrentTabOutsideTheTabsDoesNothing)
{
    QServersView view;
    QSignalSpy spy(&view, &QServersView::currentTabChanged);
    // With two tabs the valid indexes are 0 and 1, so -1 and 2 are the nearest values outside on
    // either side.
    view.setCurrentTab(-1);
    view.setCurrentTab(2);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(view.getCurrentTab(), 0);
}

TEST(ServersView, SetCurrentTabEmitsBesidesTheTabWidget)
{
    QServersView view;
    QSignalSpy spy(&view, &QServersView::currentTabChanged);
    view.setCurrentTab(1);
    EXPECT_EQ(view.getCurrentTab(), 1);
    // The tab widget's own change, then the method's.
    EXPECT_EQ(emittedIndexes(spy), (QList<int>{1, 1}));
    spy.clear();
    // Tab 1 is already current, so QTabWidget reports no change and only the method's own emission
    // is left: one 1 instead of two.
    view.setCurrentTab(1);
    EXPECT_EQ(emittedIndexes(spy), (QList<int>{1}));
}

TEST(ServersView, SetCurrentExportsTabEmitsTheMainSignalWithItsIndex)
{
    QServersView view;
    // Moved to the events log before the spy exists, so this change is not recorded. It also lets
    // the check below show that switching the exports tab leaves the main tab at 1.
    view.setCurrentTab(1);
    QSignalSpy spy(&view, &QServersView::currentTabChanged);
    view.setCurrentExportsTab(1);
    EXPECT_EQ(view.getCurrentExportsTab(), 1);
    EXPECT_EQ(view.getCurrentTab(), 1);
    view.setCurrentExportsTab(0);
    EXPECT_EQ(view.getCurrentExportsTab(), 0);
    // One emission per call here, not the pair that setCurrentTab gives. The 0 is an exports tab
    // index although the main tab is still 1, so a receiver cannot tell from the index alone which
    // tab widget changed.
    EXPECT_EQ(emittedIndexes(spy), (QList<int>{1, 0}));
    spy.clear();
    view.setCurrentExportsTab(-1);
    view.setCurrentExportsTab(2);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(view.getCurrentExportsTab(), 0);
}

TEST(ServersView, ShowAndHideEmitTheirSignals)
{
    QServersView view;
    QSignalSpy shown(&view, &QServersView::showView);
    QSignalSpy hidden(&view, &QServersView::hideView);
    // show() and hide() deliver their events before they return, so the counts can be read without
    // running an event loop.
    view.show();
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(hidden.count(), 0);
    view.hide();
    EXPECT_EQ(hidden.count(), 1);
    // The signal belongs to every showing, not just the first one.
    view.show();
    EXPECT_EQ(shown.count(), 2);
}

TEST(ServersView, FrameOverviewIsAWindowOfItsOwnDeletedWithTheView)
{
    // On the heap, so that the test itself decides when the view dies and can look at the frame
    // afterwards.
    auto *view = new QServersView();
    QPointer<QFrameOverview> frame = view->getFrameOverview();
    ASSERT_FALSE(frame.isNull());
    // Without a parent, Qt's deletion of children does not reach the frame; the view has to delete
    // it itself.
    EXPECT_EQ(frame->parentWidget(), nullptr);
    delete view;
    EXPECT_TRUE(frame.isNull());
}

TEST(ServersView, ReplacingAModelDropsTheOldSelectionModel)
{
    QServersView view;
    QStandardItemModel first, second;
    first.appendRow(new QStandardItem("server"));
    second.appendRow(new QStandardItem("other"));
    view.setServersModel(&first);
    // QAbstractItemView::setModel creates a new selection model and leaves the old one alive, so
    // the old one has to be deleted explicitly when the model changes.
    QPointer<QItemSelectionModel> firstSelection = view.getServersTreeView()->selectionModel();
    ASSERT_FALSE(firstSelection.isNull());
    view.setServersModel(&second);
    // No event loop runs in between, so the deletion has to be immediate; a deleteLater would
    // still be pending here.
    EXPECT_TRUE(firstSelection.isNull());
    EXPECT_EQ(view.getServersTreeView()->model(), &second);
}

// Giving a view the model it has would have deleted the selection model the
// view keeps using.
TEST(ServersView, SameModelAgainKeepsTheLiveSelectionModel)
{
    QServersView view;
    QStandardItemModel model;
    model.appendRow(new QStandardItem("server"));
    // A failed ASSERT returns from this lambda only, so the checks of the other trees still run.
    const auto check = [&](QAbstractItemView *tree, const std::function<void()> &setAgain) {
        QPointer<QItemSelectionModel> selection = tree->selectionModel();
        ASSERT_FALSE(selection.isNull());
        setAgain();
        ASSERT_FALSE(selection.isNull());
        EXPECT_EQ(tree->selectionModel(), selection.data());
        // Selecting through the kept object shows that it still works on the model, not merely
        // that the pointer is unchanged.
        tree->selectionModel()->select(model.index(0, 0), QItemSelectionModel::Select);
        EXPECT_TRUE(tree->selectionModel()->isSelected(model.index(0, 0)));
    };
    view.setServersModel(&model);
    check(view.getServersTreeView(), [&] { view.setServersModel(&model); });
    // Each page has its own setter, so each needs the check. The first call installs the model,
    // and the one inside check repeats it.
    view.getEventsLogView()->setModel(&model);
    check(view.getEventsLogView()->getTreeView(), [&] { view.getEventsLogView()->setModel(&model); });
    view.getCreateExportView()->setModel(&model);
    check(view.getCreateExportView()->getStreamsTreeView(), [&] { view.getCreateExportView()->setModel(&model); });
}

TEST(ServersEventsLog, DateRangeStartsOffOverTheLastThirtyDays)
{
    FixedClock clock;
    QServersEventsLogView page;
    EXPECT_FALSE(page.isDateFilterEnabled());
    EXPECT_FALSE(page.getBeginDateTimeEdit()->isEnabled());
    EXPECT_FALSE(page.getEndDateTimeEdit()->isEnabled());
    // Thirty days before 14 March 2026 is 12 February 2026, at the same time of day, 15:09:26.
    EXPECT_EQ(page.getBeginDateTime(), kConstructionTime.addDays(-30));
    EXPECT_EQ(page.getEndDateTime(), kConstructionTime);
    EXPECT_TRUE(page.getBeginDateTimeEdit()->calendarPopup());
    EXPECT_TRUE(page.getEndDateTimeEdit()->calendarPopup());
    EXPECT_TRUE(page.getDateFilterCheckBox()->text().isEmpty());
    EXPECT_EQ(page.getBeginDateTimeEdit()->dateEdit()->displayFormat(), "MM/dd/yyyy");

    page.getDateFilterCheckBox()->setChecked(true);
    EXPECT_TRUE(page.isDateFilterEnabled());
    EXPECT_TRUE(page.getBeginDateTimeEdit()->isEnabled());
    EXPECT_TRUE(page.getEndDateTimeEdit()->isEnabled());
    // Both directions are checked, since the edits have to follow the box and not just be enabled
    // once.
    page.getDateFilterCheckBox()->setChecked(false);
    EXPECT_FALSE(page.getBeginDateTimeEdit()->isEnabled());
    EXPECT_FALSE(page.getEndDateTimeEdit()->isEnabled());
}

TEST(ServersEventsLog, PageLineAndButtons)
{
    // Installed before the page is built, so that icons looked up during construction can come
    // from it.
    SearchViewsTest::TestIconTheme theme;
    QServersEventsLogView page;
    EXPECT_TRUE(SearchViewsTest::isIcon(page.getSearchButton()->icon(), "view-refresh"));
    EXPECT_TRUE(SearchViewsTest::isIcon(page.getPreviousButton()->icon(), "go-previous"));
    EXPECT_TRUE(SearchViewsTest::isIcon(page.getNextButton()->icon(), "go-next"));
    EXPECT_EQ(page.getPageLabel()->text(), "Page 1");
    // The number is shown as given, with no offset: 12 reads "Page 12".
    page.setPage(12);
    EXPECT_EQ(page.getPageLabel()->text(), "Page 12");
    EXPECT_EQ(page.getSearchButton()->text(), "Search");
    EXPECT_TRUE(page.getPreviousButton()->text().isEmpty());
    EXPECT_TRUE(page.getNextButton()->text().isEmpty());
}

TEST(ServersCreateExport, TimesStartAtTheConstructionTime)
{
    FixedClock clock;
    QServersCreateExportView page;
    // Begin and end are the same instant here, unlike the events log, which opens on a range of
    // thirty days.
    EXPECT_EQ(page.getBeginDateTimeEdit()->getDateTime(), kConstructionTime);
    EXPECT_EQ(page.getEndDateTimeEdit()->getDateTime(), kConstructionTime);
    EXPECT_EQ(page.getCreateButton()->text(), "Create");
    // isHidden rather than isVisible: the page is never shown, so isVisible would be false for
    // every child and prove nothing.
    EXPECT_TRUE(page.getUsedSpaceBar()->isHidden());
}

TEST(ServersCreateExport, UsedSpaceIsCappedAndANegativePercentChangesNothing)
{
    QServersCreateExportView page;
    page.setUsedSpace(-1, "none");
    EXPECT_TRUE(page.getUsedSpaceBar()->isHidden());

    // Only the bar's value is capped: 150 gives a full bar at 100 while the text still says "150
    // GB". Zero is not negative, so it shows an empty bar.
    const struct {
        int percent;
        int shown;
    } cases[] = {{40, 40}, {150, 100}, {250, 100}, {100, 100}, {0, 0}};
    for (const auto &c : cases) {
        page.setUsedSpace(c.percent, QString("%1 GB").arg(c.percent));
        EXPECT_EQ(page.getUsedSpaceBar()->value(), c.shown) << c.percent;
        EXPECT_EQ(page.getUsedSpaceBar()->format(), QString("Used space : %1 GB").arg(c.percent));
        EXPECT_FALSE(page.getUsedSpaceBar()->isHidden());
        EXPECT_TRUE(page.getUsedSpaceBar()->isTextVisible());
    }
    // The negative call must leave both parts of the earlier one: the value stays 30 and the text
    // stays "3 GB", not "gone".
    page.setUsedSpace(30, "3 GB");
    page.setUsedSpace(-5, "gone");
    EXPECT_EQ(page.getUsedSpaceBar()->value(), 30);
    EXPECT_EQ(page.getUsedSpaceBar()->format(), "Used space : 3 GB");
    page.hideUsedSpace();
    EXPECT_TRUE(page.getUsedSpaceBar()->isHidden());
}
