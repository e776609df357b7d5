// A date editor, a label and a time editor side by side. The split variant
// edits the time in three small spin boxes whose digits are easy to overtype.
#pragma once

#include <QDateTime>
#include <QSizePolicy>
#include <QSpinBox>
#include <QWidget>

class QDateEdit;
class QTimeEdit;

namespace TvSplitDateTimeEdit
{
// Delay before a focused spin box selects its text (after the focus handling).
constexpr int kSelectAllDelayMs = 1;
// The date editor fits the dates of this day and the six after it in every
// month: each weekday once, on a two-digit day.
constexpr int kWidestWeekFrom = 22;
} // namespace TvSplitDateTimeEdit

class QTimeSpinBox : public QSpinBox
{
public:
    explicit QTimeSpinBox(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    QString textFromValue(int value) const override;
};

class QSplitTimeEdit : public QWidget
{
    Q_OBJECT

public:
    explicit QSplitTimeEdit(QWidget *parent = nullptr);
    ~QSplitTimeEdit() override;

    QTime time() const;
    void setTime(const QTime &time);
    void setDateTime(const QDateTime &dateTime);
    void clear();
    bool innerHasFocus() const;
    void clearInnerFocus();

    QTimeSpinBox *hours() const { return m_hours; }
    QTimeSpinBox *minutes() const { return m_minutes; }
    QTimeSpinBox *seconds() const { return m_seconds; }

Q_SIGNALS:
    void timeChanged(const QTime &time);
    void editingFinished();

private Q_SLOTS:
    void notifyTimeChanged();

private:
    QTimeSpinBox *m_hours = nullptr;
    QTimeSpinBox *m_minutes = nullptr;
    QTimeSpinBox *m_seconds = nullptr;
};

class QSplitDateTimeEdit : public QWidget
{
    Q_OBJECT

public:
    explicit QSplitDateTimeEdit(bool split, QWidget *parent = nullptr, const QString &label = QString());
    ~QSplitDateTimeEdit() override;

    QDateTime getDateTime() const;
    bool calendarPopup() const;
    void setCalendarPopup(bool enable);
    void setDisplayFormat(const QString &format);
    void setTimeDisplayFormat(const QString &format);
    void setDateSizePolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical);
    void setDateVisible(bool visible);
    void setDateTimeRange(const QDateTime &minimum, const QDateTime &maximum);
    virtual void clear();
    bool innerHasFocus() const;
    void clearInnerFocus();
    bool isEdited() const { return m_edited; }
    // Lets the shown moment be overwritten again after the user's edit was used.
    void resetEdited();

    QDateEdit *dateEdit() const { return m_dateEdit; }
    QTimeEdit *timeEdit() const { return m_timeEdit; }
    QSplitTimeEdit *splitTimeEdit() const { return m_splitTimeEdit; }

public Q_SLOTS:
    void setDate(const QDate &date);
    void setDateTime(const QDateTime &dateTime);
    void setTime(const QTime &time);
    void setEdited();

Q_SIGNALS:
    void editingFinished();
    void timeChanged(const QTime &time);
    void dateChanged(const QDate &date);

private Q_SLOTS:
    void updateDate(const QDate &date);
    void updateTime(const QTime &time);

private:
    void setTimeEditDate(const QDate &date);

    QDateEdit *m_dateEdit = nullptr;
    QTimeEdit *m_timeEdit = nullptr;
    QSplitTimeEdit *m_splitTimeEdit = nullptr;
    bool m_edited = false;
};
