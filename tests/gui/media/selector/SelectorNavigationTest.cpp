// The view list's context menu and the arrow keys of the media list, on the
// real panel of a main window (offscreen), playing into a recorder.
#include "MediaSelectorSupport.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace SelectorTest;

namespace
{

// Takes the place of the presenter that would open the menu. Nothing pops up or waits for input,
// and the test can read the menu's entries and trigger them itself.
class MenuRecorder : public RecordingPresenter
{
public:
    void popupMenu(QMenu *menu, const QPoint &globalPos) override
    {
        menus << menu;
        positions << globalPos;
    }
    // Plain pointers: the recorder does not own the menus.
    QList<QMenu *> menus;
    QList<QPoint> positions;
};

// Only says whether every cell of a grid is shown, and records the steps.
class GridRecorder : public RecordingTarget
{
public:
    bool areAllCellsVisible(int grid) override
    {
        asked << grid;
        return allVisible;
    }
    void maximizeNextCell(int grid) override { steps << QStringLiteral("next %1").arg(grid); }
    void maximizePreviousCell(int grid) override { steps << QStringLiteral("previous %1").arg(grid); }
    // True by default, which makes the arrows step through the media list. False stands for one
    // cell shown alone, where they step through the cells.
    bool allVisible = true;
    QList<int> asked;
    QStringList steps;
};

// Two sources are enough for the arrow cases: "Nav" mixes video and audio streams, and "Solo" has
// a single stream, for the wrap from one source to another and for a list of one entry.
class SelectorNavigation : public SelectorFixture
{
protected:
    void SetUp() override
    {
        SelectorFixture::SetUp();
        // The last value in each stream's braces is its type, 1 for video and 2 for audio. The
        // digits in the names put the audio stream between the two video streams by name, so an
        // order by name alone would differ from the one the view list shows.
        nav = ModelsTest::namedDevice(QStringLiteral("Nav"), 2,
                                      QSharedPointer<TkDevice::Device>(new ModelsTest::PortCamera()), 20);
        front = ModelsTest::addStream(nav, 800, {"1 front", 1});
        mic = ModelsTest::addStream(nav, 801, {"2 mic", 2});
        back = ModelsTest::addStream(nav, 802, {"3 back", 1});
        solo = ModelsTest::namedDevice(QStringLiteral("Solo"), 2,
                                       QSharedPointer<TkDevice::Device>(new ModelsTest::PortCamera()), 21);
        only = ModelsTest::addStream(solo, 810, {"only", 1});
        devices->append(nav);
        devices->append(solo);
        // The devices are in the list before start(), and controller and window are used only
        // after it.
        start();
        controller->setMessagePresenter(&menus);
        controller->setPlayTarget(&grids);
        // The window is shown and large enough to leave free space below the entries, which the
        // menu test needs for its click beside them. Entry rectangles also need a laid-out view.
        window->resize(1200, 900);
        window->show();
        QCoreApplication::processEvents();
    }

    QDataListView *dataView() const { return list()->getDataView(); }
    // The view list shows the streams of those sources alone.
    void showSource(const QString &text, const QString &second = QString())
    {
        QModelIndexList sources;
        for (const QString &name : {text, second}) {
            if (name.isEmpty())
                continue;
            sources << sourceRowOf(name);
            ASSERT_TRUE(sources.last().isValid()) << name.toStdString();
        }
        selectSources(sources);
        QCoreApplication::processEvents();
    }
    // Gives an invalid index when no row or several rows are selected, so comparing it with a
    // valid row also proves that nothing else is selected.
    QModelIndex selectedViewRow() const
    {
        const QModelIndexList rows = viewSelection()->selectedIndexes();
        return rows.size() == 1 ? rows.first() : QModelIndex();
    }
    // One string per play, with the items of that play joined by commas. Comparing the whole list
    // thus checks the number of plays too.
    QStringList played() const
    {
        QStringList out;
        for (const Play &play : grids.plays)
            out << play.items;
        return out;
    }

