// The search panel: its start state, the areas and filter rows of each search
// mode, the items of the filter boxes, the display modes, the search progress
// and the filter reset.
#include "SearchViewsTestSupport.h"
#include "app/texts/TsHelper.h"
#include "gui/search/views/QSearchEventListView.h"
#include "gui/search/views/QSearchPanelView.h"
#include "gui/search/views/SearchViewsConstants.h"
#include "gui/stream/QDefaultImageCanvas.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/widgets/QFormWidget.h"
#include "records/CashEvent.h"
#include "records/RecordingEvent.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <map>
#include <vector>

using namespace SearchViews;

namespace
{

// Keys of the form rows shown, in key order.
std::vector<int> visibleRows(const QSearchPanelView &panel)
{
    // The tests compare this vector as a whole, so a row too many, a missing row or another order
    // all count as differences.
    std::vector<int> rows;
    for (const QFormWidgetItem *row : panel.getFilterForm()->rows()) {
        // Label and field must be hidden or shown together; this is checked for each row whenever
        // the helper runs. The field alone then decides whether the row is listed.
        EXPECT_EQ(row->label->isHidden(), row->field->isHidden()) << row->id;
        if (!row->field->isHidden())
            rows.push_back(row->id);
    }
    return rows;
}

struct BoxItem {
    QString text;
    QVariant value;
};

// Copies the texts and user data out of the box, so that the tests can check the size first and
// then index freely.
std::vector<BoxItem> itemsOf(const QComboBox *box)
{
    std::vector<BoxItem> items;
    for (int i = 0; i < box->count(); ++i)
        items.push_back({box->itemText(i), box->itemData(i)});
    return items;
}

QColor centreOf(QWidget *widget)
{
    // grab() renders the widget even when it is not on the screen, so the panel need not be shown.
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

void selectValue(QComboBox *box, const QVariant &value)
{
    const int index = box->findData(value);
    // Index -1 would clear the selection without a word. The assertion leaves only this helper;
    // the calling test goes on, with the failure recorded.
    ASSERT_GE(index, 0) << value.toString().toStdString();
    box->setCurrentIndex(index);
}

} // namespace

TEST(SearchPanel, ConstructionGivesTheIdleStartState)
{
    // Stands before the panel because the constructor already sets the icons checked below. It is
    // also destroyed after the panel.
    SearchViewsTest::TestIconTheme theme;
    QSearchPanelView panel;
    EXPECT_EQ(panel.objectName(), "SearchPanelView");
    EXPECT_EQ(panel.getSearchModeLabel()->text(), "No search mode selected");
    // Without a search mode there is nothing to search for; applySearchMode() enables the button
    // for each mode but 0.
    EXPECT_FALSE(panel.getSearchButton()->isEnabled());
    EXPECT_TRUE(SearchViewsTest::isIcon(panel.getSearchButton()->icon(), "search~clear"));
    EXPECT_TRUE(SearchViewsTest::isIcon(panel.getCloseButton()->icon(), "menu-close~clear"));
    EXPECT_TRUE(SearchViewsTest::isIcon(panel.getPlayEventButton()->icon(), "styled-media-playback-start"));
    EXPECT_TRUE(SearchViewsTest::isIcon(panel.getStopEventButton()->icon(), "styled-media-playback-stop"));
    EXPECT_TRUE(SearchViewsTest::isIcon(panel.getMenuButton()->icon(), "menu~clear"));
    EXPECT_EQ(panel.getMenuButton()->menu(), panel.getMenu());
    EXPECT_EQ(panel.getMenuButton()->popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(panel.getPlayEventButton()->toolTip(), "Play the event");
    EXPECT_EQ(panel.getStopEventButton()->toolTip(), "Pause the playing event");

    // The idle side of the status bar: progress bar and cancel button are hidden and the event
    // count is shown. showSearchStarted() swaps them and showSearchFinished() swaps them back.
    EXPECT_TRUE(panel.getSearchProgressBar()->isHidden());
    EXPECT_TRUE(panel.getCancelSearchButton()->isHidden());
    EXPECT_EQ(panel.getCancelSearchButton()->text(), "x");
    EXPECT_EQ(panel.getCancelSearchButton()->toolTip(), "Cancel search");
    EXPECT_EQ(panel.getSearchProgressBar()->format(), "Searching...");
    EXPECT_EQ(panel.getSearchProgressBar()->alignment(), Qt::AlignCenter);
    EXPECT_EQ(panel.getEventCountLabel()->text(), "0 events");
    EXPECT_EQ(panel.getEventCountLabel()->font().pointSize(), 7);
    EXPECT_FALSE(panel.getEventCountLabel()->isHidden());

    EXPECT_TRUE(panel.getThumbnailArea()->isHidden());
    EXPECT_TRUE(panel.getDetailsArea()->isHidden());
    // The start state is not the same as mode 0: here the player frame and its controls are shown,
    // while applySearchMode(0) hides both.
    EXPECT_FALSE(panel.getAspectRatioFrame()->isHidden());
    EXPECT_FALSE(panel.getPlayControlRow()->isHidden());
    EXPECT_EQ(panel.getPlayControlRow()->objectName(), "FirstCtrlRow");
    EXPECT_EQ(panel.getPlayStatusLabel()->objectName(), "playStatus");
    EXPECT_TRUE(panel.getPlayStatusLabel()->text().isEmpty());

    QMediaGridView *grid = panel.getEventPlayerGridView();
    // The checks below dereference the grid, so a null pointer has to end the test here.
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getGridIndex(), 1);
    // 320 / 180 is about 1.78, so the minimum size does not have the frame's own ratio of 1.6.
    EXPECT_EQ(grid->minimumSize(), QSize(320, 180));
    EXPECT_EQ(grid->parentWidget(), panel.getAspectRatioFrame());
    EXPECT_FLOAT_EQ(panel.getAspectRatioFrame()->ratio(), 1.6f);

    ASSERT_NE(panel.getThumbnailCanvas(), nullptr);
    EXPECT_EQ(panel.getThumbnailCanvasWidget()->height(), 75);
    EXPECT_EQ(panel.getThumbnailCanvasWidget()->backgroundColor(), QColor(Qt::transparent));
    EXPECT_TRUE(panel.getDetailsTextEdit()->isReadOnly());
    // The same size as the icon size with which a new QSearchEventListView starts.
    EXPECT_EQ(QSearchPanelView::getThumbnailSize(), QSize(126, 80));

    // The selection row is the one row that is shown in every search mode and also before any is
    // chosen.
    EXPECT_EQ(visibleRows(panel), std::vector<int>{RowSelection});
    EXPECT_TRUE(panel.getAddVirtualEventButton()->isHidden());
    EXPECT_TRUE(panel.getDeleteVirtualEventButton()->isHidden());
    EXPECT_TRUE(panel.getStreamDeselectButton()->isHidden());
    EXPECT_EQ(panel.getStreamDeselectButton()->text(), "x");
    // The mode already reads 0 although no display action is checked and the list still shows the
    // pictures. setDisplayMode(0) therefore has work to do on a new panel and must not return
    // early because the number is unchanged.
    EXPECT_EQ(panel.getDisplayMode(), 0);
}

TEST(SearchPanel, ActionsStartUncheckedWithTheDisplayModesInOneExclusiveGroup)
{
    QSearchPanelView panel;
    // The export entry is the only one that cannot be checked: it starts something and has no
    // state to show.
    const struct {
        QAction *action;
        const char *text;
        bool checkable;
    } actions[] = {
        {panel.getShowEventFilterAction(), "Show event filter", true},
        {panel.getShowEventProviderAction(), "Show event provider", true},
        {panel.getDetailsViewAction(), "Details view mode", true},
        {panel.getOverviewAction(), "Overview mode", true},
        {panel.getTableViewAction(), "Table view", true},
        {panel.getExportEventListAction(), "Export the event list", false},
    };
    for (const auto &a : actions) {
        EXPECT_EQ(a.action->text(), a.text);
        EXPECT_EQ(a.action->isCheckable(), a.checkable) << a.text;
        EXPECT_FALSE(a.action->isChecked()) << a.text;
    }
    // The provider entry stays out of the menu until search mode 5 makes it visible.
    EXPECT_FALSE(panel.getShowEventProviderAction()->isVisible());
    QActionGroup *group = panel.getDisplayModeActionGroup();
    // An exclusive group may start with nothing checked. Once one of its actions is checked,
    // checking another unchecks the first.
    EXPECT_TRUE(group->isExclusive());
    // The event filter and provider actions must not be in this list, or checking one of them
    // would uncheck the display mode.
    EXPECT_EQ(group->actions(),
              (QList<QAction *>{panel.getDetailsViewAction(), panel.getOverviewAction(), panel.getTableViewAction()}));
}

TEST(SearchPanel, ApplySearchModeShowsTheAreasRowsAndButtonsOfEachMode)
{
    // The order of the cases puts modes with different areas next to each other: 3 shows the
    // details, 4 the thumbnail, 5 the player with its controls, and 1 none of them. An area that a
    // mode forgets to hide is therefore caught by the next case.
    const struct {
        int mode;
        bool searchEnabled;
        bool thumbnail, player, controls, details;
        // Complete and in key order. Mode 5 lists no RowFace, because the event type box still
        // stands on its all-item throughout this test.
        std::vector<int> rows;
        bool provider, bookmarkButtons;
    } cases[] = {
        {0, false, false, false, false, false, {RowSelection}, false, false},
        {3, true, false, false, false, true, {RowSelection, RowCashEvent, RowCashQuery}, false, false},
        {4, true, true, false, false, false, {RowSelection, RowPlate, RowTolerance}, false, false},
        {5,
         true,
         false,
         true,
         true,
         false,
         {RowSelection, RowNativeEvent, RowNativeSource, RowPersonMode, RowPersonName},
         true,
         false},
        {1, true, false, false, false, false, {RowSelection, RowArea, RowMinimalDuration}, false, false},
        {2, true, false, false, false, false, {RowSelection}, false, false},
        {6, true, false, false, false, false, {RowSelection, RowShape, RowColor}, false, false},
        {7, true, false, false, false, false, {RowSelection}, false, false},
        {8, true, false, false, false, false, {RowSelection, RowVirtualCategory, RowVirtualQuery}, false, true},
        {9, true, false, false, false, false, {RowSelection}, false, false},
    };
    QSearchPanelView panel;
    // One panel through every mode: each mode must undo what the one before showed.
    for (const auto &c : cases) {
        // Many checks share this loop; the trace adds the mode to the message of each one that
        // fails.
        SCOPED_TRACE(c.mode);
        panel.applySearchMode(c.mode);
        EXPECT_EQ(panel.getSearchButton()->isEnabled(), c.searchEnabled);
        EXPECT_EQ(!panel.getThumbnailArea()->isHidden(), c.thumbnail);
        EXPECT_EQ(!panel.getAspectRatioFrame()->isHidden(), c.player);
        EXPECT_EQ(!panel.getPlayControlRow()->isHidden(), c.controls);
        EXPECT_EQ(!panel.getDetailsArea()->isHidden(), c.details);
        EXPECT_EQ(visibleRows(panel), c.rows);
        // An action has no parent window to wait for, so isVisible() gives its own flag. The
        // widgets need isHidden(), since the panel is never shown.
        EXPECT_EQ(panel.getShowEventProviderAction()->isVisible(), c.provider);
        EXPECT_EQ(!panel.getAddVirtualEventButton()->isHidden(), c.bookmarkButtons);
        // Both bookmark buttons appear in mode 8 alone, so case 9 right after it proves that they
        // are hidden again.
        EXPECT_EQ(!panel.getDeleteVirtualEventButton()->isHidden(), c.bookmarkButtons);
    }
}

TEST(SearchPanel, SetSearchModeSetsTheTitleAndAppliesTheMode)
{
    QSearchPanelView panel;
    // The title is free text from the caller. The two checks after it are samples of what
    // applySearchMode(4) does: search enabled, thumbnail shown.
    panel.setSearchMode(4, "Plates");
    EXPECT_EQ(panel.getSearchModeLabel()->text(), "Plates");
    EXPECT_TRUE(panel.getSearchButton()->isEnabled());
    EXPECT_FALSE(panel.getThumbnailArea()->isHidden());
}

TEST(SearchPanel, FaceRowShowsOnlyInExternalModeWhileAFaceTypeIsCurrent)
{
    // The all-item fails to bring up the row although its value includes the bits of the face
    // types. The current type must be compared as a whole value and not tested as a bit mask.
    const struct {
        int mode;
        int eventType;
        bool face;
    } cases[] = {
        {5, AllNativeEventTypes, false},
        {5, RecordingEvent::TypeFaceDetection, true},
        {5, RecordingEvent::TypeFaceRecognition, true},
        {5, 0x4, false},
        {4, RecordingEvent::TypeFaceRecognition, false},
        {0, RecordingEvent::TypeFaceDetection, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << std::hex << c.eventType);
        QSearchPanelView panel;
        // Mode 5 comes first so that the type is picked while its row is shown, as in real use.
        panel.applySearchMode(5);
        selectValue(panel.getNativeEventTypeBox(), c.eventType);
        // The row follows the type only when the mode is applied again.
        panel.applySearchMode(c.mode);
        const std::vector<int> rows = visibleRows(panel);
        // The last two cases keep a face type current in the box and must still hide the row,
        // because the mode is not 5. The cast gives std::count the element type of the vector.
        EXPECT_EQ(std::count(rows.begin(), rows.end(), int(RowFace)), c.face ? 1 : 0);
    }
}

TEST(SearchPanel, FilterBoxesHoldTheirItemsAndValues)
{
    QSearchPanelView panel;
    const auto row0 = itemsOf(panel.getStreamSelectionBox());
    ASSERT_EQ(row0.size(), 1u);
    EXPECT_EQ(row0[0].text, "-- All --");
    // The all-item of the stream box carries no data at all: an invalid variant, which differs
    // from a stored 0.
    EXPECT_FALSE(row0[0].value.isValid());

    // The second column is text, since the box stores the seconds as strings and not as numbers.
    const std::vector<std::pair<const char *, const char *>> durations = {
        {"No one", "0"},      {"1 second", "1"},    {"2 seconds", "2"},   {"3 seconds", "3"},
        {"4 seconds", "4"},   {"5 seconds", "5"},   {"10 seconds", "10"}, {"15 seconds", "15"},
        {"20 seconds", "20"}, {"25 seconds", "25"}, {"30 seconds", "30"},
    };
    const auto minimal = itemsOf(panel.getMinimalDurationBox());
    // A wrong count ends the test here, before the loop could read past the end of the shorter
    // list.
    ASSERT_EQ(minimal.size(), durations.size());
    for (size_t i = 0; i < durations.size(); ++i) {
        EXPECT_EQ(minimal[i].text, durations[i].first);
        // toString() would also turn an integer into the same text, so the stored type has to be
        // checked by itself.
        EXPECT_EQ(minimal[i].value.typeId(), QMetaType::QString) << i;
        EXPECT_EQ(minimal[i].value.toString(), durations[i].second);
    }

    // 0 to 3 is the number of characters that may differ. -1 lies outside that range and selects
    // the search for a part of the plate.
    const std::vector<std::pair<const char *, int>> tolerances = {{"Contains", -1},
                                                                  {"Exact match", 0},
                                                                  {"No more than 1 char", 1},
                                                                  {"No more than 2 char", 2},
                                                                  {"No more than 3 char", 3}};
    const auto tolerance = itemsOf(panel.getLicensePlateToleranceBox());
    ASSERT_EQ(tolerance.size(), tolerances.size());
    for (size_t i = 0; i < tolerances.size(); ++i) {
        EXPECT_EQ(tolerance[i].text, tolerances[i].first);
        EXPECT_EQ(tolerance[i].value.typeId(), QMetaType::Int);
        EXPECT_EQ(tolerance[i].value.toInt(), tolerances[i].second);
    }
    // The first item is current on a new panel, so the plate search starts with "Contains" and not
    // with the exact match.
    EXPECT_EQ(panel.getLicensePlateToleranceBox()->currentData().toInt(), -1);

    const auto shape = itemsOf(panel.getShapeBox());
    ASSERT_EQ(shape.size(), 1u);
    EXPECT_EQ(shape[0].text, " -- All -- ");
    EXPECT_EQ(shape[0].value.typeId(), QMetaType::QString);
    EXPECT_TRUE(shape[0].value.toString().isEmpty());
    const auto colour = itemsOf(panel.getColorBox());
    // Shape and colour start with the all-item alone. More entries come from outside, as the
    // filter reset test adds them.
    ASSERT_EQ(colour.size(), 1u);
    EXPECT_EQ(colour[0].text, " -- All -- ");
    // The colour box marks its all-item with a word, unlike the boxes that use 0 for it.
    EXPECT_EQ(colour[0].value.toString(), "all");

    // The last value combines the two before it: 1 | 2 = 3, matching its text.
    const std::vector<std::pair<const char *, int>> faces = {
        {" -- All -- ", 0}, {"Temperature abnormal", 1}, {"No mask", 2}, {"Temperature abnormal or no mask", 3}};
    const auto face = itemsOf(panel.getNativeEventFaceModeBox());
    ASSERT_EQ(face.size(), faces.size());
    for (size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(face[i].text, faces[i].first);
        EXPECT_EQ(face[i].value.toInt(), faces[i].second);
    }

    const std::vector<std::pair<const char *, int>> persons = {
        {"All person", 0}, {"Person known", 1}, {"Person unknown", 2}};
    const auto person = itemsOf(panel.getPersonModeBox());
    ASSERT_EQ(person.size(), persons.size());
    for (size_t i = 0; i < persons.size(); ++i) {
        EXPECT_EQ(person[i].text, persons[i].first);
        EXPECT_EQ(person[i].value.typeId(), QMetaType::Int);
        EXPECT_EQ(person[i].value.toInt(), persons[i].second);
    }
    // This box has no all-item either; until somebody fills it there is nothing to choose.
    EXPECT_EQ(panel.getVirtualEventTypeBox()->count(), 0);
    for (QComboBox *box : {panel.getShapeBox(), panel.getColorBox(), panel.getNativeEventTypeBox(),
                           panel.getNativeEventFaceModeBox(), panel.getVirtualEventTypeBox(), panel.getPersonModeBox()})
        EXPECT_FALSE(box->isEditable());
}

TEST(SearchPanel, EventTypeBoxListsTheFilterTypesButMotionInTableOrder)
{
    QSearchPanelView panel;
    // The order is that of the type table and not numeric: 0x10000 stands between 0x40 and 0x80. A
    // change in the table's order shows up here.
    const std::vector<int> expected = {0x4,       0x8,       0x10,       0x20,       0x40,      0x10000,   0x80,
                                       0x200,     0x400,     0x800,      0x1000,     0x2000,    0x4000,    0x8000,
                                       0x40000,   0x100000,  0x200000,   0x400000,   0x800000,  0x1000000, 0x2000000,
                                       0x4000000, 0x8000000, 0x10000000, 0x20000000, 0x40000000};
    const auto items = itemsOf(panel.getNativeEventTypeBox());
    // 26 types and the all-item in front of them make 27 entries.
    ASSERT_EQ(items.size(), expected.size() + 1);
    EXPECT_EQ(items[0].text, " -- All -- ");
    // The 26 types joined give 0x7FF5FEFC. Taking out 0x80 and 0x40000 leaves 0x7FF1FE7C, and
    // adding 0x20000, which is no entry of its own, gives 0x7FF3FE7C. The top bit is clear, so the
    // value is positive as an int.
    EXPECT_EQ(items[0].value.toInt(), 0x7FF3FE7C);
    EXPECT_EQ(items[0].value.toInt(), 2146696828);
    int union_ = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        // The box index is one ahead of the table index because of the all-item at 0.
        EXPECT_EQ(items[i + 1].value.toInt(), expected[i]) << i;
        EXPECT_EQ(items[i + 1].text, TsHelper::getEventTypeName(expected[i])) << i;
        // Collected from the expected values, so that the check after the loop derives the
        // all-item independently of the number written above.
        union_ |= expected[i];
    }
    // The all-item: every item but plate and bookmark, plus the object type.
    EXPECT_EQ(items[0].value.toInt(), (union_ & ~RecordingEvent::TypeLicensePlate & ~RecordingEvent::TypeBookMark) |
                                          RecordingEvent::TypeObject);
}

