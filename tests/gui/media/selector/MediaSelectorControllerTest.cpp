// The media list controller's own panel behaviour: first entries, categories
// with their titles and masks, the search text, Clear, the stored display
// settings and the tips.
#include "MediaSelectorSupport.h"

#include "gui/main/views/QActionsView.h"
#include "gui/widgets/QGradientLines.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace SelectorTest;

namespace
{

// Overloaded because the panel's headers come in two widget types. Both versions read the text
// from the title label, so the tests compare what the user sees.
QString titleOf(QTextWithGradientLine *line)
{
    return line->titleLabel()->text();
}

QString titleOf(QTextWithoutGradientLine *line)
{
    return line->titleLabel()->text();
}

// These texts are compared in full with the hint label, so a changed wording in the panel has to
// be repeated here.
const char *const kTipArrows = "You can use the arrow keys to navigate between views.";
const char *const kTipPtz =
    "In PTZ mode, holding Ctrl key and click into the view will move the device centered with the click point.";
const char *const kTipCtrl = "Holding Ctrl key to select multiple items makes possible to create mosaic on the fly.";

} // namespace

class MediaSelectorController : public SelectorFixture
{
};

// Row 0 is "All". Its mask 254 is the sum of the other seven categories' masks, 8 + 2 + 16 + 32 +
// 128 + 4 + 64, so it covers each of their kinds.
TEST_F(MediaSelectorController, FirstEntriesSelectAllAndTheFirstSourceWhenThereAreSeveral)
{
    start();
    const QModelIndexList categories = categorySelection()->selectedIndexes();
    ASSERT_EQ(categories.size(), 1);
    EXPECT_EQ(categories.first().row(), 0);
    EXPECT_EQ(controller->getMediaCategoryProxyModel()->categoryMask(), 254);
    // More than one source has to be listed for this case: with a single source the controller
    // selects none, and the checks below would fail for the wrong reason.
    ASSERT_GT(controller->getMediaCategoryProxyModel()->rowCount(), 1);
    const QModelIndexList sources = sourceSelection()->selectedIndexes();
    ASSERT_EQ(sources.size(), 1);
    EXPECT_EQ(sources.first().row(), 0);
    // The source selection reached the view list's filter.
    EXPECT_FALSE(controller->getStreamFilterProxyModel()->selectedItems().isEmpty());
    // The controller handed its proxies to the panel (no interim models any more).
    EXPECT_EQ(list()->getServerView()->model(), controller->getMediaCategoryProxyModel());
    EXPECT_EQ(list()->getDataView()->model(), controller->getStreamFilterProxyModel());
    EXPECT_EQ(list()->getCategoryView()->model(), controller->getCategoryProxyModel());
}

// start(false) puts two entries in the media model, but mask 254 hides "My Computer". One row is
// left, and the controller then leaves the source list unselected.
TEST_F(MediaSelectorController, WithOneSourceOnlyAllIsSelectedAndNoSource)
{
    // "My Computer" and one camera: "All" leaves out the text entry.
    start(false);
    ASSERT_EQ(controller->getMediaCategoryProxyModel()->rowCount(), 1);
    EXPECT_EQ(categorySelection()->selectedIndexes().size(), 1);
    EXPECT_TRUE(sourceSelection()->selectedIndexes().isEmpty());
}

