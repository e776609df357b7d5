#include "gui/widgets/QDialogFitting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTreeView>

#include <algorithm>

namespace
{
const char *const FittedProperty = "tvColumnsFitted";
} // namespace

namespace TvDialogs
{

int titleBarWidth(const QWidget &window)
{
    // Qt's own guess at the title bar's font; window managers draw titles bold.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleBarRoom;
}

void fitTitle(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    // The box sizes itself to its layout's minimum width when shown.
    const QMargins margins = grid->contentsMargins();
    const int width = titleBarWidth(box) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  std::max(1, grid->columnCount()));
}

void fitColumns(QFileDialog &dialog)
{
    auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!tree || !tree->header())
        return;
    QHeaderView *header = tree->header();
    QAbstractItemView *view = tree;
    int others = 0;
    for (int section = 1; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const int wanted = std::max(header->sectionSizeHint(section), view->sizeHintForColumn(section));
        if (wanted > header->sectionSize(section))
            header->resizeSection(section, wanted);
        others += header->sectionSize(section);
    }
    // The name column gives up what Qt's generous width takes beyond the view, as long as its title keeps its room
    // (a view too narrow for that, or not laid out yet, scrolls instead).
    const int room = tree->viewport()->width() - others;
    if (room >= header->sectionSizeHint(0) && room < header->sectionSize(0))
        header->resizeSection(0, room);
}

} // namespace TvDialogs

QFileDialogFitter::QFileDialogFitter(QObject *parent) : QObject(parent) {}

QFileDialogFitter::~QFileDialogFitter() = default;

bool QFileDialogFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto *dialog = qobject_cast<QFileDialog *>(watched);
    if (!dialog)
        return false;
    TvDialogs::fitColumns(*dialog);
    // Once a dialog: a dialog shown again keeps its connection.
    auto *model = dialog->findChild<QFileSystemModel *>();
    if (model && !dialog->property(FittedProperty).toBool()) {
        dialog->setProperty(FittedProperty, true);
        connect(model, &QFileSystemModel::directoryLoaded, dialog, [dialog] { TvDialogs::fitColumns(*dialog); });
    }
    return false;
}
