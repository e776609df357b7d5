// The Hot keys and Expert mode tabs of the general page: the Remove buttons,
// the set-up of both views with the controller's models, delegate and event
// filter, the edit triggers and the interface profile list.

#include "ConfigGeneralTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace ConfigGeneralTest;

namespace
{

// A table of rows x columns editable text cells.
std::unique_ptr<QStandardItemModel> tableModel(int rows, int columns)
{
    // The model takes ownership of the items set below, so they are deleted with it. The caller
    // keeps the model, as a view does not own the one it is given.
    auto model = std::make_unique<QStandardItemModel>(rows, columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            model->setItem(r, c, new QStandardItem(QStringLiteral("cell %1.%2").arg(r).arg(c)));
    }
    return model;
}

// Lists the resize modes by column number. The header takes its sections from the model, so the
// view needs one before this gives a useful result.
QList<QHeaderView::ResizeMode> resizeModes(const QTreeView *view)
{
    QList<QHeaderView::ResizeMode> modes;
    for (int i = 0; i < view->header()->count(); ++i)
        modes << view->header()->sectionResizeMode(i);
    return modes;
}

// The delegate's editors (line edits) open in the view's viewport.
int openEditors(const QTreeView *view)
{
    // A closed editor is hidden at once but deleted later by the event loop, so a count of the
    // visible ones is not disturbed by leftovers.
    int n = 0;
    for (const QLineEdit *editor : view->viewport()->findChildren<QLineEdit *>()) {
        if (editor->isVisible())
            ++n;
    }
    return n;
}

// A user's double click: press, release, then the second press as a double click.
void doubleClick(QWidget *widget, const QPoint &at)
{
    // For an item view the widget has to be the viewport: the cells receive their mouse events
    // there, and visualRect gives positions in its coordinates.
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
}

// Shows the page on the tab that holds view, laid out, so that cells can be clicked.
void showTabOf(QConfigGeneral &page, QWidget *view)
{
    QTabWidget *tabs = tabWidgetOf(page);
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(view))
            tabs->setCurrentIndex(i);
    }
    // The size leaves room for the rows and columns. Showing the page and running the event loop
    // lets the layout settle, so that visualRect returns the cells' real places.
    page.resize(900, 700);
    page.show();
    QApplication::processEvents();
}

// A page whose hot key view the controller has set up with a four-column
// model, a delegate and a recording filter, shown on the Hot keys tab.
struct ShownHotKeysPage {
    ShownHotKeysPage() : model(tableModel(3, 4))
    {
        // The set-up comes before the showing, so the view already has its rows when the page is
        // laid out. The model, delegate and filter stay the property of this struct, and the page
        // must not delete them.
        page.setupHotKeysView(&filter, true, model.get(), &delegate);
        view = page.hotKeysView();
        showTabOf(page, view);
    }

    // Being declared first, the page is destroyed last. The filter, the delegate and the model go
    // before it, while its view still exists.
    QConfigGeneral page;
    std::unique_ptr<QStandardItemModel> model;
    QStyledItemDelegate delegate;
    EventRecorder filter;
    QTreeView *view = nullptr;
};

TEST(ConfigGeneralLists, RemoveButtonsStartDisabledAndChangeOnlyOnADifferentState)
{
    QConfigGeneral page;
    EXPECT_FALSE(page.hotKeyRemoveButton()->isEnabled());
    EXPECT_FALSE(page.expertModeRemoveButton()->isEnabled());
    EXPECT_TRUE(page.hotKeyAddButton()->isEnabled());
    EXPECT_TRUE(page.expertModeAddButton()->isEnabled());

    // Pairs a Remove button with the setter that switches it, so both tabs go through the same
    // sequence.
    const std::pair<QPushButton *, void (QConfigGeneral::*)(bool)> buttons[] = {
        {page.hotKeyRemoveButton(), &QConfigGeneral::setHotKeyRemoveEnabled},
        {page.expertModeRemoveButton(), &QConfigGeneral::setExpertModeRemoveEnabled},
    };
    for (const auto &[button, setEnabled] : buttons) {
        // A new recorder for each button starts the counts at zero.
        EventRecorder recorder;
        button->installEventFilter(&recorder);
        (page.*setEnabled)(false);
        // The button is disabled from the start, so disabling it again sends no event.
        EXPECT_EQ(recorder.count(button, QEvent::EnabledChange), 0);
        (page.*setEnabled)(true);
        (page.*setEnabled)(true);
        EXPECT_TRUE(button->isEnabled());
        // Of the two calls with true only the first changes the state, hence one event. The two
        // calls with false below add one more, which makes 2.
        EXPECT_EQ(recorder.count(button, QEvent::EnabledChange), 1);
        (page.*setEnabled)(false);
        (page.*setEnabled)(false);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(recorder.count(button, QEvent::EnabledChange), 2);
        // The recorder ends with this turn of the loop while the button lives on, so the filter is
        // taken off first.
        button->removeEventFilter(&recorder);
    }
    // Each operation touches its own button only.
    page.setHotKeyRemoveEnabled(true);
    // Both buttons leave the loop disabled, so an expert mode button found enabled here could only
    // come from the hot key call.
    EXPECT_FALSE(page.expertModeRemoveButton()->isEnabled());
}

