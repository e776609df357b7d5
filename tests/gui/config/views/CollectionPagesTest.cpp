// The mosaics, cycles and window-groups pages: their shared layout, states and
// operations, the moves of members, and each page's own texts and fields.
#include "PagesTestSupport.h"
#include "SavingProgressChecks.h"
#include "gui/config/views/QConfigCycles.h"
#include "gui/config/views/QConfigMosaics.h"
#include "gui/config/views/QConfigWindowGroups.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/widgets/QGradientLines.h"
#include "gui/widgets/QIconLineEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

using namespace PagesTest;

namespace
{

// gtest makes a new fixture object for each test, so the icon theme is in place before a test body
// builds its first page and outlives the pages that are locals of that body.
class CollectionPages : public ::testing::Test
{
protected:
    TvTest::TestIconTheme icons{iconNames()};
};

// Finds the edit by the caption of its form row, so one helper serves all three pages. The caption
// is the untranslated one; the translation test looks up its tagged captions itself.
QLineEdit *nameEdit(QWidget *page)
{
    return field<QLineEdit>(page, QStringLiteral("Name:"));
}

// Records the reason of every focus-in of a widget.
class FocusReasons : public QObject
{
public:
    // The recorder watches from the moment it is constructed, so focus-ins that came earlier are
    // not in the list. It does not own the widget, and Qt drops the filter when the recorder is
    // destroyed.
    explicit FocusReasons(QWidget *w) { w->installEventFilter(this); }
    QList<Qt::FocusReason> reasons;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            reasons << static_cast<QFocusEvent *>(event)->reason();
        // Returning false passes the event on, so the widget still gains focus as it would without
        // the recorder.
        return false;
    }
};

// Builds rows that can be recognised whole after a move, because every part derives from the row
// number. Row 2 gets the text "C", the data 102, an icon of colour (40, 100, 200) and "c" in the
// second column. The parent owns the model. Rows must stay at 13 or fewer, since 20 * 13 = 260 is
// no valid colour component.
QStandardItemModel *memberModel(QObject *parent, int rows)
{
    auto *model = new QStandardItemModel(parent);
    for (int row = 0; row < rows; ++row) {
        const QString letter(QChar(u'A' + row));
        auto *first = new QStandardItem(letter);
        // Data under a role of its own shows whether a move carries more than the visible text and
        // icon.
        first->setData(100 + row, Qt::UserRole + 1);
        QPixmap pixmap(8, 8);
        pixmap.fill(QColor(20 * row, 100, 200));
        first->setIcon(QIcon(pixmap));
        auto *second = new QStandardItem(letter.toLower());
        model->appendRow({first, second});
    }
    return model;
}

// Puts the order of the rows into one string, so a whole arrangement compares at once: "ACBD"
// means that B and C have changed places. The second column is not read here.
QString rowsText(QStandardItemModel *model)
{
    QString text;
    for (int row = 0; row < model->rowCount(); ++row)
        text += model->item(row, 0)->text();
    return text;
}

