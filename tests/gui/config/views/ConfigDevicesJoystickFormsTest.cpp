// The joystick form and the program form.

#include "ConfigDevicesTestSupport.h"

#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

using namespace ConfigDevicesTest;

namespace
{

// Checks the joystick form and the program form on the fixture's page: how they are laid out at
// first, which edits mark the page as modified, and what survives when showForm rebuilds the
// sections. The last point matters most, as the list views carry models and selections that are
// set once and must outlive any switch between form types.
class ConfigDevicesJoystickForms : public PageTest
{
};

TEST_F(ConfigDevicesJoystickForms, FreshFormAsLaidOut)
{
    EXPECT_FALSE(page->addHotKeyButton()->isEnabled());
    EXPECT_FALSE(page->removeHotKeyButton()->isEnabled());
    EXPECT_EQ(page->addHotKeyButton()->text(), QStringLiteral("Add"));
    EXPECT_EQ(page->removeHotKeyButton()->text(), QStringLiteral("Remove"));
    EXPECT_EQ(page->updateJoystickListButton()->text(), QStringLiteral("Update joystick list"));
    EXPECT_EQ(child<QGroupBox>("joystickSelectBox")->title(), QStringLiteral("Select a joystick"));
    EXPECT_EQ(child<QGroupBox>("joystickHotKeysBox")->title(), QStringLiteral("Hot keys configuration"));
    // Comparing the whole list also rules out further or repeated captions.
    EXPECT_EQ(captions("joystickGeneralBox"), QStringList{"Name:"});
    EXPECT_EQ(captions("programGeneralBox"), QStringList{"Name:"});
    for (const char *box : {"joystickGeneralBox", "joystickSelectBox", "joystickHotKeysBox", "programGeneralBox"})
        EXPECT_EQ(child(box)->layout()->contentsMargins(), QMargins(0, 0, 0, 0)) << box;

    QTreeView *hotKeys = page->joystickHotKeysView();
    EXPECT_EQ(hotKeys->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(hotKeys->alternatingRowColors());
    EXPECT_EQ(hotKeys->selectionBehavior(), QAbstractItemView::SelectItems);
    for (QTreeView *view : {hotKeys, page->joystickListView()}) {
        EXPECT_EQ(view->indentation(), 0);
        EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_FALSE(view->isHidden());
    }
    // Index 0 means that the view is the first item of its box, ahead of the buttons.
    EXPECT_EQ(child<QGroupBox>("joystickSelectBox")->layout()->indexOf(page->joystickListView()), 0);
    EXPECT_EQ(child<QGroupBox>("joystickHotKeysBox")->layout()->indexOf(hotKeys), 0);
}

TEST_F(ConfigDevicesJoystickForms, JoystickNameMarksModifiedProgramNameDoesNot)
{
    page->showForm(QConfigDevices::PageJoystick, false, false, 7, false);
    // Cleared after showForm and right before typing, so that only the key presses can set the
    // mark.
    page->setFormModified(false);
    QTest::keyClicks(child<QLineEdit>("joystickNameEdit"), QStringLiteral("Pad"));
    EXPECT_TRUE(modified());
    EXPECT_EQ(page->joystickName(), QStringLiteral("Pad"));

    page->showForm(QConfigDevices::PageProgram, false, false, 9, false);
    page->setFormModified(false);
    QTest::keyClicks(child<QLineEdit>("programNameEdit"), QStringLiteral("Tour"));
    EXPECT_FALSE(modified());
    page->setProgramNameEnabled(false);
    EXPECT_FALSE(child("programNameEdit")->isEnabled());
}

TEST_F(ConfigDevicesJoystickForms, RebuildsKeepTheListViewsWithTheirModelsAndSelections)
{
    QStandardItemModel joysticks(3, 1);
    QStandardItemModel hotKeys(2, 3);
    page->setJoysticksModel(&joysticks);
    page->setHotKeysModel(&hotKeys, 0, nullptr);
    // QPointer turns null when its widget is destroyed. A rebuild that recreated a view therefore
    // fails an assertion below instead of leaving a dangling pointer.
    QPointer<QTreeView> list = page->joystickListView();
    QPointer<QTreeView> keys = page->joystickHotKeysView();
    QPointer<QLineEdit> name = child<QLineEdit>("joystickNameEdit");
    // A view gets a new selection model when its model is set, so rows can be selected only after
    // the two set calls above. The hot key selection is one cell, row 1 and column 2, as that view
    // selects items and not rows.
    list->selectionModel()->select(joysticks.index(2, 0), QItemSelectionModel::Select);
    keys->selectionModel()->select(hotKeys.index(1, 2), QItemSelectionModel::Select);

    // Joystick type 7 alternates with types that hide its sections, once with a single type
    // between (2) and once with two in a row (0, 9). It ends on 7, so the checks see a rebuilt
    // form.
    for (int formType : {7, 2, 7, 0, 9, 7})
        page->showForm(QConfigDevices::PageJoystick, false, false, formType, false);

    ASSERT_FALSE(list.isNull());
    ASSERT_FALSE(keys.isNull());
    ASSERT_FALSE(name.isNull());
    EXPECT_EQ(page->joystickListView(), list.data());
    EXPECT_EQ(list->model(), &joysticks);
    EXPECT_EQ(keys->model(), &hotKeys);
    EXPECT_TRUE(list->selectionModel()->isSelected(joysticks.index(2, 0)));
    EXPECT_TRUE(keys->selectionModel()->isSelected(hotKeys.index(1, 2)));
    // Keeping the object is not enough: the view must also be back at its place in the layout, and
    // the name row must exist once.
    EXPECT_EQ(child<QGroupBox>("joystickSelectBox")->layout()->indexOf(list), 0);
    EXPECT_EQ(captions("joystickGeneralBox"), QStringList{"Name:"});
    EXPECT_TRUE(strayLabels(child("joystickGeneralBox")).isEmpty());
}

} // namespace
