/*
 * Places a tool button over the right end of the line edit and reserves padding there so that text
 * does not run under it. The constructor takes the padding and minimum size from the button's size
 * hint and the style's frame width, and resizeEvent uses the same two values to place the button.
 */
#include "gui/widgets/QIconLineEdit.h"

#include "gui/widgets/icons/QIconFallbackLoader.h"

#include <QStyle>
#include <QToolButton>

namespace
{
constexpr int ClearIconSize = 16;
}

QIconLineEdit::QIconLineEdit(QWidget *parent) : QLineEdit(parent)
{
    // Made first because updateCloseButton and resizeEvent use the pointer without a check.
    m_clearButton = new QToolButton(this);
    m_clearButton->setIcon(QIconFallbackLoader::fromTheme(QStringLiteral("edit-clear"), QIcon()));
    m_clearButton->setIconSize(QSize(ClearIconSize, ClearIconSize));
    // Without its own cursor the button would inherit the text cursor of the edit.
    m_clearButton->setCursor(Qt::ArrowCursor);
    m_clearButton->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; }"));
    m_clearButton->hide();
    connect(m_clearButton, &QToolButton::clicked, this, &QLineEdit::clear);
    connect(this, &QLineEdit::textChanged, this, &QIconLineEdit::updateCloseButton);

    const int frameWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QSize hint = m_clearButton->sizeHint();
    // For a hint 18 pixels wide and a frame of 2, the padding is 18 + 2 + 1 = 21 pixels.
    setStyleSheet(QStringLiteral("QLineEdit { padding-right: %1px; } ").arg(hint.width() + frameWidth + 1));
    const QSize minimum = minimumSizeHint();
    setMinimumSize(std::max(minimum.width(), hint.height() + 2 * frameWidth + 2),
                   std::max(minimum.height(), hint.height() + 2 * frameWidth + 2));
}

QIconLineEdit::~QIconLineEdit() = default;

void QIconLineEdit::updateCloseButton(const QString &text)
{
    m_clearButton->setVisible(!text.isEmpty());
}

void QIconLineEdit::resizeEvent(QResizeEvent *)
{
    const QSize hint = m_clearButton->sizeHint();
    const int frameWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // QRect::right() and bottom() are one less than the width and height. In an edit of 200 by 24
    // with an 18 pixel button and a frame of 2, the button goes to x = 199 - 2 - 18 = 179 and y =
    // (24 - 18) / 2 = 3.
    m_clearButton->move(rect().right() - frameWidth - hint.width(), (rect().bottom() + 1 - hint.height()) / 2);
}