TEST(ConfigGeneralLists, HotKeysViewIsBuiltForTheControllersEditing)
{
    QConfigGeneral page;
    QTreeView *view = page.hotKeysView();
    // Without indentation the first column starts at the edge, so the tree view looks like a flat
    // table.
    EXPECT_EQ(view->indentation(), 0);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectItems);
    // No user action opens an editor by itself. The view's edit() can still be called from code,
    // as a test below does.
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(view->alternatingRowColors());
    EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(page.hotKeyAddButton()->text(), QStringLiteral("Add"));
    EXPECT_EQ(page.hotKeyRemoveButton()->text(), QStringLiteral("Remove"));
    QWidget *tab = tabPage(page, QStringLiteral("Hot keys"));
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->isAncestorOf(view));
    EXPECT_TRUE(tab->isAncestorOf(page.hotKeyAddButton()));
}

TEST(ConfigGeneralLists, SetupHotKeysViewStretchesActionAndParameterColumns)
{
    // One set-up of the view: whether there is a joystick column, how many columns the model has,
    // and the resize mode expected for each of them.
    struct Case {
        bool joystick;
        int columns;
        QList<QHeaderView::ResizeMode> modes;
    };
    const auto I = QHeaderView::Interactive;
    const auto S = QHeaderView::Stretch;
    // The joystick column moves the stretched pair by one: columns 2 and 3 with it, 1 and 2
    // without. The last case shows that the flag decides and not the column count, as a fourth
    // column without a joystick stays interactive.
    const Case cases[] = {{true, 4, {I, I, S, S}}, {false, 3, {I, S, S}}, {false, 4, {I, S, S, I}}};
    for (const Case &c : cases) {
        QConfigGeneral page;
        auto model = tableModel(3, c.columns);
        QStyledItemDelegate delegate;
        EventRecorder filter;
        page.setupHotKeysView(&filter, c.joystick, model.get(), &delegate);
        QTreeView *view = page.hotKeysView();
        EXPECT_EQ(view->model(), model.get());
        EXPECT_EQ(view->itemDelegate(), &delegate);
        // If the last section were set to stretch, it would fill the spare width whatever its own
        // mode says, for example the interactive column 3 of the last case.
        EXPECT_FALSE(view->header()->stretchLastSection());
        EXPECT_EQ(view->header()->defaultAlignment(), Qt::AlignLeft);
        EXPECT_EQ(resizeModes(view), c.modes) << c.joystick << " " << c.columns;
    }
}

TEST(ConfigGeneralLists, SetupHotKeysViewWithAModelShortOfColumnsStretchesWhatExists)
{
    QConfigGeneral page;
    auto model = tableModel(2, 3);
    QStyledItemDelegate delegate;
    EventRecorder filter;
    // With the joystick flag, columns 2 and 3 are to be stretched, but this model ends at column
    // 2. The set-up has to leave out the absent column and still stretch the other.
    page.setupHotKeysView(&filter, true, model.get(), &delegate);
    EXPECT_EQ(
        resizeModes(page.hotKeysView()),
        (QList<QHeaderView::ResizeMode>{QHeaderView::Interactive, QHeaderView::Interactive, QHeaderView::Stretch}));
}

TEST(ConfigGeneralLists, HotKeysFilterSeesKeysInTheViewAndMouseInItsViewport)
{
    ShownHotKeysPage shown;
    QTreeView *view = shown.view;
    EventRecorder &filter = shown.filter;

    // A key press goes to the view itself, whereas a mouse press goes to its viewport. The filter
    // has to be installed on both, or the controller would miss one kind of input.
    QTest::keyClick(view, Qt::Key_F5);
    EXPECT_TRUE(filter.saw(view, QEvent::KeyPress));
    const QRect cell = view->visualRect(shown.model->index(1, 2));
    // A cell that is not laid out has an invalid rectangle, and the click below would then miss
    // its aim.
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(filter.saw(view->viewport(), QEvent::MouseButtonPress));
}

