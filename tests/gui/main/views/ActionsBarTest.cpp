// The action bar under the media list: its controls and icons, all shown
// until the first mode, and the mode table.
#include "ViewsTestSupport.h"
#include "gui/main/views/QActionsView.h"
#include "gui/stream/QMediaActionsView.h"
#include "gui/widgets/QWaveButton.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using ViewsTest::isIcon;

namespace
{

// Builds the bar under test from nine strings in constructor order: the hint, then the eight
// button texts. Each string differs from the others, so two swapped arguments show up as a wrong
// text on a button. The tests hold the result as a plain pointer and never delete it; it is left
// to the parent, as usual in Qt.
QActionsView *makeBar(QWidget *parent)
{
    return new QActionsView(QStringLiteral("hint"), QStringLiteral("oa"), QStringLiteral("od"), QStringLiteral("do"),
                            QStringLiteral("dl"), QStringLiteral("du"), QStringLiteral("pt"), QStringLiteral("pa"),
                            QStringLiteral("pd"), parent);
}

} // namespace

TEST(ActionsBar, ConstructionGivesTextsIconsAndTheMicrophone)
{
    // Set up before the bar, so that the icon names can already be resolved when the constructor
    // runs.
    ViewsTest::TestIconTheme theme(ViewsTest::allIconNames());
    QWidget top;
    QActionsView *bar = makeBar(&top);
    EXPECT_EQ(bar->getHintLabel()->text(), "hint");
    EXPECT_EQ(bar->getHintLabel()->height(), 50);
    EXPECT_EQ(bar->getHintLabel()->styleSheet(), "font-weight: normal;");
    EXPECT_EQ(bar->getMicrophoneButton()->size(), QSize(30, 30));
    EXPECT_EQ(bar->getMicrophoneButton()->waveType(), 1);
    EXPECT_EQ(bar->getMicrophoneButton()->color(), QColor(QStringLiteral("#4E67A1")));
    EXPECT_EQ(bar->getAudioPresetsComboBox()->sizeAdjustPolicy(), QComboBox::AdjustToContents);
    // The text is what tells the rows apart: "oa" and "pa" share one icon, and so do "od" and
    // "pd". An icon check alone would not notice those buttons being exchanged.
    const struct {
        QPushButton *button;
        const char *text;
        const char *icon;
    } buttons[] = {
        {bar->getOutputPortActivateButton(), "oa", "ioport-activate"},
        {bar->getOutputPortDeactivateButton(), "od", "ioport-deactivate"},
        {bar->getDoorOpenButton(), "do", "door-open"},
        {bar->getDoorLockButton(), "dl", "door-lock"},
        {bar->getDoorUnlockButton(), "du", "door-unlock"},
        {bar->getProgramTriggerButton(), "pt", "media-playback-start"},
        {bar->getProgramActivateButton(), "pa", "ioport-activate"},
        {bar->getProgramDeactivateButton(), "pd", "ioport-deactivate"},
    };
    for (const auto &b : buttons) {
        EXPECT_EQ(b.button->text(), b.text);
        EXPECT_TRUE(isIcon(b.button->icon(), b.icon)) << b.text;
    }
    // Layout order: spacing, the eleven controls, a stretch.
    auto *layout = qobject_cast<QHBoxLayout *>(bar->layout());
    // The cast gives null for a missing layout as well as for another layout type, and the lines
    // below dereference the result, so the test has to stop here.
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->contentsMargins(), QMargins());
    // 1 spacing + 11 controls + 1 stretch = 13 items, at indexes 0, 1 to 11 and 12. Asserted
    // because itemAt() returns null beyond the end.
    ASSERT_EQ(layout->count(), 13);
    EXPECT_EQ(layout->itemAt(0)->spacerItem()->sizeHint().width(), 20);
    const QList<QWidget *> controls = bar->controls();
    // The leading spacing shifts the controls by one: control 0 is item 1 and control 10 is item
    // 11.
    for (int i = 0; i < controls.size(); ++i)
        EXPECT_EQ(layout->itemAt(i + 1)->widget(), controls[i]) << i;
    EXPECT_EQ(layout->stretch(12), 1);
}

