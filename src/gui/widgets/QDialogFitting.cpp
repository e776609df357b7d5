#include "gui/widgets/QDialogFitting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyleOptionComboBox>
#include <QTreeView>

#include <algorithm>
#include <cmath>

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

void fitEntries(QComboBox &combo)
{
    QComboBox *box = &combo;
    const auto fit = [box] {
        const QFontMetricsF metrics(box->font());
        qreal widest = 0;
        for (int i = 0; i < box->count(); ++i) {
            const qreal icon = box->itemIcon(i).isNull() ? 0 : box->iconSize().width() + 4;
            widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)) + icon);
        }
        // What the box keeps beside the field its entry is drawn in.
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.frame = box->hasFrame();
        option.rect = QRect(0, 0, 1000, std::max(box->height(), 1));
        const int field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
        box->setMinimumWidth(int(std::ceil(widest)) + option.rect.width() - field);
    };
    QAbstractItemModel *model = box->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, box, fit);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, box, fit);
    QObject::connect(model, &QAbstractItemModel::modelReset, box, fit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, box, fit);
    fit();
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
