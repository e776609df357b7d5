/*
 * Exercises the dialog widgets through their public calls and through input as the window system
 * would deliver it. The first cases call widgets directly and read back selection, countdown text
 * or cancel state. The input-gate cases instead queue mouse, key and close events with
 * asynchronous delivery, so nothing happens until the event loop runs, and the order of queuing
 * decides what a later check can prove. The queueing helpers need a window that is already shown,
 * which is why these cases wait for exposure first. Widgets sit on the stack in most cases, so
 * declaration order also sets the order of destruction.
 */
#include "gui/widgets/QDialogFitting.h"
#include "gui/widgets/QSelectionDialogs.h"
#include "support/gui/Eventually.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>

#include <cmath>
#include <functional>
#include <optional>

namespace
{

// Wraps plain numbers as variants so that a result can be compared in one step. List equality is
// ordered, so the comparison also checks that values come back in entry order.
QList<QVariant> values(std::initializer_list<int> numbers)
{
    QList<QVariant> out;
    for (int n : numbers)
        out << n;
    return out;
}

// Puts value n in row n - 1, so item(1) is the entry with value 2. The mode the dialog has at this
// moment decides how the entries start, so call setCheckable(false) first when a selected first
// entry is wanted.
void addThree(QItemSelectionDialog &dialog)
{
    dialog.addItem(QStringLiteral("one"), 1);
    dialog.addItem(QStringLiteral("two"), 2);
    dialog.addItem(QStringLiteral("three"), 3);
}

TEST(ItemSelectionDialog, CheckableEntriesStartTickedAndUntickedOnesAreLeftOut)
{
    QItemSelectionDialog dialog;
    dialog.setText(QStringLiteral("Streams to export:"));
    addThree(dialog);
    EXPECT_EQ(dialog.selectedValues(), values({1, 2, 3}));
    // Row 1 holds value 2, so unticking it leaves 1 and 3.
    dialog.listWidget()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dialog.selectedValues(), values({1, 3}));
    // A half-ticked entry counts as left out: with value 2 already unticked, losing value 3 leaves
    // just 1.
    dialog.listWidget()->item(2)->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(dialog.selectedValues(), values({1}));
}

TEST(ItemSelectionDialog, SingleSelectionStartsOnTheFirstEntry)
{
    QItemSelectionDialog dialog;
    // Has to come before the entries are added: the first entry is selected as it is added in this
    // mode, while entries added in the checkable mode are ticked instead.
    dialog.setCheckable(false);
    addThree(dialog);
    EXPECT_EQ(dialog.selectedValues(), values({1}));
    // Selecting row 2 replaces the selection of row 0, so the result is {3} and not {1, 3}.
    dialog.listWidget()->item(2)->setSelected(true);
    EXPECT_EQ(dialog.selectedValues(), values({3}));
    // Without a selection the result is an empty list; there is no fallback to the first entry.
    dialog.listWidget()->clearSelection();
    EXPECT_TRUE(dialog.selectedValues().isEmpty());
}

TEST(ItemSelectionDialog, ResultFollowsTheModeAtTheTimeOfTheCall)
{
    QItemSelectionDialog checkable;
    addThree(checkable);
    // The entries were added ticked but none was selected, so reading them by selection finds
    // nothing.
    checkable.setCheckable(false);
    EXPECT_TRUE(checkable.selectedValues().isEmpty());

    QItemSelectionDialog single;
    single.setCheckable(false);
    addThree(single);
    single.setCheckable(true);
    EXPECT_TRUE(single.selectedValues().isEmpty());
    // The selection made when the entries were added outlives the trip through the other mode, so
    // value 1 is back.
    single.setCheckable(false);
    EXPECT_EQ(single.selectedValues(), values({1}));
}

// The %1 is replaced by the seconds left; the box and the expectations fill in the same template.
const QString kTemplate = QStringLiteral("Closing in %1 s");

