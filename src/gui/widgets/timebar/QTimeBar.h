// The time line under recorded video: a window of date-times at a chosen
// scale, the playback cursor, three lists of time ranges, an export selection
// and information texts. Times are 64-bit seconds since 1970.
#pragma once

#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QTimer>
#include <QWidget>

class QPainter;

namespace TvTimeBar
{
// Pixels shown per scale unit.
constexpr int kUnitPixels = 200;
constexpr int kDefaultUnit = 3600;
constexpr int kMinimumHeight = 70;
// A press this close to the cursor (exclusive) grabs it.
constexpr int kCursorGrabDistance = 10;
// Within this many pixels of a selection edge (inclusive) the edge is held.
constexpr int kEdgeDistance = 2;
// A dragged cursor is reported at most once per this interval.
constexpr int kCursorMoveIntervalMs = 200;
// Length of the selection a click makes in selection mode.
constexpr int kClickSelectionPixels = 100;
// Row separating the label strip from the range area.
constexpr int kSeparatorRow = 20;
constexpr int kTickFontPixels = 9;
constexpr int kHoverFontPixels = 12;
// Ticks of whole days are shifted this far off a midnight they miss.
constexpr int kDayTickShift = 8;
constexpr const char *kFrameColor = "#A4A4A4";
constexpr const char *kPrimaryColor = "#DFDFDF";
constexpr const char *kSecondaryColor = "#BDBDBD";
constexpr const char *kDefaultEventColor = "#EA7D3D";
constexpr const char *kSelectionEdgeColor = "#000000";
constexpr const char *kLabelColor = "#2E2E2E";
constexpr const char *kCursorColor = "#B40404";
constexpr const char *kInfoTextColor = "#FFFFFF";
// Factor of QColor::lighter for the hovered event range (below 100 darkens).
constexpr int kHoveredEventFactor = 80;
constexpr char kHandleBegin = 'B';
constexpr char kHandleEnd = 'E';

// Source of the current time; replaceable so that a test knows the initial window.
using NowFunction = QDateTime (*)();
void setNowSource(NowFunction now); // nullptr: the system clock
QDateTime now();
} // namespace TvTimeBar

class QTimeBarRange
{
public:
    QTimeBarRange() = default;
    QTimeBarRange(const QDateTime &begin, const QDateTime &end) : begin(begin), end(end) {}
    QTimeBarRange(const QDateTime &begin, int beginMicroseconds, const QDateTime &end, int endMicroseconds)
        : begin(begin), beginMicroseconds(beginMicroseconds), end(end), endMicroseconds(endMicroseconds)
    {
    }

    QDateTime begin;
    int beginMicroseconds = 0;
    QDateTime end;
    int endMicroseconds = 0;
};
Q_DECLARE_METATYPE(QTimeBarRange)

using QTimeBarRangeList = QList<QTimeBarRange>;

// Seconds shown per 200 pixels, with the stepping rules of the zoom.
class QTimeBarScale
{
public:
    QTimeBarScale() = default;
    virtual ~QTimeBarScale() = default;

    int seconds() const { return m_seconds; }
    int minimum() const { return m_minimum; }
    // At least 1: painting divides by the unit.
    void setSeconds(int seconds);
    void setMinimum(int minimum);
    // The unit that shows end - begin (ends swapped when reversed) in width
    // pixels, scaled to the given pixels; a width below 1 counts as 1.
    void setFromRange(const QDateTime &begin, const QDateTime &end, int pixels, int width);
    void stepUp();
    void stepDown();
    bool equalsMinimum(int seconds) const { return seconds == m_minimum; }

    static int nextStepUp(int seconds);
    static int nextStepDown(int seconds, int minimum);

private:
    int m_seconds = TvTimeBar::kDefaultUnit;
    int m_minimum = 1;
};

class QTimeBar : public QWidget
{
    Q_OBJECT

public:
    explicit QTimeBar(QWidget *parent = nullptr);
    ~QTimeBar() override;

    QDateTime getBeginDateTime() const { return m_begin; }
    QDateTime getEndDateTime() const;
    const QDateTime &getCursorDateTime() const { return m_cursor; }
    void setCursorDateTime(const QDateTime &dateTime, bool force = false);
    bool isAutoFollowCursor() const { return m_autoFollowCursor; }
    void setAutoFollowCursor(bool follow);
    int getScaleUnit() const { return m_scale.seconds(); }
    void setScaleUnit(int seconds);
    int getMinimumScaleUnit() const { return m_scale.minimum(); }
    void setMinimumScaleUnit(int seconds);
    void setEndDateTime(const QDateTime &dateTime);
    void showRange(const QDateTime &begin, const QDateTime &end);
    void setDateTimeAtPosition(const QDateTime &dateTime, int x);
    void placeDateTimeAtPosition(const QDateTime &dateTime, int x);

