// Thin lines shaded from the text colour to the base colour, the headers and
// splitter built from them, and the labels the panels are titled with.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QSplitter>
#include <QSplitterHandle>

#include "gui/widgets/rotated/QRotatedLabel.h"

class QBoxLayout;
class QHBoxLayout;

namespace TvGradientLines
{
constexpr int kLineHeight = 2;
// The splitter handle leaves its first pixels unpainted.
constexpr int kHandleIndent = 8;
constexpr const char *kVerticalLabelStyle = "font-size:10px;font-weight:bold;font-style: italic;";
} // namespace TvGradientLines

class QGradientLine : public QWidget
{
    Q_OBJECT

public:
    QGradientLine();
    ~QGradientLine() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class QSplitterGradientLineHandle : public QSplitterHandle
{
    Q_OBJECT

public:
    QSplitterGradientLineHandle(Qt::Orientation orientation, QSplitter *parent);
    ~QSplitterGradientLineHandle() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class QSplitterGradientLine : public QSplitter
{
    Q_OBJECT

public:
    explicit QSplitterGradientLine(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~QSplitterGradientLine() override;

protected:
    QSplitterHandle *createHandle() override;
};

class QElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit QElidedLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    explicit QElidedLabel(const QString &text, QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    QElidedLabel(const QString &text, Qt::TextElideMode mode, QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~QElidedLabel() override;

    // Sets the text and elides it to the current width at once.
    void setText(const QString &text);
    void elide(int width);
    Qt::TextElideMode elideMode() const { return m_elideMode; }
    QString elidedText() const { return m_elidedText; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
    QString m_elidedText;
};

class QTextWithGradientLine : public QWidget
{
    Q_OBJECT

public:
    explicit QTextWithGradientLine(const QString &title, QWidget *parent = nullptr);
    ~QTextWithGradientLine() override;

    // Into the title row, at its right end.
    void addWidget(QWidget *widget);
    void setText(const QString &text);
    QElidedLabel *titleLabel() const { return m_title; }

private:
    QHBoxLayout *m_header;
    QElidedLabel *m_title;
};

class QTextWithoutGradientLine : public QWidget
{
    Q_OBJECT

public:
    explicit QTextWithoutGradientLine(const QString &title, QWidget *parent = nullptr);
    ~QTextWithoutGradientLine() override;

    void addWidget(QWidget *widget);
    void setText(const QString &text);
    QElidedLabel *titleLabel() const { return m_title; }

private:
    QHBoxLayout *m_header;
    QElidedLabel *m_title;
};

class QLineSeparator : public QFrame
{
    Q_OBJECT

public:
    explicit QLineSeparator(QWidget *parent = nullptr);
    ~QLineSeparator() override;
};

// Reads from bottom to top, in a small bold italic font, never elided.
class QVerticalLabel : public QRotatedLabel
{
    Q_OBJECT

public:
    explicit QVerticalLabel(const QString &text, QWidget *parent = nullptr);
    ~QVerticalLabel() override;
};