// Follows a box of 5 from start to end: 5 after construction, 4 once shown, then 3, 2, 1, 0 on
// four ticks, and the next tick accepts. The ticks are invoked by name and no event loop runs in
// between, so the timer adds none of its own. Renaming tick, or making it no longer invokable,
// breaks this at run time and not at compile time.
TEST(TimedMessageBox, CountsDownOnEveryTickAndAcceptsItself)
{
    QTimedMessageBox box(5, QMessageBox::Warning, QStringLiteral("Session"), kTemplate, QMessageBox::Cancel);
    EXPECT_EQ(box.text(), kTemplate.arg(5));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QSignalSpy finished(&box, &QDialog::finished);
    box.show();
    // Showing the box takes the first tick at once, without waiting for the timer's first second.
    EXPECT_EQ(box.text(), kTemplate.arg(4));
    EXPECT_TRUE(box.tickTimer()->isActive());
    EXPECT_EQ(box.tickTimer()->interval(), 1000);
    for (int left : {3, 2, 1, 0}) {
        QMetaObject::invokeMethod(&box, "tick");
        EXPECT_EQ(box.text(), kTemplate.arg(left));
        // Reaching 0 does not end the box: zero stays on display for one whole interval.
        EXPECT_EQ(finished.count(), 0);
    }
    QMetaObject::invokeMethod(&box, "tick");
    ASSERT_EQ(finished.count(), 1);
    // Running out gives the dialog code Accepted, not the code of a button, so a caller can tell
    // it from a click on Cancel.
    EXPECT_EQ(box.result(), int(QDialog::Accepted));
    EXPECT_FALSE(box.tickTimer()->isActive());
}

// The text function is called once for each count shown: 3 at construction, 2 on show and 1 on the
// tick. The recorded list would expose an extra call, which matters if the function has side
// effects.
TEST(TimedMessageBox, TextOfEachCountComesFromItsFunction)
{
    // Declared before the box, so the list captured by reference outlives the function the box
    // holds.
    QList<int> asked;
    QTimedMessageBox box(
        3, QMessageBox::Warning, QString(),
        [&](int seconds) {
            asked << seconds;
            return seconds == 1 ? QStringLiteral("1 second left") : QStringLiteral("%1 seconds left").arg(seconds);
        },
        QMessageBox::Cancel);
    EXPECT_EQ(box.text(), QStringLiteral("3 seconds left"));
    box.show();
    QMetaObject::invokeMethod(&box, "tick");
    EXPECT_EQ(box.text(), QStringLiteral("1 second left"));
    EXPECT_EQ(asked, (QList<int>{3, 2, 1}));
}

// A box whose text is shorter than its title is as wide as the title bar needs, whatever the title's language.
TEST(FittedMessageBox, IsAsWideAsItsTitle)
{
    for (const QString &title : {QStringLiteral("Ögonblicksbild"), QStringLiteral("Momentaufnahme"),
                                 QStringLiteral("A title far longer than the text of the box")}) {
        QMessageBox box(QMessageBox::Information, title, QStringLiteral("1 bild sparades."), QMessageBox::Ok);
        // Called before the box is shown, with title, text and buttons already set, so the first
        // exposed size can be measured.
        TvDialogs::fitTitle(box);
        box.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
        // A lower bound only: the text and the buttons may make the box wider than its title
        // needs.
        EXPECT_GE(box.width(), TvDialogs::titleBarWidth(box)) << title.toStdString();
        box.close();
    }
}

// Fault: a combo box sized to its contents gave up room in a row with less than its boxes ask for, so the Spanish
// "rtsp (aún desconocido para el dispositivo)" of the stream form's protocol box was drawn cut by 12 px beside the
// port and the transport. Its entries come and go with the stream shown: the box follows them.
TEST(FittedComboBox, ShowsItsLongestEntryWholeAsItsEntriesChange)
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *combo = new QComboBox(&row);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Called while the box has no entries yet; the loop below then replaces them four times, so a
    // width computed once at this point would not do.
    TvDialogs::fitEntries(*combo);
    auto *field = new QLineEdit(&row);
    // An expanding neighbour competes for the 300 px of the row, which puts pressure on the combo
    // box's width.
    field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(combo);
    layout->addWidget(field);
    // A row with less room than its boxes ask for, as a form's row beside other fields: the box gives up none of
    // the room its entry needs.
    row.resize(300, 40);
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    // Measures the part of the combo box that shows text. The widget's own width would be
    // misleading, as it also includes the frame and the arrow.
    const auto fieldWidth = [combo] {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // initFrom fills in what all widgets share, such as rectangle, state and font metrics; the
        // frame belongs to combo boxes alone and is set by hand, since it takes room from the
        // text.
        option.frame = combo->hasFrame();
        return combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
            .width();
    };
    for (const QString &entry :
         {u"rtsp (aún desconocido para el dispositivo)"_qs, u"rtsp (ännu okänd för enheten)"_qs,
          u"rtsp (pas encore connu du périphérique)"_qs, u"rtsp (dem Gerät noch nicht bekannt)"_qs}) {
        combo->clear();
        combo->addItem(QStringLiteral("http"));
        combo->addItem(entry);
        // The first entry added to an empty box becomes current, so "http" would be on display
        // without this.
        combo->setCurrentIndex(1);
        // The advance is fractional and widths are whole pixels, so it is rounded up: 250.2 px of
        // text needs 251.
        const int needed = int(std::ceil(QFontMetricsF(combo->font()).horizontalAdvance(entry)));
        // A change of entries reaches the row's layout through posted events, so the width may be
        // right only after the event loop has run.
        EXPECT_TRUE(TvTest::eventually([&] { return fieldWidth() >= needed; }, 2000))
            << entry.toStdString() << ": needs " << needed << " px, has " << fieldWidth();
    }
}

