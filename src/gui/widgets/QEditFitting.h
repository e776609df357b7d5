// Widths of edits that show a text whole: the text in the edit's font, the
// room the line edit keeps around it, and the frame the style draws.
#pragma once

class QLineEdit;
class QString;

namespace TvEditFitting
{
// A line edit's text starts this far inside its contents on either side.
constexpr int kTextMargin = 2;
// The cursor after the last character.
constexpr int kCursorWidth = 1;

// The width of the line edit's contents that shows the text whole: the field
// of an edit that holds a line edit (a spin box's, a date editor's).
int textFieldWidth(const QLineEdit &edit, const QString &text);
// The width the line edit needs to show the text whole, its frame included.
int lineEditWidth(const QLineEdit &edit, const QString &text);
} // namespace TvEditFitting
