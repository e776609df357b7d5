/*
 * Turns a text's width in pixels into the width of a field, then of a whole line edit with its
 * frame.
 */
#include "gui/widgets/QEditFitting.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace TvEditFitting
{

int textFieldWidth(const QLineEdit &edit, const QString &text)
{
    // Polishing can change the font through a style or style sheet, so it must come before
    // measuring.
    edit.ensurePolished();
    // Rounds up, since a cut fraction would clip the text: 40.2 becomes 41, and without other
    // margins the result is 41 + 4 + 1 = 46.
    const int advance = int(std::ceil(QFontMetricsF(edit.font()).horizontalAdvance(text)));
    const QMargins textMargins = edit.textMargins();
    const QMargins contentsMargins = edit.contentsMargins();
    return advance + 2 * kTextMargin + kCursorWidth + textMargins.left() + textMargins.right() +
           contentsMargins.left() + contentsMargins.right();
}

int lineEditWidth(const QLineEdit &edit, const QString &text)
{
    const int contents = textFieldWidth(edit, text);
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    return edit.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(contents, edit.sizeHint().height()), &edit)
        .width();
}

} // namespace TvEditFitting