TEST(ConfigGeneralLists, ClickingAHotKeyCellOpensNoEditor)
{
    ShownHotKeysPage shown;
    QTreeView *view = shown.view;
    QStandardItemModel *model = shown.model.get();

    // The middle row is tried in every column with a click, a double click and F2, the usual ways
    // for a user to start editing.
    for (const int column : {0, 1, 2, 3}) {
        const QModelIndex index = model->index(1, column);
        const QPoint centre = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        doubleClick(view->viewport(), centre);
        QTest::keyClick(view, Qt::Key_F2);
        // Lets posted events run before the count, so an editor opened with a delay would be seen
        // too.
        QApplication::processEvents();
        EXPECT_EQ(openEditors(view), 0) << column;
    }
    // Only the controller opens one.
    view->edit(model->index(0, 2));
    // edit() works without regard to the edit triggers, so the delegate opens its editor although
    // the user's actions above opened none.
    EXPECT_EQ(openEditors(view), 1);
}

TEST(ConfigGeneralLists, ExpertModeViewStretchesBothColumnsAndEditsOnDoubleClick)
{
    QConfigGeneral page;
    QTreeView *view = page.expertModeView();
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectItems);
    EXPECT_TRUE(view->alternatingRowColors());
    // The triggers are compared with those of a new QTreeView: this view keeps Qt's defaults,
    // which include the double click, whereas the hot key view has none.
    EXPECT_EQ(view->editTriggers(), QTreeView().editTriggers());

    auto model = tableModel(3, 2);
    page.setupExpertModeView(model.get());
    EXPECT_EQ(view->model(), model.get());
    EXPECT_FALSE(view->header()->stretchLastSection());
    EXPECT_EQ(view->header()->defaultAlignment(), Qt::AlignLeft);
    // Both columns stretch, so they share the width of the view between them.
    EXPECT_EQ(resizeModes(view), (QList<QHeaderView::ResizeMode>{QHeaderView::Stretch, QHeaderView::Stretch}));

    // The model has to be in place first, since the cell's position is asked for right after the
    // page is shown.
    showTabOf(page, view);
    const QPoint centre = view->visualRect(model->index(1, 1)).center();
    doubleClick(view->viewport(), centre);
    QApplication::processEvents();
    EXPECT_EQ(openEditors(view), 1);
}

TEST(ConfigGeneralLists, ExpertModeRowHoldsProfileChoiceWithoutMarkingTheForm)
{
    QConfigGeneral page;
    QComboBox *profiles = page.expertModeProfileCombo();
    ASSERT_EQ(profiles->count(), 3);
    // The profile number equals the item's position here, unlike the protocol numbers of the user
    // session.
    const std::pair<const char *, int> items[] = {{"Default", 0}, {"Minimal", 1}, {"Complete", 2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(profiles->itemText(i), QString::fromLatin1(items[i].first));
        EXPECT_EQ(profiles->itemData(i).toInt(), items[i].second);
    }
    EXPECT_EQ(profiles->currentText(), QStringLiteral("Default"));
    EXPECT_EQ(page.expertModeNewKeyEdit()->placeholderText(), QStringLiteral("New key"));
    EXPECT_EQ(page.expertModeApplyButton()->text(), QStringLiteral("Apply"));
    EXPECT_EQ(page.expertModeAddButton()->text(), QStringLiteral("Add"));
    EXPECT_EQ(page.expertModeRemoveButton()->text(), QStringLiteral("Remove"));

    // The box starts on "Default" at index 0, so index 1 is a real change that the form has to
    // ignore.
    profiles->setCurrentIndex(1);
    QTest::keyClicks(page.expertModeNewKeyEdit(), "settings.x");
    page.expertModeApplyButton()->click();
    page.expertModeAddButton()->click();
    page.hotKeyAddButton()->click();
    // Covers the five actions above at once, including the Add button of the Hot keys tab, because
    // a mark set by one of them would remain.
    EXPECT_TRUE(isUnmodified(page));

    QWidget *tab = tabPage(page, QStringLiteral("Expert mode"));
    ASSERT_NE(tab, nullptr);
    // The casts give the list a single element type, as the view, the combo box and the line edit
    // are of different classes.
    for (QWidget *widget : {static_cast<QWidget *>(page.expertModeView()), static_cast<QWidget *>(profiles),
                            static_cast<QWidget *>(page.expertModeNewKeyEdit())})
        EXPECT_TRUE(tab->isAncestorOf(widget));
}

} // namespace
