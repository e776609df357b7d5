#pragma once
// Tool tips that carry outside text (names operators type, texts servers
// send). Qt takes a tool tip for rich text when it looks like markup, so such
// text is escaped and marked as rich text: it shows as written, on the lines
// it was written on.

#include <QString>

inline QString plainToolTip(const QString &text)
{
    if (text.isEmpty())
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}
