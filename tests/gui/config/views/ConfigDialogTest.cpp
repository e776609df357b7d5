// The configuration dialog: its page list and stack, the first showing of the
// devices page, About, Close, and the pages it hands to its controller.
#include "PagesTestSupport.h"
#include "gui/config/views/QConfigCycles.h"
#include "gui/config/views/QConfigDevices.h"
#include "gui/config/views/QConfigDialog.h"
#include "gui/config/views/QConfigGeneral.h"
#include "gui/config/views/QConfigMapsImage.h"
#include "gui/config/views/QConfigMosaics.h"
#include "gui/config/views/QConfigWindowGroups.h"
#include "support/gui/ModalBoxFixture.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace PagesTest;

namespace
{

// A second generated theme installed as the toolkit's own theme, of other
// colours than the fallback theme, so that an icon tells which lookup gave it.
class SystemIconTheme
{
public:
    // The theme name and search paths are read in the initialiser list, before the body changes
    // them, so the destructor has the real earlier values to put back.
    explicit SystemIconTheme(const QStringList &names)
        : savedName(QIcon::themeName()), savedPaths(QIcon::themeSearchPaths())
    {
        // Qt finds an icon theme as a directory of that name below a search path, with an
        // index.theme inside it. So the temporary directory itself becomes the search path, and
        // the subdirectory must be called the same as the name given to setThemeName().
        const QString root = QString::fromStdString(temp.path());
        QDir(root).mkpath(QStringLiteral("tvsystem/16x16"));
        QFile index(root + QStringLiteral("/tvsystem/index.theme"));
        EXPECT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=tvsystem\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
        index.close();
        for (const QString &name : names) {
            QImage image(16, 16, QImage::Format_ARGB32);
            // Each icon is one flat colour computed from its name, so a test can work out the
            // expected colour again without keeping the image.
            image.fill(colour(name));
            EXPECT_TRUE(image.save(root + QStringLiteral("/tvsystem/16x16/%1.png").arg(name)));
        }
        // The new root is appended rather than put in place of the list, so themes found through
        // the earlier paths can still be found.
        QIcon::setThemeSearchPaths(savedPaths + QStringList{root});
        QIcon::setThemeName(QStringLiteral("tvsystem"));
        QIconFallbackLoader::clearIconCache(); // the fallback theme's entries stay
    }
    // The theme name and the search paths belong to the whole process. Without this, later tests
    // would go on looking up icons in a directory that is removed when temp is destroyed, right
    // after this body.
    ~SystemIconTheme()
    {
        QIcon::setThemeName(savedName);
        QIcon::setThemeSearchPaths(savedPaths);
        QIconFallbackLoader::clearIconCache(); // the fallback theme's entries stay
    }
    // Takes the complement of the colour the fallback theme uses for the same name: (10, 200, 30)
    // becomes (245, 55, 225). As 255 is odd, no channel can equal its own complement, so the two
    // themes never share a colour for a name.
    static QColor colour(const QString &name)
    {
        const QColor c = TvTest::iconColour(name);
        return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
    }

private:
    TvTest::TempDir temp;
    QString savedName;
    QStringList savedPaths;
};

// Googletest builds a new fixture for each test, so the icon theme is in place before a test body
// creates its dialog and is removed only after that dialog is gone.
class ConfigDialog : public ::testing::Test
{
protected:
    // The search goes through the whole widget tree and prefers a match closest to the dialog, so
    // the page list is found before lists nested deeper in the pages. It gives null if there is
    // none.
    static QListWidget *pageList(QConfigDialog &dialog) { return dialog.findChild<QListWidget *>(); }
    // Sends a real mouse click, so the selection changes the way it does for a user.
    // visualItemRect() is in viewport coordinates, which is why the viewport and not the list
    // receives the click. The rectangle needs a laid out list, so show the dialog first.
    static void clickRow(QConfigDialog &dialog, int row)
    {
        QListWidget *list = pageList(dialog);
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    // A fatal assertion may only stand in a function returning void, and it leaves just this
    // helper, not the calling test.
    static void showAndWait(QConfigDialog &dialog)
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // A SystemIconTheme made inside a test is constructed after this member and destroyed before
    // it, so the two nest and each restores the state it found.
    TvTest::TestIconTheme icons{iconNames()};
};

} // namespace

// The dialog is never shown here, so everything checked is the state its constructor leaves
// behind.
TEST_F(ConfigDialog, OpensOnTheGeneralPageWithGeneralSelected)
{
    QConfigDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Configuration dialog"));
    EXPECT_EQ(dialog.pageStack()->currentIndex(), 0);
    EXPECT_EQ(dialog.pageStack()->currentWidget(), dialog.generalPage());
    QListWidget *list = pageList(dialog);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(list->item(0)->isSelected());
    // The devices page is already in the stack before anyone visits it; its first visit only
    // changes its content.
    EXPECT_EQ(dialog.devicesPage()->parentWidget(), dialog.pageStack());
}

TEST_F(ConfigDialog, PageListAndItems)
{
    // The toolkit's theme has two page names (not their pictograms) and the button names.
    SystemIconTheme system({QStringLiteral("emblem-mosaics"), QStringLiteral("emblem-maps"),
                            QStringLiteral("help-about"), QStringLiteral("window-close")});
    // The dialog is built while both themes hold "emblem-mosaics" and "emblem-maps" in different
    // colours. Only then can the icon checks below tell which theme was asked.
    QConfigDialog dialog;
    QListWidget *list = pageList(dialog);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->viewMode(), QListView::IconMode);
    // Each page name is sized by itself: with one size for all, that of the first, "Multi Screens" was elided.
    EXPECT_FALSE(list->uniformItemSizes());
    EXPECT_EQ(list->iconSize(), QSize(64, 64));
    EXPECT_EQ(list->movement(), QListView::Static);
    EXPECT_EQ(list->spacing(), 12);
    EXPECT_EQ(list->minimumWidth(), 112);
    // Equal minimum and maximum fix the width at 112, while the height may grow from 228.
    EXPECT_EQ(list->maximumWidth(), 112);
    EXPECT_EQ(list->minimumHeight(), 228);
    EXPECT_EQ(list->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(list->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);

    const QStringList texts = {QStringLiteral("General"), QStringLiteral("Devices"),       QStringLiteral("Mosaics"),
                               QStringLiteral("Cycles"),  QStringLiteral("Multi Screens"), QStringLiteral("Maps")};
    const char *iconNamesByRow[] = {"preferences-other",  "preferences-desktop-peripherals",
                                    "emblem-mosaics",     "emblem-cycles",
                                    "emblem-multiscreen", "emblem-maps"};
    ASSERT_EQ(list->count(), 6);
    // The item rectangles are measured after showing, when the list has been laid out with its
    // final font and size.
    dialog.show();
    for (int row = 0; row < list->count(); ++row)
        EXPECT_GE(list->visualItemRect(list->item(row)).width(),
                  list->fontMetrics().horizontalAdvance(list->item(row)->text()))
            << list->item(row)->text().toStdString();
    for (int row = 0; row < 6; ++row) {
        QListWidgetItem *item = list->item(row);
        EXPECT_EQ(item->text(), texts[row]);
        EXPECT_EQ(item->type(), 0);
        // This is an exact comparison, so it also proves that the items can't be dragged, edited
        // or checked by the user. A default list item has more flags than these two.
        EXPECT_EQ(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled) << row;
        EXPECT_EQ(item->data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter));
        // An item draws a check box as soon as it holds any check state, even "unchecked", so the
        // role must hold nothing at all.
        EXPECT_FALSE(item->data(Qt::CheckStateRole).isValid());
        // The loader's own theme, even where the toolkit's theme has the name.
        EXPECT_TRUE(TvTest::isIcon(item->icon(), iconNamesByRow[row])) << iconNamesByRow[row];
    }
    // The buttons ask the toolkit's theme first.
    QPushButton *about = button(&dialog, QStringLiteral("About"));
    QPushButton *close = button(&dialog, QStringLiteral("Close"));
    ASSERT_NE(about, nullptr);
    ASSERT_NE(close, nullptr);
    // The complement colour can only come from the system theme. Had the fallback theme answered,
    // the icon would have the plain colour of "help-about".
    EXPECT_EQ(TvTest::iconColourOf(about->icon()), SystemIconTheme::colour(QStringLiteral("help-about")));
    EXPECT_EQ(TvTest::iconColourOf(close->icon()), SystemIconTheme::colour(QStringLiteral("window-close")));
}