    QSharedPointer<NamedDevice> nav, solo;
    QSharedPointer<NamedStreamDevice> front, mic, back, only;
    MenuRecorder menus;
    GridRecorder grids;
};

// Guards the row numbers behind the arrow cases: within "Nav" both video streams come before the
// audio stream, and "Solo" follows. If this fails, the arrow tests fail for the same reason.
TEST_F(SelectorNavigation, ViewListOrderIsTheOneTheArrowTestsRelyOn)
{
    showSource(QStringLiteral("Nav"), QStringLiteral("Solo"));
    ASSERT_EQ(controller->getStreamFilterProxyModel()->rowCount(), 4);
    EXPECT_EQ(viewRowOf(front).row(), 0);
    EXPECT_EQ(viewRowOf(back).row(), 1);
    EXPECT_EQ(viewRowOf(mic).row(), 2);
    EXPECT_EQ(viewRowOf(only).row(), 3);
}

TEST_F(SelectorNavigation, NoMenuBesideTheEntriesOrWithoutSelection)
{
    showSource(QStringLiteral("Nav"));
    // Three pixels in from the bottom right corner; the next assertion makes sure that no entry
    // reaches that far.
    const QPoint beside(dataView()->viewport()->width() - 3, dataView()->viewport()->height() - 3);
    ASSERT_FALSE(dataView()->indexAt(beside).isValid());
    const QPoint onFront = dataView()->visualRect(viewRowOf(front)).center();
    ASSERT_EQ(dataView()->indexAt(onFront), viewRowOf(front));

    // Each half breaks one condition alone: first a selection exists but the place is wrong, then
    // the place is right but the selection is gone.
    selectInView({viewRowOf(front)});
    emit dataView()->customContextMenuRequested(beside);
    EXPECT_TRUE(menus.menus.isEmpty()) << "a click beside every entry";
    viewSelection()->clearSelection();
    emit dataView()->customContextMenuRequested(onFront);
    EXPECT_TRUE(menus.menus.isEmpty()) << "an entry right-clicked with nothing selected";
}

TEST_F(SelectorNavigation, MenuPlayPlaysTheWholeSelectionWhicheverEntryWasClicked)
{
    showSource(QStringLiteral("Nav"));
    // The streams are passed in id order, and the play is expected as s800,s801,s802. The order of
    // the view rows would give s800,s802,s801 instead.
    selectInView({viewRowOf(front), viewRowOf(mic), viewRowOf(back)});
    const QPoint onMic = dataView()->visualRect(viewRowOf(mic)).center();
    emit dataView()->customContextMenuRequested(onMic);
    ASSERT_EQ(menus.menus.size(), 1);
    // The request carries a viewport position, while a menu is opened at a screen position, so the
    // controller has to map it.
    EXPECT_EQ(menus.positions.first(), dataView()->viewport()->mapToGlobal(onMic));
    const QList<QAction *> entries = menus.menus.first()->actions();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first()->text(), QStringLiteral("Play"));
    EXPECT_TRUE(grids.plays.isEmpty()) << "opening the menu plays nothing";

    entries.first()->trigger();
    EXPECT_EQ(played(), QStringList{QStringLiteral("s800,s801,s802")});

    emit dataView()->customContextMenuRequested(onMic);
    ASSERT_EQ(menus.menus.size(), 2);
    EXPECT_EQ(menus.menus.last()->actions().size(), 1) << "a second menu does not pile up entries";
}

TEST_F(SelectorNavigation, ArrowsStepThroughTheViewListOverAudioAndWrap)
{
    // Rows: 1 front, 3 back, 2 mic (audio), only.
    showSource(QStringLiteral("Nav"), QStringLiteral("Solo"));
    // With the rows 0 front, 1 back, 2 mic and 3 only, forward from 3 wraps to 0, and forward from
    // 1 passes over 2 and lands on 3. An audio stream is never the target but may be the start:
    // from 2 the next is 3.
    const struct {
        const char *name;
        QSharedPointer<NamedStreamDevice> from;
        bool forward;
        QSharedPointer<NamedStreamDevice> to;
    } rows[] = {
        {"from the last video stream to the first entry", only, true, front},
        {"over the audio stream", back, true, only},
        {"backwards over the audio stream", only, false, back},
        {"backwards from the first to the last", front, false, only},
        {"from the audio stream", mic, true, only},
        {"a video stream to the next", front, true, back},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The recorder adds up plays, so it is emptied for each case; otherwise the comparison
        // with a single play would fail from the second case on.
        grids.plays.clear();
        selectInView({viewRowOf(row.from)});
        if (row.forward)
            controller->playNextItem();
        else
            controller->playPreviousItem();
        EXPECT_EQ(selectedViewRow(), viewRowOf(row.to));
        EXPECT_EQ(played(), QStringList{QStringLiteral("s%1").arg(row.to->getId())});
    }
}