// Runs the real timer: the box is built with 1, drops to 0 as exec shows it, and is accepted by
// the first timed tick about 1000 ms later.
TEST(TimedMessageBox, OneSecondBoxShowsZeroAndAcceptsAfterASecond)
{
    QTimedMessageBox box(1, QMessageBox::Information, QString(), kTemplate, QMessageBox::Cancel);
    QString shownAtOnce;
    // Fires inside exec's event loop, after the tick taken on show, so it reads the first text an
    // operator would see: 0, not 1.
    QTimer::singleShot(0, &box, [&] { shownAtOnce = box.text(); });
    QElapsedTimer clock;
    clock.start();
    const int result = box.exec();
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(shownAtOnce, kTemplate.arg(0));
    // The lower bound leaves 100 ms for a timer that fires a little early; the wide upper bound
    // leaves room for a slow machine.
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_LT(clock.elapsed(), 10000);
}

// A click on a button makes exec return that button's code, here QMessageBox::Cancel, and not
// QDialog::Rejected.
TEST(TimedMessageBox, CancelBeforeTheEndReturnsTheCancelCode)
{
    QTimedMessageBox box(5, QMessageBox::Warning, QString(), kTemplate, QMessageBox::Cancel);
    // exec blocks, so the click is scheduled beforehand and runs once the box's loop has started.
    QTimer::singleShot(0, &box, [&] { box.button(QMessageBox::Cancel)->click(); });
    EXPECT_EQ(box.exec(), int(QMessageBox::Cancel));
}

// Each way of ending the dialog raises aboutToStop again: the click makes one request, the close
// two and done three. Requests are not merged, so a handler has to bear repeats; here it sets a
// flag that stays set.
TEST(ProgressNotifier, CancelAndCloseAskTheJobToStopAndRepeatsAreHarmless)
{
    QProgressDialog dialog(QStringLiteral("Loading"), QStringLiteral("Cancel"), 0, 10);
    QProgressDialogStoppableNotifier notifier(&dialog);
    QStoppable job;
    int requests = 0;
    // The notifier announces the wish to stop, and this connection passes it on to the job.
    QObject::connect(&notifier, &QStoppableNotifier::aboutToStop, [&] {
        ++requests;
        job.setMustStop();
    });
    notifier.setValue(4);
    EXPECT_EQ(dialog.value(), 4);

    dialog.show();
    // The dialog's one push button is its cancel button, so a search by type finds it.
    auto *cancel = dialog.findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(job.mustStop());

    // Closing the window cancels (Qt 6 hides the dialog in its cancel(), so
    // the close itself ends no dialog); ending the dialog asks once more.
    dialog.show();
    dialog.close();
    EXPECT_EQ(requests, 2);
    // Shown again because the close has hidden it; done is then called on a visible dialog as
    // before.
    dialog.show();
    dialog.done(QDialog::Rejected);
    EXPECT_EQ(requests, 3);
    EXPECT_TRUE(job.mustStop());
}