// One controller goes through all rows in turn, so each step also shows that the state of the
// category before it was replaced.
TEST_F(MediaSelectorController, EachCategorySetsBothMasksAndTheTitles)
{
    start();
    struct Case {
        int row;
        int mask;
        const char *sourceTitle;
    };
    // The rows follow the order of kCategories, because the loop takes the expected name from
    // there by row number. A category moved in one table has to move in the other. "All" has an
    // empty source title.
    const Case cases[] = {
        {0, 254, ""},
        {1, 8, "Server(s):"},
        {2, 2, "Mosaic(s):"},
        {3, 16, "Cycle(s):"},
        {4, 32, "Multiscreen(s):"},
        {5, 128, "Map(s):"},
        {6, 4, "Video device(s):"},
        {7, 64, "Other(s) source(s):"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        controller->selectCategory(c.row);
        const QString name = QString::fromLatin1(kCategories[c.row].text);
        EXPECT_EQ(controller->getMediaCategoryProxyModel()->categoryMask(), c.mask);
        EXPECT_EQ(controller->getStreamFilterProxyModel()->categoryMask(), c.mask);
        // A change of category drops both the selected sources and the filter made from them;
        // otherwise the view list would stay narrowed to a source that the new category may not
        // show.
        EXPECT_TRUE(controller->getStreamFilterProxyModel()->selectedItems().isEmpty());
        EXPECT_TRUE(sourceSelection()->selectedIndexes().isEmpty());
        EXPECT_EQ(titleOf(list()->getCategoryHeader()), QStringLiteral("View category: ") + name);
        EXPECT_EQ(titleOf(list()->getServerHeader()), QString::fromLatin1(c.sourceTitle));
        EXPECT_EQ(titleOf(list()->getViewsHeader()), QStringLiteral("List of views for \"%1\":").arg(name));
        EXPECT_EQ(titleOf(list()->getTipLine()), QStringLiteral("Tip:"));
        // Every source shown has a kind of the mask.
        auto *sources = controller->getMediaCategoryProxyModel();
        // Kinds and masks are bits, so one AND decides. A source of kind 4 passes under mask 4 and
        // under 254 (254 & 4 = 4), but under mask 8 the result is 0 and the check fails.
        for (int row = 0; row < sources->rowCount(); ++row)
            EXPECT_NE(sources->index(row, 0).data(QMediaStreamItem::TypeRole).toInt() & c.mask, 0) << row;
    }
    // The category "Other sources" lists the generic-stream device.
    controller->selectCategory(7);
    EXPECT_TRUE(sourceRowOf(QStringLiteral("Generic")).isValid());
    // A row the model does not have selects nothing and changes nothing else.
    controller->selectCategory(42);
    // Row 42 clears the selected row, while the mask keeps the 64 set by row 7 just before.
    EXPECT_TRUE(categorySelection()->selectedIndexes().isEmpty());
    EXPECT_EQ(controller->getMediaCategoryProxyModel()->categoryMask(), 64);
}

TEST_F(MediaSelectorController, SearchTextIsACaseInsensitivePatternOverEveryKind)
{
    start();
    // Starting in "Mosaics", where CamA is not listed, proves that the search itself brings the
    // cameras in and not the category chosen earlier.
    controller->selectCategory(2); // Mosaics
    ASSERT_FALSE(sourceRowOf(QStringLiteral("CamA")).isValid());
    window->getMediaSelectorView()->getSearchLineEdit()->setText(QStringLiteral("cAm"));
    // Devices too, whatever the category, and the category list lost its selection.
    EXPECT_EQ(sourceTexts(), QStringList({QStringLiteral("CamA (TableBrand)"), QStringLiteral("CamB (TableBrand)")}));
    EXPECT_TRUE(categorySelection()->selectedIndexes().isEmpty());
    // -1 has every bit set, so the mask holds back no kind while a search text is active.
    EXPECT_EQ(controller->getMediaCategoryProxyModel()->categoryMask(), -1);
    EXPECT_EQ(controller->getStreamFilterProxyModel()->categoryMask(), -1);

    // The text is a pattern: "." and "*" work as in an expression.
    window->getMediaSelectorView()->getSearchLineEdit()->setText(QStringLiteral("^ha.l$"));
    // The anchors make the whole name count: "ha", any one character, then "l" at the end fits
    // "Hall" without regard to case.
    EXPECT_EQ(sourceTexts(), QStringList({QStringLiteral("Hall")}));
    window->getMediaSelectorView()->getSearchLineEdit()->setText(QStringLiteral("vid"));
    const int videoEntries = controller->getStreamFilterProxyModel()->rowCount();
    EXPECT_GE(videoEntries, 2); // the cameras' "video" streams

    // An invalid pattern matches nothing in either list.
    window->getMediaSelectorView()->getSearchLineEdit()->setText(QStringLiteral("["));
    // "[" opens a character class that is never closed, so the expression is invalid. Both lists
    // must be empty then, not show everything as they might with no filter.
    EXPECT_EQ(controller->getMediaCategoryProxyModel()->rowCount(), 0);
    EXPECT_EQ(controller->getStreamFilterProxyModel()->rowCount(), 0);

    // Emptying the text selects "All" again.
    window->getMediaSelectorView()->getSearchLineEdit()->setText(QString());
    ASSERT_EQ(categorySelection()->selectedIndexes().size(), 1);
    EXPECT_EQ(categorySelection()->selectedIndexes().first().row(), 0);
    EXPECT_EQ(controller->getMediaCategoryProxyModel()->categoryMask(), 254);
}

// The steps before the click fill everything that Clear has to undo: a source filter made under
// "Devices", a search text, a source chosen among the search results and a selected view.
TEST_F(MediaSelectorController, ClearEmptiesTheTextTheSelectionsAndTheSourceFilterThenSelectsAll)
{
    start();
    controller->selectCategory(6); // Devices
    // Selected before the text is typed, so that a source filter already exists when the search
    // begins. The row is looked up by name because its position depends on the category and the
    // sort order.
    selectSources({sourceRowOf(QStringLiteral("CamA"))});
    ASSERT_FALSE(controller->getStreamFilterProxyModel()->selectedItems().isEmpty());
    window->getMediaSelectorView()->getSearchLineEdit()->setText(QStringLiteral("cam"));
    selectSources({sourceRowOf(QStringLiteral("CamB"))});
    selectInView({controller->getStreamFilterProxyModel()->index(0, 0)});

    // A real click is used, so the button's connection to the controller is tested along with the
    // clearing.
    QTest::mouseClick(window->getMediaSelectorView()->getClearButton(), Qt::LeftButton);
    EXPECT_TRUE(window->getMediaSelectorView()->getSearchLineEdit()->text().isEmpty());
    EXPECT_TRUE(viewSelection()->selectedIndexes().isEmpty());
    ASSERT_EQ(categorySelection()->selectedIndexes().size(), 1);
    EXPECT_EQ(categorySelection()->selectedIndexes().first().row(), 0);
    EXPECT_EQ(controller->getMediaCategoryProxyModel()->categoryMask(), 254);
    // The first source is selected again: only its own pairs remain in the filter.
    const QModelIndexList sources = sourceSelection()->selectedIndexes();
    ASSERT_EQ(sources.size(), 1);
    EXPECT_EQ(sources.first().row(), 0);
    // The search pattern has to leave the view list's filter as well as the line edit; a leftover
    // "cam" would go on hiding views while the text field looks empty.
    EXPECT_TRUE(controller->getStreamFilterProxyModel()->filterRegExp().pattern().isEmpty());
}

// Each change made on the panel must post one event whose mask names the changed setting: 16 for
// the view mode, 32 for the item size and 64 for the splitter sizes.
TEST_F(MediaSelectorController, DisplayModeItemSizeAndSplitterAreStoredThroughPreferenceEvents)
{
    // Stored and panel numbers for the view mode run opposite ways: a stored 0 gives panel mode 1,
    // and a stored 1 gives panel mode 0. The expected events below therefore hold 0 first and 1
    // second.
    preferences->setStreamListViewMode(QMediaSelectorViewController::StoredListMode);
    preferences->setStreamListItemSize(1);
    start();
    EXPECT_EQ(list()->serverViewMode(), 0); // the panel's list mode
    EXPECT_EQ(list()->dataItemSize(), 1);

    controller->switchDisplayViewMode();
    EXPECT_EQ(list()->serverViewMode(), 1);
    QTest::mouseClick(list()->getServerViewModeButton(), Qt::LeftButton);
    EXPECT_EQ(list()->serverViewMode(), 0);
    // Three clicks go once round the three sizes, 1 to 2 to 0 and back to 1, which is why the size
    // checked next equals the one at the start.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(list()->getItemSizeButton(), Qt::LeftButton);
    EXPECT_EQ(list()->dataItemSize(), 1);
    // The signal is emitted by hand in place of a drag. Its arguments do not end up in the event,
    // which carries the splitter's sizes().
    emit list()->getSplitter()->splitterMoved(40, 1);
    // Posted events wait in Qt's queue until they are delivered. Without this call the recorder
    // could still be empty when its events are counted.
    QCoreApplication::sendPostedEvents(&stored);

    // Two mode changes, three size changes and one splitter move make six. Applying the stored
    // settings in start() must therefore post nothing.
    ASSERT_EQ(stored.events.size(), 6);
    EXPECT_EQ(stored.events[0].mask, 16);
    EXPECT_EQ(stored.events[0].viewMode, 0);
    EXPECT_EQ(stored.events[1].mask, 16);
    EXPECT_EQ(stored.events[1].viewMode, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stored.events[2 + i].mask, 32);
        // The sizes after each click: i = 0 gives 2, i = 1 gives 3 % 3 = 0, i = 2 gives 4 % 3 = 1.
        EXPECT_EQ(stored.events[2 + i].itemSize, (2 + i) % 3);
    }
    EXPECT_EQ(stored.events[5].mask, 64);
    EXPECT_EQ(stored.events[5].areaSizes, list()->getSplitter()->sizes());
    EXPECT_EQ(stored.events[5].areaSizes.size(), list()->getSplitter()->count());
}

