// The maps page: its modes, the camera sliders against the item selected on
// a real picture map, the map items, and the credits dialog.
#include "PagesTestSupport.h"
#include "gui/config/views/QConfigMapsImage.h"
#include "gui/widgets/QIconLineEdit.h"
#include "gui/widgets/maps/QImageMapStyle.h"
#include "gui/widgets/maps/QMapWidget.h"
#include "support/gui/ModalBoxFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace PagesTest;

namespace
{

// The types used here are 1 for a camera, 3 for a mosaic and 4 for a device. Direction, radius and
// angle keep their defaults, which the selection test expects to read as 0.
QMapImageItem makeItem(int type, float x, float y, const QString &name)
{
    QMapImageItem item;
    item.setType(type);
    item.setPosition(x, y);
    item.setName(name);
    return item;
}

// Each test gets a fresh page without a map style. Controls are looked up on the page at every
// call, by label, text or accessor, so the tests hold no pointers of their own. Tests that need a
// picture with items call installStyle() first.
class MapsPage : public ::testing::Test
{
protected:
    QSlider *slider(const char *labelText) { return field<QSlider>(&page, QString::fromLatin1(labelText)); }
    QSlider *direction() { return slider("Direction:"); }
    QSlider *radius() { return slider("Radius:"); }
    QSlider *angle() { return slider("Angle:"); }
    QLineEdit *name() { return field<QLineEdit>(&page, QStringLiteral("Name:")); }
    QPushButton *addItem() { return button(&page, QStringLiteral("Add an item")); }
    QPushButton *deleteItem() { return page.deleteItemButton(); }
    QPushButton *selectMap() { return page.selectMapButton(); }
    // Two buttons on the page read "Cancel": the form's own, which the page hands out, and the one
    // in the add-item view. Leaving out the page's own button finds the other.
    QPushButton *addItemCancel()
    {
        for (QPushButton *b : page.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Cancel") && b != page.cancelButton())
                return b;
        return nullptr;
    }
    // A stack counts only if the map widget lies somewhere below it and it has exactly two pages.
    // Index 0 is the normal form and index 1 the add-item view.
    QStackedWidget *mapFormStack()
    {
        for (QStackedWidget *s : page.findChildren<QStackedWidget *>())
            if (s->isAncestorOf(page.mapWidget()) && s->count() == 2)
                return s;
        return nullptr;
    }

    // A picture map on the page's widget with a camera, a device and a
    // mosaic, connected to the page as the controller connects it.
    void installStyle()
    {
        picture = makePicture(dir, "plan.png", "white", 400, 300);
        ASSERT_FALSE(picture.isEmpty());
        style = std::make_unique<QImageMapStyle>(page.mapWidget());
        style->setImage(picture, QPixmap(picture));
        page.mapWidget()->setMapStyle(style.get());
        QObject::connect(style.get(), &QAbstractMapStyle::dataChanged, &page, &QConfigMapsImage::notifyChanged);
        QObject::connect(style.get(), &QAbstractMapStyle::itemModified, &page, &QConfigMapsImage::notifyItemChanged);
        QObject::connect(style.get(), &QAbstractMapStyle::itemSelected, &page, &QConfigMapsImage::updateItemInfo);
        QObject::connect(style.get(), &QAbstractMapStyle::itemDeselected, &page, &QConfigMapsImage::disableItemInfo);
        QMapImageItem camera = makeItem(1, 0.2f, 0.2f, QStringLiteral("camera"));
        // The camera's values fall between slider steps on purpose: 45.9, 0.257 and 60.5 show as
        // 45, 25 and 60. If showing them wrote back to the item, it would end up with 45, 0.25 and
        // 60, and expectItem() would report it.
        camera.setDirection(45.9f);
        camera.setRadius(0.257f);
        camera.setAngle(60.5f);
        page.addMapItem(camera);
        QMapImageItem device = makeItem(4, 0.5f, 0.4f, QStringLiteral("device"));
        // Values other than 0, so that a slider reset to 0 for this device would be noticed if it
        // reached the item.
        device.setDirection(10.0f);
        device.setRadius(0.5f);
        device.setAngle(30.0f);
        page.addMapItem(device);
        page.addMapItem(makeItem(3, 0.8f, 0.2f, QStringLiteral("mosaic")));
        page.resize(900, 700);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        // The picture's scale is known after its first paint.
        ASSERT_TRUE(QTest::qWaitFor([&] { return style->getRadiusScale() > 0; }, 5000));
    }
    // The index follows the order of the addMapItem() calls in installStyle(): 0 is the camera, 1
    // the device, 2 the mosaic. The item's position is converted to widget coordinates because the
    // mouse events go straight to the map widget.
    void pressOn(int index)
    {
        const QMapImageItem &item = style->getItems().at(index);
        const QPoint at = style->mapToWidget(item.getX(), item.getY());
        QTest::mousePress(page.mapWidget(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(page.mapWidget(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void pressBeside()
    {
        // Halfway across and 5 pixels above the bottom edge, away from the three items, whose y is
        // at most 0.4. A press here clears the selection.
        const QPoint at(page.mapWidget()->width() / 2, page.mapWidget()->height() - 5);
        QTest::mousePress(page.mapWidget(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(page.mapWidget(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Takes the item's own units, not slider steps: a radius of 0.37 belongs to slider position
    // 37, while direction and angle are the same number in both. The comparison allows for float
    // rounding, and a mismatch does not end the test.
    void expectItem(int index, float direction, float radius, float angle)
    {
        const QMapImageItem &item = page.mapItems().at(index);
        EXPECT_FLOAT_EQ(item.getDirection(), direction);
        EXPECT_FLOAT_EQ(item.getRadius(), radius);
        EXPECT_FLOAT_EQ(item.getAngle(), angle);
    }

    // Members are constructed in the order they are declared, so the icon theme exists before the
    // page builds its buttons. Moving it below the page would break the icon checks.
    TvTest::TestIconTheme icons{iconNames()};
    TvTest::TempDir dir;
    QString picture;
    QConfigMapsImage page;
    // Declared after the page and so destroyed before it, while the map widget it was made for
    // still exists.
    std::unique_ptr<QImageMapStyle> style;
};

} // namespace

TEST_F(MapsPage, LayoutAndTexts)
{
    EXPECT_NE(label(&page, QStringLiteral("<b>Maps configuration</b>")), nullptr);
    EXPECT_EQ(field<QIconLineEdit>(&page, QStringLiteral("Filter:")), page.filterLineEdit());
    EXPECT_TRUE(page.listView()->isHeaderHidden());
    EXPECT_EQ(page.listView()->indentation(), 0);
    EXPECT_EQ(page.mediaView()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(page.mediaView()->isHeaderHidden());
    EXPECT_EQ(button(&page, QStringLiteral("Remove")), page.removeButton());
    EXPECT_TRUE(TvTest::isIcon(page.removeButton()->icon(), "list-remove"));
    EXPECT_TRUE(TvTest::isIcon(page.addButton()->icon(), "list-add"));
    EXPECT_TRUE(TvTest::isIcon(page.cancelButton()->icon(), "document-revert"));
    EXPECT_TRUE(TvTest::isIcon(page.saveButton()->icon(), "document-save"));
    EXPECT_TRUE(TvTest::isIcon(page.createButton()->icon(), "document-new"));
    EXPECT_EQ(page.createButton()->text(), QStringLiteral("Create"));
    EXPECT_EQ(button(&page, QStringLiteral("Select map")), page.selectMapButton());
    EXPECT_EQ(button(&page, QStringLiteral("Delete an item")), page.deleteItemButton());
    EXPECT_NE(groupBox(&page, QStringLiteral("General")), nullptr);
    // The first pair fixes the element type, so the others can be plain braces. Radius ends at 100
    // because it is shown in hundredths; the two angles run to 360.
    for (auto [s, maximum] : {std::pair{direction(), 360}, {radius(), 100}, {angle(), 360}}) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->orientation(), Qt::Horizontal);
        EXPECT_EQ(s->minimum(), 0);
        EXPECT_EQ(s->maximum(), maximum);
    }
    QLabel *warning = page.angleWarningLabel();
    EXPECT_EQ(warning->text(), QStringLiteral("Warning : The angle of view of cameras are not displayed at this zoom "
                                              "level.\nIncrease zoom level to see them."));
    EXPECT_EQ(warning->styleSheet(), QStringLiteral("QLabel { color: orangered; }"));
    EXPECT_EQ(warning->alignment(), Qt::AlignCenter);
    QProgressBar *progress = page.progressBar();
    EXPECT_EQ(progress->format(), QStringLiteral("Configuration saving..."));
    EXPECT_EQ(progress->maximum(), 100);
    EXPECT_TRUE(page.mapWidget()->isEditable());
    EXPECT_TRUE(page.isFormShown());
    EXPECT_EQ(page.appendItemsButton()->text(), QStringLiteral("Add"));
    EXPECT_TRUE(page.appendItemsButton()->icon().isNull());
}

TEST_F(MapsPage, TextsAreTranslatedInThePageContext)
{
    // The translator has to exist before the page whose texts it changes. The fixture's page was
    // already built with the plain texts, hence a second page here.
    ContextTranslator translator;
    QConfigMapsImage translated;
    EXPECT_NE(label(&translated, QStringLiteral("<b>[QConfigMapsImage]Maps configuration</b>")), nullptr);
    EXPECT_NE(field<QLineEdit>(&translated, QStringLiteral("[QConfigMapsImage]Name:")), nullptr);
    EXPECT_NE(button(&translated, QStringLiteral("[QConfigMapsImage]Select map")), nullptr);
}

TEST_F(MapsPage, ConstructionState)
{
    // isVisible() is false for every child of a page that is not shown, so without this the checks
    // for hidden buttons would prove nothing.
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_TRUE(page.createButton()->isVisible());
    EXPECT_FALSE(page.createButton()->isEnabled());
    EXPECT_FALSE(page.cancelButton()->isVisible());
    EXPECT_FALSE(page.saveButton()->isVisible());
    EXPECT_FALSE(page.cancelButton()->isEnabled());
    EXPECT_FALSE(page.saveButton()->isEnabled());
    EXPECT_FALSE(page.removeButton()->isEnabled());
    EXPECT_TRUE(page.addButton()->isEnabled());
    EXPECT_FALSE(page.angleWarningLabel()->isVisible());
    EXPECT_FALSE(page.progressBar()->isVisible());
    // The sliders start enabled although nothing is selected, unlike the delete button. They are
    // first disabled when an item other than a camera is selected or an item is deleted.
    for (QSlider *s : {direction(), radius(), angle()}) {
        EXPECT_TRUE(s->isEnabled());
        EXPECT_EQ(s->value(), 0);
    }
    EXPECT_FALSE(deleteItem()->isEnabled());
    EXPECT_FALSE(addItem()->isEnabled());
    EXPECT_FALSE(name()->isEnabled());
    EXPECT_FALSE(selectMap()->isEnabled());
    EXPECT_FALSE(page.mediaView()->isEnabled());
    EXPECT_FALSE(page.appendItemsButton()->isVisible());
}

TEST_F(MapsPage, AddUnderTheListPreparesANewMapUntilABackgroundIsChosen)
{
    // The page starts in a state that the Add button must undo: an old name in the field and the
    // add-item view in front.
    page.setName(QStringLiteral("old"));
    page.setSaveEnabled(false);
    page.show();
    // Waits for the window to be active, not just exposed, because hasFocus() is true only in the
    // active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.showAddItemView();

    page.addButton()->click();
    EXPECT_TRUE(page.name().isEmpty());
    EXPECT_TRUE(name()->isEnabled());
    EXPECT_TRUE(name()->hasFocus());
    EXPECT_EQ(mapFormStack()->currentIndex(), 0);
    EXPECT_TRUE(selectMap()->isVisible());
    EXPECT_TRUE(selectMap()->isEnabled());
    EXPECT_TRUE(page.mediaView()->isEnabled());
    EXPECT_FALSE(page.appendItemsButton()->isVisible());
    EXPECT_TRUE(page.createButton()->isVisible());
    EXPECT_FALSE(page.createButton()->isEnabled());
    EXPECT_FALSE(page.cancelButton()->isVisible());
    EXPECT_FALSE(addItem()->isEnabled());

    // Cleared again so that the next checks show the effect of typing alone.
    page.setSaveEnabled(false);
    QTest::keyClicks(name(), QStringLiteral("Floor 2"));
    EXPECT_TRUE(page.cancelButton()->isEnabled());
    EXPECT_TRUE(page.saveButton()->isEnabled());
    // Typing enables Save, but the page is still in create mode, where Create takes the place of
    // Save and Cancel.
    EXPECT_FALSE(page.saveButton()->isVisible());
    EXPECT_FALSE(page.createButton()->isEnabled()); // only a background enables it

    page.setSaveEnabled(false);
    // Made read-only first, so that the check below shows updateMap() turning editing back on.
    page.mapWidget()->setEditable(false);
    page.updateMap();
    EXPECT_TRUE(page.mapWidget()->isEditable());
    EXPECT_TRUE(addItem()->isEnabled());
    EXPECT_TRUE(page.createButton()->isEnabled());
    EXPECT_TRUE(page.saveButton()->isEnabled());
    EXPECT_TRUE(page.cancelButton()->isEnabled());
}

TEST_F(MapsPage, AddItemViewAndBack)
{
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // Edit mode enables "Add an item", which is disabled on a new page; click() does nothing on a
    // disabled button.
    page.switchModeEdit();
    addItem()->click();
    EXPECT_EQ(mapFormStack()->currentIndex(), 1);
    EXPECT_TRUE(page.appendItemsButton()->isVisible());
    ASSERT_NE(addItemCancel(), nullptr);
    EXPECT_TRUE(addItemCancel()->isVisible());
    EXPECT_FALSE(selectMap()->isVisibleTo(&page));
    addItemCancel()->click();
    EXPECT_EQ(mapFormStack()->currentIndex(), 0);
    EXPECT_FALSE(page.appendItemsButton()->isVisible());
    EXPECT_FALSE(addItemCancel()->isVisible());
    EXPECT_TRUE(selectMap()->isVisible());
}

// Showing a selected item's values changes neither the item nor the map's
// modified state; only the operator's slider moves do.
TEST_F(MapsPage, SelectingAnItemShowsItsValuesWithoutChangingIt)
{
    ASSERT_NO_FATAL_FAILURE(installStyle());
    page.setSaveEnabled(false);

    pressOn(0);
    ASSERT_TRUE(style->hasSelectedItem());
    // The sliders hold whole numbers and the fraction is cut off, not rounded: 45.9 gives 45,
    // 0.257 times 100 is 25.7 and gives 25, and 60.5 gives 60.
    EXPECT_EQ(direction()->value(), 45);
    EXPECT_EQ(radius()->value(), 25);
    EXPECT_EQ(angle()->value(), 60);
    for (QSlider *s : {direction(), radius(), angle()})
        EXPECT_TRUE(s->isEnabled());
    EXPECT_TRUE(deleteItem()->isEnabled());
    expectItem(0, 45.9f, 0.257f, 60.5f);
    EXPECT_FALSE(page.saveButton()->isEnabled());

    pressOn(1); // a device: sliders off at 0, its values kept
    for (QSlider *s : {direction(), radius(), angle()}) {
        EXPECT_FALSE(s->isEnabled());
        EXPECT_EQ(s->value(), 0);
    }
    EXPECT_TRUE(deleteItem()->isEnabled());
    expectItem(1, 10.0f, 0.5f, 30.0f);
    expectItem(0, 45.9f, 0.257f, 60.5f);
    EXPECT_FALSE(page.saveButton()->isEnabled());

    // Back to the camera first, so that the sliders leave 0. A slider signals only when its value
    // changes, so going straight from the device to the mosaic would not test the reset.
    pressOn(0);
    pressOn(2); // a mosaic
    EXPECT_FALSE(radius()->isEnabled());
    expectItem(0, 45.9f, 0.257f, 60.5f);
    // The mosaic was made without these values, so zeros here mean that nothing of the camera's
    // values was carried over to it.
    expectItem(2, 0.0f, 0.0f, 0.0f);

    pressBeside();
    EXPECT_FALSE(style->hasSelectedItem());
    EXPECT_FALSE(deleteItem()->isEnabled());
    EXPECT_FALSE(page.saveButton()->isEnabled());
}

TEST_F(MapsPage, SliderMovesWriteToTheSelectedCamera)
{
    ASSERT_NO_FATAL_FAILURE(installStyle());
    pressOn(0);
    page.setSaveEnabled(false);
    // Created after the press, so it counts only the signals that come from the slider moves
    // below.
    QSignalSpy changed(style.get(), &QAbstractMapStyle::dataChanged);
    radius()->setValue(37);
    // Only the radius has changed, to 37 / 100. Direction and angle keep their fractions, so
    // moving one slider must not write the values of all three.
    expectItem(0, 45.9f, 0.37f, 60.5f);
    EXPECT_TRUE(page.saveButton()->isEnabled());
    EXPECT_TRUE(page.cancelButton()->isEnabled());
    direction()->setValue(200);
    angle()->setValue(90);
    expectItem(0, 200.0f, 0.37f, 90.0f);
    // Three moves must give at least one signal each; more are allowed.
    EXPECT_GE(changed.count(), 3);
    expectItem(1, 10.0f, 0.5f, 30.0f);
}

TEST_F(MapsPage, SliderMoveWithoutSelectionChangesNoItemButMarksTheMap)
{
    ASSERT_NO_FATAL_FAILURE(installStyle());
    page.setSaveEnabled(false);
    // A copy taken before the moves, to compare the items with afterwards.
    const QList<QMapImageItem> before = page.mapItems();
    radius()->setValue(60);
    direction()->setValue(100);
    const QList<QMapImageItem> after = page.mapItems();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after.at(i).getRadius(), before.at(i).getRadius());
        EXPECT_EQ(after.at(i).getDirection(), before.at(i).getDirection());
    }
    EXPECT_TRUE(page.saveButton()->isEnabled());
}

TEST_F(MapsPage, DeleteAnItemMarksTheMapAndDisablesTheItemControls)
{
    ASSERT_NO_FATAL_FAILURE(installStyle());
    // The delete button works only while an item is selected.
    pressOn(0);
    page.setSaveEnabled(false);
    deleteItem()->click();
    EXPECT_TRUE(page.saveButton()->isEnabled());
    EXPECT_TRUE(page.cancelButton()->isEnabled());
    for (QSlider *s : {direction(), radius(), angle()}) {
        // The reset to 0 must not reach the camera, which is still in the map at this point; the
        // last check of this test would show it.
        EXPECT_FALSE(s->isEnabled());
        EXPECT_EQ(s->value(), 0);
    }
    EXPECT_FALSE(deleteItem()->isEnabled());
    expectItem(0, 45.9f, 0.257f, 60.5f); // the controller deletes it
}

TEST_F(MapsPage, ItemsAndSlidersDoNothingToTheMapWithoutAStyle)
{
    QMapImageItem camera = makeItem(1, 0.5f, 0.5f, QStringLiteral("camera"));
    page.addMapItem(camera);
    // Without a style there is nowhere to keep an item, so the added camera is dropped.
    EXPECT_TRUE(page.mapItems().isEmpty());
    page.clearMapItems();
    radius()->setValue(50);
    // The slider move alone marks the page as changed, with or without a style.
    EXPECT_TRUE(page.saveButton()->isEnabled());
    EXPECT_TRUE(page.mapItems().isEmpty());

    ASSERT_NO_FATAL_FAILURE(installStyle());
    // Three and not four: the camera added before the style existed was not kept for later.
    ASSERT_EQ(page.mapItems().size(), 3);
    EXPECT_EQ(page.mapItems().at(2).getName(), QStringLiteral("mosaic"));
    page.clearMapItems();
    EXPECT_TRUE(page.mapItems().isEmpty());
    page.addMapItem(camera);
    // Clearing the form empties the map as well, which is why an item is added first.
    page.clearForm();
    EXPECT_TRUE(page.mapItems().isEmpty());
}

TEST_F(MapsPage, FormOperations)
{
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // The widgets that setFormEnabled() switches together. The buttons for adding and deleting an
    // item are not among them and stay disabled when the form is enabled.
    const QList<QWidget *> formSet = {name(), selectMap(), page.createButton(), page.mediaView()};
    page.setFormEnabled(true);
    for (QWidget *w : formSet)
        EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(addItem()->isEnabled());
    EXPECT_FALSE(deleteItem()->isEnabled());
    page.setFormEnabled(false);
    for (QWidget *w : formSet)
        EXPECT_FALSE(w->isEnabled());

    // Save starts out disabled here, so the check below shows that entering edit mode shows the
    // button without enabling it.
    page.setSaveEnabled(false);
    page.switchModeEdit();
    for (QWidget *w : formSet)
        EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(page.cancelButton()->isVisible());
    EXPECT_TRUE(page.saveButton()->isVisible());
    EXPECT_FALSE(page.saveButton()->isEnabled());
    EXPECT_FALSE(page.createButton()->isVisible());
    EXPECT_TRUE(addItem()->isEnabled());

    page.setName(QStringLiteral("Car park"));
    EXPECT_EQ(page.name(), QStringLiteral("Car park"));
    // Disabled first, so that the last loop shows clearForm() enabling the form again. It also
    // returns the page from edit mode to create mode.
    page.setFormEnabled(false);
    page.clearForm();
    EXPECT_TRUE(page.name().isEmpty());
    EXPECT_FALSE(page.cancelButton()->isVisible());
    EXPECT_FALSE(page.saveButton()->isVisible());
    EXPECT_TRUE(page.createButton()->isVisible());
    for (QWidget *w : formSet)
        EXPECT_TRUE(w->isEnabled());

    // One call switches both Save and Cancel, while Add and Remove each have their own. Those two
    // are set to the opposite of their state on a new page.
    page.setSaveEnabled(true);
    EXPECT_TRUE(page.cancelButton()->isEnabled());
    page.setSaveEnabled(false);
    EXPECT_FALSE(page.saveButton()->isEnabled());
    page.setAddEnabled(false);
    page.setRemoveEnabled(true);
    EXPECT_FALSE(page.addButton()->isEnabled());
    EXPECT_TRUE(page.removeButton()->isEnabled());
}

TEST_F(MapsPage, SettingTheSameModelTwiceKeepsTheSelectionWorking)
{
    auto *model = new QStandardItemModel(&page);
    model->appendRow(new QStandardItem(QStringLiteral("Ground floor")));
    model->appendRow(new QStandardItem(QStringLiteral("First floor")));
    using Setter = void (QConfigMapsImage::*)(QAbstractItemModel *);
    // Runs the same steps for the map list and the media list. The first pair names its type
    // because a pointer to a member function cannot be deduced from the braces.
    for (auto [set, view] : {std::pair<Setter, QTreeView *>{&QConfigMapsImage::setListModel, page.listView()},
                             {&QConfigMapsImage::setMediaModel, page.mediaView()}}) {
        (page.*set)(model);
        // The QPointer becomes null once the selection model is deleted, which lets the test
        // follow its lifetime.
        QPointer<QItemSelectionModel> first = view->selectionModel();
        (page.*set)(model);
        // Setting the same model again leaves the view with the selection model it has, so the
        // setter must not delete that one as if it had been replaced.
        ASSERT_FALSE(first.isNull());
        view->selectionModel()->select(model->index(1, 0), QItemSelectionModel::Select);
        EXPECT_TRUE(view->selectionModel()->isSelected(model->index(1, 0)));
        auto *other = new QStandardItemModel(&page);
        other->appendRow(new QStandardItem(QStringLiteral("Roof")));
        (page.*set)(other);
        // A different model gives the view a new selection model. The view does not delete the old
        // one itself, so this checks that the setter does.
        EXPECT_TRUE(first.isNull());
        view->selectionModel()->select(other->index(0, 0), QItemSelectionModel::Select);
        EXPECT_TRUE(view->selectionModel()->isSelected(other->index(0, 0)));
    }
}

TEST_F(MapsPage, CreditsDialogRunsModallyOverThePage)
{
    TvTest::ModalBoxFixture boxes;
    OpenedBox opened;
    // Has to be arranged before the dialog opens: showMapCredit() runs it modally and returns only
    // once it is closed.
    rejectNextBox(boxes, opened);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.showMapCredit();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.records()[0].className, QStringLiteral("QMapBoxCreditDialog"));
    EXPECT_EQ(boxes.records()[0].title, QStringLiteral("Credits"));
    EXPECT_EQ(opened.parent.data(), &page);
    EXPECT_TRUE(opened.modal);
}