// A job that starts after the operator ended the dialog, however, is not sent.
TEST(ProgressNotifier, EveryWayOfEndingTheDialogCountsAsCancelled)
{
    // The cancel button, a close, the Esc key and an end from code; each entry runs against a
    // fresh dialog, so one cancelled state cannot hide a failure of the next.
    const std::function<void(QProgressDialog &)> ways[] = {
        [](QProgressDialog &d) { d.findChild<QPushButton *>()->click(); },
        [](QProgressDialog &d) { d.close(); },
        [](QProgressDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QProgressDialog &d) { d.done(QDialog::Rejected); },
    };
    for (const auto &end : ways) {
        QProgressDialog dialog(QStringLiteral("Loading"), QStringLiteral("Cancel"), 0, 10);
        QProgressDialogStoppableNotifier notifier(&dialog);
        dialog.show();
        // Stays below the maximum of 10: a progress dialog by default resets and hides itself when
        // it reaches its maximum.
        notifier.setValue(3);
        EXPECT_FALSE(notifier.wasCanceled());
        end(dialog);
        EXPECT_TRUE(notifier.wasCanceled());
    }
}

// The notifier outlives its dialog here, so progress reported late has to be dropped instead of
// reaching a deleted object. Getting past setValue without a crash is the whole check.
TEST(ProgressNotifier, DialogDeletedFirstLeavesTheNotifierSafe)
{
    // On the heap so that it can be destroyed before the notifier, which lives on the stack.
    auto *dialog = new QProgressDialog;
    QProgressDialogStoppableNotifier notifier(dialog);
    delete dialog;
    notifier.setValue(3);
    SUCCEED();
}

// A click as the operator's, through the window system's queue (at the widget's centre unless told).
void queueClick(QWidget *widget, std::optional<QPoint> point = std::nullopt)
{
    // A widget has a window handle only once its native window exists, so show the widget's window
    // before calling this.
    QWindow *window = widget->window()->windowHandle();
    // The event carries window coordinates, while the point is given in the widget's own.
    const QPointF at = widget->mapTo(widget->window(), point.value_or(widget->rect().center()));
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    // The release reports no button as still held, while the button that changed is again the left
    // one.
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, at, window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

// A key as the operator's, to the widget's window.
void queueKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWindow *window = widget->window()->windowHandle();
    // Press and release carry the same modifiers, so Alt+B arrives as one shortcut. The event goes
    // to the window, and the toolkit picks the widget that receives it.
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, QEvent::KeyPress, key,
                                                                                         modifiers);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, QEvent::KeyRelease,
                                                                                         key, modifiers);
}

// Takes text dropped on it.
class DropTarget : public QLabel
{
public:
    // Without setAcceptDrops the label would get no drag events at all.
    explicit DropTarget(QWidget *parent) : QLabel(QStringLiteral("Drop here"), parent) { setAcceptDrops(true); }
    QString dropped;

protected:
    // Enter and move have to be accepted, or the drop that follows is not delivered.
    void dragEnterEvent(QDragEnterEvent *event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent *event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent *event) override
    {
        dropped = event->mimeData()->text();
        event->acceptProposedAction();
    }
};

TEST(BoxInputGate, OnlyTheBoxTakesTheOperatorsInputWhileTheGateStands)
{
    // What each run expects. With the gate, the box gets its click, the other window gets neither
    // click nor shortcut, and it stays open on a window manager close. Without the gate, the same
    // events all arrive, which proves that they were able to.
    const struct {
        bool gate;
        int boxClicks;
        int otherClicks;
        int shortcuts;
        bool otherShownAfterWindowManagerClose;
    } cases[] = {{true, 1, 0, 0, true}, {false, 1, 1, 1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gate);
        // Another window of the program with an application-wide shortcut, then the box.
        QPushButton other(QStringLiteral("Other"));
        int otherClicks = 0;
        QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
        QAction action(&other);
        action.setShortcut(QKeySequence(Qt::Key_F7));
        // An application-wide shortcut fires whichever of the program's windows is active, so it
        // could otherwise get round a block on one window.
        action.setShortcutContext(Qt::ApplicationShortcut);
        other.addAction(&action);
        int shortcuts = 0;
        QObject::connect(&action, &QAction::triggered, [&] { ++shortcuts; });
        other.resize(120, 40);
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        QProgressDialog box(QStringLiteral("Waiting"), QStringLiteral("Cancel"), 0, 10);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        int boxClicks = 0;
        QObject::connect(&box, &QProgressDialog::canceled, [&] { ++boxClicks; });

        // Optional, so both runs share the same code. Declared after the box, it is destroyed
        // before the box it refers to.
        std::optional<QBoxInputGate> gate;
        if (c.gate)
            gate.emplace(&box);
        queueClick(&other);
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            other.windowHandle(), QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            other.windowHandle(), QEvent::KeyRelease, Qt::Key_F7, Qt::NoModifier);
        // Queued after the click and the key: in the run without the gate it closes the window,
        // which would then miss them.
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(other.windowHandle());
        // Queued last, so a counted box click shows that the queue was worked through as far as
        // this event.
        queueClick(box.findChild<QPushButton *>());
        QCoreApplication::processEvents();
        EXPECT_EQ(boxClicks, c.boxClicks);
        EXPECT_EQ(otherClicks, c.otherClicks);
        EXPECT_EQ(shortcuts, c.shortcuts);
        EXPECT_EQ(other.isVisible(), c.otherShownAfterWindowManagerClose);
        // The program's own close goes through.
        other.close();
        EXPECT_FALSE(other.isVisible());
    }
}