// selectedRows(0) reports a row when all its columns are selected, which is why the tests select
// with the Rows flag on the two-column model. The indexes come in the order of the selection, not
// of the rows, so they are sorted before they are compared with a fixed list.
QList<int> selectedRows(QTreeView *view)
{
    QList<int> rows;
    for (const QModelIndex &index : view->selectionModel()->selectedRows(0))
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

// ---- the shared layout, through the cycles page ----

TEST_F(CollectionPages, LayoutOfTheCyclesPage)
{
    QConfigCycles page;
    EXPECT_NE(label(&page, QStringLiteral("<b>Cycles configuration</b>")), nullptr);
    EXPECT_EQ(page.findChildren<QLineSeparator *>().size(), 1);
    EXPECT_EQ(page.layout()->contentsMargins(), QMargins(0, 0, 0, 0));

    // The accessor must return the very widget that stands in the captioned row. The button checks
    // below compare lookup and accessor in the same way.
    EXPECT_EQ(field<QIconLineEdit>(&page, QStringLiteral("Filter:")), page.filterLineEdit());
    QTreeView *list = page.listView();
    EXPECT_TRUE(list->isHeaderHidden());
    EXPECT_EQ(list->indentation(), 0);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(button(&page, QStringLiteral("Remove")), page.removeButton());
    EXPECT_EQ(button(&page, QStringLiteral("Add")), page.addButton());
    EXPECT_TRUE(TvTest::isIcon(page.removeButton()->icon(), "list-remove"));
    EXPECT_TRUE(TvTest::isIcon(page.addButton()->icon(), "list-add"));

    QGroupBox *general = groupBox(&page, QStringLiteral("General"));
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(formLabels(qobject_cast<QFormLayout *>(general->layout())),
              QStringList({QStringLiteral("Id:"), QStringLiteral("Name:"), QStringLiteral("Delay (in seconds):")}));
    QLineEdit *name = nameEdit(&page);
    ASSERT_NE(name, nullptr);
    // No validator, and the default maximum length of QLineEdit: the page puts no limit of its own
    // on names.
    EXPECT_EQ(name->validator(), nullptr);
    EXPECT_EQ(name->maxLength(), 32767);
    QPushButton *copy = buttonWithIcon(&page, "edit-copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->text().isEmpty());

    QGroupBox *members = groupBox(&page, QStringLiteral("Cycle streams"));
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(page.mediaView()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(page.mediaView()->isHeaderHidden());
    EXPECT_EQ(page.itemView()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(page.itemView()->isHeaderHidden());
    EXPECT_EQ(page.itemView()->indentation(), 0);
    // These buttons have no text, so the icon name is what the tests find them by. Each must also
    // sit inside the members box, not merely somewhere on the page.
    for (const char *icon : {"go-next", "go-previous", "go-up", "go-down"}) {
        QPushButton *b = buttonWithIcon(&page, icon);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->text().isEmpty());
        EXPECT_TRUE(members->isAncestorOf(b));
    }
    EXPECT_EQ(buttonWithIcon(&page, "go-next"), page.appendItemsButton());
    EXPECT_EQ(buttonWithIcon(&page, "go-previous"), page.removeItemsButton());
    // The preview label is recognised by its style sheet. Exactly one label may carry this style,
    // because the preview picture test takes the label it works on by the same mark.
    int previews = 0;
    for (QLabel *l : members->findChildren<QLabel *>())
        previews += l->styleSheet() == QStringLiteral("background:black;");
    EXPECT_EQ(previews, 1);

    EXPECT_EQ(page.cancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(TvTest::isIcon(page.cancelButton()->icon(), "document-revert"));
    EXPECT_EQ(page.saveButton()->text(), QStringLiteral("Save"));
    EXPECT_TRUE(TvTest::isIcon(page.saveButton()->icon(), "document-save"));
    EXPECT_EQ(page.createButton()->text(), QStringLiteral("Create"));
    EXPECT_TRUE(TvTest::isIcon(page.createButton()->icon(), "document-new"));
    QProgressBar *progress = page.progressBar();
    EXPECT_TRUE(PagesTest::isSavingProgressBar(progress));
    EXPECT_TRUE(page.isFormShown());
}

TEST_F(CollectionPages, IdleStateAfterConstruction)
{
    QConfigCycles page;
    page.show();
    // isVisible() is false for every child of a page that is not shown, so without this wait the
    // checks for hidden buttons would pass whatever the page did.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_FALSE(page.removeButton()->isEnabled());
    EXPECT_TRUE(page.addButton()->isEnabled());
    EXPECT_FALSE(page.cancelButton()->isEnabled());
    EXPECT_FALSE(page.saveButton()->isEnabled());
    // Cancel and Save start both disabled and hidden. These are two separate states: typing
    // changes the first and the switch of mode changes the second.
    EXPECT_FALSE(page.cancelButton()->isVisible());
    EXPECT_FALSE(page.saveButton()->isVisible());
    EXPECT_TRUE(page.createButton()->isVisible());
    EXPECT_FALSE(page.createButton()->isEnabled());
    EXPECT_FALSE(page.progressBar()->isVisible());
    EXPECT_TRUE(label(&page, QStringLiteral("Id:"))->isVisible());
    EXPECT_TRUE(buttonWithIcon(&page, "edit-copy")->isVisible());
    EXPECT_TRUE(page.name().isEmpty());
    // The delay edit is still empty here, and an empty text reads as 0.
    EXPECT_EQ(page.delay(), 0);
    for (QWidget *w : {static_cast<QWidget *>(nameEdit(&page)), field<QWidget>(&page, "Delay (in seconds):"),
                       static_cast<QWidget *>(page.itemView()), static_cast<QWidget *>(page.mediaView())})
        EXPECT_FALSE(w->isEnabled());
}

// setFormEnabled switches exactly the editing set.
TEST_F(CollectionPages, FormEnabledSwitchesExactlyTheEditingSet)
{
    QConfigCycles page;
    // Remove, Cancel and Save start disabled. They are enabled first so that a
    // setFormEnabled(false) that reached too far would show up as a change.
    page.removeButton()->setEnabled(true);
    page.setSaveEnabled(true);
    const QList<QWidget *> editing = {nameEdit(&page),
                                      field<QWidget>(&page, "Delay (in seconds):"),
                                      page.appendItemsButton(),
                                      page.removeItemsButton(),
                                      buttonWithIcon(&page, "go-up"),
                                      buttonWithIcon(&page, "go-down"),
                                      page.createButton(),
                                      page.itemView(),
                                      page.mediaView()};
    // isEnabled() is also false under a disabled parent. These widgets staying enabled therefore
    // also proves that the form is not switched by disabling one of their ancestors, which would
    // be the short way to do it.
    const QList<QWidget *> others = {page.filterLineEdit(),
                                     page.listView(),
                                     page.addButton(),
                                     page.removeButton(),
                                     page.cancelButton(),
                                     page.saveButton(),
                                     buttonWithIcon(&page, "edit-copy")};
    // The form starts disabled, so the first pass is a real change. The second round checks that
    // switching off and on again leaves nothing behind.
    for (bool enabled : {true, false, true, false}) {
        page.setFormEnabled(enabled);
        for (QWidget *w : editing)
            EXPECT_EQ(w->isEnabled(), enabled) << w->metaObject()->className();
        for (QWidget *w : others)
            EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    }
}

TEST_F(CollectionPages, AddModeClearsAndFocusesTheNameAndLeavesTheListAlone)
{
    QConfigCycles page;
    auto *list = new QStandardItemModel(&page);
    list->appendRow(new QStandardItem(QStringLiteral("first cycle")));
    list->appendRow(new QStandardItem(QStringLiteral("second cycle")));
    page.setListModel(list);
    QStandardItemModel *members = memberModel(&page, 3);
    page.setItemModel(members);
    // Row 1 rather than row 0, so that a list reset to its first row would be noticed after the
    // click on Add.
    page.listView()->setCurrentIndex(list->index(1, 0));
    page.setRemoveEnabled(true);
    // Hiding the Id row beforehand lets the test tell that add mode does not bring it back.
    page.setIdVisible(false);
    page.setId(QStringLiteral("C7"));
    page.setName(QStringLiteral("old"));
    page.setDelay(30);
    // setDelay() has just enabled Cancel and Save, so they are set back before the page goes into
    // edit mode.
    page.setSaveEnabled(false);
    page.switchModeEdit();
    page.show();
    // Exposed is not enough here: keyboard focus goes to widgets of the active window, and both
    // hasFocus() and the recorded focus-in depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    // Created after the window is active, so focus changes caused by showing the page are not
    // counted.
    FocusReasons focus(nameEdit(&page));

    page.addButton()->click();
    EXPECT_TRUE(page.isFormShown());
    EXPECT_FALSE(page.cancelButton()->isVisible());
    EXPECT_FALSE(page.saveButton()->isVisible());
    EXPECT_TRUE(page.createButton()->isVisible());
    EXPECT_TRUE(page.createButton()->isEnabled());
    EXPECT_TRUE(nameEdit(&page)->isEnabled());
    EXPECT_TRUE(page.itemView()->isEnabled());
    EXPECT_TRUE(page.name().isEmpty());
    EXPECT_TRUE(field<QLineEdit>(&page, "Delay (in seconds):")->text().isEmpty());
    EXPECT_TRUE(nameEdit(&page)->hasFocus());
    // OtherFocusReason is what setFocus() uses when it is given no reason. A single entry means
    // that the name edit gained focus once.
    EXPECT_EQ(focus.reasons, QList<Qt::FocusReason>({Qt::OtherFocusReason}));
    // Left alone: the members, the list's selection, Add, Remove and the Id row.
    EXPECT_EQ(rowsText(members), QStringLiteral("ABC"));
    EXPECT_EQ(page.listView()->currentIndex().row(), 1);
    EXPECT_TRUE(page.addButton()->isEnabled());
    EXPECT_TRUE(page.removeButton()->isEnabled());
    EXPECT_FALSE(label(&page, QStringLiteral("Id:"))->isVisible());

    // The identifier was cleared: the copy puts an empty text on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    buttonWithIcon(&page, "edit-copy")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST_F(CollectionPages, TypingInAddModeEnablesTheHiddenCancelAndSave)
{
    QConfigWindowGroups page;
    page.switchModeAddWindowGroup(false);
    ASSERT_FALSE(page.saveButton()->isEnabled());
    // Typing must enable the buttons even though add mode keeps them hidden, so the enabling does
    // not depend on the mode.
    QTest::keyClicks(nameEdit(&page), QStringLiteral("Wall"));
    EXPECT_TRUE(page.cancelButton()->isEnabled());
    EXPECT_TRUE(page.saveButton()->isEnabled());
    // The page is never shown in this test, so isVisible() would be false in any case.
    // isVisibleTo() tells whether the button would appear if the page were shown.
    EXPECT_FALSE(page.cancelButton()->isVisibleTo(&page));
    EXPECT_FALSE(page.saveButton()->isVisibleTo(&page));
    page.switchModeEdit();
    EXPECT_TRUE(page.saveButton()->isVisibleTo(&page));
}

TEST_F(CollectionPages, EditModeShowsCancelAndSaveWithoutChangingTheirState)
{
    // Both starting states are tried on a fresh page. With one of them alone, a switchModeEdit()
    // that forced the buttons to that state would pass.
    for (bool saveEnabled : {false, true}) {
        QConfigMosaics page;
        page.setSaveEnabled(saveEnabled);
        page.switchModeEdit();
        EXPECT_TRUE(page.cancelButton()->isVisibleTo(&page));
        EXPECT_TRUE(page.saveButton()->isVisibleTo(&page));
        EXPECT_FALSE(page.createButton()->isVisibleTo(&page));
        EXPECT_EQ(page.cancelButton()->isEnabled(), saveEnabled);
        EXPECT_EQ(page.saveButton()->isEnabled(), saveEnabled);
        // Entering edit mode also enables the form, which is disabled after construction.
        EXPECT_TRUE(nameEdit(&page)->isEnabled());
        EXPECT_TRUE(page.patternComboBox()->isEnabled());
    }
}

TEST_F(CollectionPages, IdentifierRowNameAndCopy)
{
    QConfigMosaics page;
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QLabel *idTitle = label(&page, QStringLiteral("Id:"));
    QPushButton *copy = buttonWithIcon(&page, "edit-copy");
    // The title and the copy button of the Id row must hide and return together, or a lone button
    // would be left on the form.
    page.setIdVisible(false);
    EXPECT_FALSE(idTitle->isVisible());
    EXPECT_FALSE(copy->isVisible());
    page.setIdVisible(true);
    EXPECT_TRUE(idTitle->isVisible());
    EXPECT_TRUE(copy->isVisible());

    page.setId(QStringLiteral("M12"));
    // The value label is found by the text it now shows, so the lookup itself proves that setId()
    // reached the label.
    QLabel *id = label(&page, QStringLiteral("M12"));
    ASSERT_NE(id, nullptr);
    // The flag is masked rather than compared, so further interaction flags on the label are
    // allowed.
    EXPECT_TRUE(id->textInteractionFlags() & Qt::TextSelectableByMouse);
    copy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("M12"));

    page.setName(QStringLiteral("Hall"));
    EXPECT_EQ(page.name(), QStringLiteral("Hall"));
    EXPECT_EQ(nameEdit(&page)->text(), QStringLiteral("Hall"));
}

// The page's own connection on Add runs before the controller's.
TEST_F(CollectionPages, PageAddConnectionRunsBeforeOneMadeLater)
{
    QConfigCycles page;
    page.setName(QStringLiteral("kept until the page's slot"));
    // The starting text separates a slot that never ran from one that ran and found an empty name.
    QString seen = QStringLiteral("not run");
    QObject::connect(page.addButton(), &QPushButton::clicked, [&] { seen = page.name(); });
    page.addButton()->click();
    EXPECT_EQ(seen, QString());
}

TEST_F(CollectionPages, SaveEnabledTouchesOnlyButtonsInTheOtherState)
{
    QConfigCycles page;
    page.setSaveEnabled(true);
    EXPECT_TRUE(page.cancelButton()->isEnabled());
    EXPECT_TRUE(page.saveButton()->isEnabled());
    // Puts the two buttons into different states, with Cancel enabled and Save disabled. The next
    // call must still enable Save, so the page has to look at each button by itself and cannot
    // conclude from Cancel, or from a remembered value, that there is nothing to do.
    page.saveButton()->setEnabled(false);
    page.setSaveEnabled(true);
    EXPECT_TRUE(page.saveButton()->isEnabled());
    page.setSaveEnabled(false);
    EXPECT_FALSE(page.cancelButton()->isEnabled());
    EXPECT_FALSE(page.saveButton()->isEnabled());
}

// Setting the model a view already has keeps its selection model: the page
// must not delete it.
TEST_F(CollectionPages, SettingTheSameModelTwiceKeepsTheSelectionWorking)
{
    QConfigMosaics page;
    // One model serves all three views in turn. Each view has a selection model of its own, so the
    // passes do not disturb one another.
    QStandardItemModel *model = memberModel(&page, 3);
    using Setter = void (QConfigMediaCollectionPage::*)(QAbstractItemModel *);
    // Pointers to the setters of the base page are paired with the view that each one fills, so
    // the same checks run for the list, the media and the member view.
    const std::vector<std::pair<Setter, QTreeView *>> views = {
        {&QConfigMediaCollectionPage::setListModel, page.listView()},
        {&QConfigMediaCollectionPage::setMediaModel, page.mediaView()},
        {&QConfigMediaCollectionPage::setItemModel, page.itemView()}};
    for (const auto &[set, view] : views) {
        (page.*set)(model);
        // The QPointer turns null when the selection model is destroyed, which a plain pointer
        // could not show. A view ignores setModel() with the model it already has and goes on
        // using the same selection model, so a setter that deletes the "old" one afterwards would
        // leave the view with a dangling pointer.
        QPointer<QItemSelectionModel> first = view->selectionModel();
        (page.*set)(model);
        // Fatal, because the lines below would otherwise use a deleted selection model.
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(view->selectionModel(), first.data());
        view->selectionModel()->select(model->index(1, 0), QItemSelectionModel::Select);
        EXPECT_TRUE(view->selectionModel()->isSelected(model->index(1, 0)));

        // Another model: the previous selection model goes.
        auto *other = memberModel(&page, 2);
        (page.*set)(other);
        // A view does not delete its former selection model on a change of model, so the page has
        // to. No event loop runs between the call and this check, so the deletion must happen
        // inside the setter.
        EXPECT_TRUE(first.isNull());
        ASSERT_NE(view->selectionModel(), nullptr);
        view->selectionModel()->select(other->index(0, 0), QItemSelectionModel::Select);
        EXPECT_TRUE(view->selectionModel()->isSelected(other->index(0, 0)));
    }
}

TEST_F(CollectionPages, PreviewPictureIsScaledToTheLabelOrCleared)
{
    TvTest::TempDir dir;
    const QString red = makePicture(dir, "red.png", "red", 64, 48);
    ASSERT_FALSE(red.isEmpty());
    const QString broken = QString::fromStdString(dir.file("broken.png"));
    {
        // The inner block closes the file, so the bytes are on disk before the page tries to load
        // them.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    QConfigCycles page;
    page.resize(800, 600);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QLabel *preview = nullptr;
    // Looks the label up by its style, since its text is empty and says nothing about it.
    for (QLabel *l : page.findChildren<QLabel *>())
        if (l->styleSheet() == QStringLiteral("background:black;"))
            preview = l;
    ASSERT_NE(preview, nullptr);

    // Three inputs must clear the preview: an empty path, a file that is no picture and a file
    // that does not exist. The red picture is set again in each pass, so every clearing starts
    // from a picture that is really shown.
    for (const QString &clearing : {QString(), broken, QString::fromStdString(dir.file("missing.png"))}) {
        page.setPreviewPicture(red);
        const QPixmap shown = preview->pixmap();
        ASSERT_FALSE(shown.isNull());
        // The file holds 64 by 48 pixels, but the pixmap must have exactly the size of the label.
        EXPECT_EQ(shown.size(), preview->size());
        const QColor centre = shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2);
        // The limits leave room for small changes of colour from scaling, while still ruling out
        // another picture or the black background.
        EXPECT_GT(centre.red(), 240);
        EXPECT_LT(centre.green(), 20);
        page.setPreviewPicture(clearing);
        EXPECT_TRUE(preview->pixmap().isNull()) << clearing.toStdString();
    }
}

// ---- moves ----

struct MoveCase {
    const char *name;
    // Row numbers to select before the move, in a model of six rows "ABCDEF".
    QList<int> selected;
    // -1 moves the selection up by one row and 1 moves it down.
    int direction;
    const char *rowsAfter;
    // Row numbers that must be selected afterwards. The selection follows the moved members and
    // does not stay on the old positions.
    QList<int> selectedAfter;
};

// Runs each case on a new page with a new model, then checks four things: the order, the
// selection, the signals of the model and that every item is still the same object with its data.
TEST_F(CollectionPages, MovesOfSelectedMembers)
{
    // Each selected row moves by one place unless it is at the edge or right behind a selected row
    // that cannot move. For {0, 1, 3} up, A is at the top, B is held behind A, and D passes C: the
    // result is "ABDCEF" with rows 0, 1 and 2 selected.
    const std::vector<MoveCase> cases = {
        {"first row up stays", {0}, -1, "ABCDEF", {0}},
        {"last row down stays", {5}, 1, "ABCDEF", {5}},
        {"middle pair down", {2, 3}, 1, "ABECDF", {3, 4}},
        {"middle pair up", {2, 3}, -1, "ACDBEF", {1, 2}},
        {"apart down", {1, 3}, 1, "ACBEDF", {2, 4}},
        {"apart up", {1, 4}, -1, "BACEDF", {0, 3}},
        {"nothing selected", {}, 1, "ABCDEF", {}},
        {"block at the end down stays whole", {4, 5}, 1, "ABCDEF", {4, 5}},
        {"block at the start up stays whole", {0, 1}, -1, "ABCDEF", {0, 1}},
        {"block at the start holds, another moves", {0, 1, 3}, -1, "ABDCEF", {0, 1, 2}},
        {"end row holds, a row apart moves", {3, 5}, 1, "ABCEDF", {4, 5}},
        {"block leaving the end up", {4, 5}, -1, "ABCEFD", {3, 4}},
    };
    for (const MoveCase &c : cases) {
        SCOPED_TRACE(c.name);
        QConfigMosaics page;
        QStandardItemModel *model = memberModel(&page, 6);
        page.setItemModel(model);
        // Keeps the item pointers by letter, so that the test can tell a moved item from a copy
        // with the same content.
        QHash<QString, QStandardItem *> items;
        for (int row = 0; row < 6; ++row)
            items.insert(model->item(row, 0)->text(), model->item(row, 0));
        QItemSelectionModel *selection = page.itemView()->selectionModel();
        // Sets a current index without selecting anything, so that the check for an invalid
        // current index after the move starts from a valid one. It has to be invalid even where no
        // row moves.
        selection->setCurrentIndex(model->index(2, 0), QItemSelectionModel::NoUpdate);
        for (int row : c.selected)
            selection->select(model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // A move is seen by listeners as rows taken out and put back. The spies are created after
        // the model is filled, so they count the signals of the move alone.
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        ASSERT_FALSE(page.saveButton()->isEnabled());

        page.moveSelectedItemDirection(c.direction);

        EXPECT_EQ(rowsText(model), QString::fromLatin1(c.rowsAfter));
        EXPECT_EQ(selectedRows(page.itemView()), c.selectedAfter);
        EXPECT_FALSE(selection->currentIndex().isValid());
        // Both buttons become enabled in every case, including those in which nothing is selected
        // or nothing can move.
        EXPECT_TRUE(page.cancelButton()->isEnabled());
        EXPECT_TRUE(page.saveButton()->isEnabled());
        // Counts the rows whose letter is not in its starting place: 0 for "ABCDEF", 2 for
        // "ABDCEF".
        int moved = 0;
        for (int row = 0; row < 6; ++row)
            moved += model->item(row, 0)->text() != QChar(u'A' + row);
        EXPECT_EQ(removed.count(), inserted.count());
        // If the order stays as it was, the model must not be touched at all; taking a row out and
        // putting it back in the same place would fail here.
        EXPECT_EQ(moved == 0, removed.count() == 0);
        for (int row = 0; row < 6; ++row) {
            QStandardItem *item = model->item(row, 0);
            // The letter leads back to the starting row: D gives 3, so its data must be 103 and
            // its icon colour (60, 100, 200), wherever the row now stands.
            const int original = item->text().at(0).unicode() - u'A';
            EXPECT_EQ(item, items.value(item->text()));
            EXPECT_EQ(item->data(Qt::UserRole + 1).toInt(), 100 + original);
            EXPECT_EQ(item->icon().pixmap(8, 8).toImage().pixelColor(4, 4), QColor(20 * original, 100, 200));
            // The second column must travel with the first.
            EXPECT_EQ(model->item(row, 1)->text(), item->text().toLower());
        }
    }
}

TEST_F(CollectionPages, UpAndDownButtonsMoveByOneRow)
{
    QConfigCycles page;
    QStandardItemModel *model = memberModel(&page, 4);
    page.setItemModel(model);
    // click() does nothing on a disabled button, and the arrow buttons are disabled until the form
    // is enabled.
    page.setFormEnabled(true);
    page.itemView()->selectionModel()->select(model->index(1, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    buttonWithIcon(&page, "go-down")->click();
    EXPECT_EQ(rowsText(model), QStringLiteral("ACBD"));
    // B went down from row 1 to row 2. The first click gives "ABCD" again and the second "BACD".
    // This works because the selection follows B from click to click.
    buttonWithIcon(&page, "go-up")->click();
    buttonWithIcon(&page, "go-up")->click();
    EXPECT_EQ(rowsText(model), QStringLiteral("BACD"));
    EXPECT_EQ(selectedRows(page.itemView()), QList<int>({0}));
}

// ---- each page's own ----

TEST_F(CollectionPages, EachPageTranslatesItsTextsInItsOwnContext)
{
    // Declared before the pages, so it exists while they are built and fill in their texts, and it
    // is destroyed after them.
    ContextTranslator translator;
    QConfigMosaics mosaics;
    QConfigCycles cycles;
    QConfigWindowGroups groups;
    const std::vector<std::pair<QWidget *, QString>> pages = {{&mosaics, QStringLiteral("QConfigMosaics")},
                                                              {&cycles, QStringLiteral("QConfigCycles")},
                                                              {&groups, QStringLiteral("QConfigWindowGroups")}};
    for (const auto &[page, context] : pages) {
        // A translated text is expected as its context in brackets followed by the source text,
        // such as "[QConfigCycles]Add". A text that the shared layout looked up in another page's
        // context, or not at all, is not found.
        const QString tag = QLatin1Char('[') + context + QLatin1Char(']');
        for (const char *text : {"Filter:", "Name:"})
            EXPECT_NE(field<QWidget>(page, tag + QLatin1String(text)), nullptr);
        EXPECT_NE(label(page, tag + QStringLiteral("Id:")), nullptr);
        for (const char *text : {"Remove", "Add", "Cancel", "Save", "Create"})
            EXPECT_NE(button(page, tag + QLatin1String(text)), nullptr);
        EXPECT_NE(groupBox(page, tag + QStringLiteral("General")), nullptr);
        EXPECT_EQ(page->findChild<QProgressBar *>()->format(), tag + QStringLiteral("Configuration saving..."));
    }
    // The tag stands inside the bold markup, so the markup is not part of the text to translate.
    EXPECT_NE(label(&mosaics, QStringLiteral("<b>[QConfigMosaics]Mosaics configuration</b>")), nullptr);
    EXPECT_NE(groupBox(&mosaics, QStringLiteral("[QConfigMosaics]Mosaic streams")), nullptr);
    EXPECT_NE(field<QLineEdit>(&cycles, QStringLiteral("[QConfigCycles]Delay (in seconds):")), nullptr);
    EXPECT_NE(groupBox(&cycles, QStringLiteral("[QConfigCycles]Cycle streams")), nullptr);
    EXPECT_NE(label(&groups, QStringLiteral("<b>[QConfigWindowGroups]Multi screens configuration</b>")), nullptr);
    EXPECT_NE(groupBox(&groups, QStringLiteral("[QConfigWindowGroups]Display items")), nullptr);
    // No item model has been set on this page, which must count as 0 members. The number is added
    // after the translated title.
    mosaics.updateMosaicStreamCount();
    EXPECT_NE(groupBox(&mosaics, QStringLiteral("[QConfigMosaics]Mosaic streams: 0")), nullptr);
}

TEST_F(CollectionPages, MosaicsPatternChoiceAndPreview)
{
    QConfigMosaics page;
    EXPECT_NE(label(&page, QStringLiteral("<b>Mosaics configuration</b>")), nullptr);
    QGroupBox *general = groupBox(&page, QStringLiteral("General"));
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(formLabels(qobject_cast<QFormLayout *>(general->layout())),
              QStringList({QStringLiteral("Id:"), QStringLiteral("Name:")}));
    QComboBox *pattern = page.patternComboBox();
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->sizeAdjustPolicy(), QComboBox::AdjustToContents);
    QMediaGridView *preview = page.patternPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getGridIndex(), -1);
    QGroupBox *members = groupBox(&page, QStringLiteral("Mosaic streams"));
    ASSERT_NE(members, nullptr);
    EXPECT_TRUE(members->isAncestorOf(pattern));
    EXPECT_TRUE(members->isAncestorOf(preview));

    // The pattern combo belongs to the widgets that the form switches, while the preview beside it
    // stays enabled throughout.
    EXPECT_FALSE(pattern->isEnabled());
    EXPECT_TRUE(preview->isEnabled());
    page.setFormEnabled(true);
    EXPECT_TRUE(pattern->isEnabled());
    page.setFormEnabled(false);
    EXPECT_FALSE(pattern->isEnabled());
    EXPECT_TRUE(preview->isEnabled());

    // Add mode keeps the pattern and the preview.
    pattern->addItems({QStringLiteral("Square"), QStringLiteral("1+5")});
    pattern->setCurrentIndex(1);
    page.setId(QStringLiteral("M3"));
    page.setName(QStringLiteral("Lobby"));
    // The form was disabled above, so it is add mode that enables the pattern combo here.
    page.switchModeAddMosaic(true);
    EXPECT_EQ(pattern->currentIndex(), 1);
    EXPECT_TRUE(pattern->isEnabled());
    EXPECT_EQ(page.patternPreview(), preview);
    EXPECT_TRUE(page.name().isEmpty());
    // Once cleared, the identifier label can no longer be found by its text, so all labels of the
    // page are checked.
    for (QLabel *l : page.findChildren<QLabel *>())
        EXPECT_NE(l->text(), QStringLiteral("M3")); // the identifier was cleared
}

TEST_F(CollectionPages, MosaicsMemberCountFollowsTheItemModel)
{
    QConfigMosaics page;
    auto *model = new QStandardItemModel(&page);
    page.setItemModel(model);
    // The test connects the count to both signals itself. A move takes a row out and puts it back,
    // so the title must be right again after the insertion and not stop at 2.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &page, &QConfigMosaics::updateMosaicStreamCount);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &page, &QConfigMosaics::updateMosaicStreamCount);
    // The box has to be fetched now: the lookup goes by the title, which carries a number as soon
    // as a row is added.
    QGroupBox *members = groupBox(&page, QStringLiteral("Mosaic streams"));
    ASSERT_NE(members, nullptr);
    for (const char *text : {"A", "B", "C"})
        model->appendRow(new QStandardItem(QString::fromLatin1(text)));
    EXPECT_EQ(members->title(), QStringLiteral("Mosaic streams: 3"));
    page.itemView()->selectionModel()->select(model->index(0, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    page.moveSelectedItemDown();
    EXPECT_EQ(members->title(), QStringLiteral("Mosaic streams: 3"));
    page.moveSelectedItemUp();
    EXPECT_EQ(members->title(), QStringLiteral("Mosaic streams: 3"));
    model->removeRows(0, 3);
    EXPECT_EQ(members->title(), QStringLiteral("Mosaic streams: 0"));
}

TEST_F(CollectionPages, CyclesDelayReadsAWholeNumberOrZero)
{
    QConfigCycles page;
    QLineEdit *delay = field<QLineEdit>(&page, QStringLiteral("Delay (in seconds):"));
    ASSERT_NE(delay, nullptr);
    // With neither validator nor mask the edit accepts any text, so delay() has to cope with
    // whatever was typed.
    EXPECT_EQ(delay->validator(), nullptr);
    EXPECT_TRUE(delay->inputMask().isEmpty());
    // The whole text must be an integer that fits an int. "12s" and "2.5" give 0 rather than 12 or
    // 2, and 2147483648, one above the largest int, gives 0 and does not wrap to a negative
    // number.
    const std::vector<std::pair<QString, int>> cases = {
        {QString(), 0},
        {QStringLiteral("12"), 12},
        {QStringLiteral("-4"), -4},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("12s"), 0},
        {QStringLiteral("2.5"), 0},
        {QStringLiteral("2147483647"), 2147483647},
        {QStringLiteral("2147483648"), 0},
        {QStringLiteral("99999999999"), 0},
    };
    for (const auto &[text, value] : cases) {
        delay->setText(text);
        EXPECT_EQ(page.delay(), value) << text.toStdString();
    }
}

TEST_F(CollectionPages, CyclesSetDelayAndTypingEnableSave)
{
    {
        QConfigCycles page;
        // Called on a fresh page, so it is setDelay() itself that enables Cancel and Save, with no
        // key pressed.
        page.setDelay(25);
        EXPECT_EQ(field<QLineEdit>(&page, QStringLiteral("Delay (in seconds):"))->text(), QStringLiteral("25"));
        EXPECT_EQ(page.delay(), 25);
        EXPECT_TRUE(page.cancelButton()->isEnabled());
        EXPECT_TRUE(page.saveButton()->isEnabled());
    }
    for (const char *row : {"Name:", "Delay (in seconds):"}) {
        // A new page for each row, because the first edit would leave Save enabled and hide a
        // missing connection of the second. The form is enabled first since a disabled edit takes
        // no keys.
        QConfigCycles page;
        page.setFormEnabled(true);
        QTest::keyClicks(field<QLineEdit>(&page, QString::fromLatin1(row)), QStringLiteral("7"));
        EXPECT_TRUE(page.saveButton()->isEnabled()) << row;
        EXPECT_TRUE(page.cancelButton()->isEnabled()) << row;
    }
    QConfigCycles page;
    page.setName(QStringLiteral("Night"));
    page.setDelay(40);
    // Add mode must empty the text of the delay, not merely set it to "0"; delay() would return 0
    // for both.
    page.switchModeAddCycle(false);
    EXPECT_TRUE(page.name().isEmpty());
    EXPECT_TRUE(field<QLineEdit>(&page, QStringLiteral("Delay (in seconds):"))->text().isEmpty());
    EXPECT_EQ(page.delay(), 0);
}

TEST_F(CollectionPages, WindowGroupsTexts)
{
    QConfigWindowGroups page;
    EXPECT_NE(label(&page, QStringLiteral("<b>Multi screens configuration</b>")), nullptr);
    EXPECT_NE(groupBox(&page, QStringLiteral("Display items")), nullptr);
    QGroupBox *general = groupBox(&page, QStringLiteral("General"));
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(formLabels(qobject_cast<QFormLayout *>(general->layout())),
              QStringList({QStringLiteral("Id:"), QStringLiteral("Name:")}));
    // No combo anywhere on the page, unlike the mosaics page with its choice of pattern.
    EXPECT_EQ(page.findChildren<QComboBox *>().size(), 0);
    page.setId(QStringLiteral("W2"));
    // Calls the slot directly instead of clicking the copy button; the clipboard must get the
    // identifier just the same.
    page.copyWindowGroupID();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("W2"));
}
