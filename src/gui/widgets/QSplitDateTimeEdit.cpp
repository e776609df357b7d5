/*
 * Combines a date editor with either a plain time editor or three spin boxes, and offers them as
 * one date and time. The inner editors' change signals first bring the partner's hidden date or
 * time into line and are then passed on as this widget's own. Finished editing in an inner editor
 * sets the edited flag, which stays set until resetEdited(); setting values from code leaves it
 * alone. The date editor also computes its own width from the texts it may have to show.
 */
#include "gui/widgets/QSplitDateTimeEdit.h"

#include "gui/widgets/QEditFitting.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTimeEdit>
#include <QTimer>

#include <algorithm>

// ---- the date editor

namespace
{

// A date editor as wide as its longest date: Qt sizes one by the texts of its
// first and last dates alone, which cut a longer weekday or month name.
class QFittedDateEdit : public QDateEdit
{
public:
    using QDateEdit::QDateEdit;

    // Both hints are widened, so a layout that shrinks the editor to its minimum still leaves room
    // for the longest date.
    QSize sizeHint() const override { return fitted(QDateEdit::sizeHint()); }
    QSize minimumSizeHint() const override { return fitted(QDateEdit::minimumSizeHint()); }

private:
    QSize fitted(QSize hint) const
    {
        // Applies the style's font and settings before anything is measured.
        ensurePolished();
        // What the style draws beside the text's field (frame, buttons or the
        // calendar's arrow), as it lays the field out at Qt's own width.
        const QSize base = QDateEdit::sizeHint();
        QRect field;
        if (calendarPopup()) {
            QStyleOptionComboBox option;
            option.initFrom(this);
            option.rect = QRect(QPoint(), base);
            option.editable = true;
            option.frame = hasFrame();
            option.subControls = QStyle::SC_ComboBoxEditField;
            field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        } else {
            QStyleOptionSpinBox option;
            initStyleOption(&option);
            option.rect = QRect(QPoint(), base);
            field = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this);
        }
        // Replaces the field's share of Qt's width with the longest text: a base of 110 with a
        // field of 80 and a text of 120 gives 150. A hint that is already wider stays.
        hint.setWidth(std::max(hint.width(), base.width() - field.width() + longestTextWidth()));
        return hint;
    }

    // The field's width for the widest date of the shown year in the shown
    // language: every month, each with every weekday on a two-digit day.
    int longestTextWidth() const
    {
        const int year = date().isValid() ? date().year() : QDate::currentDate().year();
        // Holds what the measured width is taken to depend on. While it is unchanged, repeated
        // size hints skip formatting and measuring 84 texts; a new input to the width must be
        // added here too, or an old width is returned.
        const QString key = displayFormat() + QLatin1Char('\n') + locale().name() + QLatin1Char('\n') +
                            lineEdit()->font().key() + QLatin1Char('\n') + QString::number(year);
        if (key == m_key)
            return m_width;
        int widest = 0;
        for (int month = 1; month <= 12; ++month)
            for (int day = TvSplitDateTimeEdit::kWidestWeekFrom; day < TvSplitDateTimeEdit::kWidestWeekFrom + 7; ++day)
                widest = std::max(widest,
                                  TvEditFitting::textFieldWidth(
                                      *lineEdit(), textFromDateTime(QDateTime(QDate(year, month, day), QTime(0, 0)))));
        m_key = key;
        m_width = widest;
        return widest;
    }

    // Mutable because the const size hints fill this cache.
    mutable QString m_key;
    mutable int m_width = 0;
};

} // namespace

// ---- QTimeSpinBox

QTimeSpinBox::QTimeSpinBox(QWidget *parent) : QSpinBox(parent) {}

void QTimeSpinBox::keyPressEvent(QKeyEvent *event)
{
    QSpinBox::keyPressEvent(event);
    // Runs after the base class has handled the digit. Passing false moves the cursor without
    // selecting, so the next digit is appended instead of replacing the text.
    if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9)
        lineEdit()->end(false);
}

void QTimeSpinBox::focusInEvent(QFocusEvent *event)
{
    QSpinBox::focusInEvent(event);
    // Selecting now would be undone by the focus handling of the line edit.
    QPointer<QTimeSpinBox> self(this);
    // With the whole text selected, the first digit typed replaces the old value. The box is also
    // the timer's context, so the call is dropped if the box is destroyed first.
    QTimer::singleShot(TvSplitDateTimeEdit::kSelectAllDelayMs, this, [self] {
        if (self)
            self->selectAll();
    });
}

// Pads to two digits, so 7 is shown as 07.
QString QTimeSpinBox::textFromValue(int value) const
{
    return QString::asprintf("%02d", value);
}

// ---- QSplitTimeEdit

