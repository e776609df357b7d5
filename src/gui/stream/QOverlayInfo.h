#pragma once
// A one-line text box floating in the top-right corner of its parent: dark
// grey with white text, sized to the text, transparent to the mouse, and slow
// to shrink so that a text that keeps changing length does not make it jump.

#include <QPixmap>
#include <QWidget>

class QOverlayInfo : public QWidget
{
    Q_OBJECT
public:
    explicit QOverlayInfo(QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return m_text; }
    int margin() const { return m_margin; }
    int getMargin() const { return m_margin; }
    void setMargin(int margin) { m_margin = margin; }

    // The box width for a wanted width w within the available width, given
    // the current width: kept when the text shrank by less than the
    // threshold, cut to the available width.
    static int fitWidth(int wanted, int available, int current);

signals:
    void displayChanged();

public slots:
    virtual void updateDisplay();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Places the box for a wanted width, the fixed distance from the parent's
    // edges, and the x used without a parent.
    void place(int wanted, int distance, int xWithoutParent);

    QString m_text;
    int m_margin = 0;
    int m_parentWidth = 0;
    int m_width = 0;
    int m_height = 0;
    // The box as last drawn, with the text it was drawn with.
    QPixmap m_drawn;
    QString m_drawnText;
};

// The box laid over every media cell, 5 pixels from its top and right edges;
// 16 pixels wider while the cell is selected.
class QMediaInfosView : public QOverlayInfo
{
    Q_OBJECT
public:
    explicit QMediaInfosView(QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

public slots:
    void updateDisplay() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
};
