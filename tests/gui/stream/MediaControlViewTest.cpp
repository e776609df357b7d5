// The "Control" page with its actions window, the device-action sections,
// and the "Recordings" page with the logo in the time bar's side panel.
#include "gui/stream/QMediaActionsView.h"
#include "gui/stream/QStreamCtrlMediaView.h"
#include "gui/widgets/QWaitingSpinner.h"
#include "gui/widgets/QWaveButton.h"
#include "gui/widgets/timebar/QTimeBarView.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolBar>

namespace
{

// The sections are checked on a shown window, so a false isVisible() means that the section itself
// is hidden. Making the program section visible must not enable its buttons.
TEST(MediaActionsView, StartsEmptyAndProgramButtonsStartDisabled)
{
    QMediaActionsWindow window;
    QMediaActionsView *view = window.getMediaActionsView();
    window.show();
    for (QWidget *s : {view->doorSection(), view->outputPortSection(), view->audioSection(), view->programSection()})
        EXPECT_FALSE(s->isVisible());
    view->setProgramActionsVisible(true);
    for (QPushButton *b :
         {view->getProgramTriggerButton(), view->getProgramActivateButton(), view->getProgramDeactivateButton()}) {
        EXPECT_TRUE(b->isVisible());
        EXPECT_FALSE(b->isEnabled());
    }
    EXPECT_FALSE(view->getAudioPresetsComboBox()->isEnabled());
    EXPECT_EQ(view->getMicrophoneButton()->size(), QSize(30, 30));
    EXPECT_EQ(view->getDoorAccessButton()->text(), "Access");
    EXPECT_EQ(view->getDoorAccessButton()->iconSize(), QSize(16, 16));
}

// The window is shown again in each round because only a change from visible to hidden counts; the
// second round proves that the signal is not sent just once.
TEST(MediaActionsView, HidingTheWindowSignalsEveryTime)
{
    QMediaActionsWindow window;
    QSignalSpy hidden(&window, &QMediaActionsWindow::windowHidden);
    for (int i = 1; i <= 2; ++i) {
        window.show();
        window.hide();
        EXPECT_EQ(hidden.count(), i);
    }
}

// The order is door, output port, audio, program, and the expected lists in the table below use
// the same order. The window must be visible, or all four values are false.
std::vector<bool> sectionsShown(QMediaActionsView *view)
{
    return {view->doorSection()->isVisible(), view->outputPortSection()->isVisible(), view->audioSection()->isVisible(),
            view->programSection()->isVisible()};
}

TEST(MediaControlView, ShowActionsWindowTable)
{
    QStreamCtrlMediaView media;
    media.show();
    QMediaActionsWindow *window = media.getActionsWindow();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), &media);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window->windowType(), Qt::Dialog);
    // The kind selects the section, and an empty title is replaced by that section's default one.
    // Each row asks for another section than the row before it, so a section left showing from the
    // previous call makes the comparison fail.
    const struct {
        int kind;
        const char *title;
        const char *shownTitle;
        std::vector<bool> sections;
    } cases[] = {
        {1, "", "Door control", {true, false, false, false}},
        {3, "", "Speaker control", {false, false, true, false}},
        {2, "", "Output port control", {false, true, false, false}},
        {4, "", "Program control", {false, false, false, true}},
        {1, "Front door", "Front door", {true, false, false, false}},
        {4, "Siren", "Siren", {false, false, false, true}},
    };
    for (const auto &c : cases) {
        media.showActionsWindow(c.kind, c.title);
        EXPECT_TRUE(window->isVisible()) << c.kind;
        EXPECT_EQ(window->windowTitle(), c.shownTitle) << c.kind;
        EXPECT_EQ(sectionsShown(media.getActionsView()), c.sections) << c.kind;
        EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);
    }
    // Kind 0 closes the window and clears its title and sections, here even from the minimized
    // state.
    window->showMinimized();
    media.showActionsWindow(0, "");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "");
    EXPECT_EQ(sectionsShown(media.getActionsView()), std::vector<bool>(4, false));

    // Kind 0 must also be harmless on a view whose actions window has not been opened before.
    QStreamCtrlMediaView never;
    never.showActionsWindow(0, "");
    EXPECT_FALSE(never.getActionsWindow()->isVisible());
}

TEST(MediaControlView, DelegateSizeIsAsTallAsTheStripAndDestroyingDeletesTheWindow)
{
    auto media = std::make_unique<QStreamCtrlMediaView>();
    QStandardItemModel model;
    // One long and one empty name show that the item height comes from the list and not from the
    // text.
    model.appendRow(new QStandardItem("Door with a rather long name"));
    model.appendRow(new QStandardItem(""));
    media->setModel(&model);
    media->resize(400, 77);
    media->show();
    QCoreApplication::processEvents();
    QListView *list = media->getListView();
    // Without a real height the comparison below could pass as 0 == 0.
    ASSERT_GT(list->height(), 0);
    EXPECT_EQ(list->viewMode(), QListView::IconMode);
    EXPECT_FALSE(list->isWrapping());
    EXPECT_EQ(list->iconSize(), QSize(48, 48));
    QStyleOptionViewItem option;
    option.initFrom(list);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(list->itemDelegate()->sizeHint(option, model.index(row, 0)).height(), list->height());

    media->showActionsWindow(3, "");
    // QPointer becomes null when its object is deleted, so it shows that the window goes together
    // with the view, even while it is open.
    QPointer<QMediaActionsWindow> window = media->getActionsWindow();
    ASSERT_TRUE(window);
    media.reset();
    EXPECT_TRUE(window.isNull());
}

TEST(TimeBarPage, TheLogoSitsInTheSidePanelAndClicks)
{
    QStreamCtrlTimeBarView page;
    page.show();
    QStaticIcon *logo = page.getLogo();
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->icon().isNull());
    EXPECT_EQ(page.getTimeBar(), page.getTimeBarView()->getTimeBar());
    EXPECT_TRUE(page.getTimeBarView()->isAncestorOf(logo));
    // The page's own layout does not hold the logo. It is a descendant of the time bar view, so it
    // moves with that view's side panel.
    EXPECT_EQ(page.layout()->indexOf(logo), -1);
    EXPECT_EQ(page.getTimeBarView()->getEventColor(), QColor("#4E67A1"));

    QSignalSpy clicked(logo, &QStaticIcon::clicked);
    // The events carry the position both in the logo's coordinates and on the screen. Press and
    // release share the centre point, so the pair counts as one click inside the icon.
    const QPointF centre(logo->width() / 2.0, logo->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, centre, logo->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(logo, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, logo->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(logo, &release);
    EXPECT_EQ(clicked.count(), 1);
}

} // namespace