// A window opened while the gate stands: a modal one (a box asked in the middle of the wait) takes the operator's
// input, and so does what it opens (a list's popup, a box of its own); the other windows, a plain one opened with it
// among them, still take none.
TEST(BoxInputGate, AModalWindowOpenedWhileTheGateStandsTakesInputAndWhatItOpensToo)
{
    QPushButton other(QStringLiteral("Other"));
    int otherClicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
    other.resize(120, 40);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QProgressDialog box(QStringLiteral("Waiting"), QStringLiteral("Cancel"), 0, 10);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    // One fresh set of windows for each case. The dialog is the first member because the child
    // widgets below name it as parent while members are initialised in order; it also deletes
    // them.
    struct Nested {
        QDialog dialog;
        // The ampersand makes Alt+B press the button, which the mnemonic case relies on.
        QPushButton *button = new QPushButton(QStringLiteral("&Button"), &dialog);
        QSpinBox *spin = new QSpinBox(&dialog);
        QComboBox *combo = new QComboBox(&dialog);
        DropTarget *drop = new DropTarget(&dialog);
        int clicks = 0;
        // A plain top-level window (a detached window, say), shown only by the row that opens it beside the box.
        QPushButton plain{QStringLiteral("Plain")};
        // Counts clicks on the plain window, including the one a Space key would cause; it has to
        // stay 0 throughout.
        int plainInput = 0;
        Nested()
        {
            auto *layout = new QVBoxLayout(&dialog);
            for (QWidget *w : std::initializer_list<QWidget *>{button, spin, combo, drop})
                layout->addWidget(w);
            combo->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
            QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
            // Window-modal without an owner: the window system blocks no other window, the gate alone decides.
            dialog.setWindowModality(Qt::WindowModal);
            dialog.resize(200, 200);
            QObject::connect(&plain, &QPushButton::clicked, [this] { ++plainInput; });
            plain.resize(120, 40);
        }
    };
    // Each case has an input to send, a condition that shows the input was taken, and a way to
    // open the windows. The default shows the dialog alone; the last case brings its own.
    const struct {
        const char *name;
        std::function<void(Nested &)> input;
        std::function<bool(Nested &)> taken;
        std::function<void(Nested &)> open = [](Nested &n) { n.dialog.show(); };
    } cases[] = {
        {"click", [](Nested &n) { queueClick(n.button); }, [](Nested &n) { return n.clicks == 1; }},
        {"Esc", [](Nested &n) { queueKey(&n.dialog, Qt::Key_Escape); },
         [](Nested &n) { return !n.dialog.isVisible() && n.dialog.result() == QDialog::Rejected; }},
        {"mnemonic", [](Nested &n) { queueKey(&n.dialog, Qt::Key_B, Qt::AltModifier); },
         [](Nested &n) { return n.clicks == 1; }},
        {"window manager close",
         [](Nested &n) {
             QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
                 n.dialog.windowHandle());
         },
         [](Nested &n) { return !n.dialog.isVisible(); }},
        {"wheel",
         [](Nested &n) {
             QWindow *window = n.dialog.windowHandle();
             const QPointF at = n.spin->mapTo(&n.dialog, n.spin->rect().center());
             // An angle of 120 is one notch of a common wheel, so the spin box goes from 0 to 1.
             QWindowSystemInterface::handleWheelEvent(window, at, window->mapToGlobal(at), QPoint(), QPoint(0, 120));
         },
         [](Nested &n) { return n.spin->value() == 1; }},
        {"drop",
         [](Nested &n) {
             QMimeData data;
             data.setText(QStringLiteral("dropped"));
             QWindow *window = n.dialog.windowHandle();
             const QPoint at = n.drop->mapTo(&n.dialog, n.drop->rect().center());
             // The drag comes first so that the label has accepted it before the drop. The data is
             // local to this function, so both calls have to be done with it before it returns.
             QWindowSystemInterface::handleDrag(window, &data, at, Qt::CopyAction, Qt::LeftButton, {});
             QWindowSystemInterface::handleDrop(window, &data, at, Qt::CopyAction, Qt::LeftButton, {});
         },
         [](Nested &n) { return n.drop->dropped == QStringLiteral("dropped"); }},
        {"its list's popup",
         [](Nested &n) {
             n.combo->showPopup();
             QAbstractItemView *list = n.combo->view();
             // The popup is a window of its own and has to be exposed before it can be clicked. A
             // failed ASSERT leaves just this lambda; the case itself goes on to its next step.
             ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
             // visualRect is in viewport coordinates, so the viewport is the widget to click. Row
             // 2 differs from the initial row 0, so a lost click shows.
             queueClick(list->viewport(), list->visualRect(list->model()->index(2, 0)).center());
         },
         [](Nested &n) { return n.combo->currentIndex() == 2; }},
        {"its own box",
         [](Nested &n) {
             auto *innerBox = new QDialog(&n.dialog);
             innerBox->setAttribute(Qt::WA_DeleteOnClose);
             auto *inner = new QPushButton(QStringLiteral("Inner"), innerBox);
             // The inner box is the context object, so the connection goes when the box deletes
             // itself on close.
             QObject::connect(inner, &QPushButton::clicked, innerBox, [&n, innerBox] {
                 ++n.clicks;
                 innerBox->close();
             });
             innerBox->setWindowModality(Qt::ApplicationModal);
             innerBox->show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(innerBox));
             queueClick(inner);
         },
         [](Nested &n) { return n.clicks == 1; }},
        {"a plain window opened with it",
         [](Nested &n) {
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&n.plain));
             // The plain window's events are queued ahead of the dialog's. Once the dialog has
             // taken its click and Esc, those for the plain window have had their turn, and a
             // count of 0 means they were refused.
             queueClick(&n.plain);
             queueKey(&n.plain, Qt::Key_Space);
             queueClick(n.button);
             // Esc goes last because it closes the dialog, and the click has to be counted before
             // that.
             queueKey(&n.dialog, Qt::Key_Escape);
         },
         [](Nested &n) { return n.clicks == 1 && !n.dialog.isVisible() && n.dialog.result() == QDialog::Rejected; },
         [](Nested &n) {
             // One timer opens both, the box first: being opened during the wait lets no window in.
             QTimer::singleShot(0, &n.dialog, [&n] {
                 n.dialog.show();
                 n.plain.show();
             });
             // The plain window is shown second, so once it is visible the dialog has been shown
             // as well.
             ASSERT_TRUE(QTest::qWaitFor([&n] { return n.plain.isVisible(); }, 2000));
         }},
    };
    // Set up before any of the nested windows exists and kept through all cases, so each dialog is
    // opened while the gate stands.
    std::optional<QBoxInputGate> gate(std::in_place, &box);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Nested nested;
        c.open(nested);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&nested.dialog));
        c.input(nested);
        // Sent in each case beside the permitted input, to show that letting the modal window in
        // does not let this one in.
        queueClick(&other);
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.taken(nested); }, 2000));
        // The wait may end before the click on the other window has been handled; this flushes the
        // queue so that the zero below means something.
        QCoreApplication::processEvents();
        EXPECT_EQ(otherClicks, 0);
        EXPECT_EQ(nested.plainInput, 0);
    }
    // The window system itself leaves the other window open beside such a window: the gate closes it.
    gate.reset();
    Nested nested;
    nested.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&nested.dialog));
    // The same click as in the loop, now without the gate. The count was 0 until here, so 1 is
    // exactly this click.
    queueClick(&other);
    QCoreApplication::processEvents();
    EXPECT_EQ(otherClicks, 1);
}

} // namespace
