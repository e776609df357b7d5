// The search scope kept by the event manager and the search panel's
// controller: its set-up, its filter slots, its selection operations.

#include "SearchBench.h"
#include "SearchRunSupport.h"
#include "gui/main/views/QBookMarkDialog.h"
#include "gui/media/QMediaItemManager.h"
#include "gui/models/QSearchEventProxies.h"
#include "gui/search/QSearchEventItemDelegate.h"
#include "gui/search/views/QSearchEventListView.h"
#include "model/MediaItemAtomic.h"
#include "model/NamedDevice.h"
#include "model/NamedStreamDevice.h"
#include "support/gui/ModalBoxFixture.h"
#include "toolkit/core/Block8.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

using namespace SearchTest;

namespace
{

// Exercises the search scope and the panel controller in a complete bench window: scope setters,
// filter widgets, display modes, selection, thumbnail downloads and the ways a search is started.
// Most tests build the bench, put a list of results into the model and then act through the
// panel's own widgets. Searches can be queued or run at once, so settle() separates the work of
// one step from the next. Results are addressed by their row in the source model, whichever view
// is visible.
class SearchPanel : public SearchBench
{
};

TEST_F(SearchPanel, ScopeSettersReportOnlyRealChanges)
{
    buildBench();
    auto stream = NamedStreamDevice::create(NamedDevice::create());
    stream->setId(41);
    bool changed = false;
    search->selectStream(stream, &changed);
    EXPECT_TRUE(changed);
    // Reset before the call, so a setter that does not touch the flag also reads as "no change".
    changed = false;
    search->selectStream(stream, &changed);
    EXPECT_FALSE(changed);

    // Bit masks of eight blocks: 0x03 has two set and 0x07 three, which is the number the area
    // label shows.
    const unsigned char two[] = {0x03};
    const unsigned char three[] = {0x07};
    search->setArea(TkCore::Block8(8, two), &changed);
    EXPECT_TRUE(changed);
    changed = false;
    // A new object with the same bits. That it reports no change shows that areas are compared by
    // content.
    search->setArea(TkCore::Block8(8, two), &changed);
    EXPECT_FALSE(changed);
    search->setArea(TkCore::Block8(8, three), &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(view->getAreaLabel()->text(), QStringLiteral("Area set with 3 block(s)"));

    // Each setter runs twice with one value. The first call differs from the initial state and
    // must report it, the second must not.
    for (const auto &setter : std::initializer_list<std::function<void(bool *)>>{
             [&](bool *c) { search->setCashEventType(2, c); }, [&](bool *c) { search->setCashEventQuery("x", c); },
             [&](bool *c) { search->setPersonMode(1, c); }, [&](bool *c) { search->setPersonName("Ann", c); }}) {
        changed = false;
        setter(&changed);
        EXPECT_TRUE(changed);
        changed = false;
        setter(&changed);
        EXPECT_FALSE(changed);
    }

    changed = false;
    search->deselectStreamAndArea(&changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(search->getSelectedStream(), nullptr);
    EXPECT_EQ(view->getAreaLabel()->text(), QStringLiteral("No area set"));
    changed = false;
    // With both stream and area already gone, there is nothing left to report.
    search->deselectStreamAndArea(&changed);
    EXPECT_FALSE(changed);
}

TEST_F(SearchPanel, AnExcludedSelectedStreamLeavesNothingToSearch)
{
    buildBench();
    auto stream = NamedStreamDevice::create(NamedDevice::create());
    stream->setId(42);
    bool changed = false;
    search->selectStream(stream, &changed);
    ASSERT_TRUE(search->getSearchStreams());
    EXPECT_EQ(search->getSearchStreams()->size(), 1);
    // A clone, not the stream itself.
    EXPECT_NE(search->getSearchStreams()->at(0), stream);
    // The selected stream is itself put on the exclusion list, so selection and exclusion cancel
    // each other out.
    auto excluded = MediaItemAtomicList::create();
    excluded->addStream(stream);
    search->setExcludedStreams(excluded, &changed);
    // The outcome is a null list, not an empty one, so callers have to test the pointer before
    // using it.
    EXPECT_EQ(search->getSearchStreams(), nullptr);
}

TEST_F(SearchPanel, ClearingAndResettingEmptyTheQueryTheModelAndTheScope)
{
    buildBench();
    view->getLicensePlateEdit()->setText(QStringLiteral("AB123"));
    postList({recording(1, T, T + 10)}, true);
    // Makes sure a row is there, since the zero expected after clearing would otherwise prove
    // nothing.
    ASSERT_EQ(results->rowCount(), 1);
    search->clearResults();
    // Clearing has to empty both the stored query and the edit it came from; otherwise the two
    // would disagree.
    EXPECT_EQ(panel->getSearchQuery(), QString());
    EXPECT_EQ(view->getLicensePlateEdit()->text(), QString());
    EXPECT_EQ(results->rowCount(), 0);
    EXPECT_EQ(search->getSearchCount(), 0);

    auto stream = NamedStreamDevice::create(NamedDevice::create());
    bool changed = false;
    search->selectStream(stream, &changed);
    const unsigned char bits[] = {0x01};
    search->setArea(TkCore::Block8(8, bits), &changed);
    view->getVirtualEventQueryEdit()->setText(QStringLiteral("door"));
    // Goes further than clearResults() above: the selected stream and the area are dropped as well
    // as the query.
    search->resetSearch();
    EXPECT_EQ(search->getSelectedStream(), nullptr);
    EXPECT_EQ(search->getArea().countSetBits(), 0);
    EXPECT_EQ(view->getVirtualEventQueryEdit()->text(), QString());
    settle();
}

TEST_F(SearchPanel, InitLeavesHeadersLabelMenuAndDelegateInPlace)
{
    buildBench();
    EXPECT_EQ(panel->getTreeProxy()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Event"));
    EXPECT_EQ(panel->getTreeProxy()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Date"));
    EXPECT_EQ(view->getPlayStatusLabel()->text(), QStringLiteral("Stop"));
    QStringList entries;
    // Separators are written as "-", so groups of entries can be compared along with their order.
    for (QAction *action : view->getMenu()->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QApplicationActions *actions = window->getApplicationActions();
    const QStringList expected = {actions->getActionSearchAutoUpdate()->text(),
                                  actions->getActionSoundAlerts()->text(),
                                  view->getShowEventFilterAction()->text(),
                                  view->getShowEventProviderAction()->text(),
                                  "-",
                                  view->getDetailsViewAction()->text(),
                                  view->getOverviewAction()->text(),
                                  view->getTableViewAction()->text(),
                                  "-",
                                  view->getExportEventListAction()->text()};
    // Compares only the end of the menu, so entries placed before these do not matter. With 12
    // entries and 10 expected, the comparison starts at index 2.
    EXPECT_EQ(entries.mid(entries.size() - expected.size()), expected);
    QSearchEventListListView *list = view->getEventListView()->getListView();
    EXPECT_EQ(list->itemDelegate(), panel->getDelegate());
    // The handler is a base class of the panel, and its part of the object may lie at another
    // address than the panel itself. The cast gives the pointer that the list view holds.
    EXPECT_EQ(list->getHandler(), static_cast<QSearchEventListListViewHandler *>(panel));
    EXPECT_EQ(panel->getDelegate()->getProxyModel(), panel->getListProxy());
    EXPECT_EQ(panel->getThumbnailTimer().interval(), 500);
    EXPECT_TRUE(panel->getPlayStateTimer().isSingleShot());
    EXPECT_EQ(panel->getNativeEventTypeFilter(), 0x7FF7FEFF);
    EXPECT_EQ(panel->getLicensePlateTolerance(), -1);
}

TEST_F(SearchPanel, FilterSlotsStoreTheItemDataNeverTheTextAndAnEmptyBoxReadsZero)
{
    buildBench();
    QComboBox *category = view->getVirtualEventTypeBox();
    category->clear();
    // The text is a number on purpose: a slot that read the text would give 17 here, not the 5
    // stored as item data.
    category->addItem(QStringLiteral("17"), 5);
    category->addItem(QStringLiteral("Door"), 9);
    category->setCurrentIndex(1);
    EXPECT_EQ(panel->getVirtualEventCategoryFilter(), 9);
    // An empty box has no current item, its data is an invalid QVariant, and that converts to 0.
    category->clear();
    EXPECT_EQ(panel->getVirtualEventCategoryFilter(), 0);

    QComboBox *duration = view->getMinimalDurationBox();
    duration->clear();
    // The first item added to an empty combo box becomes current by itself, so the slot runs
    // without an explicit choice.
    duration->addItem(QStringLiteral("1 min"), 60u);
    EXPECT_EQ(panel->getMotionMinimalDuration(), 60u);
    duration->clear();
    EXPECT_EQ(panel->getMotionMinimalDuration(), 0u);

    QComboBox *cash = view->getCashEventTypeBox();
    cash->clear();
    cash->addItem(QStringLiteral("Drawer"), 2);
    EXPECT_EQ(search->getCashEventType(), 2);

    // The plate and the "Contains:" edits share one query.
    view->getLicensePlateEdit()->setText(QStringLiteral("AB"));
    // Replaces the "AB" typed into the plate edit. The edit changed last decides the shared query.
    view->getVirtualEventQueryEdit()->setText(QStringLiteral("door"));
    EXPECT_EQ(panel->getSearchQuery(), QStringLiteral("door"));
    view->getCashEventQueryEdit()->setText(QStringLiteral("12.50"));
    EXPECT_EQ(search->getCashEventQuery(), QStringLiteral("12.50"));
    view->getPersonNameEdit()->setText(QStringLiteral("Ann"));
    EXPECT_EQ(search->getPersonName(), QStringLiteral("Ann"));
    settle();
}

TEST_F(SearchPanel, DisplayModeActionsSelectTheirModeAndAnyOtherActionGivesDetails)
{
    buildBench();
    QAction other(QStringLiteral("other"));
    // Modes are 0 for the table, 1 for details and 2 for the overview. The unknown action comes
    // right after the overview, so its 1 is a real switch and not a leftover.
    const QList<QPair<QAction *, int>> table = {{view->getTableViewAction(), 0},
                                                {view->getOverviewAction(), 2},
                                                {&other, 1},
                                                {view->getDetailsViewAction(), 1}};
    for (const auto &row : table) {
        panel->changeSearchEventDisplayMode(row.first);
        EXPECT_EQ(view->getDisplayMode(), row.second) << row.first->text().toStdString();
        EXPECT_EQ(panel->getDelegate()->isOverviewMode(), row.second == 2);
        // Details and overview both use the list view; only the table does not.
        EXPECT_EQ(panel->isListMode(), row.second != 0);
    }
}

TEST_F(SearchPanel, ClosingThePanelSetsModeZeroThenSchedulesHalfASecondLater)
{
    buildBench();
    modes->setSearchMode(2);
    settle();
    view->getCloseButton()->click();
    EXPECT_EQ(modes->getSearchMode(), 0);
    // The click has set the mode already, but the search is only waiting for its delay timer. The
    // settle() at the end lets it finish inside this test.
    EXPECT_TRUE(search->isStartPending());
    EXPECT_EQ(search->getDelayTimer().interval(), 500);
    settle();
}

TEST_F(SearchPanel, AFailedStartShowsTheCriticalErrorBoxWithOkOnly)
{
    // In place before anything can open a box, since an unanswered modal dialog would block the
    // test.
    TvTest::ModalBoxFixture boxes;
    buildBench();
    // The shape search needs exactly one stream and none has been selected, so the start must
    // fail.
    modes->setSearchMode(6);
    settle();
    // This start is not queued: the box is already recorded when click() returns.
    view->getSearchButton()->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.records()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes.records()[0].text, QStringLiteral("You must select only one stream for the shape search"));
    EXPECT_EQ(boxes.records()[0].buttons, QStringList{QStringLiteral("OK")});
}

TEST_F(SearchPanel, SelectionFollowsTheVisibleViewAndReportsChanges)
{
    buildBench();
    QSharedPointer<SearchEvent> event;
    QModelIndex source;
    EXPECT_FALSE(panel->getSelectedSearchEvent(event, source));
    EXPECT_EQ(panel->getSelectedEvent(), nullptr);
    const auto a = recording(1, T, T + 10);
    const auto b = recording(2, T + 100, T + 110);
    postList({a, b}, true);
    // Each display mode is tried with the same two results, because the table and the list views
    // have separate selections.
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        panel->setDisplayMode(mode);
        // Drops the selection made in the pass before, so that selecting row 1 counts as a change
        // again.
        panel->clearSelection();
        bool changed = false;
        panel->selectSourceIndex(results->index(1, 0), false, &changed);
        EXPECT_TRUE(changed);
        ASSERT_TRUE(panel->getSelectedSearchEvent(event, source));
        EXPECT_EQ(event, b);
        // The index refers to the results model and not to the proxy of the visible view, so the
        // row is 1 in all three modes.
        EXPECT_EQ(source.row(), 1);
        // The flag still holds true from the first call, so selectSourceIndex() has to write false
        // itself when the row is already selected.
        panel->selectSourceIndex(results->index(1, 0), false, &changed);
        EXPECT_FALSE(changed);
    }
    // A row without an item.
    panel->setDisplayMode(0);
    // Adds a row without an item behind the two results, at index 2. It can be selected, but there
    // is no event to return.
    results->insertRow(results->rowCount());
    panel->clearSelection();
    panel->selectSourceIndex(results->index(2, 0), false, nullptr);
    // Still holds the event of the last pass, and is emptied so that an old value cannot pass for
    // a new one.
    event.reset();
    EXPECT_FALSE(panel->getSelectedSearchEvent(event, source));
    EXPECT_EQ(panel->getSelectedEvent(), nullptr);
    // Scrolling over an empty model does nothing.
    results->removeRows(0, results->rowCount());
    // There is no row to find for this time; the step passes by returning.
    panel->scrollToNearestEvent(QDateTime::fromSecsSinceEpoch(T));
}

TEST_F(SearchPanel, WhileTheListUpdatesThumbnailClicksDoNothingButTheTableStillWorks)
{
    buildBench();
    const auto a = recording(1, T, T + 10);
    const auto b = recording(2, T + 100, T + 110);
    postList({a, b}, true);
    panel->setDisplayMode(1);
    QSearchEventListListView *list = view->getEventListView()->getListView();
    panel->setListUpdating(true);
    // NoUpdate moves the current index without selecting. A selection could therefore only come
    // from the panel reacting to the move, which it must not do while the list updates.
    list->selectionModel()->setCurrentIndex(panel->getListProxy()->mapFromSource(results->index(0, 0)),
                                            QItemSelectionModel::NoUpdate);
    // Nothing followed: the list's selection stays empty.
    EXPECT_EQ(panel->getSelectedEvent(), nullptr);
    panel->setListUpdating(false);
    // Uses row 1 because row 0 is already current, and setting the same index again would emit no
    // change for the panel to follow.
    list->selectionModel()->setCurrentIndex(panel->getListProxy()->mapFromSource(results->index(1, 0)),
                                            QItemSelectionModel::NoUpdate);
    EXPECT_EQ(panel->getSelectedEvent(), b);
}

TEST_F(SearchPanel, ScrollingStopsThumbnailDownloadsUntilTheTimerAndNeverDuringASearch)
{
    buildBench();
    panel->listViewScrolled();
    EXPECT_FALSE(panel->getListProxy()->areDownloadsEnabled());
    EXPECT_TRUE(panel->getThumbnailTimer().isActive());
    // The slot is called by name through the meta-object system, which spares the test the 500 ms
    // of the timer.
    QMetaObject::invokeMethod(panel, "onTimerThumbnailUpdateTimeout");
    EXPECT_TRUE(panel->getListProxy()->areDownloadsEnabled());
    // Rows about to be inserted count as a scroll.
    postList({recording(1, T, T + 10)}, false);
    // Inserting the row has switched downloads off again, without any call to listViewScrolled()
    // from the test.
    EXPECT_FALSE(panel->getListProxy()->areDownloadsEnabled());
    QMetaObject::invokeMethod(panel, "onTimerThumbnailUpdateTimeout");
}

TEST_F(SearchPanel, DeletingWithoutARecordingEventOrADeviceSendsNothing)
{
    buildBench();
    // A cash result is no recording event, so the delete button has nothing it could ask to be
    // deleted.
    postList({cash(1, T)}, true);
    panel->selectSourceIndex(results->index(0, 0), false, nullptr);
    // Enabled by hand, because click() does nothing on a disabled button and the slot would not be
    // reached.
    view->getDeleteVirtualEventButton()->setEnabled(true);
    view->getDeleteVirtualEventButton()->click();
    // A bookmark of a device no longer configured.
    postList({recording(2, T, 0, T + 10, 0, RecordingEvent::TypeBookMark, 999)}, true);
    panel->selectSourceIndex(results->index(0, 0), false, nullptr);
    view->getDeleteVirtualEventButton()->click();
    // Neither of the two clicks may leave a search waiting to start.
    EXPECT_FALSE(search->isStartPending());
}

TEST_F(SearchPanel, ActivationFollowsTheModeAndAReplayWithoutItsDeviceOnlyActivates)
{
    buildBench();
    QMediaItemManager *items = QApplicationGUIManagers::getMediaItemManager();
    const auto plate = recording(1, T, 0, T + 5, 0, RecordingEvent::TypeLicensePlate, 999);
    for (const int mode : {1, 2, 4}) {
        modes->setSearchMode(mode);
        settle();
        // Locked anew in each pass, so a release can be traced to the mode of that pass.
        items->lockPlateOverview();
        ASSERT_TRUE(items->isPlateOverviewLocked());
        // Device 999 is not configured: nothing is replayed, the panel still reacts.
        search->playSearchEvent(plate);
        // Of the three modes only 4 releases the lock, and it does so although the missing device
        // keeps the replay from starting.
        EXPECT_EQ(items->isPlateOverviewLocked(), mode != 4) << mode;
    }
    settle();
}

TEST_F(SearchPanel, NewSearchStreamsRefreshTheChoicesAndResetTheSearchCount)
{
    buildBench();
    modes->setSearchMode(2);
    settle();
    // Mode 2 has already run a search. Without a count of at least 1, the zero below would not
    // show a reset.
    ASSERT_GE(search->getSearchCount(), 1);
    auto stream = NamedStreamDevice::create(NamedDevice::create());
    stream->setId(77);
    bool changed = false;
    search->selectStream(stream, &changed);
    // A new stream changes what is searched, so counting starts again from zero.
    EXPECT_EQ(search->getSearchCount(), 0);
    // Grid 0 plays nothing: the choice holds "-- All --" alone.
    EXPECT_EQ(view->getStreamSelectionBox()->count(), 1);
    // The remaining entry carries no data, which marks it as the choice for all streams.
    EXPECT_TRUE(view->getStreamSelectionBox()->itemData(0).isNull());
}

TEST_F(SearchPanel, ThumbnailDownloadsStayOffWhileASearchRuns)
{
    buildBench();
    // Starts as true, the opposite of what is expected, so the false below must have been read
    // while the search was running.
    bool during = true;
    // The callback runs in the middle of a search, and the return value tells whether it ran at
    // all. Without the assertion on it, a callback that was skipped would leave its own checks
    // unexecuted.
    const bool ran = runInsideSearch(search, modes, [&] {
        panel->listViewScrolled();
        QMetaObject::invokeMethod(panel, "onTimerThumbnailUpdateTimeout");
        during = panel->getListProxy()->areDownloadsEnabled();
        // The timer stays active after the refused timeout, so it can fire again once the search
        // is over.
        EXPECT_TRUE(panel->getThumbnailTimer().isActive());
    });
    ASSERT_TRUE(ran);
    EXPECT_FALSE(during);
    // The same call that was refused during the search switches the downloads on now that it has
    // ended.
    QMetaObject::invokeMethod(panel, "onTimerThumbnailUpdateTimeout");
    EXPECT_TRUE(panel->getListProxy()->areDownloadsEnabled());
}

TEST_F(SearchPanel, TheAddButtonOpensTheBookmarkDialogAtTheShownTime)
{
    buildBench();
    TvTest::ModalBoxFixture boxes;
    // Leaves the dialog open instead of answering it, so its state can be examined after the
    // click.
    boxes.setDefaultAnswer(TvTest::ModalBoxFixture::DefaultAnswer::Leave);
    window->show();
    QBookMarkDialog *dialog = window->getBookMarkDialog();
    ASSERT_NE(dialog, nullptr);
    // Rules out a dialog that was visible from the start, which would make the check after the
    // click worthless.
    ASSERT_FALSE(dialog->isVisible());
    modes->setSearchMode(8);
    settle();
    // The dialog belongs to the video view.
    window->setViewMode(StreamCtrl::VideoViewMode);
    QPushButton *add = view->getAddVirtualEventButton();
    // The button may be disabled when no image is shown, and a disabled button ignores click().
    add->setEnabled(true);
    add->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    // The date of the shown image, in the dialog's own form.
    EXPECT_TRUE(
        QDateTime::fromString(dialog->getDateLabel()->text(), QStringLiteral("dd/MM/yyyy - HH:mm:ss")).isValid())
        << dialog->getDateLabel()->text().toStdString();
    // The test has to close the dialog itself, since the box fixture was told to leave it alone.
    dialog->reject();
    settle();
}

TEST_F(SearchPanel, EachFilterWidgetSchedulesOrRestartsTheSearchThroughItsConnection)
{
    buildBench();
    TvTest::ModalBoxFixture boxes;
    modes->setSearchMode(2);
    settle();
    // A combo box of two rows whose data is not their text; the second row chosen.
    auto chooseSecond = [](QComboBox *box) {
        // Captures the pointer by value: the trigger runs later from the table, when the parameter
        // of the outer lambda no longer exists.
        return [box] {
            // Clearing and filling a combo box also emit index changes. Blocking them leaves one
            // signal, from the final choice, so that one search is counted and not several.
            box->blockSignals(true);
            box->clear();
            box->addItem(QStringLiteral("first"), 3);
            box->addItem(QStringLiteral("second"), 4);
            box->setCurrentIndex(0);
            box->blockSignals(false);
            box->setCurrentIndex(1);
        };
    };
    // Appends to the present text, so the text always differs; setText() with an unchanged text
    // would emit nothing.
    auto type = [](QLineEdit *edit) { return [edit] { edit->setText(edit->text() + QStringLiteral("x")); }; };
    // Schedules means that the start signal is emitted and the search runs later from the event
    // loop; Restarts means that the search runs within the widget's own signal.
    enum Effect { Schedules, Restarts };
    struct Case {
        const char *name;
        std::function<void()> trigger;
        Effect effect;
        // Empty by default, so rows without preparation can leave it out. An empty std::function
        // must be tested before it is called.
        std::function<void()> prepare = {};
    };
    auto stream = NamedStreamDevice::create(NamedDevice::create());
    stream->setId(78);
    const Case cases[] = {
        {"native event type", chooseSecond(view->getNativeEventTypeBox()), Schedules},
        {"native event source", type(view->getNativeEventSourceEdit()), Schedules},
        {"face mode", chooseSecond(view->getNativeEventFaceModeBox()), Schedules},
        {"bookmark category", chooseSecond(view->getVirtualEventTypeBox()), Schedules},
        {"cash type", chooseSecond(view->getCashEventTypeBox()), Schedules},
        {"cash query", type(view->getCashEventQueryEdit()), Schedules},
        {"person mode", chooseSecond(view->getPersonModeBox()), Schedules},
        {"person name", type(view->getPersonNameEdit()), Schedules},
        {"stream deselected", [&] { view->getStreamDeselectButton()->click(); }, Schedules,
         [&] { search->selectStream(stream, nullptr); }},
        {"bookmark text", type(view->getVirtualEventQueryEdit()), Restarts},
        {"minimal duration", chooseSecond(view->getMinimalDurationBox()), Restarts},
        {"plate tolerance", chooseSecond(view->getLicensePlateToleranceBox()), Restarts},
        {"plate", type(view->getLicensePlateEdit()), Restarts},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Preparation comes before settle(), so the search caused by selecting a stream is over
        // before the spy and the count are set up.
        if (c.prepare)
            c.prepare();
        settle();
        QSignalSpy scheduled(search, &QSearchEventManager::triggerStartEventSearch);
        const int before = search->getSearchCount();
        c.trigger();
        if (c.effect == Schedules) {
            // Queued for the event loop: nothing ran yet (a new scope also resets the count).
            EXPECT_EQ(scheduled.count(), 1);
            // Not an equality, because a changed scope sets the count back to 0, while other
            // filters leave it as it was.
            EXPECT_LE(search->getSearchCount(), before);
        } else {
            // Ran at once.
            EXPECT_EQ(scheduled.count(), 0);
            // Exactly one more: the search has run inside the trigger, and only once.
            EXPECT_EQ(search->getSearchCount(), before + 1);
        }
    }
    settle();
    // The searches started by these rows must not have ended in an error box.
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
