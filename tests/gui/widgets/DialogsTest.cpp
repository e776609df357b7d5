#include "gui/widgets/QSelectionDialogs.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace
{

QList<QVariant> values(std::initializer_list<int> numbers)
{
    QList<QVariant> out;
    for (int n : numbers)
        out << n;
    return out;
}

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
    dialog.listWidget()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dialog.selectedValues(), values({1, 3}));
    dialog.listWidget()->item(2)->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(dialog.selectedValues(), values({1}));
}

TEST(ItemSelectionDialog, SingleSelectionStartsOnTheFirstEntry)
{
    QItemSelectionDialog dialog;
    dialog.setCheckable(false);
    addThree(dialog);
    EXPECT_EQ(dialog.selectedValues(), values({1}));
    dialog.listWidget()->item(2)->setSelected(true);
    EXPECT_EQ(dialog.selectedValues(), values({3}));
    dialog.listWidget()->clearSelection();
    EXPECT_TRUE(dialog.selectedValues().isEmpty());
}

TEST(ItemSelectionDialog, ResultFollowsTheModeAtTheTimeOfTheCall)
{
    QItemSelectionDialog checkable;
    addThree(checkable);
    checkable.setCheckable(false);
    EXPECT_TRUE(checkable.selectedValues().isEmpty());

    QItemSelectionDialog single;
    single.setCheckable(false);
    addThree(single);
    single.setCheckable(true);
    EXPECT_TRUE(single.selectedValues().isEmpty());
    single.setCheckable(false);
    EXPECT_EQ(single.selectedValues(), values({1}));
}

const QString kTemplate = QStringLiteral("Closing in %1 s");

TEST(TimedMessageBox, CountsDownOnEveryTickAndAcceptsItself)
{
    QTimedMessageBox box(5, QMessageBox::Warning, QStringLiteral("Session"), kTemplate, QMessageBox::Cancel);
    EXPECT_EQ(box.text(), kTemplate.arg(5));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QSignalSpy finished(&box, &QDialog::finished);
    box.show();
    EXPECT_EQ(box.text(), kTemplate.arg(4));
    EXPECT_TRUE(box.tickTimer()->isActive());
    EXPECT_EQ(box.tickTimer()->interval(), 1000);
    for (int left : {3, 2, 1, 0}) {
        QMetaObject::invokeMethod(&box, "tick");
        EXPECT_EQ(box.text(), kTemplate.arg(left));
        EXPECT_EQ(finished.count(), 0);
    }
    QMetaObject::invokeMethod(&box, "tick");
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(box.result(), int(QDialog::Accepted));
    EXPECT_FALSE(box.tickTimer()->isActive());
}

TEST(TimedMessageBox, OneSecondBoxShowsZeroAndAcceptsAfterASecond)
{
    QTimedMessageBox box(1, QMessageBox::Information, QString(), kTemplate, QMessageBox::Cancel);
    QString shownAtOnce;
    QTimer::singleShot(0, &box, [&] { shownAtOnce = box.text(); });
    QElapsedTimer clock;
    clock.start();
    const int result = box.exec();
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(shownAtOnce, kTemplate.arg(0));
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST(TimedMessageBox, CancelBeforeTheEndReturnsTheCancelCode)
{
    QTimedMessageBox box(5, QMessageBox::Warning, QString(), kTemplate, QMessageBox::Cancel);
    QTimer::singleShot(0, &box, [&] { box.button(QMessageBox::Cancel)->click(); });
    EXPECT_EQ(box.exec(), int(QMessageBox::Cancel));
}

TEST(ProgressNotifier, CancelAndCloseAskTheJobToStopAndRepeatsAreHarmless)
{
    QProgressDialog dialog(QStringLiteral("Loading"), QStringLiteral("Cancel"), 0, 10);
    QProgressDialogStoppableNotifier notifier(&dialog);
    QStoppable job;
    int requests = 0;
    QObject::connect(&notifier, &QStoppableNotifier::aboutToStop, [&] {
        ++requests;
        job.setMustStop();
    });
    notifier.setValue(4);
    EXPECT_EQ(dialog.value(), 4);

    dialog.show();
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
    dialog.show();
    dialog.done(QDialog::Rejected);
    EXPECT_EQ(requests, 3);
    EXPECT_TRUE(job.mustStop());
}

TEST(ProgressNotifier, DialogDeletedFirstLeavesTheNotifierSafe)
{
    auto *dialog = new QProgressDialog;
    QProgressDialogStoppableNotifier notifier(dialog);
    delete dialog;
    notifier.setValue(3);
    SUCCEED();
}

} // namespace
