/*
 * Checks an editor that joins a date field with either three spin boxes for hours, minutes and
 * seconds or one plain time field, chosen by the constructor's first argument. The tests set
 * values through the outer widget or its inner editors and compare the signals, the joined date
 * and time and the state of the other editors. Focus events are mostly sent directly, so that they
 * do not depend on the window system. The last test measures every date of a year against the
 * width the date field really gets.
 */
#include "gui/widgets/QSplitDateTimeEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>

#include <cmath>

namespace
{

// The line edit of a spin box, reached as its users see it.
QLineEdit *lineEditOf(QAbstractSpinBox *box)
{
    // QAbstractSpinBox keeps its lineEdit() accessor protected, so the child is looked up by type.
    return box->findChild<QLineEdit *>();
}

TEST(SplitDateTimeEdit, SetTimeSignalsEachChangedSpinBox)
{
    QSplitDateTimeEdit edit(true, nullptr, "at");
    // Hour, minute and second all differ from the next time set, since a spin box given the value
    // it already has emits nothing. The spy is attached afterwards and does not count this call.
    edit.setTime(QTime(9, 15, 0));
    QSignalSpy times(&edit, &QSplitDateTimeEdit::timeChanged);
    edit.setTime(QTime(10, 20, 30));
    // The boxes are set one after the other, hours first, and each change is signalled at once.
    // Going from 09:15:00 to 10:20:30, a listener also sees the mixed times 10:15:00 and 10:20:00,
    // and only the last signal carries the requested time.
    ASSERT_EQ(times.count(), 3);
    EXPECT_EQ(times.at(0).at(0).toTime(), QTime(10, 15, 0));
    EXPECT_EQ(times.at(1).at(0).toTime(), QTime(10, 20, 0));
    EXPECT_EQ(times.at(2).at(0).toTime(), QTime(10, 20, 30));
    // the date editor holds the full moment
    EXPECT_EQ(edit.dateEdit()->time(), QTime(10, 20, 30));
}

TEST(SplitDateTimeEdit, SpinBoxesShowTwoDigitsAndStopAtTheirBounds)
{
    QSplitDateTimeEdit edit(true);
    QSplitTimeEdit *split = edit.splitTimeEdit();
    split->minutes()->setValue(7);
    EXPECT_EQ(lineEditOf(split->minutes())->text(), "07");
    const struct {
        QTimeSpinBox *box;
        int maximum;
    } cases[] = {{split->hours(), 23}, {split->minutes(), 59}, {split->seconds(), 59}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.box->minimum(), 0);
        EXPECT_EQ(c.box->maximum(), c.maximum);
        EXPECT_FALSE(c.box->wrapping());
        c.box->setValue(c.maximum);
        // With wrapping on, a step up from 23 would land on 0 and a step down from 0 on 23; both
        // must leave the value alone.
        c.box->stepUp();
        EXPECT_EQ(c.box->value(), c.maximum);
        c.box->setValue(0);
        c.box->stepDown();
        EXPECT_EQ(c.box->value(), 0);
    }
}

TEST(SplitDateTimeEdit, DigitKeyLeavesTheTextCursorAtTheEnd)
{
    QSplitDateTimeEdit edit(true);
    edit.show();
    QTimeSpinBox *hours = edit.splitTimeEdit()->hours();
    hours->setValue(0);
    QLineEdit *line = lineEditOf(hours);
    // Puts the cursor in front of the text, so that its place at the end can only come from the
    // handling of the key.
    line->setCursorPosition(0);
    QTest::keyClick(hours, Qt::Key_1);
    EXPECT_EQ(line->cursorPosition(), line->text().size());
    // an hour above 23 is refused
    line->selectAll();
    QTest::keyClicks(hours, "25");
    // Makes the box turn its typed text into a value now, without waiting for Enter or a loss of
    // focus.
    hours->interpretText();
    EXPECT_LE(hours->value(), 23);
}

