/*
 * Checks a path entry with its browse button, a wrapping flow layout and a form of numbered rows.
 * The path cases count change signals, with the chooser either replaced by a function shared by
 * all entries or closed by a timer from inside its own loop. The layout cases set a geometry
 * directly and compare positions that can be worked out by hand from item sizes, gaps and margins.
 * The form cases follow visibility and ownership of row widgets, including widgets their caller
 * deletes first.
 */
#include "gui/widgets/QFileSelectorEntry.h"
#include "gui/widgets/QFlowLayout.h"
#include "gui/widgets/QFormWidget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTest>
#include <QTimer>

namespace
{

// Clears the chooser function when the scope ends, also when an ASSERT returns early. The function
// is shared by all entries and captures locals by reference, so leaving it set would let a later
// browse call into a dead stack frame.
struct DialogFunctionRestorer {
    ~DialogFunctionRestorer() { QFileSelectorEntry::setDialogFunction({}); }
};

// Typing four characters gives four signals, the last carrying the whole text. setPath reports
// through the same signal, but setting the text already there reports nothing.
TEST(FileSelector, EveryTextChangeIsReportedOnce)
{
    QFileSelectorEntry entry(QStringLiteral("Browse..."), true);
    QSignalSpy changes(&entry, &QFileSelectorEntry::pathChanged);
    QTest::keyClicks(entry.lineEdit(), QStringLiteral("/tmp"));
    ASSERT_EQ(changes.count(), 4);
    EXPECT_EQ(changes.last().at(0).toString(), QStringLiteral("/tmp"));
    entry.setPath(QStringLiteral("/tmp"));
    EXPECT_EQ(changes.count(), 4);
    entry.setPath(QStringLiteral("/var"));
    EXPECT_EQ(changes.count(), 5);
    EXPECT_EQ(entry.path(), QStringLiteral("/var"));
    // The entry keeps its text field at least 300 px wide without being asked.
    EXPECT_EQ(entry.lineEdit()->minimumWidth(), 300);
}

// Runs browse with three answers: none, which means cancelled, then the path already set, then a
// new one. Just the last raises a signal.
TEST(FileSelector, BrowseSetsTheChosenPathAndCancelChangesNothing)
{
    DialogFunctionRestorer restore;
    QFileSelectorEntry entry(QStringLiteral("Browse..."), true);
    // Set before the spy exists, so this change is not part of the count.
    entry.setPath(QStringLiteral("/start"));
    QSignalSpy changes(&entry, &QFileSelectorEntry::pathChanged);
    QString askedStart;
    bool askedFolder = false;
    QString answer;
    QFileSelectorEntry::setDialogFunction([&](QWidget *parent, const QString &start, bool folder) {
        // The chooser gets the entry as its parent, the current path as its start and the folder
        // flag given at construction.
        EXPECT_EQ(parent, &entry);
        askedStart = start;
        askedFolder = folder;
        return answer;
    });
    entry.browse();
    EXPECT_EQ(askedStart, QStringLiteral("/start"));
    EXPECT_TRUE(askedFolder);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(entry.path(), QStringLiteral("/start"));

    answer = QStringLiteral("/start");
    entry.browse();
    EXPECT_EQ(changes.count(), 0);

    answer = QStringLiteral("/chosen");
    entry.browse();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(entry.path(), QStringLiteral("/chosen"));
}

// No chooser function is set here, so browse opens the toolkit's dialog and blocks until it is
// closed.
TEST(FileSelector, ToolkitDialogClosedByTheUserChangesNothing)
{
    QFileSelectorEntry entry(QStringLiteral("Browse..."), false);
    entry.setPath(QStringLiteral("/tmp"));
    QSignalSpy changes(&entry, &QFileSelectorEntry::pathChanged);
    bool closed = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // The timer repeats every 20 ms because the dialog may not be up at the first shot; until
        // then there is no modal widget.
        if (QWidget *modal = QApplication::activeModalWidget()) {
            if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                closed = true;
                dialog->reject();
            }
        }
    });
    closer.start(20);
    entry.browse();
    // Proves that a dialog did open; without this, a browse that did nothing would pass the checks
    // below.
    EXPECT_TRUE(closed);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(entry.path(), QStringLiteral("/tmp"));
}

// Returned without a parent: adding it to a layout installed on a widget hands it to that widget.
// The default height of 20 is the row height used in the sums below.
QWidget *fixedWidget(int width, int height = 20)
{
    auto *widget = new QWidget;
    widget->setFixedSize(width, height);
    return widget;
}

// expected holds one top-left corner for each width, in the same order, so the two lists must be
// equally long.
struct FlowCase {
    const char *name;
    QList<int> widths;
    int gap;
    QList<QPoint> expected;
};

