// The time bar beside two vertical tool bars of zoom and navigation buttons.
#pragma once

#include <QColor>
#include <QWidget>

// Names alone are enough here because only pointers are stored and returned; code that calls into
// these classes must include their headers itself.
class QTimeBar;
class QToolBar;
class QToolButton;

// Callers work with the inner widgets directly through the returned pointers, since the view
// declares no signals of its own for zooming or navigation.
class QTimeBarView : public QWidget
{
    Q_OBJECT

public:
    // extra goes last in the second tool bar (may be null).
    explicit QTimeBarView(QWidget *extra = nullptr, QWidget *parent = nullptr);
    ~QTimeBarView() override;

    QTimeBar *getTimeBar() const { return m_timeBar; }
    QColor getEventColor() const;
    void setEventColor(const QColor &color);
    void setIconSize(const QSize &size);

    QToolBar *firstToolBar() const { return m_firstToolBar; }
    QToolBar *secondToolBar() const { return m_secondToolBar; }
    QToolButton *zoomOutButton() const { return m_zoomOut; }
    QToolButton *zoomInButton() const { return m_zoomIn; }
    QToolButton *previousButton() const { return m_previous; }
    QToolButton *nextButton() const { return m_next; }
    QToolButton *cursorButton() const { return m_cursor; }

private:
    QToolButton *makeButton(QToolBar *toolBar, const char *iconName);

    // The null initialisers make each getter return null, not garbage, until its pointer is set.
    QTimeBar *m_timeBar = nullptr;
    QToolBar *m_firstToolBar = nullptr;
    QToolBar *m_secondToolBar = nullptr;
    QToolButton *m_zoomOut = nullptr;
    QToolButton *m_zoomIn = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_cursor = nullptr;
};