TEST(SplitDateTimeEdit, FocusSelectsTheWholeValueAfterTheDelay)
{
    QSplitDateTimeEdit edit(true);
    edit.show();
    QTimeSpinBox *minutes = edit.splitTimeEdit()->minutes();
    minutes->setValue(42);
    QLineEdit *line = lineEditOf(minutes);
    // Clears any selection left from showing or setting the value, so that the one awaited below
    // must come from the focus event.
    line->deselect();
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(minutes, &focus);
    // The selection is made later from the event loop, so the test has to wait for it; checking
    // right after sendEvent would be too early.
    EXPECT_TRUE(QTest::qWaitFor([&] { return line->selectedText() == "42"; }, 1000));
}

TEST(SplitDateTimeEdit, DestroyingAFocusedEditSignalsNothingFromTheHalfDestroyedWidget)
{
    int finished = 0;
    // Lives outside the block, so the connection still stands while the edit is being destroyed
    // and a signal sent from there would be counted.
    QObject receiver;
    {
        QSplitDateTimeEdit edit(true);
        edit.show();
        QObject::connect(&edit, &QSplitDateTimeEdit::editingFinished, &receiver, [&] { ++finished; });
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(edit.splitTimeEdit()->minutes(), &focus);
        QTest::qWait(20);
    }
    EXPECT_EQ(finished, 0);
}

TEST(SplitDateTimeEdit, EditedStaysSetUntilReset)
{
    QSplitDateTimeEdit edit(true);
    EXPECT_FALSE(edit.isEdited());
    // Emitting the inner editor's signal stands for a user's edit. The flag follows this signal
    // from the time part and from the date editor, while setTime and clear leave it as it is; only
    // resetEdited lowers it.
    emit edit.splitTimeEdit()->editingFinished();
    EXPECT_TRUE(edit.isEdited());
    edit.setTime(QTime(1, 2, 3));
    edit.clear();
    EXPECT_TRUE(edit.isEdited());
    edit.resetEdited();
    EXPECT_FALSE(edit.isEdited());
    emit edit.dateEdit()->editingFinished();
    EXPECT_TRUE(edit.isEdited());
}

TEST(SplitDateTimeEdit, DateTimeRangeLimitsTheDateOnly)
{
    for (bool split : {true, false}) {
        SCOPED_TRACE(split ? "split" : "plain");
        QSplitDateTimeEdit edit(split);
        const QDate day(2026, 5, 4);
        // Both ends fall on 4 May, so 1 June is out of range and the date stays on the 4th. The
        // time 23:30 also lies outside 10:00 to 11:00, yet it is accepted, because the hours of
        // the range do not bound the time.
        edit.setDateTimeRange(QDateTime(day, QTime(10, 0)), QDateTime(day, QTime(11, 0)));
        edit.setDate(QDate(2026, 6, 1));
        EXPECT_EQ(edit.dateEdit()->date(), day);
        edit.setTime(QTime(23, 30, 0));
        EXPECT_EQ(edit.getDateTime(), QDateTime(day, QTime(23, 30, 0), Qt::LocalTime));
        EXPECT_EQ(edit.getDateTime().timeSpec(), Qt::LocalTime);
    }
}

TEST(SplitDateTimeEdit, TimeDisplayFormatAppliesToThePlainVariantOnly)
{
    QSplitDateTimeEdit split(true);
    split.setTimeDisplayFormat("hh:mm");
    // The split variant has no plain time editor, so callers must expect null here. Setting the
    // format on it has no effect: the seconds of 04:05:06 survive "hh:mm".
    EXPECT_EQ(split.timeEdit(), nullptr);
    split.setDateTime(QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6)));
    EXPECT_EQ(split.getDateTime(), QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6)));

    QSplitDateTimeEdit plain(false);
    plain.setTimeDisplayFormat("hh:mm");
    EXPECT_EQ(plain.timeEdit()->displayFormat(), "hh:mm");
    plain.setDateTime(QDateTime(QDate(2026, 2, 3), QTime(4, 5)));
    plain.setDate(QDate(2026, 2, 9));
    // The time editor carries a date of its own, which has to follow the date field.
    EXPECT_EQ(plain.timeEdit()->date(), QDate(2026, 2, 9));
    EXPECT_EQ(plain.getDateTime(), QDateTime(QDate(2026, 2, 9), QTime(4, 5)));
}