TEST_F(MediaSelectorController, StoredSettingsOutOfRangeFallBackAndStoredSplitterSizesApply)
{
    struct Case {
        int viewMode;
        int itemSize;
        int panelMode;
        int panelSize;
    };
    // The first two cases are valid and the last two lie above and below the range. Those fall
    // back to panel mode 0 and size 0, and must not reach the panel as they are.
    const Case cases[] = {{0, 2, 1, 2}, {1, 0, 0, 0}, {7, 9, 0, 0}, {-1, -3, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.viewMode);
        preferences->setStreamListViewMode(c.viewMode);
        preferences->setStreamListItemSize(c.itemSize);
        start();
        EXPECT_EQ(list()->serverViewMode(), c.panelMode);
        EXPECT_EQ(list()->dataItemSize(), c.panelSize);
        // start() replaces the models, which destroys the old set. The controller and the window
        // were given pointers into it, so both have to go before the next round.
        controller.reset();
        window.reset();
    }
    window.reset();
    preferences->setStreamListAreaSizes({120, 380});
    start();
    // A splitter has useful sizes only after it has been laid out, so the window gets a size, is
    // shown and has its events processed before the sizes are read.
    window->resize(400, 900);
    window->show();
    QCoreApplication::processEvents();
    const QList<int> sizes = list()->getSplitter()->sizes();
    ASSERT_EQ(sizes.size(), 2);
    // Qt scales the stored sizes to the splitter's room; their ratio stays.
    EXPECT_LT(sizes[0], sizes[1]);
}

