/*
 * Draws section headings and splitter handles with a line that fades from the text colour into the
 * background, and labels that shorten their text to fit. The two heading widgets share
 * makeHeader(), which differs for them only in whether a line follows the title. An elided label
 * keeps the full text in QLabel and a shortened copy for painting; the copy must be renewed
 * whenever the text or the width changes.
 */
#include "gui/widgets/QGradientLines.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>

namespace
{

// Spans the widget's full width and reads the palette at each painting, so a changed size or
// colour scheme needs no further care.
QLinearGradient sharedGradient(const QWidget *widget)
{
    QLinearGradient gradient(QPointF(0, 0), QPointF(widget->width(), 0));
    gradient.setColorAt(0, widget->palette().color(QPalette::Text));
    gradient.setColorAt(1, widget->palette().color(QPalette::Base));
    return gradient;
}

// Installs the layout on the owner and returns the title's row, to which addWidget() later
// appends. The title and the line are created without a parent; adding them to the layout makes
// them the owner's children.
QHBoxLayout *makeHeader(QWidget *owner, QElidedLabel *title, bool withLine)
{
    auto *layout = new QVBoxLayout(owner);
    auto *header = new QHBoxLayout;
    layout->addLayout(header, 0);
    header->addWidget(title, 0);
    if (withLine)
        layout->addWidget(new QGradientLine, 0);
    return header;
}

} // namespace

QGradientLine::QGradientLine() : QWidget(nullptr)
{
    setContentsMargins(0, 0, 0, 0);
    setFixedHeight(TvGradientLines::kLineHeight);
}

QGradientLine::~QGradientLine() = default;

void QGradientLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), sharedGradient(this));
}

QSplitterGradientLineHandle::QSplitterGradientLineHandle(Qt::Orientation orientation, QSplitter *parent)
    : QSplitterHandle(orientation, parent)
{
    setContentsMargins(0, 0, 0, 0);
    setFixedHeight(TvGradientLines::kLineHeight);
}

QSplitterGradientLineHandle::~QSplitterGradientLineHandle() = default;

void QSplitterGradientLineHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The line is shifted by the indent at full width, then cut at the right edge: with a width of
    // 400 and an indent of 10 it covers 10 to 399. The gradient still begins at 0, so the colours
    // are those of an unindented line.
    const QRect line(rect().left() + TvGradientLines::kHandleIndent, rect().top(), width(), height());
    painter.fillRect(line.intersected(rect()), sharedGradient(this));
}

QSplitterGradientLine::QSplitterGradientLine(Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent)
{
}

QSplitterGradientLine::~QSplitterGradientLine() = default;

// QSplitter calls this itself when it needs a handle, and takes ownership of the result.
QSplitterHandle *QSplitterGradientLine::createHandle()
{
    return new QSplitterGradientLineHandle(orientation(), this);
}

QElidedLabel::QElidedLabel(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags)
{
    // Ignored lets a layout make the label narrower than its text, without which there would be
    // nothing to elide.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QElidedLabel::QElidedLabel(const QString &text, QWidget *parent, Qt::WindowFlags flags) : QLabel(text, parent, flags)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QElidedLabel::QElidedLabel(const QString &text, Qt::TextElideMode mode, QWidget *parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags), m_elideMode(mode)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QElidedLabel::~QElidedLabel() = default;

// QLabel::setText() is not virtual, so a call through a QLabel pointer would leave the shortened
// copy stale. The repaint it requests comes later, after elide() has run.
void QElidedLabel::setText(const QString &text)
{
    QLabel::setText(text);
    elide(width());
}

void QElidedLabel::elide(int width)
{
    m_elidedText = fontMetrics().elidedText(text(), m_elideMode, width, Qt::TextShowMnemonic);
}

void QElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // Starts again from the full text, so a label that grows wider regains what was cut. This also
    // makes the first copy for a text given to a constructor.
    elide(event->size().width());
}

void QElidedLabel::paintEvent(QPaintEvent *event)
{
    // Without elision QLabel paints as usual; otherwise the shortened text is drawn directly, with
    // the label's alignment but without QLabel's rich text or pixmaps.
    if (m_elideMode == Qt::ElideNone) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawText(rect(), int(alignment()), m_elidedText);
}

QTextWithGradientLine::QTextWithGradientLine(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(new QElidedLabel(title))
{
    m_header = makeHeader(this, m_title, true);
}

QTextWithGradientLine::~QTextWithGradientLine() = default;

void QTextWithGradientLine::addWidget(QWidget *widget)
{
    // Stretch 0 and right alignment place the widget after the title and any widgets added before
    // it.
    m_header->addWidget(widget, 0, Qt::AlignRight | Qt::AlignVCenter);
}

void QTextWithGradientLine::setText(const QString &text)
{
    m_title->setText(text);
}

QTextWithoutGradientLine::QTextWithoutGradientLine(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(new QElidedLabel(title))
{
    m_header = makeHeader(this, m_title, false);
}

QTextWithoutGradientLine::~QTextWithoutGradientLine() = default;

void QTextWithoutGradientLine::addWidget(QWidget *widget)
{
    m_header->addWidget(widget, 0, Qt::AlignRight | Qt::AlignVCenter);
}

void QTextWithoutGradientLine::setText(const QString &text)
{
    m_title->setText(text);
}

QLineSeparator::QLineSeparator(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

QLineSeparator::~QLineSeparator() = default;

// The fixed width depends on the font's height and not on the text: a font 15 pixels high gives
// 30.
QVerticalLabel::QVerticalLabel(const QString &text, QWidget *parent) : QRotatedLabel(text, parent)
{
    // The width comes from the font before the style sheet makes it smaller.
    setFixedWidth(2 * QFontMetrics(font()).height());
    setStyleSheet(QLatin1String(TvGradientLines::kVerticalLabelStyle));
    setElideMode(Qt::ElideNone);
    setRotation(CounterClockwise);
}

QVerticalLabel::~QVerticalLabel() = default;
