#pragma once
// A titled list of recording exports with the column of buttons of the
// operations on them, the exports directory line and the used-space bar; and
// the delegate that paints a cell's icon centred.

#include <QItemSelection>
#include <QStyledItemDelegate>
#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeView;

class QExportsListView : public QWidget
{
    Q_OBJECT

public:
    // Buttons named by the flags of setActions.
    enum Action : int {
        ActionDownload = 0x10,
        ActionStopDownload = 0x20,
        ActionPlay = 0x40,
        ActionOpenFolder = 0x80,
        ActionRename = 0x100,
        ActionDelete = 0x200,
        ActionCopyWithPlayer = 0x400,
    };

    QExportsListView(const QString &title, QWidget *parent = nullptr);
    ~QExportsListView() override;

    void setModel(QAbstractItemModel *model);
    void setExportsDirectory(const QString &path);
    // Nothing for a negative percent; above 100 shows a full bar.
    void setUsedSpace(int percent, const QString &text);
    void hideUsedSpace();
    void setRemote(bool remote);
    void setActions(int flags, bool visible, bool enabled);

    QTreeView *getTreeView() const { return treeView; }
    QPushButton *getDownloadButton() const { return downloadButton; }
    QPushButton *getStopDownloadButton() const { return stopDownloadButton; }
    QPushButton *getPlayButton() const { return playButton; }
    QPushButton *getOpenFolderButton() const { return openFolderButton; }
    QPushButton *getRenameButton() const { return renameButton; }
    QPushButton *getDeleteButton() const { return deleteButton; }
    QPushButton *getCopyWithPlayerButton() const { return copyWithPlayerButton; }
    QLabel *getDirectoryLabel() const { return directoryLabel; }
    QProgressBar *getUsedSpaceBar() const { return usedSpaceBar; }

Q_SIGNALS:
    void exportSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

private:
    QTreeView *treeView;
    QPushButton *downloadButton;
    QPushButton *stopDownloadButton;
    QPushButton *playButton;
    QPushButton *openFolderButton;
    QPushButton *renameButton;
    QPushButton *deleteButton;
    QPushButton *copyWithPlayerButton;
    QLabel *directoryLabel;
    QProgressBar *usedSpaceBar;
};

class QIconItemDelegate : public QStyledItemDelegate
{
public:
    explicit QIconItemDelegate(QObject *parent = nullptr);
    ~QIconItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