// Wrapping around a list of one would lead back to the same entry. The arrows must not start it
// again, and the selection stays.
TEST_F(SelectorNavigation, WithTheOnlyEntrySelectedBothArrowsDoNothing)
{
    showSource(QStringLiteral("Solo"));
    ASSERT_EQ(controller->getStreamFilterProxyModel()->rowCount(), 1);
    selectInView({viewRowOf(only)});
    controller->playNextItem();
    controller->playPreviousItem();
    EXPECT_TRUE(grids.plays.isEmpty());
    EXPECT_EQ(selectedViewRow(), viewRowOf(only));
}

TEST_F(SelectorNavigation, WithoutViewSelectionTheArrowsStepThroughTheSourcesWithWrap)
{
    controller->selectCategory(6);
    QMediaCategoryProxyModel *sources = controller->getMediaCategoryProxyModel();
    const int count = sources->rowCount();
    // With three sources or more, the first, the last and the one before the last are different
    // rows, so each step below has a distinct result.
    ASSERT_GE(count, 3);
    const QModelIndex last = sources->index(count - 1, 0);
    selectSources({last});
    // A selection in the view list would make the arrows step there instead of through the
    // sources, so it is cleared after the sources are chosen.
    viewSelection()->clearSelection();

    controller->playNextItem();
    ASSERT_EQ(sourceSelection()->selectedIndexes(), QModelIndexList{sources->index(0, 0)});
    QMediaStreamItem *first = itemOf(sources, 0);
    ASSERT_TRUE(first && first->getNamedDevice());
    ASSERT_EQ(grids.plays.size(), 1);
    // The expected text is built with the same identifier class, so the test does not depend on
    // how a device is written in it.
    QMediaItemsIdentifier device;
    device.addDevice(int(first->getNamedDevice()->getId()));
    EXPECT_EQ(grids.plays.last().identifier, device.toString()) << "played as a double click on the source";

    controller->playPreviousItem();
    EXPECT_EQ(sourceSelection()->selectedIndexes(), QModelIndexList{last});
    // From row 0 the first step back wrapped to the last row; this one moves on to count - 2. With
    // the step forward that makes three plays.
    controller->playPreviousItem();
    EXPECT_EQ(sourceSelection()->selectedIndexes(), QModelIndexList{sources->index(count - 2, 0)});
    EXPECT_EQ(grids.plays.size(), 3);

    // With two sources selected there is no single row to step from, so neither arrow plays or
    // changes the selection.
    selectSources({sources->index(0, 0), sources->index(1, 0)});
    viewSelection()->clearSelection();
    grids.plays.clear();
    controller->playNextItem();
    controller->playPreviousItem();
    EXPECT_TRUE(grids.plays.isEmpty()) << "two sources selected";
    EXPECT_EQ(sourceSelection()->selectedIndexes().size(), 2);
}

TEST_F(SelectorNavigation, WhileACellIsShownAloneTheArrowsStepTheMainGridsCells)
{
    showSource(QStringLiteral("Nav"));
    selectInView({viewRowOf(front)});
    // A stream is selected in the view list, so the arrows would have an entry to step from. The
    // state of the grid has to win over it.
    grids.allVisible = false;
    controller->playNextItem();
    controller->playPreviousItem();
    EXPECT_EQ(grids.steps, QStringList({QStringLiteral("next 0"), QStringLiteral("previous 0")}));
    // Each arrow asks exactly once, and about grid 0, the same grid whose cells are then stepped.
    EXPECT_EQ(grids.asked, QList<int>({0, 0}));
    EXPECT_TRUE(grids.plays.isEmpty());
    EXPECT_EQ(selectedViewRow(), viewRowOf(front)) << "the media list stays where it was";
}

} // namespace