TEST(ActionsBar, EveryControlShowsUntilTheFirstModeThenTheModeTable)
{
    QWidget top;
    QActionsView *bar = makeBar(&top);
    // isVisible() also depends on the ancestors, so without showing the top widget the checks for
    // visible controls would fail whatever the mode.
    top.show();
    const QList<QWidget *> c = bar->controls();
    for (QWidget *w : c)
        EXPECT_TRUE(w->isVisible());
    // The numbers in shown are indexes into controls(). Kinds 3 and 7 share a row of controls, and
    // -1 gives the same result as 4. The modes run one after another on the same bar, so each step
    // also has to hide what the step before had shown.
    const struct {
        int kind;
        QList<int> shown;
    } modes[] = {{0, {0}}, {1, {1, 2}}, {3, {5, 6, 7}}, {7, {5, 6, 7}}, {2, {3, 4}}, {4, {8, 9, 10}}, {-1, {8, 9, 10}}};
    for (const auto &m : modes) {
        bar->setMode(m.kind);
        // Checks both directions: for kind 2, controls 3 and 4 must be visible and the other nine
        // hidden.
        for (int i = 0; i < c.size(); ++i)
            EXPECT_EQ(c[i]->isVisible(), m.shown.contains(i)) << "mode " << m.kind << " control " << i;
    }
}

TEST(MediaActionsWindow, SectionsStartHiddenWithTheirIconsAndProgramButtonsDisabled)
{
    ViewsTest::TestIconTheme theme(ViewsTest::allIconNames());
    QMediaActionsWindow window;
    // Connected before the first show, so that a signal sent by showing the window would be
    // counted too.
    QSignalSpy hidden(&window, &QMediaActionsWindow::windowHidden);
    QMediaActionsView *view = window.getMediaActionsView();
    window.show();
    // The window is already shown here; before that, isVisible() would be false for any child and
    // prove nothing.
    for (QWidget *s : {view->doorSection(), view->outputPortSection(), view->audioSection(), view->programSection()})
        EXPECT_FALSE(s->isVisible());
    const struct {
        QPushButton *button;
        const char *text;
        const char *icon;
        bool enabled;
    } buttons[] = {
        {view->getDoorAccessButton(), "Access", "door-open", true},
        {view->getDoorLockButton(), "Lock", "door-lock", true},
        {view->getDoorUnlockButton(), "Unlock", "door-unlock", true},
        {view->getOutputPortActivateButton(), "Activate", "ioport-activate", true},
        {view->getOutputPortDeactivateButton(), "Deactivate", "ioport-deactivate", true},
        {view->getProgramTriggerButton(), "Trigger", "media-playback-start", false},
        {view->getProgramActivateButton(), "Activate", "ioport-activate", false},
        {view->getProgramDeactivateButton(), "Deactivate", "ioport-deactivate", false},
    };
    for (const auto &b : buttons) {
        EXPECT_EQ(b.button->text(), b.text);
        EXPECT_TRUE(isIcon(b.button->icon(), b.icon)) << b.text;
        EXPECT_EQ(b.button->iconSize(), QSize(16, 16));
        // isEnabled() is also false under a disabled parent. The rows expecting true therefore
        // show that a hidden section does not disable its buttons; Qt widgets differ in this from
        // actions.
        EXPECT_EQ(b.button->isEnabled(), b.enabled) << b.text;
    }
    EXPECT_EQ(view->getMicrophoneButton()->waveType(), 1);
    EXPECT_FALSE(view->getAudioPresetsComboBox()->isEnabled());
    // Visible means that the button and its ancestors are shown, so this call has to reach the
    // hidden audio section too.
    view->setAudioActionsVisible(true);
    EXPECT_TRUE(view->getMicrophoneButton()->isVisible());
    window.hide();
    window.show();
    window.hide();
    // The sequence is show, hide, show, hide: one signal for each of the two hides and none for
    // the shows.
    EXPECT_EQ(hidden.count(), 2);
}