TEST_F(MediaSelectorController, TipsTakeTurnsAtEachIntervalAndTheCycleRepeats)
{
    start();
    EXPECT_EQ(controller->getTipTimer()->interval(), QMediaSelectorViewController::TipIntervalMs);
    EXPECT_TRUE(controller->getTipTimer()->isActive());
    // A short interval lets five tips pass quickly. The default interval is checked before it is
    // overwritten here.
    controller->setTipInterval(30);
    QLabel *hint = list()->getActionsView()->getHintLabel();
    QSignalSpy timeouts(controller->getTipTimer(), &QTimer::timeout);
    const char *const expected[] = {kTipArrows, kTipPtz, kTipCtrl, kTipArrows};
    for (int i = 0; i < 4; ++i) {
        // Each wait() runs the event loop until the next timeout, so one turn of the loop stands
        // for one tip. The 5000 ms are an upper limit, not the expected time.
        ASSERT_TRUE(timeouts.wait(5000)) << i;
        EXPECT_EQ(hint->text(), QString::fromLatin1(expected[i])) << i;
    }
    // The tip changes also while the actions bar shows buttons.
    list()->setActionsMode(3);
    ASSERT_TRUE(timeouts.wait(5000));
    EXPECT_EQ(hint->text(), QString::fromLatin1(kTipPtz));
}

// Runs with the default interval and so takes about twenty seconds. The limits of 19000 and 25000
// ms leave room for a timer that fires a little early or late.
TEST_F(MediaSelectorController, FirstTipAfterTwentySecondsOfRealTime)
{
    start();
    QLabel *hint = list()->getActionsView()->getHintLabel();
    const QString before = hint->text();
    QElapsedTimer clock;
    clock.start();
    QSignalSpy timeouts(controller->getTipTimer(), &QTimer::timeout);
    ASSERT_TRUE(timeouts.wait(25000));
    EXPECT_GE(clock.elapsed(), 19000);
    EXPECT_EQ(hint->text(), QString::fromLatin1(kTipArrows));
    EXPECT_NE(hint->text(), before);
}

TEST_F(MediaSelectorController, PaletteBaseColourReachesThePanel)
{
    start();
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(10, 20, 30));
    // The colour goes in under the Base role and is read back from the search bar under the Window
    // role, so the panel has to carry it from one role to the other.
    emit window->getMediaSelectorView()->paletteChanged(palette);
    EXPECT_EQ(window->getMediaSelectorView()->getSearchBar()->palette().color(QPalette::Window), QColor(10, 20, 30));
}

TEST_F(MediaSelectorController, DestroyedBeforeThePanelLeavesItWithoutModels)
{
    start();
    // The window lives on after the controller, as it may when the program closes, and its views
    // must not keep a proxy that went with the controller. TearDown later resets the empty pointer
    // again, which does nothing.
    controller.reset();
    EXPECT_EQ(list()->getServerView()->model(), nullptr);
    EXPECT_EQ(list()->getDataView()->model(), nullptr);
}