TEST_F(ConfigDialog, StackFollowsTheClickedRowAndTheGettersGiveThePagesInStackOrder)
{
    QConfigDialog dialog;
    showAndWait(dialog);
    const QList<QWidget *> pages = {dialog.generalPage(), dialog.devicesPage(),      dialog.mosaicsPage(),
                                    dialog.cyclesPage(),  dialog.windowGroupsPage(), dialog.mapsImagePage()};
    ASSERT_EQ(dialog.pageStack()->count(), 6);
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(pages[i], nullptr);
        EXPECT_EQ(dialog.pageStack()->widget(i), pages[i]);
    }
    // The sequence visits all six rows in mixed order and never repeats the current one, starting
    // from row 0. So each click has to cause a real change of page.
    for (int row : {3, 5, 0, 4, 2, 1, 5}) {
        clickRow(dialog, row);
        EXPECT_EQ(pageList(dialog)->currentRow(), row);
        EXPECT_EQ(dialog.pageStack()->currentWidget(), pages[row]);
    }
}

TEST_F(ConfigDialog, FirstShowingOfTheDevicesPageOpensItsWizardReset)
{
    QConfigDialog dialog;
    showAndWait(dialog);
    QConfigDevices *devices = dialog.devicesPage();
    // Puts the wizard on page 1 with a name in it before its first visit. Otherwise a reset to
    // page 0 and an empty name would look the same as an untouched page.
    devices->showForm(1, false, false, QConfigDevices::FormCamera, false);
    devices->setDeviceName(QStringLiteral("typed before"));

    clickRow(dialog, 1);
    EXPECT_EQ(dialog.pageStack()->currentWidget(), devices);
    EXPECT_EQ(devices->currentPage(), 0);
    EXPECT_TRUE(devices->deviceName().isEmpty());

    // As it was left.
    devices->showForm(1, false, false, QConfigDevices::FormCamera, false);
    devices->setDeviceName(QStringLiteral("left here"));
    // Leaving for another page and coming back is a second showing, and that one must not reset
    // the wizard.
    clickRow(dialog, 3);
    clickRow(dialog, 1);
    EXPECT_EQ(devices->currentPage(), 1);
    EXPECT_EQ(devices->deviceName(), QStringLiteral("left here"));
}