QSplitTimeEdit::QSplitTimeEdit(QWidget *parent) : QWidget(parent)
{
    setContentsMargins(0, 0, 0, 0);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // Limits and member addresses stand in the same order: hours, minutes, seconds.
    const int maxima[] = {23, 59, 59};
    QTimeSpinBox **boxes[] = {&m_hours, &m_minutes, &m_seconds};
    for (int i = 0; i < 3; ++i) {
        auto *box = new QTimeSpinBox(this);
        box->setRange(0, maxima[i]);
        // Stepping up from 59 stays at 59; nothing wraps or carries into the next box.
        box->setWrapping(false);
        layout->addWidget(box);
        // Connected only after the range is set. The slot reads all three boxes, so no value may
        // change before the loop has created the last one.
        connect(box, &QSpinBox::valueChanged, this, &QSplitTimeEdit::notifyTimeChanged);
        // A spin box also finishes editing when it loses the focus, so moving from hours to
        // minutes already emits this signal.
        connect(box, &QSpinBox::editingFinished, this, &QSplitTimeEdit::editingFinished);
        *boxes[i] = box;
    }
}

QSplitTimeEdit::~QSplitTimeEdit()
{
    // A focused spin box finishes its editing while the base class destroys
    // it, when this object is no longer a QSplitTimeEdit.
    for (QTimeSpinBox *box : {m_hours, m_minutes, m_seconds})
        disconnect(box, nullptr, this, nullptr);
}

// The boxes' ranges keep the result valid. Milliseconds are always 0, so those of a time passed to
// setTime() are lost.
QTime QSplitTimeEdit::time() const
{
    return QTime(m_hours->value(), m_minutes->value(), m_seconds->value(), 0);
}

// Each box that changes signals on its own, so receivers see times in between: going from 10:59:30
// to 11:00:00 emits 11:59:30, 11:00:30 and 11:00:00. The parts of an invalid time are -1, which
// the ranges turn into 0.
void QSplitTimeEdit::setTime(const QTime &time)
{
    m_hours->setValue(time.hour());
    m_minutes->setValue(time.minute());
    m_seconds->setValue(time.second());
}

void QSplitTimeEdit::setDateTime(const QDateTime &dateTime)
{
    setTime(dateTime.time());
}

void QSplitTimeEdit::clear()
{
    m_hours->setValue(0);
    m_minutes->setValue(0);
    m_seconds->setValue(0);
}

bool QSplitTimeEdit::innerHasFocus() const
{
    return m_hours->hasFocus() || m_minutes->hasFocus() || m_seconds->hasFocus();
}

// Losing the focus ends the box's editing, so editingFinished can be emitted during this call.
void QSplitTimeEdit::clearInnerFocus()
{
    for (QTimeSpinBox *box : {m_hours, m_minutes, m_seconds}) {
        if (box->hasFocus())
            box->clearFocus();
    }
}

void QSplitTimeEdit::notifyTimeChanged()
{
    emit timeChanged(time());
}

// ---- QSplitDateTimeEdit

QSplitDateTimeEdit::QSplitDateTimeEdit(bool split, QWidget *parent, const QString &label) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_dateEdit = new QFittedDateEdit(this);
    layout->addWidget(m_dateEdit);
    // Connected before the forwarding signal, so the time editor already carries the new date when
    // outside receivers of dateChanged run.
    connect(m_dateEdit, &QDateEdit::dateChanged, this, &QSplitDateTimeEdit::updateDate);
    connect(m_dateEdit, &QDateEdit::dateChanged, this, &QSplitDateTimeEdit::dateChanged);
    connect(m_dateEdit, &QDateEdit::editingFinished, this, &QSplitDateTimeEdit::editingFinished);

    layout->addWidget(new QLabel(label, this));

    // Exactly one of the two time editors is created and the other pointer stays null; the methods
    // below choose their branch by that.
    if (split) {
        m_splitTimeEdit = new QSplitTimeEdit(this);
        layout->addWidget(m_splitTimeEdit);
        connect(m_splitTimeEdit, &QSplitTimeEdit::timeChanged, this, &QSplitDateTimeEdit::updateTime);
        connect(m_splitTimeEdit, &QSplitTimeEdit::timeChanged, this, &QSplitDateTimeEdit::timeChanged);
        connect(m_splitTimeEdit, &QSplitTimeEdit::editingFinished, this, &QSplitDateTimeEdit::editingFinished);
    } else {
        m_timeEdit = new QTimeEdit(this);
        layout->addWidget(m_timeEdit);
        connect(m_timeEdit, &QTimeEdit::timeChanged, this, &QSplitDateTimeEdit::updateTime);
        connect(m_timeEdit, &QTimeEdit::timeChanged, this, &QSplitDateTimeEdit::timeChanged);
        connect(m_timeEdit, &QTimeEdit::editingFinished, this, &QSplitDateTimeEdit::editingFinished);
    }

    // Being the first connection to this signal, it sets the flag before outside receivers run, so
    // isEdited() is already true for them. Leaving an editor counts as an edit even if its value
    // stayed the same.
    connect(this, &QSplitDateTimeEdit::editingFinished, this, qOverload<>(&QSplitDateTimeEdit::setEdited));
    m_edited = false;
}

QSplitDateTimeEdit::~QSplitDateTimeEdit()
{
    // The editors are destroyed by the base class, after this part is gone;
    // what they signal then must not reach it.
    disconnect(m_dateEdit, nullptr, this, nullptr);
    if (m_timeEdit)
        disconnect(m_timeEdit, nullptr, this, nullptr);
    if (m_splitTimeEdit)
        disconnect(m_splitTimeEdit, nullptr, this, nullptr);
}