TEST(SplitDateTimeEdit, PlainVariantKeepsItsTimeWhenTheDateChanges)
{
    QSplitDateTimeEdit plain(false);
    plain.setDateTime(QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6)));
    QSignalSpy times(&plain, &QSplitDateTimeEdit::timeChanged);
    plain.setDate(QDate(2026, 2, 9));
    // Changes the date in the inner editor, past the outer setDate, as a user would. Both ways
    // must move the time editor's date along, keep 04:05:06 and send no timeChanged.
    plain.dateEdit()->setDate(QDate(2026, 2, 10));
    EXPECT_EQ(plain.timeEdit()->time(), QTime(4, 5, 6));
    EXPECT_EQ(plain.timeEdit()->date(), QDate(2026, 2, 10));
    EXPECT_EQ(plain.getDateTime(), QDateTime(QDate(2026, 2, 10), QTime(4, 5, 6)));
    EXPECT_EQ(times.count(), 0);
}

TEST(SplitDateTimeEdit, InnerFocusIsSeenAndCleared)
{
    QSplitDateTimeEdit edit(true);
    edit.show();
    // Only a widget in the active window can get keyboard focus. Some platforms refuse the
    // activation, which is why the test may skip below.
    QApplication::setActiveWindow(&edit);
    edit.splitTimeEdit()->seconds()->setFocus();
    if (!edit.splitTimeEdit()->seconds()->hasFocus())
        GTEST_SKIP() << "no focus on this platform";
    EXPECT_TRUE(edit.innerHasFocus());
    edit.clearInnerFocus();
    EXPECT_FALSE(edit.innerHasFocus());
}

// The date editor shows every date of its year whole in its language, with the field its style leaves beside the
// spin buttons or the calendar's arrow: Qt would size it by its first and last dates alone.
TEST(SplitDateTimeEdit, DateFieldShowsTheLongestDateOfItsLanguageWhole)
{
    const struct {
        const char *locale;
        const char *format;
    } cases[] = {{"C", "dddd MMMM d yyyy"},
                 {"es_ES", "dddd d 'de' MMMM 'de' yyyy"},
                 {"de_DE", "dddd, d. MMMM yyyy"},
                 {"fr_FR", "dddd d MMMM yyyy"},
                 {"sv_SE", "dddd d MMMM yyyy"}};
    // A line edit paints its text 2 px inside either side and its cursor after it.
    constexpr int textRoom = 2 * 2 + 1;
    for (const auto &c : cases)
        for (const bool popup : {true, false}) {
            const std::string name = std::string(c.locale) + (popup ? " with the calendar" : " with spin buttons");
            QSplitDateTimeEdit edit(true);
            edit.setLocale(QLocale(QLatin1String(c.locale)));
            edit.setCalendarPopup(popup);
            edit.setDisplayFormat(QLatin1String(c.format));
            // The date lies in the year the loop below walks through, as the field is sized for
            // the dates of its year.
            edit.setDate(QDate(2026, 12, 30));
            // Comes after locale, popup and format, since all of them change the width the date
            // field asks for.
            edit.adjustSize();
            edit.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit)) << name;
            QLineEdit *field = lineEditOf(edit.dateEdit());
            ASSERT_TRUE(field) << name;
            const QFontMetricsF metrics(field->font());
            QStringList cut;
            // Goes through all 365 days, because the widest text depends on the weekday and month
            // names of the language and not on the place in the year.
            for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1)) {
                const QString text = edit.dateEdit()->locale().toString(day, edit.dateEdit()->displayFormat());
                // Rounds the text width up before adding the room: a text of 150.2 px needs 151 +
                // 5 = 156 px, and a field of 155 px counts as cutting it.
                if (int(std::ceil(metrics.horizontalAdvance(text))) + textRoom > field->contentsRect().width())
                    cut << text;
            }
            EXPECT_TRUE(cut.isEmpty()) << name << ": " << cut.size() << " dates cut in "
                                       << field->contentsRect().width() << " px, "
                                       << cut.mid(0, 5).join(QStringLiteral(", ")).toStdString();
        }
}

} // namespace