TEST(SearchPanel, CashBoxListsTheCashTypesInTableOrder)
{
    QSearchPanelView panel;
    QComboBox *box = panel.getCashEventTypeBox();
    const auto items = itemsOf(box);
    // Type 2 comes before type 1: the box keeps the order of its table and does not sort by value.
    const std::vector<int> expected = {2, 1, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_EQ(items.size(), expected.size() + 1);
    EXPECT_EQ(items[0].text, " -- All -- ");
    // Here the all-item is a plain 0 and not a union of types as in the event type box.
    EXPECT_EQ(items[0].value.toInt(), 0);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(items[i + 1].value.toInt(), expected[i]);
        EXPECT_EQ(items[i + 1].text, TsHelper::getCashEventTypeName(expected[i]));
    }
    // Only an editable combo box has a line edit, and the line edit is what allows the text to be
    // centred. Making it read-only keeps the user from typing into it.
    EXPECT_TRUE(box->isEditable());
    EXPECT_TRUE(box->lineEdit()->isReadOnly());
    EXPECT_EQ(box->lineEdit()->alignment(), Qt::AlignCenter);
}

TEST(SearchPanel, SetDisplayModeChecksItsActionAndShowsThePlayerArea)
{
    const struct {
        int mode;
        // The getter of the action that has to be checked, or null where no action may be checked.
        QAction *(QSearchPanelView::*checked)() const;
        bool filterChecked;
        bool playerShown;
        bool treeShown;
    } cases[] = {
        {0, &QSearchPanelView::getTableViewAction, true, true, true},
        {1, &QSearchPanelView::getDetailsViewAction, true, true, false},
        {2, &QSearchPanelView::getOverviewAction, false, false, false},
        {7, nullptr, true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        // A fresh panel for each case, so that neither the checked action nor the list's view is
        // left over from the mode before.
        QSearchPanelView panel;
        // Hidden on purpose: the status widget must be brought back by setDisplayMode(), even for
        // the unknown mode 7.
        panel.getStatusWidget()->hide();
        QSignalSpy toggled(panel.getShowEventFilterAction(), &QAction::toggled);
        panel.setDisplayMode(c.mode);
        // An unknown mode is stored as given, although it selects neither an action nor a view.
        EXPECT_EQ(panel.getDisplayMode(), c.mode);
        QAction *expected = c.checked ? (panel.*c.checked)() : nullptr;
        EXPECT_EQ(panel.getDisplayModeActionGroup()->checkedAction(), expected);
        EXPECT_EQ(panel.getShowEventFilterAction()->isChecked(), c.filterChecked);
        // The controller learns of the filter through the action's toggle.
        EXPECT_EQ(toggled.count(), c.filterChecked ? 1 : 0);
        // Mode 2 is the only one that hides the player area, and also the only one that leaves the
        // event filter unchecked.
        EXPECT_EQ(!panel.getPlayerArea()->isHidden(), c.playerShown);
        EXPECT_FALSE(panel.getStatusWidget()->isHidden());
        // Mode 7 leaves the list in the view it had (the pictures at construction).
        EXPECT_EQ(!panel.getEventListView()->getTreeView()->isHidden(), c.treeShown);
        EXPECT_EQ(panel.getEventListView()->getListView()->isHidden(), c.treeShown);
    }
}

TEST(SearchPanel, DisplayModeOutsideTheThreeKeepsTheFormerViewAndItsAction)
{
    QSearchPanelView panel;
    panel.setDisplayMode(0);
    // On a new panel mode 7 leaves no action checked; here the table action was checked before and
    // must stay so, in step with the tree that is still shown.
    panel.setDisplayMode(7);
    EXPECT_EQ(panel.getDisplayModeActionGroup()->checkedAction(), panel.getTableViewAction());
    EXPECT_FALSE(panel.getEventListView()->getTreeView()->isHidden());
    EXPECT_TRUE(panel.getEventListView()->getListView()->isHidden());
}

TEST(SearchPanel, SearchStartedAndFinishedSwitchTheStatusBar)
{
    QSearchPanelView panel;
    // Enables the search button first; on a new panel it is disabled anyway and the check after
    // the start would prove nothing.
    panel.applySearchMode(1);
    // Leaves a value and a text from an earlier search, both of which showSearchStarted() has to
    // clear.
    panel.setSearchProgress(40, "40 %");
    panel.showSearchStarted();
    EXPECT_FALSE(panel.getSearchButton()->isEnabled());
    EXPECT_TRUE(panel.getEventCountLabel()->isHidden());
    EXPECT_FALSE(panel.getSearchProgressBar()->isHidden());
    EXPECT_FALSE(panel.getCancelSearchButton()->isHidden());
    // The text is back to the one from construction and the value to 0, so a new search never
    // begins with the old 40 %.
    EXPECT_EQ(panel.getSearchProgressBar()->format(), "Searching...");
    EXPECT_EQ(panel.getSearchProgressBar()->value(), 0);

    panel.setSearchProgress(55, "55 % done");
    EXPECT_EQ(panel.getSearchProgressBar()->value(), 55);
    EXPECT_EQ(panel.getSearchProgressBar()->format(), "55 % done");

    panel.showSearchFinished();
    // Starting disabled the button to prevent a second search during the first; finishing must
    // enable it again, or no further search could be started.
    EXPECT_TRUE(panel.getSearchButton()->isEnabled());
    EXPECT_FALSE(panel.getEventCountLabel()->isHidden());
    EXPECT_TRUE(panel.getSearchProgressBar()->isHidden());
    EXPECT_TRUE(panel.getCancelSearchButton()->isHidden());
}

TEST(SearchPanel, TextSettersReachTheirWidgets)
{
    QSearchPanelView panel;
    panel.setEventCountText("12 events");
    panel.setPlayStatusText("Stop");
    panel.setEventDetailsText("ticket\tline");
    EXPECT_EQ(panel.getEventCountLabel()->text(), "12 events");
    EXPECT_EQ(panel.getPlayStatusLabel()->text(), "Stop");
    // Read back as plain text, with the tab kept, so columns in the details survive.
    EXPECT_EQ(panel.getDetailsTextEdit()->toPlainText(), "ticket\tline");
}

TEST(SearchPanel, AreaBlockCountText)
{
    // Zero and negative counts both mean that no area is set. The text does not distinguish
    // singular and plural, so a count of 1 also reads "block(s)".
    const std::map<int, QString> cases = {
        {0, "No area set"}, {-3, "No area set"}, {12, "Area set with 12 block(s)"}, {1, "Area set with 1 block(s)"}};
    QSearchPanelView panel;
    EXPECT_EQ(panel.getAreaLabel()->text(), "No area set");
    // One panel takes all counts in the key order of the map: -3, 0, 1, 12. Each text must replace
    // the one before it completely.
    for (const auto &[count, text] : cases) {
        panel.setAreaBlockCount(count);
        EXPECT_EQ(panel.getAreaLabel()->text(), text) << count;
    }
}

TEST(SearchPanel, ResetFiltersTouchesOnlyPicturePlateToleranceAndDuration)
{
    QSearchPanelView panel;
    // The stream, shape and colour boxes have just one item on a new panel, so each needs a second
    // one before it can leave index 0.
    panel.getStreamSelectionBox()->addItem("camera", 7);
    panel.getStreamSelectionBox()->setCurrentIndex(1);
    panel.getShapeBox()->addItem("car", "car");
    panel.getShapeBox()->setCurrentIndex(1);
    panel.getColorBox()->addItem("red", "red");
    panel.getColorBox()->setCurrentIndex(1);
    // Every filter is moved off its start value, those that are reset as well as those that must
    // be kept, so that both outcomes can be seen.
    panel.getNativeEventTypeBox()->setCurrentIndex(3);
    panel.getCashEventTypeBox()->setCurrentIndex(2);
    panel.getLicensePlateEdit()->setText("AB-123-CD");
    panel.getLicensePlateToleranceBox()->setCurrentIndex(2);
    panel.getMinimalDurationBox()->setCurrentIndex(5);
    panel.getNativeEventSourceEdit()->setText("door");
    auto picture = QSharedPointer<QImage>::create(8, 8, QImage::Format_RGB32);
    picture->fill(Qt::red);
    QDefaultImageCanvas *canvas = panel.getThumbnailCanvasWidget();
    panel.getThumbnailCanvas()->setPicture(picture);
    // Confirms that the picture really is on the canvas; without this the check for "not red"
    // after the reset could pass on a canvas that never showed it.
    EXPECT_EQ(centreOf(canvas), QColor(Qt::red));
    // Created after setPicture(), so the one signal counted below belongs to the reset.
    QSignalSpy imageChanged(canvas, &QDefaultImageCanvas::imageChanged);

    panel.resetFilters();
    EXPECT_TRUE(panel.getLicensePlateEdit()->text().isEmpty());
    // Index 0 is "Contains" with the value -1, the same choice as on a new panel. For the duration
    // below, index 0 is "No one".
    EXPECT_EQ(panel.getLicensePlateToleranceBox()->currentIndex(), 0);
    EXPECT_EQ(panel.getMinimalDurationBox()->currentIndex(), 0);
    EXPECT_EQ(imageChanged.count(), 1);
    // Only the absence of red is checked, since the colour left behind depends on what the canvas
    // paints without a picture.
    EXPECT_NE(centreOf(canvas), QColor(Qt::red));

    // From here on the filters that resetFilters() must leave alone still hold the values set
    // above.
    EXPECT_EQ(panel.getStreamSelectionBox()->currentIndex(), 1);
    EXPECT_EQ(panel.getShapeBox()->currentIndex(), 1);
    EXPECT_EQ(panel.getColorBox()->currentIndex(), 1);
    EXPECT_EQ(panel.getNativeEventTypeBox()->currentIndex(), 3);
    EXPECT_EQ(panel.getCashEventTypeBox()->currentIndex(), 2);
    EXPECT_EQ(panel.getNativeEventSourceEdit()->text(), "door");
}

TEST(SearchPanel, HiddenRowsKeepTheirValuesAcrossModes)
{
    QSearchPanelView panel;
    panel.applySearchMode(4);
    panel.getLicensePlateEdit()->setText("XY");
    // Mode 3 hides the plate row. Changing the mode only shows and hides rows, so a text typed
    // earlier is there again when its mode returns.
    panel.applySearchMode(3);
    panel.applySearchMode(4);
    EXPECT_EQ(panel.getLicensePlateEdit()->text(), "XY");
}

TEST(SearchPanel, ListModelsAndIconSizeReachTheListView)
{
    QSearchPanelView panel;
    QStandardItemModel table, list;
    // The panel passes both on in the same order: the first model to the tree, the second to the
    // picture list.
    panel.setEventListModels(&table, &list);
    EXPECT_EQ(panel.getEventListView()->getTreeView()->model(), &table);
    EXPECT_EQ(panel.getEventListView()->getListView()->model(), &list);
    // Differs from the 126 x 80 a new list starts with, so the check cannot pass without the call.
    panel.setListIconSize(QSize(60, 40));
    EXPECT_EQ(panel.getEventListView()->getListView()->iconSize(), QSize(60, 40));
}