TEST(FlowLayout, ItemsWrapWhenTheyWouldPassTheRightEdge)
{
    // In an area 120 wide, two items of 50 with gap 6 end at 106; a third would start at 112 and
    // end at 162, so it wraps to y = 20 + 6 = 26. Two of 60 add up to 120 and still wrap, as the
    // right edge of that rectangle is 119. An item of 150 keeps the first row to itself instead of
    // leaving an empty row above it.
    const FlowCase cases[] = {
        {"three of 50, gap 6", {50, 50, 50}, 6, {{0, 0}, {56, 0}, {0, 26}}},
        {"two of 60, gap 0: x + w > R", {60, 60}, 0, {{0, 0}, {0, 20}}},
        {"wider than the area, alone", {150, 50}, 6, {{0, 0}, {0, 26}}},
        {"first row keeps a narrow one", {50, 20}, 0, {{0, 0}, {50, 0}}},
    };
    for (const FlowCase &c : cases) {
        QWidget owner;
        auto *layout = new QFlowLayout(&owner, 0, c.gap, c.gap);
        QList<QWidget *> widgets;
        for (int width : c.widths) {
            widgets << fixedWidget(width);
            layout->addWidget(widgets.last());
        }
        // Lays out directly, so the owner need not be shown.
        layout->setGeometry(QRect(0, 0, 120, 200));
        for (qsizetype i = 0; i < widgets.size(); ++i)
            EXPECT_EQ(widgets[i]->geometry().topLeft(), c.expected[i]) << c.name << " item " << i;
        // An item too wide for the area keeps its width: 150 is not squeezed to 120.
        EXPECT_EQ(widgets.first()->width(), c.widths.first()) << c.name;
    }
}

TEST(FlowLayout, HeightGrowsWhenNarrowerAndMarginsCount)
{
    QWidget owner;
    auto *layout = new QFlowLayout(&owner, 5, 6, 6);
    for (int i = 0; i < 3; ++i)
        layout->addWidget(fixedWidget(50));
    EXPECT_TRUE(layout->hasHeightForWidth());
    // Three items need 5 + 3 * 50 + 2 * 6 + 5 = 172, so 500 holds them in one row.
    EXPECT_EQ(layout->heightForWidth(500), 5 + 20 + 5);
    // Two items fit and the third wraps; the vertical gap counts between rows, not after the last.
    EXPECT_EQ(layout->heightForWidth(130), 5 + 20 + 6 + 20 + 5);
    EXPECT_EQ(layout->heightForWidth(60), 5 + 3 * 20 + 2 * 6 + 5);
    // The minimum is the largest single item plus the margins, since the others can wrap below it.
    EXPECT_EQ(layout->minimumSize(), QSize(50 + 10, 20 + 10));
    EXPECT_EQ(layout->sizeHint(), layout->minimumSize());
    EXPECT_EQ(layout->expandingDirections(), Qt::Orientations());
}

TEST(FlowLayout, EmptyLayoutAndOutOfRangeIndexes)
{
    QFlowLayout layout(4, 0, 0);
    // A default QSize is -1 by -1, and with no items nothing enlarges it, so two margins of 4 give
    // 7 by 7. The height for a width starts from 0 and gives 8.
    EXPECT_EQ(layout.minimumSize(), QSize(-1 + 8, -1 + 8));
    EXPECT_EQ(layout.heightForWidth(100), 8);
    layout.addItem(new QSpacerItem(10, 10));
    // The indexes on either side of the one valid index, 0; both calls return null and leave the
    // item in place.
    for (int index : {-1, 1}) {
        EXPECT_EQ(layout.itemAt(index), nullptr);
        EXPECT_EQ(layout.takeAt(index), nullptr);
    }
    EXPECT_EQ(layout.count(), 1);
    QLayoutItem *taken = layout.takeAt(0);
    ASSERT_NE(taken, nullptr);
    // takeAt hands the item to the caller, so it has to be deleted here.
    delete taken;
    EXPECT_EQ(layout.count(), 0);
}

TEST(FlowLayout, DefaultGapsComeFromTheStyle)
{
    QWidget owner;
    auto *layout = new QFlowLayout(&owner, 0);
    // With no gaps given, the layout asks the owner's style.
    EXPECT_EQ(layout->horizontalGap(), owner.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &owner));
    QWidget *first = fixedWidget(30);
    QWidget *second = fixedWidget(30);
    layout->addWidget(first);
    layout->addItem(new QSpacerItem(30, 20));
    layout->addWidget(second);
    layout->setGeometry(QRect(0, 0, 500, 100));
    int gap = layout->horizontalGap();
    // A negative metric means the style has no single spacing, and the gap then depends on the
    // kinds of controls side by side.
    if (gap < 0)
        gap = QApplication::style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
    // The spacer, without a widget, takes the application style's gap too.
    EXPECT_EQ(second->x(), 30 + gap + 30 + gap);
    // Without a parent there is no style to ask, so the gap stays at -1.
    QFlowLayout orphan;
    EXPECT_EQ(orphan.horizontalGap(), -1);
}