TEST_F(ConfigDialog, SetCurrentPageAppliesTheFirstVisitRuleAndSelectsTheRow)
{
    QConfigDialog dialog;
    QConfigDevices *devices = dialog.devicesPage();
    devices->showForm(1, false, false, QConfigDevices::FormCamera, false);
    devices->setDeviceName(QStringLiteral("typed before"));
    // The page is changed by call on a dialog that isn't shown, so the first visit rule can't
    // depend on a mouse click or on the dialog being visible.
    dialog.setCurrentPage(1);
    EXPECT_EQ(pageList(dialog)->currentRow(), 1);
    EXPECT_EQ(dialog.pageStack()->currentIndex(), 1);
    EXPECT_EQ(devices->currentPage(), 0);
    EXPECT_TRUE(devices->deviceName().isEmpty());

    dialog.setCurrentPage(2);
    EXPECT_EQ(pageList(dialog)->currentRow(), 2);
    EXPECT_TRUE(pageList(dialog)->item(2)->isSelected());
    EXPECT_EQ(dialog.pageStack()->currentWidget(), dialog.mosaicsPage());

    // The wizard is changed while another page is in front. The first visit has already been used
    // up, so going back must keep page 1 and the name.
    devices->showForm(1, false, false, QConfigDevices::FormCamera, false);
    devices->setDeviceName(QStringLiteral("kept"));
    dialog.setCurrentPage(1);
    EXPECT_EQ(devices->currentPage(), 1);
    EXPECT_EQ(devices->deviceName(), QStringLiteral("kept"));
}