// The date editor supplies only the day here; the time comes from whichever time editor exists,
// and both are read as local time.
QDateTime QSplitDateTimeEdit::getDateTime() const
{
    const QTime time = m_splitTimeEdit ? m_splitTimeEdit->time() : m_timeEdit->time();
    return QDateTime(m_dateEdit->date(), time, Qt::LocalTime);
}

bool QSplitDateTimeEdit::calendarPopup() const
{
    return m_dateEdit->calendarPopup();
}

void QSplitDateTimeEdit::setCalendarPopup(bool enable)
{
    m_dateEdit->setCalendarPopup(enable);
    // The fitted width depends on the popup mode, so the layout has to ask for the size hints
    // again.
    m_dateEdit->updateGeometry();
}

void QSplitDateTimeEdit::setDisplayFormat(const QString &format)
{
    m_dateEdit->setDisplayFormat(format);
    // A new format changes the longest text and with it the width.
    m_dateEdit->updateGeometry();
}

// Has no effect in the split variant, whose boxes have a fixed two-digit form.
void QSplitDateTimeEdit::setTimeDisplayFormat(const QString &format)
{
    if (m_timeEdit)
        m_timeEdit->setDisplayFormat(format);
}

void QSplitDateTimeEdit::setDateSizePolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    m_dateEdit->setSizePolicy(horizontal, vertical);
}

void QSplitDateTimeEdit::setDateVisible(bool visible)
{
    m_dateEdit->setVisible(visible);
}

// Limits days only: a minimum of 08:30 on some day still admits 07:00 on that day. The plain time
// editor carries a date of its own and so gets the same range.
void QSplitDateTimeEdit::setDateTimeRange(const QDateTime &minimum, const QDateTime &maximum)
{
    m_dateEdit->setDateRange(minimum.date(), maximum.date());
    if (m_timeEdit)
        m_timeEdit->setDateRange(minimum.date(), maximum.date());
}

void QSplitDateTimeEdit::clear()
{
    m_dateEdit->clear();
    if (m_timeEdit)
        m_timeEdit->clear();
    else
        m_splitTimeEdit->clear();
}

bool QSplitDateTimeEdit::innerHasFocus() const
{
    return m_dateEdit->hasFocus() || (m_timeEdit && m_timeEdit->hasFocus()) ||
           (m_splitTimeEdit && m_splitTimeEdit->innerHasFocus());
}

// Taking the focus away can emit editingFinished and so set the edited flag; call resetEdited()
// afterwards if the flag is to end up false.
void QSplitDateTimeEdit::clearInnerFocus()
{
    if (m_dateEdit->hasFocus())
        m_dateEdit->clearFocus();
    if (m_timeEdit && m_timeEdit->hasFocus())
        m_timeEdit->clearFocus();
    if (m_splitTimeEdit && m_splitTimeEdit->innerHasFocus())
        m_splitTimeEdit->clearInnerFocus();
}

void QSplitDateTimeEdit::resetEdited()
{
    m_edited = false;
}

void QSplitDateTimeEdit::setDate(const QDate &date)
{
    m_dateEdit->setDate(date);
    // A changed date has already arrived here through dateChanged; this call also covers an
    // unchanged one, for which the date editor signals nothing.
    setTimeEditDate(date);
}

// The split boxes hold no date, so there is nothing to align in that variant. An invalid date
// leaves the time editor as it was.
void QSplitDateTimeEdit::setTimeEditDate(const QDate &date)
{
    // QTimeEdit::setDate resets the time to midnight, and a new date passes
    // through midnight on its way; keep the shown time and signal nothing,
    // since the time does not change.
    if (!m_timeEdit || !date.isValid())
        return;
    const QSignalBlocker blocker(m_timeEdit);
    m_timeEdit->setDateTime(QDateTime(date, m_timeEdit->time()));
}

// The date goes first, so a receiver of dateChanged that calls getDateTime() gets the new day with
// the old time: from 1 May 10:00 to 2 May 11:00 it sees 2 May 10:00.
void QSplitDateTimeEdit::setDateTime(const QDateTime &dateTime)
{
    m_dateEdit->setDateTime(dateTime);
    if (m_timeEdit)
        m_timeEdit->setDateTime(dateTime);
    else
        m_splitTimeEdit->setDateTime(dateTime);
}

void QSplitDateTimeEdit::setTime(const QTime &time)
{
    // The date editor holds a time it need not show; it is kept equal to the time editor's.
    m_dateEdit->setTime(time);
    if (m_timeEdit)
        m_timeEdit->setTime(time);
    else
        m_splitTimeEdit->setTime(time);
}

void QSplitDateTimeEdit::setEdited()
{
    m_edited = true;
}

void QSplitDateTimeEdit::updateDate(const QDate &date)
{
    setTimeEditDate(date);
}

// Changes only the time part, so the date editor emits no dateChanged and the update does not run
// back to the time editor.
void QSplitDateTimeEdit::updateTime(const QTime &time)
{
    m_dateEdit->setTime(time);
}
