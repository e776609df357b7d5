/*
 * Lays out a tree of exports beside a column of buttons and switches the buttons between a local
 * and a remote set. It acts on no export itself: the buttons are reached through getters, and
 * selection changes are passed on as a signal of the widget. setRemote sets the basic layout and
 * setActions then adjusts single buttons, so the later call wins. The delegate at the end paints a
 * cell's icon in the middle instead of beside the text.
 */
#include "gui/search/views/QExportsListView.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

QExportsListView::QExportsListView(const QString &title, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(title, this);
    layout->addWidget(box, 4);
    auto *boxLayout = new QHBoxLayout(box);
    auto *left = new QVBoxLayout();
    auto *right = new QVBoxLayout();
    boxLayout->addLayout(left);
    boxLayout->addLayout(right);

    treeView = new QTreeView(box);
    directoryLabel = new QLabel(box);
    // Has no parent until the layout adopts it, and is hidden only afterwards; it stays hidden
    // until setUsedSpace gets a usable percentage.
    usedSpaceBar = new QProgressBar();
    left->addWidget(treeView);
    left->addWidget(directoryLabel);
    left->addWidget(usedSpaceBar);
    usedSpaceBar->hide();

    downloadButton = new QPushButton(tr("Download"), box);
    stopDownloadButton = new QPushButton(tr("Stop download"), box);
    playButton = new QPushButton(tr("Play"), box);
    openFolderButton = new QPushButton(tr("Open containing folder"), box);
    renameButton = new QPushButton(tr("Rename"), box);
    deleteButton = new QPushButton(tr("Delete export"), box);
    copyWithPlayerButton = new QPushButton(tr("Copy with player"), box);
    for (QPushButton *button : {downloadButton, stopDownloadButton, playButton, openFolderButton, renameButton,
                                deleteButton, copyWithPlayerButton})
        right->addWidget(button);
    right->addStretch();

    // The local layout until the controller says otherwise.
    downloadButton->hide();
    playButton->show();
    openFolderButton->show();
    copyWithPlayerButton->show();
    stopDownloadButton->hide();
}

QExportsListView::~QExportsListView() = default;

void QExportsListView::setModel(QAbstractItemModel *model)
{
    // QTreeView ignores a model it already has and keeps its selection model, which the delete
    // below would then destroy under it.
    if (treeView->model() == model)
        return;
    // setModel gives the view a new selection model and leaves the old one to the caller. The old
    // one is deleted after the switch, when the view no longer uses it, and the signal has to be
    // connected again to the new one.
    QItemSelectionModel *previous = treeView->selectionModel();
    treeView->setModel(model);
    delete previous;
    if (QItemSelectionModel *selection = treeView->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this, &QExportsListView::exportSelectionChanged);
}

void QExportsListView::setExportsDirectory(const QString &path)
{
    directoryLabel->setText(tr("Exports directory: %0").arg(path));
}

void QExportsListView::setUsedSpace(int percent, const QString &text)
{
    if (percent < 0)
        return;
    // QProgressBar ignores values outside its range, so 130 without the cap would leave the
    // previous value showing. The text is not capped.
    usedSpaceBar->setValue(std::min(percent, 100));
    usedSpaceBar->setFormat(tr("Used space : %0").arg(text));
    usedSpaceBar->show();
    usedSpaceBar->setTextVisible(true);
}

void QExportsListView::hideUsedSpace()
{
    usedSpaceBar->hide();
}

// Stop download is hidden in both layouts and has to be shown through setActions. Rename and
// delete are left as they are.
void QExportsListView::setRemote(bool remote)
{
    downloadButton->setVisible(remote);
    playButton->setVisible(!remote);
    openFolderButton->setVisible(!remote);
    copyWithPlayerButton->setVisible(!remote);
    stopDownloadButton->setVisible(false);
}

// Buttons whose bit is absent keep their state. For example, flags 0x140 (0x40 | 0x100) changes
// play and rename only.
void QExportsListView::setActions(int flags, bool visible, bool enabled)
{
    const std::pair<int, QPushButton *> buttons[] = {
        {ActionDownload, downloadButton},
        {ActionStopDownload, stopDownloadButton},
        {ActionPlay, playButton},
        {ActionOpenFolder, openFolderButton},
        {ActionRename, renameButton},
        {ActionDelete, deleteButton},
        {ActionCopyWithPlayer, copyWithPlayerButton},
    };
    for (const auto &[flag, button] : buttons) {
        if (flags & flag) {
            button->setVisible(visible);
            button->setEnabled(enabled);
        }
    }
}

QIconItemDelegate::QIconItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QIconItemDelegate::~QIconItemDelegate() = default;

void QIconItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The base class draws background, selection and text from a copy whose icon size is zero, so
    // the icon does not also appear in its usual place.
    QStyleOptionViewItem plain(option);
    plain.decorationSize = QSize(0, 0);
    QStyledItemDelegate::paint(painter, plain, index);

    const QVariant data = index.data(Qt::DecorationRole);
    QIcon icon;
    if (data.canConvert<QIcon>())
        icon = qvariant_cast<QIcon>(data);
    if (icon.isNull())
        return;
    const QPixmap pixmap = icon.pixmap(option.decorationSize, QIcon::Normal, QIcon::Off);
    const QRect &cell = option.rect;
    // QRect::right() is left + width - 1, hence the + 1. A cell from 10 to 109 with a 16 pixel
    // icon gives 10 + (99 - 16 + 1) / 2 = 52, leaving 42 pixels on each side.
    const int x = cell.left() + (cell.right() - cell.left() - pixmap.width() + 1) / 2;
    const int y = cell.top() + (cell.bottom() - cell.top() - pixmap.height() + 1) / 2;
    painter->drawPixmap(QPointF(x, y), pixmap);
}