    void setPrimaryRanges(const QTimeBarRangeList &ranges);
    void setSecondaryRanges(const QTimeBarRangeList &ranges);
    void setEventRanges(const QTimeBarRangeList &ranges);
    void addPrimaryRange(const QDateTime &begin, const QDateTime &end);
    void addSecondaryRange(const QDateTime &begin, const QDateTime &end);
    void addEventRange(const QDateTime &begin, const QDateTime &end);
    const QTimeBarRangeList &getPrimaryRanges() const { return m_primaryRanges; }
    const QTimeBarRangeList &getSecondaryRanges() const { return m_secondaryRanges; }
    const QTimeBarRangeList &getEventRanges() const { return m_eventRanges; }

    QColor getEventColor() const { return m_eventColor; }
    void setEventColor(const QColor &color);

    QString getInfoText() const { return m_infoText; }
    void setInfoText(const QString &text);
    void clearInfoText();
    QString getRightInfoText() const { return m_rightInfoText; }
    void setRightInfoText(const QString &text);
    QString getHoverText() const { return m_hoverText; }
    QPoint getHoverTextPoint() const { return m_hoverTextPoint; }
    void setHoverText(const QPoint &point, const QString &text);
    void clearHoverText();

    QTimeBarRange getSelection() const { return m_selection; }
    void setSelection(const QTimeBarRange &selection);
    void clearSelection();
    void startSelection();
    bool isSelectionMode() const { return m_selectionMode; }
    void setSelectionMode(bool on);

    // Local minus UTC hour of the current time, in seconds; minutes ignored,
    // no wrap at midnight (every scale step divides a day).
    static int localTimeOffset();

    // Conversions of the window (unit at full precision, a width below 1 counts as 1).
    QDateTime dateTimeAtPosition(int x) const;
    int positionOfDateTime(const QDateTime &dateTime) const;

public Q_SLOTS:
    void movePrevious();
    void moveNext();
    void moveToCursor();
    void upScaleUnit();
    void downScaleUnit();

Q_SIGNALS:
    void dateSelected(const QDateTime &dateTime, int microseconds, bool onEvent = false, bool fromCursorDrag = false);
    void dtRangeChanged(const QTimeBarRange &range);
    void displayChanged(bool followedCursor = false);
    void autoFollowCursorChanged(bool follow);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    virtual void drawHoverText(QPainter &painter);

private Q_SLOTS:
    void allowSendCursorMove();

private:
    // Seconds since 1970 of a range's ends, computed once per list change:
    // converting a local date-time costs microseconds, and a month of
    // recordings holds thousands of ranges painted at every update.
    struct RangeSeconds {
        bool valid;
        qint64 begin;
        qint64 end;
    };
    using RangeSecondsList = QList<RangeSeconds>;
    static RangeSeconds secondsOf(const QTimeBarRange &range);
    static RangeSecondsList secondsOf(const QTimeBarRangeList &ranges);

    int barWidth() const;
    // Dates as the language shown writes them: the catalogue's pattern with the widget locale's names.
    QString dateText(const QDate &date) const;
    QString dateTimeText(const QDateTime &dateTime) const;
    // Mouse conventions: the unit in single precision.
    QDateTime mouseDateTime(int x) const;
    int mousePixel(const QDateTime &dateTime) const;
    bool nearEdge(int x, const QDateTime &edge) const;
    // Event range columns for hover and snapping; false when the range is not usable.
    bool eventColumns(const RangeSeconds &range, int &bx, int &ex) const;
    int mousePixel(qint64 seconds) const;
    void zoom(int anchor, bool up);
    void placeAtEnd(const QDateTime &dateTime);
    void drawMarker(QPainter &painter, int x, const QColor &color);
    void drawRanges(QPainter &painter, const RangeSecondsList &ranges, const QColor &color, bool events);
    void drawTicks(QPainter &painter);

    QDateTime m_begin;
    QDateTime m_cursor;
    QTimeBarScale m_scale;
    bool m_hovered = false;
    QPoint m_hoverPoint;
    bool m_pressed = false;
    bool m_draggedView = false;
    qint64 m_pressTime = 0;
    bool m_selectionMode = false;
    bool m_cursorGrabbed = false;
    bool m_allowSendCursorMove = false;
    QTimeBarRangeList m_primaryRanges;
    QTimeBarRangeList m_secondaryRanges;
    QTimeBarRangeList m_eventRanges;
    RangeSecondsList m_primarySeconds;
    RangeSecondsList m_secondarySeconds;
    RangeSecondsList m_eventSeconds;
    QColor m_eventColor{TvTimeBar::kDefaultEventColor};
    bool m_autoFollowCursor = true;
    QTimeBarRange m_selection;
    int m_dragHandle = 0;
    QTimer m_cursorMoveTimer;
    QString m_infoText;
    QString m_rightInfoText;
    QPoint m_hoverTextPoint;
    QString m_hoverText;
};
