// A label whose text can be turned by a quarter or half turn, elided to the
// length it has along its reading direction.
#pragma once

#include <QFrame>
#include <QString>

class QRotatedLabel : public QFrame
{
    Q_OBJECT

public:
    // Clockwise turns of the text, in degrees.
    enum Rotation { NoRotation = 0, Clockwise = 90, UpsideDown = 180, CounterClockwise = 270 };

    explicit QRotatedLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    explicit QRotatedLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~QRotatedLabel() override;

    QString text() const { return m_text; }
    void setText(const QString &text);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    Qt::TextElideMode elideMode() const { return m_elideMode; }
    void setElideMode(Qt::TextElideMode mode);
    Rotation rotation() const { return m_rotation; }
    // Values other than the four turns are ignored.
    void setRotation(int degrees);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The text as drawn: elided to the length along the reading direction.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool isVertical() const { return m_rotation == Clockwise || m_rotation == CounterClockwise; }
    // The contents rectangle in the turned coordinates the text is drawn in.
    QRect turnedContents() const;

    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    Qt::TextElideMode m_elideMode = Qt::ElideNone;
    Rotation m_rotation = NoRotation;
};