TEST_F(ConfigDialog, AboutRunsOverTheDialogAndReturnsToTheSamePage)
{
    TvTest::ModalBoxFixture boxes;
    QConfigDialog dialog;
    showAndWait(dialog);
    // Row 4 is chosen because it isn't the opening page; a dialog that fell back to row 0 after
    // About would be noticed.
    clickRow(dialog, 4);
    OpenedBox opened;
    // The answer is arranged before the click, since About is modal and click() doesn't return
    // until the box has closed.
    rejectNextBox(boxes, opened);
    button(&dialog, QStringLiteral("About"))->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.records()[0].className, QStringLiteral("QAboutDialog"));
    EXPECT_EQ(opened.parent.data(), &dialog);
    EXPECT_TRUE(opened.modal);
    EXPECT_EQ(dialog.pageStack()->currentWidget(), dialog.windowGroupsPage());
    EXPECT_EQ(pageList(dialog)->currentRow(), 4);
}

// Close and the window's own close both end exec(), rejected; a second
// dialog builds fresh pages and opens the devices wizard again.
TEST_F(ConfigDialog, CloseEndsExecAndEachOpeningIsFresh)
{
    // One fixture serves both rounds, so its records add up: one box after the first round, two
    // after the second.
    TvTest::ModalBoxFixture boxes;
    for (bool byWindow : {false, true}) {
        SCOPED_TRACE(byWindow ? "window close" : "Close button");
        QWidget owner;
        auto *dialog = new QConfigDialog(&owner);
        QPointer<QConfigDialog> guard(dialog);
        // The QPointer turns null when the page is destroyed. That shows after the delete that the
        // pages die with their dialog.
        QPointer<QConfigDevices> devices(dialog->devicesPage());
        bool reset = false;
        // This runs while exec() is blocking, so it has to be registered beforehand. It captures
        // by reference, which works because the locals outlive the exec() call.
        boxes.answerNextWith([&](QWidget *box) {
            auto *shown = qobject_cast<QConfigDialog *>(box);
            ASSERT_EQ(shown, dialog);
            shown->devicesPage()->setDeviceName(QStringLiteral("typed"));
            shown->setCurrentPage(1);
            // The result is kept in an outer variable and checked once exec() has returned. It is
            // true only if the new dialog still had its first visit of the devices page to come.
            reset = shown->devicesPage()->deviceName().isEmpty();
            if (byWindow)
                shown->windowHandle()->close();
            else
                button(shown, QStringLiteral("Close"))->click();
        });
        EXPECT_EQ(dialog->exec(), int(QDialog::Rejected));
        EXPECT_TRUE(reset);
        EXPECT_FALSE(dialog->isVisible());
        ASSERT_EQ(boxes.count(), byWindow ? 2 : 1);
        EXPECT_EQ(boxes.records().back().className, QStringLiteral("QConfigDialog"));
        // The dialog is deleted by hand before its owner leaves scope. A deleted child removes
        // itself from its parent, so the owner doesn't delete it again.
        delete dialog;
        EXPECT_TRUE(devices.isNull());
    }
}
