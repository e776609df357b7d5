// Qt's boxes and file dialog sized to their translated texts: a message box
// as wide as its title needs in a window manager's title bar, the columns of
// the file dialog's detail view as wide as their titles and entries, and a
// combo box as wide as its longest entry.
#pragma once

#include <QObject>

class QComboBox;
class QFileDialog;
class QMessageBox;
class QWidget;

namespace TvDialogs
{
// What a title bar takes beside its title: the window's icon and buttons on
// either side of a centred title.
constexpr int kTitleBarRoom = 150;

// The width a window needs for its whole title in the title bar.
int titleBarWidth(const QWidget &window);
// Widens the box to its title's width; call it once the box is built (a new
// text or icon lays the box out again).
void fitTitle(QMessageBox &box);
// Widens each column of the dialog's detail view but the names to its title
// and to the entries shown; the names' column gives up the room the others
// need within the view, never below its own title.
void fitColumns(QFileDialog &dialog);
// Keeps the box at least as wide as its longest entry, as its entries change:
// a layout short of room shrinks a box sized to its contents below them.
void fitEntries(QComboBox &combo);
} // namespace TvDialogs

// Fits the columns of every Qt file dialog the program shows (the static
// QFileDialog functions make theirs unseen), and again each time a folder's
// entries have loaded.
class QFileDialogFitter : public QObject
{
public:
    explicit QFileDialogFitter(QObject *parent = nullptr);
    ~QFileDialogFitter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