// Rows are addressed by their number, not their position: two rows share number 1 and change
// together, while row 2 is untouched. The checks use isHidden because the form itself is not
// shown, so isVisible would be false for all widgets.
TEST(FormWidget, RowsOfOneNumberShowAndHideTogether)
{
    QFormWidget form;
    auto *firstLabel = new QLabel(QStringLiteral("first"));
    auto *firstField = new QLabel;
    auto *secondField = new QLabel;
    auto *other = new QLabel;
    form.addRow(1, firstLabel, firstField);
    form.addRow(1, QStringLiteral("second"), secondField);
    form.addRow(2, QStringLiteral("other"), other);
    ASSERT_EQ(form.rows().size(), 3);

    form.setRowVisible(1, false);
    for (QWidget *w : {static_cast<QWidget *>(firstLabel), static_cast<QWidget *>(firstField),
                       static_cast<QWidget *>(secondField), form.rows()[1]->label.data()})
        EXPECT_TRUE(w->isHidden());
    EXPECT_FALSE(other->isHidden());

    // Already hidden: the record is left alone, and so is what the caller showed.
    firstField->show();
    form.setRowVisible(1, false);
    EXPECT_FALSE(firstField->isHidden());

    // The record still says hidden, so this call takes effect and shows both rows again, labels
    // included.
    form.setRowVisible(1, true);
    EXPECT_FALSE(firstLabel->isHidden());
    EXPECT_FALSE(secondField->isHidden());
    EXPECT_FALSE(form.rows()[1]->label->isHidden());
}

// A text becomes a label made by the form, and a layout is put into a container widget made by the
// form, as a row holds widgets. Margins of form, container and inner layout are all zero, so
// nested fields line up with plain ones.
TEST(FormWidget, TextAndLayoutFormsMakeTheirLabelAndContainer)
{
    QFormWidget form;
    auto *fieldLayout = new QHBoxLayout;
    fieldLayout->addWidget(new QLabel(QStringLiteral("inside")));
    form.addRow(3, QStringLiteral("Camera:"), fieldLayout);
    ASSERT_EQ(form.rows().size(), 1);
    const QFormWidgetItem *row = form.rows().first();
    auto *label = qobject_cast<QLabel *>(row->label.data());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Camera:"));
    ASSERT_NE(row->field, nullptr);
    EXPECT_EQ(row->field->layout(), fieldLayout);
    EXPECT_EQ(row->field->contentsMargins(), QMargins());
    EXPECT_EQ(fieldLayout->contentsMargins(), QMargins());
    EXPECT_TRUE(row->visible);
    EXPECT_TRUE(row->text.isEmpty());
    EXPECT_EQ(form.contentsMargins(), QMargins());

    auto *callerLabel = new QLabel(QStringLiteral("mine"));
    form.addRow(4, callerLabel, new QVBoxLayout);
    // A label passed in by the caller is used as it is, not wrapped or replaced.
    EXPECT_EQ(form.rows().last()->label, callerLabel);
}

// The form owns its row widgets, whether the caller passed them in or the form made them. Each
// QPointer turns null when its widget is deleted.
TEST(FormWidget, DestroyingTheFormDeletesEveryRowWidget)
{
    auto form = std::make_unique<QFormWidget>();
    QPointer<QLabel> callerLabel = new QLabel(QStringLiteral("mine"));
    QPointer<QWidget> field = new QWidget;
    form->addRow(0, callerLabel, field);
    form->addRow(1, QStringLiteral("made"), new QHBoxLayout);
    // Taken before the reset, since the rows can no longer be asked afterwards.
    QPointer<QWidget> madeLabel = form->rows().last()->label.data();
    form.reset();
    EXPECT_TRUE(callerLabel.isNull());
    EXPECT_TRUE(field.isNull());
    EXPECT_TRUE(madeLabel.isNull());
}

// The row has to notice that both widgets are gone: hiding it and destroying the form must neither
// touch nor delete them again. Reaching the end without a crash is the check.
TEST(FormWidget, RowWidgetDeletedByTheCallerIsNotDeletedAgain)
{
    auto form = std::make_unique<QFormWidget>();
    auto *label = new QLabel(QStringLiteral("gone early"));
    auto *field = new QLabel;
    form->addRow(0, label, field);
    delete field;
    delete label;
    form->setRowVisible(0, false);
    form.reset();
    SUCCEED();
}

TEST(FormWidget, VerticalSeparatorIsARaisedLine)
{
    QVerticalSeparator separator;
    EXPECT_EQ(separator.frameShape(), QFrame::VLine);
    EXPECT_EQ(separator.frameShadow(), QFrame::Raised);
}

} // namespace
